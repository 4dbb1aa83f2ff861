// Runs before the game's main: the canvas, the arguments, and the save folder. SDL keeps the
// preferences under /libsdl; that folder is an IndexedDB mount, read back in before main starts and
// written out after each store commit (engine/store/web/store_sync.cpp).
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
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  try {
    FS.mount(IDBFS, {}, '/libsdl');
  } catch (e) {
    console.error('Browser storage unavailable (' + e + '); progress is kept in memory only');
    return;
  }
  addRunDependency('factory-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('Browser storage unreadable (' + err + '); progress is kept in memory only');
    removeRunDependency('factory-saves');
  });
});
