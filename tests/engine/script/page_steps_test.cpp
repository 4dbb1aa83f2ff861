/*
 * Runs short step scripts against a small canvas and checks that a page can read the screen but
 * not act on it. Steps reach the engine through a ScriptHost whose callbacks bump counters, so an
 * action that slips through leaves a trace. Output and errors go to two string streams, which keep
 * growing until a test empties them.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/script/page_steps.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

// A canvas with a button and a label, driven by a host that counts every way a step could act.
class PageStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::GameObject& canvas = scene.CreateObject("UIRoot");
    canvas.AddComponent<eng::RectTransform>();
    canvas.AddComponent<eng::Canvas>();
    canvas.AddComponent<eng::CanvasScaler>();
    auto& rt = canvas.CreateChild("BtnOk").AddComponent<eng::RectTransform>();
    rt.SetAnchoredPosition({100, -200});
    rt.SetSizeDelta({200, 80});
    rt.Owner().AddComponent<eng::Image>();
    rt.Owner().AddComponent<eng::Button>().onClick.AddListener([this] { ++clicks; });
    auto& label = canvas.CreateChild("Label").AddComponent<eng::RectTransform>();
    label.SetSizeDelta({300, 50});
    // The colour tag is markup: the reading steps are expected to see "Cash 40".
    label.Owner().AddComponent<eng::Text>().SetText("Cash <color=#FF0000>40</color>");
    input.SetScreenSize({540, 960});
    host.scene = &scene;
    host.input = &input;
    host.ui = &ui;
    // Starts a new input frame before the UI looks at the input, and counts itself so a test can
    // prove that no frame ran.
    host.runFrame = [this](double dt) {
      ++frames;
      input.NewFrame();
      ui.Update(input, static_cast<float>(dt));
    };
    host.setFocus = [this](bool) { ++acted; };
    // The comma operator counts the call and then returns true, so the step would be reported as a
    // success if it got this far.
    host.advanceClock = [this](double) { return ++acted, true; };
    host.quit = [this] { ++acted; };
    host.message = [this](const std::string&, const std::vector<std::string>&, std::string&) { return ++acted, true; };
  }

  eng::Scene scene;
  eng::Input input;
  eng::UiSystem ui;
  eng::ScriptHost host;
  int clicks = 0;
  int frames = 0;
  int acted = 0;
  std::ostringstream out, err;
};

TEST_F(PageStepsTest, LocateGivesTheScreenPixelAPlayerWouldPress) {
  std::ostringstream driverOut, driverErr;
  // The driver writes to its own stream, so out holds nothing but the page's line when it is
  // compared.
  eng::ScriptDriver driver(host, driverOut);
  std::string why;
  const auto centre = driver.CentreOf("BtnOk", why);
  ASSERT_TRUE(centre) << why;
  EXPECT_TRUE(eng::RunPageSteps(host, "locate UIRoot/BtnOk", out, err)) << err.str();
  EXPECT_EQ(out.str(), fmt::format("UIRoot/BtnOk at {:.0f} {:.0f} on 540x960\n", centre->x, centre->y));
  // a press there is the button's click
  input.PointerDown(*centre);
  // Press and release each get a frame of their own, so the UI sees the button go down before it
  // comes up.
  host.runFrame(1.0 / 60);
  input.PointerUp(*centre);
  host.runFrame(1.0 / 60);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PageStepsTest, ReadingStepsRunWithoutAFrame) {
  EXPECT_TRUE(eng::RunPageSteps(host, "print Label\nassert-text Label \"Cash 40\"\nassert-active BtnOk true\n# done\n",
                                out, err))
      << err.str();
  EXPECT_EQ(out.str(), "Label: Cash 40\n");
  EXPECT_EQ(frames, 0);
  EXPECT_FALSE(eng::RunPageSteps(host, "assert-text Label \"Cash 41\"", out, err));
  EXPECT_EQ(err.str(), "page:1: assert-text Label \"Cash 41\": shows \"Cash 40\", expected \"Cash 41\"\n");
}

TEST_F(PageStepsTest, StepsThatActAreRefusedBeforeAnyStepRuns) {
  const char* refused[] = {
      "click BtnOk",      "press BtnOk",     "wait 1",      "wait-for BtnOk", "message NextFactory",
      "focus lost",       "clock 60",        "quit",        "back",           "screen 10 10",
      "screenshot a.png", "drag-at 1 1 5 5", "no-such-step"};
  for (const char* step : refused) {
    // Both streams still hold the previous round's text, which would spoil the comparisons.
    out.str("");
    err.str("");
    const std::string text = std::string("print Label\n") + step + "\n";
    EXPECT_FALSE(eng::RunPageSteps(host, text, out, err)) << step;
    EXPECT_EQ(out.str(), "") << step;  // not even the reading step before it ran
    // rfind with position 0 tests for a prefix, so the wording after it is left open.
    EXPECT_EQ(err.str().rfind(fmt::format("page:2: {}: a page only reads the screen", step), 0), 0u) << err.str();
  }
  EXPECT_EQ(frames + clicks + acted, 0);
  // No counter would notice "screen 10 10" taking effect, so the size is checked by itself.
  EXPECT_EQ(input.ScreenSize(), glm::ivec2(540, 960));
  EXPECT_FALSE(eng::RunPageSteps(host, "print \"Label", out, err));  // unterminated quote
}

}  // namespace
