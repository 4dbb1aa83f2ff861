/*
 * Gathers the registration calls of the engine's and the game's component modules behind one
 * function, which GameSession::Create runs before it hands Launch its start-up plan.
 */
#include "app/component_types.h"

#include "engine/anim/anim_components.h"
#include "engine/motion/spline.h"
#include "engine/render/render_components.h"
#include "engine/scene/camera.h"
#include "engine/ui/ui_components.h"
#include "model_windows/model_window_components.h"
#include "hud/hud_components.h"
#include "monetization/monetization_components.h"
#include "scene/scene_components.h"
#include "sdk/sdk_components.h"
#include "ui/lang_proxy.h"
#include "ui/window_components.h"
#include "windows/game_window_components.h"

namespace game {

void RegisterComponentTypes() {
  eng::RegisterUiComponents();
  eng::RegisterMotionComponents();
  eng::RegisterAnimComponents();
  eng::RegisterCameraComponent();
  eng::RegisterRenderComponents();
  // The calls above come from the engine, those from here on from the game; a further component
  // module needs its own call in this list.
  RegisterViewComponents();
  RegisterSdkComponents();
  RegisterMonetizationComponents();
  RegisterWindowComponents();
  RegisterSceneComponents();
  RegisterModelWindowComponents();
  RegisterHudComponents();
  RegisterGameWindowComponents();
}

}  // namespace game
