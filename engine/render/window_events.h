#pragma once
// Turns SDL's events into the engine's input: one pointer from the mouse or
// the first finger, the back key, focus, quit and the drawable size.
#include <SDL_events.h>
#include <SDL_touch.h>

#include <glm/vec2.hpp>

#include "engine/platform/input_sink.h"

namespace eng {

class WindowEvents {
 public:
  // windowSize: in SDL's window coordinates (what mouse events carry);
  // drawableSize: pixels of the GL drawable (what the game sees). They
  // differ on high-density screens.
  void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
  glm::ivec2 DrawableSize() const { return drawable_; }

  // False while the window is minimised or hidden: nothing should be drawn.
  bool Visible() const { return visible_; }
  bool PointerHeld() const { return mouseHeld_ || fingerHeld_; }

  // Feeds one event to the sink. A resize is reported by the caller, who
  // knows the new drawable size (see Resized).
  void Handle(const SDL_Event& e, InputSink& sink);
  // After SDL reports a size change: record and announce the new sizes.
  void Resized(glm::ivec2 windowSize, glm::ivec2 drawableSize, InputSink& sink);

 private:
  glm::vec2 FromWindow(int x, int y) const;
  glm::vec2 FromTouch(float nx, float ny) const;
  void HandleWindowEvent(const SDL_WindowEvent& w, InputSink& sink);
  void HandleMouse(const SDL_Event& e, InputSink& sink);
  void HandleFinger(const SDL_TouchFingerEvent& f, InputSink& sink);

  glm::ivec2 window_{1, 1};
  glm::ivec2 drawable_{1, 1};
  bool visible_ = true;
  bool mouseHeld_ = false;
  bool fingerHeld_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace eng
