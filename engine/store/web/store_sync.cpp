// The browser's save folder: the page mounts IDBFS over SDL's preference folder (/libsdl) and
// loads it from IndexedDB before the game starts (app/web/pre.js); written commits are copied back
// out here on the schedule of StoreSyncBackoff: one copy at a time, the last commit always copied,
// and while IndexedDB refuses (full, failing) a growing wait between tries instead of one try per
// commit. The folder in memory keeps every commit meanwhile. What a killed tab can lose is what no
// finished copy took out.
#include "engine/store/store_sync.h"

#include <emscripten/emscripten.h>

#include "engine/store/store_sync_backoff.h"

// clang-format off
// Whether the folder is an IndexedDB mount that was read in (pre.js turns copies off otherwise:
// copying a fresh folder over a save that could not be read would lose it).
EM_JS(int, factory_save_folder_copies, (), {
  var state = Module.factorySaveSync;
  return typeof FS !== 'undefined' && FS.syncfs && state && !state.off ? 1 : 0;
});
EM_JS(void, factory_copy_save_folder, (), {
  var state = Module.factorySaveSync;
  state.copies += 1;
  FS.syncfs(false, function(err) {
    if (err) state.error = err;
    _factory_save_folder_copied(err ? 0 : 1);
  });
});
// The schedule as the page shows it (tests read it), and its one line per change.
EM_JS(void, factory_save_sync_state, (int copying, int pending, int failing, double wait, int change), {
  var state = Module.factorySaveSync;
  if (change === 2) state.commits += 1;
  state.running = !!copying;
  state.again = !!pending;
  state.failing = !!failing;
  state.wait = wait;
  if (change === 1) Module.factoryStorageLost('full or failing', state.error, wait);
  if (change < 0) Module.factoryStorageBack();
});
// clang-format on

namespace {

eng::StoreSyncBackoff& Schedule() {
  static eng::StoreSyncBackoff schedule;
  return schedule;
}

double NowSeconds() { return emscripten_get_now() / 1000.0; }

void RetryDue(void*);

// change: 1 copies started failing, -1 they work again, 2 a commit (counted for tests), 0 none.
void Apply(const eng::StoreSyncBackoff::Step& step, int change = 0) {
  const eng::StoreSyncBackoff& s = Schedule();
  if (step.startedFailing) change = 1;
  if (step.workingAgain) change = -1;
  factory_save_sync_state(s.Copying() ? 1 : 0, s.Pending() ? 1 : 0, s.Failing() ? 1 : 0, s.Wait(), change);
  if (step.retryIn >= 0.0) emscripten_async_call(RetryDue, nullptr, static_cast<int>(step.retryIn * 1000.0) + 1);
  if (step.copy) factory_copy_save_folder();
}

void RetryDue(void*) { Apply(Schedule().RetryDue(NowSeconds())); }

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void factory_save_folder_copied(int ok) {
  Apply(Schedule().CopyEnded(NowSeconds(), ok != 0));
}

namespace eng {

void StoreCommitWritten() {
  if (!factory_save_folder_copies()) return;
  Apply(Schedule().Committed(NowSeconds()), 2);
}

}  // namespace eng
