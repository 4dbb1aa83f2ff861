// When the UI is laid out again: the renderer's LayoutIfStale reuses a
// layout that still holds, and anything that may have changed the UI makes
// the next one run, so nothing is drawn or hit from stale rectangles.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class LayoutFreshnessTest : public UiFixture {
 protected:
  // Whether LayoutIfStale laid out.
  bool Relaid(glm::vec2 screen = kScreen) {
    const uint64_t before = ui.LayoutCount();
    ui.LayoutIfStale(screen, scene);
    return ui.LayoutCount() != before;
  }
};

TEST_F(LayoutFreshnessTest, ALayoutHoldsUntilTheScreenTheSceneFrameOrAnInvalidateChanges) {
  ImageBox(Canvas("C"), "Box", {0, 0}, {100, 100});
  Layout();
  EXPECT_FALSE(Relaid()) << "nothing changed";
  EXPECT_TRUE(Relaid({1080, 2400})) << "another screen size";
  EXPECT_FALSE(Relaid({1080, 2400}));
  scene.Update();
  EXPECT_TRUE(Relaid({1080, 2400})) << "a new scene frame";
  ui.Invalidate();
  EXPECT_TRUE(Relaid({1080, 2400})) << "invalidated";
  eng::Scene other;
  const uint64_t before = ui.LayoutCount();
  ui.LayoutIfStale({1080, 2400}, other);
  EXPECT_NE(ui.LayoutCount(), before) << "another scene";
}

TEST_F(LayoutFreshnessTest, AChangeMadeInAnInvalidatedFrameIsDrawnWhereItNowIs) {
  eng::RectTransform& box = Box(Canvas("C"), "Box", {0, 0}, {100, 100});
  box.Owner().AddComponent<eng::Image>();
  Layout();
  box.SetAnchoredPosition({200, 0});
  ui.Invalidate();
  ui.LayoutIfStale(kScreen, scene);
  EXPECT_EQ(HitName(Px(200, 0)), "Box");
  EXPECT_EQ(HitName(Px(0, 0)), "(none)");
}

TEST_F(LayoutFreshnessTest, TheInputStepLaysOutOnlyForEventsAndLeavesTheUiChanged) {
  int clicks = 0;
  eng::Button& button = ButtonBox(Canvas("C"), "Btn", {0, 0}, {100, 100}, &clicks);
  Layout();
  eng::Input input;
  input.SetScreenSize({750, 1334});
  input.NewFrame();
  const uint64_t quiet = ui.LayoutCount();
  ui.Update(input, 1.0f / 60.0f);
  EXPECT_EQ(ui.LayoutCount(), quiet) << "no events: no raycast, no layout";
  EXPECT_TRUE(Relaid()) << "after the UI's own step the layout is redone";
  // The button moved after the last layout, in the same scene frame and
  // without a word: a press still finds it where it is now.
  button.Owner().GetComponent<eng::RectTransform>()->SetAnchoredPosition({200, 0});
  input.PointerDown(Px(200, 0));
  input.PointerUp(Px(200, 0));
  input.NewFrame();
  ui.Update(input, 1.0f / 60.0f);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
