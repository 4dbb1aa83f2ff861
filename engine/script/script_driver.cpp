/*
 * Turns script steps into pointer input, frames and checks on a scene. Steps that name an object
 * look it up by path, and the pointer ones reduce it to a screen pixel through CentreOf before
 * they touch the input and run frames. Results come back as a StepResult, where a
 * default-constructed one means success. The host's callbacks are tested before use, whereas its
 * scene, input and ui pointers are dereferenced untested and must be set.
 */
#include "engine/script/script_driver.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng {

bool SplitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& why) {
  words.clear();
  std::string cur;
  bool inWord = false;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Inside quotes a backslash escapes only a quote or another backslash; before anything else
      // it stays in the word as an ordinary character.
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        cur += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        cur += c;
      }
    } else if (c == '"') {
      quoted = true;
      // Set apart from cur, so that "" still yields an empty word. A quote may also open mid-word:
      // a"b c"d is the single word ab cd.
      inWord = true;
    } else if (c == '#') {
      break;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(std::move(cur));
      // A moved-from string has no guaranteed content, so it is emptied before the next word.
      cur.clear();
      inWord = false;
    } else {
      cur += c;
      inWord = true;
    }
  }
  if (quoted) {
    why = "unterminated quote";
    return false;
  }
  if (inWord) words.push_back(std::move(cur));
  return true;
}

ScriptDriver::ScriptDriver(ScriptHost host, std::ostream& out) : host_(std::move(host)), out_(out) {}

void ScriptDriver::Frame() {
  if (host_.runFrame) host_.runFrame(host_.frameTime);
}

GameObject* ScriptDriver::Find(std::string_view path) const { return host_.scene->Find(path); }

std::optional<glm::vec2> ScriptDriver::CentreOf(std::string_view path, std::string& why) const {
  GameObject* o = Find(path);
  if (!o) {
    why = "no object at " + std::string(path);
    return std::nullopt;
  }
  if (!o->ActiveInHierarchy()) {
    why = "object " + o->Path() + " is not active";
    return std::nullopt;
  }
  const RectTransform* rt = o->GetComponent<RectTransform>();
  if (!rt) {
    why = "object " + o->Path() + " has no rectangle to press";
    return std::nullopt;
  }
  // Layout comes before the rectangle is read, so the centre fits the present screen size even
  // right after SetScreen, which runs no frame.
  host_.ui->Layout(glm::vec2(host_.input->ScreenSize()), *host_.scene);
  return rt->WorldRect().Center();
}

StepResult ScriptDriver::Press(std::string_view path) {
  std::string why;
  auto at = CentreOf(path, why);
  if (!at) return StepResult::Fail(why);
  host_.input->PointerMove(*at);
  host_.input->PointerDown(*at);
  Frame();
  return {};
}

StepResult ScriptDriver::Release(std::string_view path) {
  std::string why;
  // The centre is worked out afresh, so the release lands where the object is now, not where Press
  // found it.
  auto at = CentreOf(path, why);
  if (!at) return StepResult::Fail(why);
  host_.input->PointerUp(*at);
  Frame();
  return {};
}

StepResult ScriptDriver::Click(std::string_view path) {
  std::string why;
  auto at = CentreOf(path, why);
  if (!at) return StepResult::Fail(why);
  return ClickAt(*at);
}

StepResult ScriptDriver::ClickAt(const glm::vec2& p) {
  host_.input->PointerDown(p);
  // Without a frame here, press and release would both arrive within the same frame.
  Frame();
  host_.input->PointerUp(p);
  Frame();
  return {};
}

namespace {

StepResult TooLong() {
  return StepResult::Fail(fmt::format("longer than a step may run ({} frames)", ScriptDriver::kMaxStepFrames));
}

// Frames for a wait of that many seconds; false beyond the step limit (or
// for a time that is not a number).
bool FramesFor(double seconds, double dt, int& frames) {
  // The 1e-9 absorbs rounding in the division: a quotient of 6.0000000001 gives 6 frames rather
  // than 7, while 0.11 s at 1/60 s gives 6.6 and so 7.
  const double count = std::ceil(seconds / dt - 1e-9);
  // Comparisons with NaN are false, so the negated form refuses it as well. Testing before the
  // cast also keeps counts too large for an int away from it.
  if (!(count <= ScriptDriver::kMaxStepFrames)) return false;
  frames = static_cast<int>(std::max(count, 0.0));
  return true;
}

// Keeps the divisor in FramesFor positive. Only the counting uses this fallback; Frame() still
// passes on the host's own value.
double FrameTime(const ScriptHost& host) { return host.frameTime > 0 ? host.frameTime : 1.0 / 60.0; }

}  // namespace

StepResult ScriptDriver::Drag(std::string_view path, const glm::vec2& by, int frames) {
  std::string why;
  auto at = CentreOf(path, why);
  if (!at) return StepResult::Fail(why);
  return DragAt(*at, by, frames);
}

