#pragma once
// What a component hears from the pointer. The event system delivers each
// event to the first component up the hierarchy from the object hit that
// takes that kind of event.
#include <cstdint>

#include <glm/glm.hpp>

namespace eng {

class GameObject;

struct PointerEventData {
  glm::vec2 position{0.0f};       // screen pixels
  glm::vec2 pressPosition{0.0f};  // where the press began
  glm::vec2 delta{0.0f};          // since the last event
  GameObject* hit = nullptr;      // the object under the pointer, if any
};

enum PointerEventKind : uint32_t {
  kPointerDown = 1,
  kPointerUp = 2,
  kPointerClick = 4,
  kPointerDrag = 8,  // begin, drag and end
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // The kinds this handler takes (PointerEventKind bits).
  virtual uint32_t PointerEvents() const = 0;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace eng
