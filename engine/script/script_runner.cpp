// The script text: one step per line, parsed into the driver's steps.
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/parse_number.h"
#include "engine/script/script_driver.h"

namespace eng {

namespace {

// About a century of seconds.
constexpr double kMaxClockStep = 3.2e9;

bool Number(const std::string& text, double& out) { return ParseWholeNumber(text, out); }
bool Int(const std::string& text, int& out) { return ParseWholeNumber(text, out); }

// The counts cover the words after the step name. The usage text is what a script's author sees
// when the count or a value is wrong.
struct Command {
  size_t minArgs;
  size_t maxArgs;
  const char* usage;
};

// Built on the first call and shared by later ones. A name added here also needs its own branch in
// RunLine, because the last line there runs Quit for whatever no branch has taken.
const std::map<std::string, Command, std::less<>>& Commands() {
  static const std::map<std::string, Command, std::less<>> commands = {
      {"press", {1, 1, "press PATH"}},
      {"release", {1, 1, "release PATH"}},
      {"click", {1, 1, "click PATH"}},
      {"click-at", {2, 2, "click-at X Y"}},
      {"drag", {3, 4, "drag PATH DX DY [FRAMES]"}},
      {"drag-at", {4, 5, "drag-at X Y DX DY [FRAMES]"}},
      {"message", {1, 8, "message NAME [ARGS...]"}},
      {"wait", {1, 1, "wait FRAMES | wait SECONDSs | wait MSms"}},
      {"wait-for", {1, 2, "wait-for PATH [SECONDS]"}},
      {"focus", {1, 1, "focus lost | focus gained"}},
      {"clock", {1, 1, "clock SECONDS"}},
      {"back", {0, 0, "back"}},
      {"screen", {2, 2, "screen WIDTH HEIGHT"}},
      {"assert-text", {2, 2, "assert-text PATH TEXT"}},
      {"assert-active", {2, 2, "assert-active PATH true|false"}},
      {"print", {1, 1, "print PATH"}},
      {"locate", {1, 1, "locate PATH"}},
      {"screenshot", {1, 1, "screenshot FILE.png"}},
      {"quit", {0, 0, "quit"}},
  };
  return commands;
}

StepResult Usage(const Command& c) { return StepResult::Fail(std::string("expected: ") + c.usage); }

}  // namespace

// Needs at least one word, since w[0] is read at once; RunText skips lines that split into none.
// The count check comes before the branches, so they can index the required words without looking
// at the size again.
StepResult ScriptDriver::RunLine(const std::vector<std::string>& w) {
  auto it = Commands().find(w[0]);
  if (it == Commands().end()) return StepResult::Fail("unknown step \"" + w[0] + "\"");
  const Command& c = it->second;
  const size_t args = w.size() - 1;
  if (args < c.minArgs || args > c.maxArgs) return Usage(c);
  const std::string& cmd = w[0];

  if (cmd == "press") return Press(w[1]);
  if (cmd == "release") return Release(w[1]);
  if (cmd == "click") return Click(w[1]);
  if (cmd == "click-at") {
    double x = 0, y = 0;
    if (!Number(w[1], x) || !Number(w[2], y)) return Usage(c);
    return ClickAt({x, y});
  }
  if (cmd == "drag") {
    double dx = 0, dy = 0;
    int frames = 10;
    // The fourth argument is read only when args is 4; with three, w[4] does not exist and frames
    // keeps its 10.
    if (!Number(w[2], dx) || !Number(w[3], dy) || (args == 4 && (!Int(w[4], frames) || frames < 1))) return Usage(c);
    return Drag(w[1], {dx, dy}, frames);
  }
  if (cmd == "drag-at") {
    double x = 0, y = 0, dx = 0, dy = 0;
    int frames = 10;
    if (!Number(w[1], x) || !Number(w[2], y) || !Number(w[3], dx) || !Number(w[4], dy) ||
        (args == 5 && (!Int(w[5], frames) || frames < 1)))
      return Usage(c);
    return DragAt({x, y}, {dx, dy}, frames);
  }
  // With a name alone, begin() + 2 equals end() and the argument list is empty.
  if (cmd == "message") return Message(w[1], std::vector<std::string>(w.begin() + 2, w.end()));
  if (cmd == "wait") {
    const std::string& d = w[1];
    double v = 0;
    // Milliseconds are tried before seconds because "ms" also ends in 's'. "250ms" leaves "250"
    // and waits 0.25 seconds; the size test makes sure something stands before the suffix.
    if (d.size() > 2 && d.ends_with("ms") && Number(d.substr(0, d.size() - 2), v) && v >= 0) return WaitSeconds(v / 1000);
    if (d.size() > 1 && d.back() == 's' && Number(d.substr(0, d.size() - 1), v) && v >= 0) return WaitSeconds(v);
    int frames = 0;
    // Without a suffix the number is a count of frames, and zero is accepted.
    if (Int(d, frames) && frames >= 0) return WaitFrames(frames);
    return Usage(c);
  }
  if (cmd == "wait-for") {
    double seconds = 10;
    if (args == 2 && (!Number(w[2], seconds) || seconds < 0)) return Usage(c);
    return WaitFor(w[1], seconds);
  }
  if (cmd == "focus") {
    if (w[1] == "lost") return SetFocus(false);
    if (w[1] == "gained") return SetFocus(true);
    return Usage(c);
  }
  if (cmd == "clock") {
    // Negative seconds set the clock back (a player changing the date);
    // a century either way is the most a step may move it.
    double s = 0;
    // The comparison is negated rather than written as > so that NaN, for which every ordering is
    // false, is refused as well.
    if (!Number(w[1], s) || !(std::abs(s) <= kMaxClockStep)) return Usage(c);
    return AdvanceClock(s);
  }
  if (cmd == "back") return Back();
  if (cmd == "screen") {
    int width = 0, height = 0;
    if (!Int(w[1], width) || !Int(w[2], height)) return Usage(c);
    return SetScreen({width, height});
  }
  if (cmd == "assert-text") return AssertText(w[1], w[2]);
  if (cmd == "assert-active") {
    // Checked here because the comparison below would take any other word as false.
    if (w[2] != "true" && w[2] != "false") return Usage(c);
    return AssertActive(w[1], w[2] == "true");
  }
  if (cmd == "print") return Print(w[1]);
  if (cmd == "locate") return Locate(w[1]);
  if (cmd == "screenshot") return Screenshot(w[1]);
  return Quit();
}

// Looks through the text without running it. Only a line's first word counts, so "print
// screenshot" does not match, and a blank line fails the read before word is compared.
bool ScriptDriver::TakesScreenshots(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string word;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    if (words >> word && word == "screenshot") return true;
  }
  return false;
}

// Stops at the first failing step and returns false. Running out of lines or finding quit_ set
// both count as success.
bool ScriptDriver::RunText(std::string_view text, std::string_view name, std::ostream& err) {
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  std::vector<std::string> words;
  while (!quit_ && std::getline(in, line)) {
    ++number;
    std::string why;
    StepResult r;
    if (!SplitScriptLine(line, words, why)) {
      r = StepResult::Fail(why);
    } else if (words.empty()) {
      // The line was already counted, so numbers in later messages still match the text.
      continue;
    } else {
      r = RunLine(words);
    }
    if (!r.ok) {
      std::string step = line;
      while (!step.empty() && (step.back() == '\r' || step.back() == ' ')) step.pop_back();
      err << fmt::format("{}:{}: {}: {}\n", name, number, step, r.why);
      return false;
    }
  }
  return true;
}

bool ScriptDriver::RunFile(const std::filesystem::path& file, std::ostream& err) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << "script " << file.string() << ": cannot be read\n";
    return false;
  }
  std::stringstream text;
  // An empty file leaves text empty, so no step runs.
  text << in.rdbuf();
  return RunText(text.str(), file.string(), err);
}

}  // namespace eng
