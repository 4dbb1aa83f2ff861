#pragma once
// Drives a running game the way a player would, by object path: pointer
// presses go through the input service and the real UI raycast, so a button
// covered by something else does not receive them. Used by C++ tests and by
// `factory --script FILE`; the script format is in docs/script.md.
//
// Each step either succeeds or gives the reason it failed; a script stops at
// its first failing step and reports "<file>:<line>: <step>: <why>".
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"

namespace eng {

// What the driver needs from the game it drives.
struct ScriptHost {
  // Runs one whole frame of dt seconds (input, updates, routines...).
  std::function<void(double dt)> runFrame;
  std::function<void(bool hasFocus)> setFocus;
  // Moves the fake clock on without running frames; false without one.
  std::function<bool(double seconds)> advanceClock;
  std::function<void()> quit;
  // Writes the last drawn frame as a PNG; empty when nothing is drawn.
  std::function<bool(const std::filesystem::path& file, std::string& error)> screenshot;
  // Hands a named message (with its word arguments) to the game, which
  // knows what the names mean; false with why when it has no such message.
  // Empty: the game takes no messages from scripts.
  std::function<bool(const std::string& name, const std::vector<std::string>& args, std::string& why)> message;
  double frameTime = 1.0 / 60.0;
  Scene* scene = &Scene::Active();
  Input* input = &GetInput();
  UiSystem* ui = &GetUi();
};

struct StepResult {
  bool ok = true;
  std::string why;  // when not ok
  static StepResult Fail(std::string why) { return {false, std::move(why)}; }
};

class ScriptDriver {
 public:
  // The most frames one step may run (an hour at 60 frames a second); a
  // longer wait or drag fails rather than holding the run for days.
  static constexpr int kMaxStepFrames = 60 * 60 * 60;

  ScriptDriver(ScriptHost host, std::ostream& out);

  // ---- steps ----
  StepResult Press(std::string_view path);
  StepResult Release(std::string_view path);
  // Press, one frame, release, one frame.
  StepResult Click(std::string_view path);
  StepResult ClickAt(const glm::vec2& screenPoint);
  // From the object's centre by (dx, dy) screen pixels over `frames` frames.
  StepResult Drag(std::string_view path, const glm::vec2& by, int frames = 10);
  // The same from a screen pixel, whatever is under it (the scene itself).
  StepResult DragAt(const glm::vec2& from, const glm::vec2& by, int frames = 10);
  // The game's message of that name, then one frame.
  StepResult Message(const std::string& name, const std::vector<std::string>& args);
  StepResult WaitFrames(int frames);
  StepResult WaitSeconds(double seconds);
  // Runs frames until the object exists and is active, at most `seconds`.
  StepResult WaitFor(std::string_view path, double seconds);
  StepResult SetFocus(bool hasFocus);
  StepResult AdvanceClock(double seconds);
  StepResult Back();
  StepResult SetScreen(const glm::ivec2& size);
  StepResult AssertText(std::string_view path, std::string_view expected);
  // true: the object exists and is active in the hierarchy; false: it is
  // missing or hidden.
  StepResult AssertActive(std::string_view path, bool expected);
  StepResult Print(std::string_view path);
  // Writes "PATH at X Y on WxH": the screen pixel at the centre of PATH's rectangle (origin
  // bottom-left) and the screen's size, for a player's input from outside the game (the page's).
  StepResult Locate(std::string_view path);
  StepResult Screenshot(const std::filesystem::path& file);
  StepResult Quit();

  // The text an object shows, colour tags left out; nullopt without one.
  std::optional<std::string> TextOf(std::string_view path) const;
  // The screen pixel at the centre of the object's rectangle.
  std::optional<glm::vec2> CentreOf(std::string_view path, std::string& why) const;

  // ---- scripts ----
  // Runs every line; false at the first failing step (reported on err).
  bool RunText(std::string_view text, std::string_view name, std::ostream& err);
  bool RunFile(const std::filesystem::path& file, std::ostream& err);
  // Whether a script has a screenshot step, so the game can draw for it.
  static bool TakesScreenshots(std::string_view text);
  bool QuitRequested() const { return quit_; }

 private:
  StepResult RunLine(const std::vector<std::string>& words);
  void Frame();
  GameObject* Find(std::string_view path) const;

  ScriptHost host_;
  std::ostream& out_;
  bool quit_ = false;
};

// Splits a script line into words: spaces separate, double quotes group
// (with \" and \\ inside), "#" outside quotes starts a comment. False (with
// why) for an unterminated quote.
bool SplitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& why);

}  // namespace eng
