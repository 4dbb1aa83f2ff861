// The browser's save folder: the page mounts IDBFS over SDL's preference folder (/libsdl) and
// loads it from IndexedDB before the game starts (app/web/pre.js); every written commit is copied
// back out here. One copy runs at a time: a commit during a copy asks for one more afterwards, so the
// last commit is always copied. What a killed tab can lose is the commit whose copy had not ended.
#include "engine/store/store_sync.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, factory_sync_save_folder, (), {
  var state = Module.factorySaveSync;
  if (typeof FS === 'undefined' || !FS.syncfs || !state || state.off) return;
  if (state.running) { state.again = true; return; }
  var run = function() {
    state.running = true;
    state.again = false;
    FS.syncfs(false, function(err) {
      state.running = false;
      if (err) Module.factoryStorageLost('full or failing', err);
      if (state.again) run();
    });
  };
  run();
});
// clang-format on

namespace eng {

void StoreCommitWritten() { factory_sync_save_folder(); }

}  // namespace eng
