/*
 * Registers the window component types with the engine under their names, the general ones from
 * RegisterWindowComponents first. The public function may be called repeatedly, but the work is
 * done once.
 */
#include "model_windows/model_window_components.h"

#include "engine/scene/component_registry.h"
#include "model_windows/achievement_window.h"
#include "model_windows/ceo_window.h"
#include "model_windows/shop_window.h"
#include "model_windows/sign_window.h"
#include "model_windows/spin_window.h"
#include "model_windows/upgrade_window.h"
#include "ui/window_components.h"

namespace game {

namespace {

void RegisterAll() {
  RegisterWindowComponents();
  eng::RegisterComponent<UpgradeWindow>("UpgradeWindow");
  eng::RegisterComponent<CEOWindow>("CEOWindow");
  eng::RegisterComponent<CEOUpgradeWindow>("CEOUpgradeWindow");
  eng::RegisterComponent<AchievementWindow>("AchievementWindow");
  eng::RegisterComponent<SpinWindow>("SpinWindow");
  eng::RegisterComponent<SignWindow>("SignWindow");
  eng::RegisterComponent<ShopWindow>("ShopWindow");
}

}  // namespace

void RegisterModelWindowComponents() {
  // A static local is initialised on the first call only. The comma expression gives the void call
  // a value to store.
  static const bool done = (RegisterAll(), true);
  (void)done;
}

}  // namespace game
