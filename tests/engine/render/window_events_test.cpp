// SDL events as the game's input: one pointer from mouse or first finger,
// y flipped to the bottom-left origin, back key, focus, quit, visibility.
#include "engine/render/window_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

namespace eng {
namespace {

// Turns each call into a line of text, so a test can compare kind, values and order in one go.
// Whole floats print without a decimal point, as in "down 21 359".
class RecordingSink : public InputSink {
 public:
  std::vector<std::string> calls;
  void OnPointerDown(float x, float y) override { calls.push_back(fmt::format("down {} {}", x, y)); }
  void OnPointerUp(float x, float y) override { calls.push_back(fmt::format("up {} {}", x, y)); }
  void OnPointerMove(float x, float y) override { calls.push_back(fmt::format("move {} {}", x, y)); }
  void OnBackKey() override { calls.push_back("back"); }
  void OnFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
  void OnQuit() override { calls.push_back("quit"); }
  void OnScreenSize(int w, int h) override { calls.push_back(fmt::format("size {} {}", w, h)); }
};

// SDL_Event is a union, so just the member that belongs to the type is filled. The button is
// ignored for motion, and which tells a real mouse from SDL's copies of touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = button;
  }
  return e;
}

// SDL gives finger positions as fractions of the window from its top-left, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

// All window events share one type; what happened is in the event field.
SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

// A nonzero repeat marks the extra key-down events that SDL sends while a key is held.
SDL_Event Key(SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

// One sequence of input and the exact calls it must cause, in order. An empty list means that
// nothing may reach the sink.
struct EventCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::string> calls;
};

class WindowEventsTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(WindowEventsTest, EventsBecomeTheRightCalls) {
  WindowEvents ev;
  // A 100 x 200 window on a drawable twice as dense.
  ev.SetSizes({100, 200}, {200, 400});
  RecordingSink sink;
  // One WindowEvents handles the whole sequence, since it must remember between events whether a
  // pointer is down and which finger it is.
  for (const SDL_Event& e : GetParam().events) ev.Handle(e, sink);
  EXPECT_EQ(sink.calls, GetParam().calls);
}

// With the drawable at twice the window's density, a click at (10, 20) has its centre at (10.5,
// 20.5), which becomes x 21 and y 400 - 41 = 359. Fingers get no half pixel: (0.25, 0.5) of 200 x
// 400 is x 50 and y 400 - 200 = 200. In BackKeys the third event is a repeat and the fourth
// another key, so two calls remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowEventsTest,
    ::testing::Values(
        // Pixel centres, scaled to the drawable, y from the bottom.
        EventCase{"MouseClick",
                  {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 11, 20), Mouse(SDL_MOUSEBUTTONUP, 12, 21)},
                  {"down 21 359", "move 23 359", "up 25 357"}},
        EventCase{"RightButtonIgnored", {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT)}, {}},
        EventCase{"UpWithoutDownIgnored", {Mouse(SDL_MOUSEBUTTONUP, 10, 20)}, {}},
        // SDL's mouse copies of touches are dropped; the finger itself is the pointer.
        EventCase{"TouchOnly",
                  {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 25, 100, SDL_TOUCH_MOUSEID),
                   Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), Finger(SDL_FINGERUP, 7, 0.5f, 0.25f)},
                  {"down 50 200", "move 100 200", "up 100 300"}},
        EventCase{"SecondFingerIgnored",
                  {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f),
                   Finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), Finger(SDL_FINGERUP, 2, 0.2f, 0.2f),
                   Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
                  {"down 100 200", "up 100 200"}},
        EventCase{"MouseIgnoredWhileFingerDown",
                  {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 1, 1), Mouse(SDL_MOUSEMOTION, 1, 1)},
                  {"down 100 200"}},
        EventCase{"BackKeys", {Key(SDLK_ESCAPE), Key(SDLK_AC_BACK), Key(SDLK_ESCAPE, 1), Key(SDLK_a)}, {"back", "back"}},
        EventCase{"FocusAndClose",
                  {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_CLOSE)},
                  {"blur", "focus", "quit"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A window counts as visible before any event arrives. Each way of hiding it is undone by its own
// counterpart; the sink is needed for the call but not checked.
TEST(WindowEventsVisibility, MinimisedOrHiddenUntilRestoredOrShown) {
  WindowEvents ev;
  RecordingSink sink;
  EXPECT_TRUE(ev.Visible());
  ev.Handle(Window(SDL_WINDOWEVENT_MINIMIZED), sink);
  EXPECT_FALSE(ev.Visible());
  ev.Handle(Window(SDL_WINDOWEVENT_RESTORED), sink);
  EXPECT_TRUE(ev.Visible());
  ev.Handle(Window(SDL_WINDOWEVENT_HIDDEN), sink);
  EXPECT_FALSE(ev.Visible());
  ev.Handle(Window(SDL_WINDOWEVENT_SHOWN), sink);
  EXPECT_TRUE(ev.Visible());
}

TEST(WindowEventsResize, NewSizeIsAnnouncedAndUsedForPositions) {
  WindowEvents ev;
  RecordingSink sink;
  // Resized both reports the size and stores it. The click in the top-left pixel then maps to 0.5
  // and 600 - 0.5 = 599.5, at a scale of 1.
  ev.Resized({300, 600}, {300, 600}, sink);
  ev.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), sink);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"size 300 600", "down 0.5 599.5"}));
}

}  // namespace
}  // namespace eng
