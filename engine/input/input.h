#pragma once
// Pointer, back key and screen size as the game sees them in one frame.
//
// Producers (the window backend, the script driver) report what happens at
// any time; NewFrame(), run once at the start of the frame's input phase,
// makes everything reported since the last call this frame's input. So a
// press and a release reported before the same frame are both seen, in
// order, in that frame.
//
// Screen coordinates are pixels with the origin at the bottom-left corner
// and y up (a backend with a top-left origin flips y).
#include <vector>

#include <glm/glm.hpp>

namespace eng {

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
  PointerAction action;
  glm::vec2 position;
};

class Input {
 public:
  // ---- producers ----
  void PointerDown(const glm::vec2& position);
  void PointerMove(const glm::vec2& position);
  void PointerUp(const glm::vec2& position);
  void PressBack() { pendingBack_ = true; }
  void SetScreenSize(const glm::ivec2& size) { screen_ = glm::max(size, glm::ivec2(1)); }

  // ---- the frame ----
  void NewFrame();
  // Forgets everything, pending input included; screen size back to default.
  void Reset();

  // ---- consumers ----
  const std::vector<PointerEvent>& Events() const { return events_; }
  // Went down / came up during this frame.
  bool PointerPressed() const { return pressed_; }
  bool PointerReleased() const { return released_; }
  // Down at the end of this frame's events.
  bool PointerHeld() const { return held_; }
  glm::vec2 PointerPosition() const { return position_; }
  bool BackPressed() const { return back_; }
  glm::ivec2 ScreenSize() const { return screen_; }

  // The reference phone screen: the headless default.
  static constexpr glm::ivec2 kDefaultScreen{750, 1334};

 private:
  std::vector<PointerEvent> pending_;
  std::vector<PointerEvent> events_;
  bool pendingBack_ = false;
  bool pressed_ = false;
  bool released_ = false;
  bool held_ = false;
  bool back_ = false;
  bool pendingHeld_ = false;
  glm::vec2 position_{0.0f};
  glm::ivec2 screen_ = kDefaultScreen;
};

// The game's input, fed by the window backend or the script driver.
Input& GetInput();

}  // namespace eng
