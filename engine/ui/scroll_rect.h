#pragma once
// A scroll view: dragging moves the content rectangle inside the viewport,
// kept so the content never leaves a gap at an edge; after a drag the
// content glides on and slows down (inertia). Positions are the content's
// anchoredPosition; normalised positions run 0..1 (vertical: 1 at the top;
// horizontal: 0 at the left).
#include <string>

#include <glm/glm.hpp>

#include "engine/core/enum_reflect.h"
#include "engine/scene/game_object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace eng {

FACTORY_ENUM(MovementType, Unrestricted = 0, Clamped = 2)

class ScrollRect : public Component, public PointerHandler {
 public:
  // Paths below this object; an empty viewport is this object itself.
  std::string content = "Viewport/Content";
  std::string viewport = "Viewport";
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  // Share of the speed kept after one second.
  float decelerationRate = 0.135f;

  RectTransform* Content() const;
  RectTransform* Viewport() const;

  glm::vec2 ContentPosition() const;
  void SetContentPosition(const glm::vec2& anchored);
  glm::vec2 NormalizedPosition() const;
  void SetNormalizedPosition(const glm::vec2& normalized);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  glm::vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool Dragging() const { return dragging_; }

  uint32_t PointerEvents() const override { return kPointerDrag; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  // Glides on after a drag; the UI system steps every active scroll view
  // once per frame with the frame's unscaled time.
  void Step(float dt);

 private:
  // Moves the content by a screen-space delta along the enabled axes.
  void MoveBy(const glm::vec2& screenDelta);
  void Clamp();
  // World (screen) units per content unit.
  glm::vec2 ContentScale() const;

  glm::vec2 velocity_{0.0f};  // screen pixels per second
  bool dragging_ = false;
  float frameTime_ = 1.0f / 60.0f;
};

}  // namespace eng
