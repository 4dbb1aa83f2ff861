#pragma once
// A clickable control. The event system clicks it when the pointer is
// pressed and released over it (or over a child of it) without a drag in
// between. A button that is not interactable, or that sits under a canvas
// group that is not interactable, ignores the click.
#include "engine/scene/game_object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  UiEvent onClick;

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  // Interactable here and in every canvas group above.
  bool IsInteractable() const;
  bool Pressed() const { return pressed_; }
  // Clicks as the player would (when interactable, active and enabled).
  void Click();

  uint32_t PointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
  void OnPointerDown(const PointerEventData&) override { pressed_ = true; }
  void OnPointerUp(const PointerEventData&) override { pressed_ = false; }
  void OnPointerClick(const PointerEventData&) override { Click(); }
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

// Whether every canvas group from obj up allows interaction.
bool GroupsAllowInteraction(const GameObject& obj);

}  // namespace eng
