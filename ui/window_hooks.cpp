/*
 * Points the hooks of the core and the model at the window manager.
 */
#include "ui/window_hooks.h"

#include <string>

#include "core/game_hooks.h"
#include "economy/model_hooks.h"
#include "ui/rate_window.h"
#include "ui/window_mgr.h"

namespace game {

void WireWindowHooks() {
  auto& core = GameHooks::Get();
  // The lambdas look the manager up when called, so wiring itself does not touch it.
  core.closeGroupWindow = [](int group) { WindowMgr::Instance().CloseGroupWindow(group); };
  core.openWindow = [](std::string_view window) { WindowMgr::Instance().OpenWindow(window); };
  ModelHooks::Instance().openRateWindow = [] { WindowMgr::Instance().OpenWindow<RateWindow>(); };
}

}  // namespace game
