// Runs before the game's main: the canvas, the arguments, and the save folder. SDL keeps the
// preferences under /libsdl; that folder is an IndexedDB mount, read back in before main starts and
// written out after each store commit (engine/store/web/store_sync.cpp).
var Module = typeof Module !== 'undefined' ? Module : {};
Module.canvas = document.getElementById('canvas');
Module.arguments = ['--content', '/content'];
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
