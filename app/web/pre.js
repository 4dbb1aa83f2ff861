// Runs before the game's main: the canvas, the arguments, and the save folder. SDL keeps the
// preferences under /libsdl; that folder is an IndexedDB mount, read back in before main starts and
// written out after store commits (engine/store/web/store_sync.cpp).
var Module = typeof Module !== 'undefined' ? Module : {};
Module.canvas = document.getElementById('canvas');
Module.arguments = ['--content', '/content'];
// The game's console lines also go to a hidden element (the last 200), where a test reading the
// page can find them.
Module.factoryLog = function (line) {
  var log = document.getElementById('log');
  if (!log) return;
  log.appendChild(document.createTextNode(line + '\n'));
  while (log.childNodes.length > 200) log.removeChild(log.firstChild);
};
Module.print = function (text) { console.log(text); Module.factoryLog(text); };
Module.printErr = function (text) { console.error(text); Module.factoryLog(text); };
// The game's reading script steps (print, locate, assert-text, assert-active; docs/script.md), run
// between two frames: {ok, lines}. A test reads the screen with them and plays with the pointer.
Module.factorySteps = function (text) {
  var reply = Module.ccall('factory_page_steps', 'string', ['string'], [String(text)]);
  var lines = reply.split('\n').filter(function (l) { return l.length > 0; });
  return { ok: lines[0] === 'ok', lines: lines.slice(1) };
};
Module.setStatus = function (text) {
  var status = document.getElementById('status');
  if (!status) return;
  if (text) {
    status.textContent = text;
  } else {
    status.dataset.state = 'running';
    status.style.display = 'none';
  }
};
// Saving to the browser storage (engine/store/web/store_sync.cpp copies the commits out): one line
// when it cannot be used at all, then the game plays on in memory; one line when copies start
// failing (they are tried again less and less often, the game's progress kept in memory meanwhile)
// and one when they work again. running, again (a commit not yet copied out), failing, wait (seconds
// before the next try), copies (tries so far) and commits (written so far) are the copy schedule's
// state, for tests to read.
Module.factorySaveSync = { running: false, again: false, failing: false, wait: 0, copies: 0, commits: 0, off: false,
  error: null };
Module.factoryStorageLost = function (what, err, wait) {
  var line = 'Browser storage ' + what + ' (' + err + '); progress is kept in memory only';
  if (wait > 0) line += ' until a copy succeeds (the next in ' + wait + ' s, then less often)';
  Module.printErr(line);
};
Module.factoryStorageBack = function () {
  Module.printErr('Browser storage works again; progress is saved');
};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  try {
    FS.mount(IDBFS, {}, '/libsdl');
  } catch (e) {
    Module.factorySaveSync.off = true;
    Module.factoryStorageLost('unavailable', e);
    return;
  }
  addRunDependency('factory-saves');
  FS.syncfs(true, function (err) {
    if (err) {
      // no IndexedDB (or none for this page): nothing would ever be copied out
      Module.factorySaveSync.off = true;
      Module.factoryStorageLost('unavailable', err);
    }
    removeRunDependency('factory-saves');
  });
});
