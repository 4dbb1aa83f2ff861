#pragma once
// A text shown by a scene object: a UI text on a panel that follows the
// scene, or a text in the scene itself. Writing the same text again leaves it
// alone, so a per-event refresh does not re-lay it out.
#include <string>
#include <string_view>

#include "engine/scene/game_object.h"

namespace game {

// The object's text, whichever kind it carries; false when it has none.
bool SetSceneText(eng::GameObject* go, std::string_view text);
// What the object's text shows; empty without one.
std::string SceneTextOf(const eng::GameObject* go);

}  // namespace game
