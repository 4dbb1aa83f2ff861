// Fuzzes the script text and the steps it runs: any text must run or stop
// at a failing step without a crash, leak, undefined behaviour or an
// unbounded wait; a script that stops must say "<file>:<line>: " first;
// splitting a line must never give an empty unquoted word or one holding a
// blank. The scene is a small UI: buttons, a covered button, a text, a
// hidden object and one without a rectangle.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/script/script_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

// Aborts with the line of the failed check, so a finding says what broke.
void Check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "check failed at %s:%d\n", __FILE__, line);
  std::abort();
}

// Frames that do real work per input; the rest only count, so the long
// waits a script may ask for stay cheap.
constexpr int kWorkingFrames = 64;

eng::RectTransform& Box(eng::GameObject& parent, const char* name, glm::vec2 pos, glm::vec2 size) {
  auto& rt = parent.CreateChild(name).AddComponent<eng::RectTransform>();
  rt.SetAnchoredPosition(pos);
  rt.SetSizeDelta(size);
  return rt;
}

void BuildScene(eng::Scene& scene) {
  eng::GameObject& canvas = scene.CreateObject("UIRoot");
  canvas.AddComponent<eng::RectTransform>();
  canvas.AddComponent<eng::Canvas>();
  canvas.AddComponent<eng::CanvasScaler>();
  for (auto [name, y] : {std::pair{"BtnOk", 0.0f}, std::pair{"BtnCovered", 300.0f}}) {
    auto& rt = Box(canvas, name, {0, y}, {200, 80});
    rt.Owner().AddComponent<eng::Image>();
    rt.Owner().AddComponent<eng::Button>();
  }
  Box(canvas, "Cover", {0, 300}, {400, 200}).Owner().AddComponent<eng::Image>();
  auto& label = Box(canvas, "Label", {0, -300}, {300, 50}).Owner().AddComponent<eng::Text>();
  label.SetText("Score <color=#FF0000>7</color>");
  Box(canvas, "Hidden", {0, 0}, {10, 10}).Owner().SetActive(false);
  canvas.CreateChild("Plain");
}

void CheckSplit(std::string_view text) {
  std::vector<std::string> words;
  std::string why;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (eng::SplitScriptLine(line, words, why)) {
      const bool quotes = line.find('"') != std::string_view::npos;
      for (const std::string& w : words)
        if (!quotes) Check(!w.empty() && w.find_first_of(" \t\r#") == std::string::npos);
    } else {
      Check(why == "unterminated quote");
    }
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::SetLogLevel(eng::LogLevel::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckSplit(text);
  (void)eng::ScriptDriver::TakesScreenshots(text);

  eng::Scene scene;
  BuildScene(scene);
  eng::Input input;
  eng::UiSystem ui;
  eng::ScriptHost host;
  host.scene = &scene;
  host.input = &input;
  host.ui = &ui;
  int64_t frames = 0;
  host.runFrame = [&](double dt) {
    if (++frames > kWorkingFrames) return;
    input.NewFrame();
    ui.Update(input, static_cast<float>(dt));
    scene.Update();
  };
  host.setFocus = [](bool) {};
  host.advanceClock = [](double seconds) { return seconds >= 0; };
  host.quit = [] {};
  host.screenshot = [](const std::filesystem::path&, std::string& error) {
    error = "no frame drawn";
    return false;
  };
  std::ostringstream out;
  std::ostringstream err;
  eng::ScriptDriver driver(host, out);
  if (!driver.RunText(text, "fuzz.script", err)) {
    const std::string message = err.str();
    Check(message.rfind("fuzz.script:", 0) == 0 && !message.empty() && message.back() == '\n');
  } else {
    Check(err.str().empty());
  }
  // Every line is at most one step, and no step may run more frames than
  // the longest wait a script may ask for (plus the steps' own frames).
  const int64_t lines = 1 + static_cast<int64_t>(std::count(text.begin(), text.end(), '\n'));
  Check(frames <= lines * (eng::ScriptDriver::kMaxStepFrames + 2));
  return 0;
}
