/*
 * Runs short script texts through eng::ScriptDriver against a small UI scene and checks what comes
 * out of the other end: button clicks, frame counts, host callbacks and the two text streams. The
 * fixture builds the scene and fills in the ScriptHost, whose callbacks record what the driver
 * asks for. A step that needs time calls the host's runFrame, which moves input, UI and scene on
 * together, so clicks reach the buttons through the UI system. Scene, input, counters and streams
 * live in the fixture and carry over from one Run to the next within a test. Splitting a line into
 * words is tested apart, without a scene.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/script/script_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::GameObject& canvas = scene.CreateObject("UIRoot");
    canvas.AddComponent<eng::RectTransform>();
    canvas.AddComponent<eng::Canvas>();
    canvas.AddComponent<eng::CanvasScaler>();
    ok = &AddButton(canvas, "BtnOk", {0, 0});
    AddButton(canvas, "BtnCovered", {0, 300});
    // Same centre as BtnCovered but larger (400x200 over 200x80) and added after it, so its image
    // takes the pointer before the button can.
    auto& cover = Box(canvas, "Cover", {0, 300}, {400, 200});
    cover.Owner().AddComponent<eng::Image>();
    auto& label = Box(canvas, "Label", {0, -300}, {300, 50});
    // The colour tags are markup, not shown text: scripts see "Score 7".
    label.Owner().AddComponent<eng::Text>().SetText("Score <color=#FF0000>7</color>");
    Box(canvas, "Hidden", {0, 0}, {10, 10}).Owner().SetActive(false);
    // Has no RectTransform, which gives the press step an object it can find but not point at.
    canvas.CreateChild("Plain");
    host.scene = &scene;
    host.input = &input;
    host.ui = &ui;
    // The frame is counted first, so a wrapper that looks at the count after calling this sees the
    // number of the frame just run. Input has to start its new frame before the UI reads it.
    host.runFrame = [this](double dt) {
      ++frames;
      input.NewFrame();
      ui.Update(input, static_cast<float>(dt));
      scene.Update();
    };
    host.setFocus = [this](bool f) { focus.push_back(f); };
    host.quit = [this] { ++quits; };
  }
  eng::RectTransform& Box(eng::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    auto& rt = parent.CreateChild(name).AddComponent<eng::RectTransform>();
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
    return rt;
  }
  eng::Button& AddButton(eng::GameObject& parent, const std::string& name, glm::vec2 pos) {
    auto& rt = Box(parent, name, pos, {200, 80});
    rt.Owner().AddComponent<eng::Image>();
    auto& b = rt.Owner().AddComponent<eng::Button>();
    // The name is captured by value because the listener outlives this call, and the reference
    // parameter with it.
    b.onClick.AddListener([this, name] { clicked.push_back(name); });
    return b;
  }
  // Each call makes a new driver, so line numbers in errors restart at 1, while err and out keep
  // the text of earlier calls.
  bool Run(const std::string& text) {
    eng::ScriptDriver driver(host, out);
    const bool result = driver.RunText(text, "test.script", err);
    return result;
  }

  // Declared ahead of host, which points at scene, input and ui, so that host is destroyed first.
  eng::Scene scene;
  eng::Input input;
  eng::UiSystem ui;
  eng::ScriptHost host;
  eng::Button* ok = nullptr;
  std::vector<std::string> clicked;
  std::vector<bool> focus;
  int frames = 0;
  int quits = 0;
  std::ostringstream out, err;
};

TEST_F(ScriptTest, ClickGoesThroughTheRealRaycast) {
  // A click that lands on something else is still a successful step; only the missing listener
  // call shows that Cover was in the way.
  EXPECT_TRUE(Run("click UIRoot/BtnOk\nclick BtnCovered  # under Cover\n"));
  EXPECT_EQ(clicked, (std::vector<std::string>{"BtnOk"}));
  EXPECT_EQ(err.str(), "");
}

TEST_F(ScriptTest, PressAndReleaseAreSeparateFrames) {
  // The button stays pressed although the driver that pressed it is gone by the second Run: the
  // held pointer belongs to the input, not to the driver.
  EXPECT_TRUE(Run("press BtnOk"));
  EXPECT_TRUE(ok->Pressed());
  EXPECT_TRUE(clicked.empty());
  EXPECT_TRUE(Run("release BtnOk"));
  EXPECT_EQ(clicked, (std::vector<std::string>{"BtnOk"}));
  EXPECT_EQ(frames, 2);
}

TEST_F(ScriptTest, WaitsCountFramesOrTime) {
  struct Case {
    const char* step;
    int frames;
  };
  // A bare number is frames; times are turned into frames at 60 a second, so 500ms is 0.5 * 60 =
  // 30.
  const Case cases[] = {{"wait 5", 5}, {"wait 1s", 60}, {"wait 500ms", 30}, {"wait 0.1s", 6}, {"wait 0", 0}};
  for (const Case& c : cases) {
    frames = 0;
    EXPECT_TRUE(Run(c.step)) << c.step;
    EXPECT_EQ(frames, c.frames) << c.step;
  }
}

TEST_F(ScriptTest, AssertionsPrintsFocusAndQuit) {
  // An object that does not exist counts as not active, so asserting false on it passes. The run
  // also succeeds when quit cuts it short.
  EXPECT_TRUE(Run(R"(assert-text Label "Score 7"
assert-active BtnOk true
assert-active Hidden false
assert-active NoSuchThing false
print Label
focus lost
focus gained
quit
click BtnOk
)"));
  EXPECT_EQ(out.str(), "Label: Score 7\n");
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(clicked.empty());  // nothing runs after quit
}

TEST_F(ScriptTest, DragAtMovesThePointerFromAPixelAndMessagesGoToTheGame) {
  std::vector<glm::vec2> held;
  // Replaces the fixture's frame, leaving UI and scene out: only the pointer's path while held
  // matters here.
  host.runFrame = [this, &held](double) {
    ++frames;
    input.NewFrame();
    if (input.PointerHeld()) held.push_back(input.PointerPosition());
  };
  std::vector<std::string> messages;
  host.message = [&messages](const std::string& name, const std::vector<std::string>& args, std::string& why) {
    // The comma expression sets the reason and then returns false.
    if (name == "Unknown") return why = "no message named Unknown", false;
    messages.push_back(name + (args.empty() ? "" : " " + args[0]));
    return true;
  };
  // From (100, 200) by (0, -50) over 5 frames, so the last held position is (100, 150).
  EXPECT_TRUE(Run("drag-at 100 200 0 -50 5\nmessage NextFactory\nmessage PreFactory 1"));
  ASSERT_FALSE(held.empty());
  EXPECT_EQ(held.front(), glm::vec2(100, 200));
  EXPECT_EQ(held.back(), glm::vec2(100, 150));
  EXPECT_EQ(messages, (std::vector<std::string>{"NextFactory", "PreFactory 1"}));
  EXPECT_FALSE(Run("message Unknown"));
  EXPECT_EQ(err.str(), "test.script:1: message Unknown: no message named Unknown\n");
}

TEST_F(ScriptTest, WaitForRunsFramesUntilTheObjectShows) {
  eng::GameObject* hidden = scene.Find("Hidden");
  // The old callback is copied into inner before the assignment replaces it; calling host.runFrame
  // from inside would recurse forever.
  host.runFrame = [&, inner = host.runFrame](double dt) {
    inner(dt);
    // Shown during the third frame and noticed right after it, well before the 60 frames that one
    // second allows.
    if (frames == 3) hidden->SetActive(true);
  };
  EXPECT_TRUE(Run("wait-for Hidden 1"));
  EXPECT_EQ(frames, 3);
}

struct FailCase {
  const char* script;
  const char* error;
  // googletest finds this by argument lookup and prints the script for a failing case instead of
  // the struct's raw bytes.
  friend void PrintTo(const FailCase& c, std::ostream* os) { *os << c.script; }
};

// Uses WithParamInterface because ScriptTest already derives from Test; TestWithParam would bring
// in a second one.
class ScriptFailTest : public ScriptTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ScriptFailTest, AFailingStepNamesTheLineAndStopsTheRun) {
  const std::string script = std::string("wait 1\n") + GetParam().script + "\nclick BtnOk\n";
  EXPECT_FALSE(Run(script));
  EXPECT_EQ(err.str(), GetParam().error);
  EXPECT_TRUE(clicked.empty());
}

// Each error repeats the step as written, then the reason. The limit is 60 * 3600 = 216000 frames,
// so 216001 is the first count refused. An out-of-range clock value gets the usage message even
// with no fake clock, so the number is checked first. Cases are named by index because test names
// cannot hold the spaces and quotes of a script.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFailTest,
    ::testing::Values(
        FailCase{"click Nope", "test.script:2: click Nope: no object at Nope\n"},
        FailCase{"click Hidden", "test.script:2: click Hidden: object UIRoot/Hidden is not active\n"},
        FailCase{"press Plain", "test.script:2: press Plain: object UIRoot/Plain has no rectangle to press\n"},
        FailCase{"assert-text Label \"Score 8\"",
                 "test.script:2: assert-text Label \"Score 8\": shows \"Score 7\", expected \"Score 8\"\n"},
        FailCase{"assert-text BtnOk x", "test.script:2: assert-text BtnOk x: no text at BtnOk\n"},
        FailCase{"assert-active Hidden true", "test.script:2: assert-active Hidden true: is not active\n"},
        FailCase{"assert-active BtnOk false", "test.script:2: assert-active BtnOk false: is active\n"},
        FailCase{"assert-active BtnOk maybe",
                 "test.script:2: assert-active BtnOk maybe: expected: assert-active PATH true|false\n"},
        FailCase{"clock 60", "test.script:2: clock 60: no fake clock to advance (run the game with --clock fake)\n"},
        FailCase{"clock -60", "test.script:2: clock -60: no fake clock to advance (run the game with --clock fake)\n"},
        FailCase{"clock 1e300", "test.script:2: clock 1e300: expected: clock SECONDS\n"},
        FailCase{"wait soon", "test.script:2: wait soon: expected: wait FRAMES | wait SECONDSs | wait MSms\n"},
        FailCase{"click", "test.script:2: click: expected: click PATH\n"},
        FailCase{"jump BtnOk", "test.script:2: jump BtnOk: unknown step \"jump\"\n"},
        FailCase{"print \"Label", "test.script:2: print \"Label: unterminated quote\n"},
        FailCase{"wait-for Hidden 0.05", "test.script:2: wait-for Hidden 0.05: Hidden did not show within 0.05 s\n"},
        FailCase{"message Hello", "test.script:2: message Hello: this game takes no messages from scripts\n"},
        FailCase{"drag-at 1 2 3", "test.script:2: drag-at 1 2 3: expected: drag-at X Y DX DY [FRAMES]\n"},
        // Waits past an hour of frames fail at once instead of holding the run
        // (or, past an int, overflowing the frame count).
        FailCase{"wait 216001", "test.script:2: wait 216001: longer than a step may run (216000 frames)\n"},
        FailCase{"wait 1e300s", "test.script:2: wait 1e300s: longer than a step may run (216000 frames)\n"},
        FailCase{"wait 9e15ms", "test.script:2: wait 9e15ms: longer than a step may run (216000 frames)\n"},
        FailCase{"wait-for Hidden 1e19",
                 "test.script:2: wait-for Hidden 1e19: longer than a step may run (216000 frames)\n"},
        FailCase{"drag BtnOk 5 5 2000000000",
                 "test.script:2: drag BtnOk 5 5 2000000000: longer than a step may run (216000 frames)\n"},
        FailCase{"drag-at 1 2 3 4 2000000000",
                 "test.script:2: drag-at 1 2 3 4 2000000000: longer than a step may run (216000 frames)\n"}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return "case" + std::to_string(info.index); });

TEST(ScriptLineTest, WordsQuotesAndComments) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // Inside quotes a # is plain text and a backslash escapes a quote or another backslash. An empty
  // pair of quotes still makes a word, while a line with only a comment gives none and is no
  // error.
  const Case cases[] = {
      {"click  A/B  ", {"click", "A/B"}},
      {R"(assert-text "Win/Title Bar" "say \"hi\" \\ #1")", {"assert-text", "Win/Title Bar", R"(say "hi" \ #1)"}},
      {"wait 3 # three frames", {"wait", "3"}},
      {"   # only a comment", {}},
      {R"(assert-text L "")", {"assert-text", "L", ""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words;
    std::string why;
    EXPECT_TRUE(eng::SplitScriptLine(c.line, words, why)) << c.line;
    EXPECT_EQ(words, c.words) << c.line;
  }
}

}  // namespace

namespace {

TEST_F(ScriptTest, ScreenshotStepsNeedSomethingDrawnAndReportTheFile) {
  EXPECT_FALSE(Run("screenshot /tmp/x.png\n"));
  EXPECT_NE(err.str().find("nothing is drawn"), std::string::npos) << err.str();
  std::vector<std::string> shots;
  // Only records the path, so no file is written. The text put in error ends up in the step's
  // message.
  host.screenshot = [&](const std::filesystem::path& f, std::string& error) {
    if (f.extension() != ".png") {
      error = "not a png: " + f.string();
      return false;
    }
    shots.push_back(f.string());
    return true;
  };
  EXPECT_TRUE(Run("wait 2\nscreenshot /tmp/a.png\n"));
  EXPECT_EQ(shots, (std::vector<std::string>{"/tmp/a.png"}));
  EXPECT_FALSE(Run("screenshot /tmp/a.bmp\n"));
  // Searched for rather than compared, since err still holds the message of the first failed run.
  EXPECT_NE(err.str().find("not a png: /tmp/a.bmp"), std::string::npos) << err.str();
  // Looks for screenshot as the step itself, indented or not; as an argument to print it does not
  // count.
  EXPECT_TRUE(eng::ScriptDriver::TakesScreenshots("wait 1\n  screenshot a.png\n"));
  EXPECT_FALSE(eng::ScriptDriver::TakesScreenshots("print screenshot\n"));
}

}  // namespace
