/*
 * Checks that pointer, back key and screen reports reach the game frame by frame. Pointer and back
 * reports are gathered until NewFrame, which turns them into the state the getters show; pressed,
 * released and back last for one frame, held stays until the release.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace {

TEST(InputTest, ReportsBecomeTheNextFramesInput) {
  eng::Input in;
  in.PointerDown({10, 20});
  EXPECT_FALSE(in.PointerPressed());  // not before the frame starts
  in.NewFrame();
  EXPECT_TRUE(in.PointerPressed());
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), glm::vec2(10, 20));
  in.PointerMove({30, 40});
  in.NewFrame();
  EXPECT_FALSE(in.PointerPressed());
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), glm::vec2(30, 40));
  in.PointerUp({30, 40});
  in.NewFrame();
  EXPECT_TRUE(in.PointerReleased());
  EXPECT_FALSE(in.PointerHeld());
}

TEST(InputTest, UnpairedPressesAndReleasesAreFolded) {
  eng::Input in;
  in.PointerUp({1, 1});    // nothing held: ignored
  in.PointerDown({2, 2});
  in.PointerDown({3, 3});  // same touch: a move
  in.NewFrame();
  // Three reports leave two events: the stray release is gone and the second press became a move.
  ASSERT_EQ(in.Events().size(), 2u);
  EXPECT_EQ(in.Events()[0].action, eng::PointerAction::Down);
  EXPECT_EQ(in.Events()[1].action, eng::PointerAction::Move);
}

TEST(InputTest, BackKeyLastsOneFrameAndScreenSizeStaysPositive) {
  eng::Input in;
  EXPECT_EQ(in.ScreenSize(), eng::Input::kDefaultScreen);
  in.PressBack();
  in.NewFrame();
  EXPECT_TRUE(in.BackPressed());
  in.NewFrame();
  EXPECT_FALSE(in.BackPressed());
  // Each side is raised to at least 1, so both 0 and -5 become 1.
  in.SetScreenSize({0, -5});
  EXPECT_EQ(in.ScreenSize(), glm::ivec2(1, 1));
}

}  // namespace
