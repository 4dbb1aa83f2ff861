#pragma once
// The per-window settings record. Every window template carries one on its
// root object; the values are authored in the template and the game code
// only reads them.
#include <glm/vec3.hpp>

#include "engine/core/enum_reflect.h"
#include "engine/scene/game_object.h"

namespace game {

// The layer panel a window lives under, bottom to top.
FACTORY_ENUM(WindowType, Normal = 0, Modal = 1, Tips = 2, System = 3)
// How a window opens and closes.
FACTORY_ENUM(OpenAnimType, None = 0, Position = 1, Scale = 2, Alpha = 3, ScaleAndAlpha = 4, Custom = 5)
// A dimming mask is free in the pool (None) or placed behind a window (Use).
FACTORY_ENUM(UIMaskState, None = 0, Use = 1)

class WindowInfo : public eng::Component {
 public:
  WindowType windowType = WindowType::Normal;
  OpenAnimType openAnimType = OpenAnimType::None;
  OpenAnimType closeAnimType = OpenAnimType::None;
  // Seconds of every open and close animation of the window.
  float animTime = 0.3f;
  // A full-area invisible button behind the content closes the window.
  bool closeOnEmpty = false;
  // A dimming mask sits behind the window while it is open.
  bool mask = false;
  // Opening and closing are reported to the ad layer.
  bool showAd = true;
  // Off-screen start and end of Position animations, and the resting place.
  glm::vec3 defaultPos{0.0f};
  glm::vec3 openPos{0.0f};
  // Mutual exclusion: opening a window closes the open ones of its group.
  // 0 is no group.
  int32_t group = 0;
};

}  // namespace game
