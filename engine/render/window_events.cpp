/*
 * Translates SDL events into calls on an InputSink: pointer, back key, focus, quit and screen
 * size. Positions are converted to drawable pixels counted from the bottom-left, so SetSizes or
 * Resized must keep both sizes current. Mouse and touch share a single pointer: whichever presses
 * first holds it until its release, and presses from the other are ignored meanwhile.
 */
#include "engine/render/window_events.h"

#include <SDL_mouse.h>

#include <algorithm>
#include <glm/common.hpp>

namespace eng {

void WindowEvents::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  // At least 1 on each axis, since FromWindow divides by the window size.
  window_ = glm::max(windowSize, glm::ivec2(1));
  drawable_ = glm::max(drawableSize, glm::ivec2(1));
}

void WindowEvents::Resized(glm::ivec2 windowSize, glm::ivec2 drawableSize, InputSink& sink) {
  SetSizes(windowSize, drawableSize);
  sink.OnScreenSize(drawable_.x, drawable_.y);
}

glm::vec2 WindowEvents::FromWindow(int x, int y) const {
  // The half pixel aims at the pixel's centre. With an 800x600 window and a 1600x1200 drawable, 0,
  // 0 becomes 1, 1199.
  const glm::vec2 scale = glm::vec2(drawable_) / glm::vec2(window_);
  // SDL counts rows from the top; the engine counts from the bottom.
  return {(static_cast<float>(x) + 0.5f) * scale.x, static_cast<float>(drawable_.y) - (y + 0.5f) * scale.y};
}

glm::vec2 WindowEvents::FromTouch(float nx, float ny) const {
  // Touch positions are fractions of the window: 0.25, 0.25 on 1600x1200 gives 400, 900. Clamping
  // keeps them on the target.
  nx = std::clamp(nx, 0.0f, 1.0f);
  ny = std::clamp(ny, 0.0f, 1.0f);
  return {nx * static_cast<float>(drawable_.x), (1.0f - ny) * static_cast<float>(drawable_.y)};
}

void WindowEvents::HandleWindowEvent(const SDL_WindowEvent& w, InputSink& sink) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: sink.OnFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: sink.OnFocus(false); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    // Visibility is just recorded; the sink is not told.
    case SDL_WINDOWEVENT_HIDDEN: visible_ = false; break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED: visible_ = true; break;
    case SDL_WINDOWEVENT_CLOSE: sink.OnQuit(); break;
    default: break;
  }
}

void WindowEvents::HandleMouse(const SDL_Event& e, InputSink& sink) {
  // Touches arrive as fingers; SDL's mouse copies of them are dropped.
  if (e.type == SDL_MOUSEMOTION) {
    // Moves pass without a held button, but not while a finger owns the pointer.
    if (e.motion.which == SDL_TOUCH_MOUSEID || fingerHeld_) return;
    const glm::vec2 p = FromWindow(e.motion.x, e.motion.y);
    sink.OnPointerMove(p.x, p.y);
    return;
  }
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
  const glm::vec2 p = FromWindow(e.button.x, e.button.y);
  if (e.type == SDL_MOUSEBUTTONDOWN && !fingerHeld_ && !mouseHeld_) {
    // The flag pairs calls: a release is reported only after a press that was accepted.
    mouseHeld_ = true;
    sink.OnPointerDown(p.x, p.y);
  } else if (e.type == SDL_MOUSEBUTTONUP && mouseHeld_) {
    mouseHeld_ = false;
    sink.OnPointerUp(p.x, p.y);
  }
}

void WindowEvents::HandleFinger(const SDL_TouchFingerEvent& f, InputSink& sink) {
  const glm::vec2 p = FromTouch(f.x, f.y);
  if (f.type == SDL_FINGERDOWN) {
    if (fingerHeld_ || mouseHeld_) return;  // one pointer: later fingers are ignored
    fingerHeld_ = true;
    finger_ = f.fingerId;
    sink.OnPointerDown(p.x, p.y);
    return;
  }
  // Also drops the moves and release of a finger whose press was ignored.
  if (!fingerHeld_ || f.fingerId != finger_) return;
  if (f.type == SDL_FINGERMOTION) {
    sink.OnPointerMove(p.x, p.y);
  } else if (f.type == SDL_FINGERUP) {
    fingerHeld_ = false;
    sink.OnPointerUp(p.x, p.y);
  }
}

void WindowEvents::Handle(const SDL_Event& e, InputSink& sink) {
  switch (e.type) {
    case SDL_QUIT: sink.OnQuit(); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(e.window, sink); break;
    case SDL_KEYDOWN:
      // Holding the key down counts once; SDLK_AC_BACK is Android's back button.
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) sink.OnBackKey();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: HandleMouse(e, sink); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(e.tfinger, sink); break;
    default: break;
  }
}

}  // namespace eng
