// The shipped demo panel end to end: a canvas with a panel, a title bound to
// a language key, an icon and a button from a nested template.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/motion/component_tweens.h"
#include "engine/motion/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui/util_ui.h"
#include "ui_fixture.h"

namespace {

// Loads the panel template and checks its layout, clicks, texts and tweens. SetUp fails on an
// error logged during the load, even when an object comes back, and hooks a counter to the button,
// so clicks tells what reached the button and not what a driver sent. The tests move time on with
// Frames(), and Rect() then gives pixels on the current screen. Rect() and TextAt() use the part
// they look up unchecked, so the path must exist under root.
class DemoPanelTest : public uitest::GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    eng::LogCapture cap;
    root = eng::Instantiate("ui/Demo/DemoPanel");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(cap.Texts(eng::LogLevel::Error).empty()) << ::testing::PrintToString(cap.Texts(eng::LogLevel::Error));
    button = game::Util::GetChildControl<eng::Button>(root, "Panel/BtnOk");
    ASSERT_NE(button, nullptr);
    game::Util::AddListener(button, [this] { ++clicks; });
  }
  eng::UiRect Rect(const char* path) { return root->Find(path)->GetComponent<eng::RectTransform>()->WorldRect(); }
  std::string TextAt(const char* path) {
    return game::Util::GetChildControl<eng::Text>(root, path)->GetText();
  }

  eng::GameObject* root = nullptr;
  eng::Button* button = nullptr;
  int clicks = 0;
};

// The last two numbers of expected are a width and a height, not the far corner.
void ExpectRect(const eng::UiRect& r, glm::vec4 expected, const std::string& what) {
  EXPECT_NEAR(r.min.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(r.min.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(r.size.x, expected.z, 0.01f) << what;
  EXPECT_NEAR(r.size.y, expected.w, 0.01f) << what;
}

TEST_F(DemoPanelTest, LaysOutOnTheReferenceAndOnANarrowScreen) {
  struct Case {
    glm::ivec2 screen;
    glm::vec4 panel, button, title;  // min x, min y, width, height in pixels
  };
  // On the wide screen 1080 / 750 gives the scale of 1.44, so the panel's 690 x 600 becomes 993.6
  // x 864. It stays centred in height: (2400 - 864) / 2 = 768.
  const Case cases[] = {
      {{750, 1334}, {30, 367, 690, 600}, {235, 407, 280, 90}, {50, 877, 650, 60}},
      // width follows: 1.44 pixels per unit; the canvas is 1666.7 units tall
      {{1080, 2400}, {43.2f, 768, 993.6f, 864}, {338.4f, 825.6f, 403.2f, 129.6f}, {72, 1502.4f, 936, 86.4f}},
  };
  for (const Case& c : cases) {
    input.SetScreenSize(c.screen);
    // A frame has to run before the rectangles follow the new screen size.
    Frames(1);
    const std::string at = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
    ExpectRect(Rect("Panel"), c.panel, "panel " + at);
    ExpectRect(Rect("Panel/BtnOk"), c.button, "button " + at);
    ExpectRect(Rect("Panel/Title"), c.title, "title " + at);
  }
  auto* icon = game::Util::GetChildControl<eng::Image>(root, "Panel/Icon");
  EXPECT_TRUE(icon->SetNativeSize());
  // Size() is in canvas units, so it stays 128 although the screen is still at the scale of 1.44
  // from the last case.
  EXPECT_EQ(icon->Owner().GetComponent<eng::RectTransform>()->Size(), glm::vec2(128, 128));
}

TEST_F(DemoPanelTest, AScriptedClickReachesTheButton) {
  eng::ScriptDriver driver(host, out);
  std::ostringstream err;
  EXPECT_TRUE(driver.RunText("click DemoCanvas/Panel/BtnOk\nclick DemoCanvas/Panel/Icon\n", "demo", err)) << err.str();
  EXPECT_EQ(clicks, 1);  // the icon lies outside the button
  input.SetScreenSize({1080, 2400});
  // No frame is run after the resize, so the click itself must aim by the new layout. The button's
  // old centre, at a height of 452, lies below its new range of 825.6 to 955.2.
  EXPECT_TRUE(driver.Click("Panel/BtnOk").ok);
  EXPECT_EQ(clicks, 2);
}

TEST_F(DemoPanelTest, TextsFollowALanguageSwitch) {
  struct Case {
    int32_t lang;
    const char* title;
    const char* label;
  };
  const Case cases[] = {{10, "Settings", "Collect"}, {15, "Einstellungen", "Einsammeln"}, {22, "設定", "回収"},
                        {40, "设置", "收取"}};
  for (const Case& c : cases) {
    // The texts are read with no frame in between, so the switch has to update them at once.
    game::LanguageMgr::Instance().SwitchLanguage(c.lang);
    EXPECT_EQ(TextAt("Panel/Title"), c.title) << c.lang;
    EXPECT_EQ(TextAt("Panel/BtnOk/Label"), c.label) << c.lang;
  }
}

TEST_F(DemoPanelTest, FormattedBindingsFollowTooAndGoneTextsAreSkipped) {
  auto* title = game::Util::GetChildControl<eng::Text>(root, "Panel/Title");
  // The argument stays with the binding, so 12K must turn up again in the German text.
  game::Util::SetTextFormat(title, "Get {0} Cash!", {std::any(std::string("12K"))});
  const std::string english = title->GetText();
  game::LanguageMgr::Instance().SwitchLanguage(15);
  EXPECT_NE(title->GetText(), english);
  EXPECT_NE(title->GetText().find("12K"), std::string::npos);
  // Nothing is checked after this; the switch only has to get by without touching the destroyed
  // texts.
  root->Destroy();
  game::LanguageMgr::Instance().SwitchLanguage(10);  // no binding is left to call
}

TEST_F(DemoPanelTest, TweensFadeAndMoveThePanel) {
  Frames(1);
  eng::GameObject* panel = root->Find("Panel");
  const eng::UiRect before = Rect("Panel");
  eng::DoLocalMoveX(panel->GetTransform(), panel->GetTransform().LocalPosition().x + 100, 0.25f, tweens);
  // The frames must last longer than the 0.25 s tween, or the panel is read on its way.
  Frames(20);
  // The move is 100 both in pixels here and in canvas units below, which needs a canvas scale of
  // 1.
  EXPECT_NEAR(Rect("Panel").min.x, before.min.x + 100, 0.01f);
  EXPECT_NEAR(panel->GetComponent<eng::RectTransform>()->AnchoredPosition().x, 100, 0.01f);

  auto* group = panel->GetComponent<eng::CanvasGroup>();
  eng::DoFade(*group, 0.0f, 0.5f, tweens);
  Frames(40);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  eng::ScriptDriver driver(host, out);
  // The driver reports ok although no button takes the click, so the counter is what decides.
  EXPECT_TRUE(driver.Click("Panel/BtnOk").ok);
  EXPECT_EQ(clicks, 0);  // a faded-out panel takes no clicks
}

}  // namespace
