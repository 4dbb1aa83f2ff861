/*
 * Binds the HUD component classes to the names templates use; the static initialiser runs its
 * lambda on the first call only, so later calls register nothing again.
 */
#include "hud/hud_components.h"

#include "engine/scene/component_registry.h"
#include "hud/fly_reward_window.h"
#include "hud/fx_coin_proxy.h"
#include "hud/main_window.h"
#include "hud/top_data_window.h"

namespace game {

void RegisterHudComponents() {
  static const bool done = [] {
    eng::RegisterComponent<MainWindow>("MainWindow");
    eng::RegisterComponent<TopDataWindow>("TopDataWindow");
    eng::RegisterComponent<FxCoinProxy>("FxCoinProxy");
    eng::RegisterComponent<FlyRewardWindow>("FlyRewardWindow");
    return true;
  }();
  (void)done;
}

}  // namespace game
