#include "windows/game_window_components.h"

#include "engine/scene/component_registry.h"
#include "windows/language_window.h"
#include "windows/offline_window.h"
#include "windows/reset_floor_window.h"
#include "windows/setting_window.h"

namespace game {

namespace {

void RegisterAll() {
  eng::RegisterComponent<OfflineWindow>("OfflineWindow");
  eng::RegisterComponent<ResetFloorWindow>("ResetFloorWindow");
  eng::RegisterComponent<SettingWindow>("SettingWindow");
  eng::RegisterComponent<LanguageWindow>("LanguageWindow");
}

}  // namespace

void RegisterGameWindowComponents() {
  static const bool done = (RegisterAll(), true);
  (void)done;
}

}  // namespace game