StepResult ScriptDriver::DragAt(const glm::vec2& from, const glm::vec2& by, int frames) {
  if (frames > kMaxStepFrames) return TooLong();
  // At least one move, which avoids dividing by zero below and makes sure the pointer reaches the
  // end point.
  frames = std::max(frames, 1);
  host_.input->PointerDown(from);
  Frame();
  for (int i = 1; i <= frames; ++i) {
    // Each point is computed from the start rather than summed, so rounding does not build up: by
    // (100, 0) over 4 frames gives offsets 25, 50, 75 and 100.
    host_.input->PointerMove(from + by * (static_cast<float>(i) / static_cast<float>(frames)));
    Frame();
  }
  host_.input->PointerUp(from + by);
  Frame();
  return {};
}

StepResult ScriptDriver::Message(const std::string& name, const std::vector<std::string>& args) {
  if (!host_.message) return StepResult::Fail("this game takes no messages from scripts");
  std::string why;
  // A refused message runs no frame; the fallback text serves hosts that leave why empty.
  if (!host_.message(name, args, why)) return StepResult::Fail(why.empty() ? "no message " + name : why);
  Frame();
  return {};
}

StepResult ScriptDriver::WaitFrames(int frames) {
  if (frames > kMaxStepFrames) return TooLong();
  // Zero or a negative count runs nothing and still succeeds.
  for (int i = 0; i < frames; ++i) Frame();
  return {};
}

StepResult ScriptDriver::WaitSeconds(double seconds) {
  int frames = 0;
  if (!FramesFor(seconds, FrameTime(host_), frames)) return TooLong();
  return WaitFrames(frames);
}

StepResult ScriptDriver::WaitFor(std::string_view path, double seconds) {
  int limit = 0;
  if (!FramesFor(seconds, FrameTime(host_), limit)) return TooLong();
  // Looks before the first frame and again after the last: a limit of 3 gives up to four looks and
  // three frames, and a limit of 0 a single look.
  for (int i = 0;; ++i) {
    GameObject* o = Find(path);
    if (o && o->ActiveInHierarchy()) return {};
    if (i >= limit) break;
    Frame();
  }
  return StepResult::Fail(fmt::format("{} did not show within {} s", path, seconds));
}

StepResult ScriptDriver::SetFocus(bool hasFocus) {
  if (!host_.setFocus) return StepResult::Fail("this game cannot change focus");
  host_.setFocus(hasFocus);
  return {};
}

StepResult ScriptDriver::AdvanceClock(double seconds) {
  if (!host_.advanceClock || !host_.advanceClock(seconds))
    return StepResult::Fail("no fake clock to advance (run the game with --clock fake)");
  return {};
}

StepResult ScriptDriver::Back() {
  host_.input->PressBack();
  Frame();
  return {};
}

StepResult ScriptDriver::SetScreen(const glm::ivec2& size) {
  if (size.x <= 0 || size.y <= 0) return StepResult::Fail("the screen size must be positive");
  host_.input->SetScreenSize(size);
  return {};
}

std::optional<std::string> ScriptDriver::TextOf(std::string_view path) const {
  GameObject* o = Find(path);
  const TextBase* t = o ? o->GetComponent<TextBase>() : nullptr;
  if (!t) return std::nullopt;
  return t->PlainText();
}

StepResult ScriptDriver::AssertText(std::string_view path, std::string_view expected) {
  // TextOf answers nullopt both for a missing object and for one without text, so this lookup
  // tells the two apart in the message.
  if (!Find(path)) return StepResult::Fail("no object at " + std::string(path));
  auto text = TextOf(path);
  if (!text) return StepResult::Fail("no text at " + std::string(path));
  if (*text != expected) return StepResult::Fail(fmt::format("shows \"{}\", expected \"{}\"", *text, expected));
  return {};
}

StepResult ScriptDriver::AssertActive(std::string_view path, bool expected) {
  GameObject* o = Find(path);
  // A missing object counts as inactive, so expecting false passes for it; the missing-object
  // failure below is reached only when true was expected.
  const bool active = o && o->ActiveInHierarchy();
  if (active == expected) return {};
  if (!o) return StepResult::Fail("no object at " + std::string(path));
  return StepResult::Fail(expected ? "is not active" : "is active");
}

StepResult ScriptDriver::Print(std::string_view path) {
  if (!Find(path)) return StepResult::Fail("no object at " + std::string(path));
  auto text = TextOf(path);
  if (!text) return StepResult::Fail("no text at " + std::string(path));
  out_ << path << ": " << *text << "\n";
  return {};
}

StepResult ScriptDriver::Locate(std::string_view path) {
  std::string why;
  auto at = CentreOf(path, why);
  if (!at) return StepResult::Fail(why);
  const glm::ivec2 screen = host_.input->ScreenSize();
  // Only the printed centre is rounded to whole pixels; the pointer steps use the unrounded one.
  out_ << fmt::format("{} at {:.0f} {:.0f} on {}x{}\n", path, at->x, at->y, screen.x, screen.y);
  return {};
}

StepResult ScriptDriver::Screenshot(const std::filesystem::path& file) {
  if (!host_.screenshot) return StepResult::Fail("nothing is drawn in this run (no window and no off-screen target)");
  std::string error;
  if (!host_.screenshot(file, error)) return StepResult::Fail(error);
  out_ << "screenshot: " << file.string() << "\n";
  return {};
}

StepResult ScriptDriver::Quit() {
  // Recorded even when the host has no quit callback, so QuitRequested() answers true either way.
  quit_ = true;
  if (host_.quit) host_.quit();
  return {};
}

}  // namespace eng
