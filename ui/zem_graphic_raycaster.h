#pragma once
// The pointer raycaster of the window panels: the graphics of its own
// canvas under a screen point, as the UI system's raycast finds them
// (raycast targets on active, enabled objects, not under a canvas group
// with alpha 0 or blocksRaycasts off, inside every RectMask above, the
// rectangle containing the point), with these differences: the event
// camera is looked up and cached; nothing in the 3D scene blocks a hit;
// hits come in the canvas's graphic order (bottom first) without a depth
// sort of their own; each carries its depth and the canvas's sorting order
// so the caller orders them.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace game {

struct UiRaycastHit {
  eng::Graphic* graphic = nullptr;
  // The graphic's place in the draw list: higher draws in front.
  int32_t depth = 0;
  int32_t sortingLayer = 0;
  int32_t sortingOrder = 0;
  glm::vec2 screenPosition{0.0f};
};

class ZemGraphicRaycaster : public eng::Component {
 public:
  // The camera pointer events are seen through: the scene's main camera,
  // kept once found. Screen canvases need none.
  eng::Camera* TargetCamera();

  // Appends this canvas's hits at a screen point, as of the UI system's last
  // layout. A point outside the screen hits nothing.
  void Raycast(const glm::vec2& screenPoint, std::vector<UiRaycastHit>& resultAppendList,
               const eng::UiSystem& ui = eng::GetUi());

 private:
  eng::WeakRef<eng::Camera> camera_;
};

}  // namespace game
