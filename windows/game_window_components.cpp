/*
 * Makes the window classes known to the engine's component registry by name, once per run however
 * often it is asked.
 */
#include "windows/game_window_components.h"

#include "engine/scene/component_registry.h"
#include "windows/char_window.h"
#include "windows/game_clear_window.h"
#include "windows/language_window.h"
#include "windows/new_world_window.h"
#include "windows/offline_window.h"
#include "windows/reset_floor_window.h"
#include "windows/setting_window.h"

namespace game {

namespace {

void RegisterAll() {
  // The text repeats the class name letter for letter; renaming a class does not change it.
  eng::RegisterComponent<OfflineWindow>("OfflineWindow");
  eng::RegisterComponent<ResetFloorWindow>("ResetFloorWindow");
  eng::RegisterComponent<SettingWindow>("SettingWindow");
  eng::RegisterComponent<LanguageWindow>("LanguageWindow");
  eng::RegisterComponent<NewWorldWindow>("NewWorldWindow");
  eng::RegisterComponent<GameClearWindow>("GameClearWindow");
  eng::RegisterComponent<CharWindow>("CharWindow");
}

}  // namespace

void RegisterGameWindowComponents() {
  // A function-local static is initialized on the first call alone, so later calls skip
  // RegisterAll; the comma operator supplies the value true.
  static const bool done = (RegisterAll(), true);
  (void)done;
}

}  // namespace game
