#pragma once
// What a window backend (or anything else that owns the real device) tells
// the game about the player: one pointer, the back key, focus, the wish to
// quit and the size of the screen.
//
// Positions are pixels of the drawable area with the origin at the
// bottom-left corner and y growing upwards, the same convention as the
// camera's screen points. A mouse and a touch screen both arrive as the one
// pointer; a second finger is ignored while the first is down.
namespace eng {

class InputSink {
 public:
  virtual ~InputSink() = default;

  virtual void OnPointerDown(float x, float y) = 0;
  virtual void OnPointerUp(float x, float y) = 0;
  // Also sent while no button is held (a mouse hovering).
  virtual void OnPointerMove(float x, float y) = 0;
  // Escape on a keyboard, Back on a phone.
  virtual void OnBackKey() = 0;
  virtual void OnFocus(bool hasFocus) = 0;
  // The window was closed; the game runs its quit path.
  virtual void OnQuit() = 0;
  // Sent once when the backend starts and whenever the drawable size changes.
  virtual void OnScreenSize(int width, int height) = 0;
};

}  // namespace eng
