/*
 * Buffers pointer and back-key reports as pending state, which NewFrame turns into the state one
 * frame reads; pendingHeld_ follows the reports while held_ follows the events already handed
 * over.
 */
#include "engine/input/input.h"

namespace eng {

void Input::PointerDown(const glm::vec2& position) {
  // A second press without a release in between is the same touch.
  if (pendingHeld_) {
    PointerMove(position);
    return;
  }
  pendingHeld_ = true;
  pending_.push_back({PointerAction::Down, position});
}

void Input::PointerMove(const glm::vec2& position) { pending_.push_back({PointerAction::Move, position}); }

void Input::PointerUp(const glm::vec2& position) {
  // An up without a matching down, such as one arriving after Reset, is dropped.
  if (!pendingHeld_) return;
  pendingHeld_ = false;
  pending_.push_back({PointerAction::Up, position});
}

void Input::NewFrame() {
  events_.swap(pending_);
  // After the swap this holds the previous frame's events.
  pending_.clear();
  pressed_ = released_ = false;
  for (const PointerEvent& e : events_) {
    position_ = e.position;
    if (e.action == PointerAction::Down) {
      pressed_ = true;
      held_ = true;
    } else if (e.action == PointerAction::Up) {
      released_ = true;
      held_ = false;
    }
  }
  back_ = pendingBack_;
  pendingBack_ = false;
}

void Input::Reset() { *this = Input(); }

Input& GetInput() {
  static Input input;
  return input;
}

}  // namespace eng
