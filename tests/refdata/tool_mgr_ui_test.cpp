/*
 * Checks how screen pixels and world points become UI units measured from the centre of the
 * screen. The screen size is global input state that the conversions depend on, so the tests set
 * it first and the fixture resets it afterwards.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/camera.h"
#include "refdata/tool_mgr.h"
#include "refdata_fixture.h"

namespace game {
namespace {

class ToolMgrUiTest : public testing::RefDataTest {
 protected:
  void TearDown() override {
    eng::GetInput().Reset();
    RefDataTest::TearDown();
  }
};

TEST_F(ToolMgrUiTest, ScreenPixelsBecomeUiUnitsAroundTheCentre) {
  struct Case {
    glm::ivec2 screen;
    Vector3 pixel;
    Vector3 ui;
  };
  // The UI is 750 units wide on both screens: 1080 / 750 = 1.44, so 2400 pixels are 1666.67 units
  // high and the top right corner lies at (375, 833.33).
  const Case cases[] = {
      {{750, 1334}, {375, 667, 0}, {0, 0, 0}},
      {{750, 1334}, {0, 0, 0}, {-375, -667, 0}},
      {{1080, 2400}, {1080, 2400, 0}, {375, 2400.0f / 1.44f / 2, 0}},
      {{1080, 2400}, {540, 0, 0}, {0, -2400.0f / 1.44f / 2, 0}},
  };
  for (const Case& c : cases) {
    eng::GetInput().SetScreenSize(c.screen);
    const Vector3 ui = ToolMgr::Instance().ScreenToUI(c.pixel);
    EXPECT_NEAR(ui.x, c.ui.x, 1e-2f);
    EXPECT_NEAR(ui.y, c.ui.y, 1e-2f);
  }
  // Relies on the screen size of the last case, which is still set.
  EXPECT_NEAR(ToolMgr::curWindowScaleY(), 2400.0f / 1.44f, 1e-2f);
}

TEST_F(ToolMgrUiTest, WorldPointsGoThroughTheCamera) {
  eng::Scene scene;
  auto& cam = scene.CreateObject("cam").AddComponent<eng::Camera>();
  eng::GetInput().SetScreenSize({750, 1334});
  const Vector3 centre = ToolMgr::Instance().WorldPosToUI({0, 0, 10}, &cam);
  EXPECT_NEAR(centre.x, 0, 1e-3f);
  EXPECT_NEAR(centre.y, 0, 1e-3f);
  const Vector3 right = ToolMgr::Instance().WorldPosToUI({1, 0, 10}, &cam);
  EXPECT_GT(right.x, 0);
  // Without a camera the result is the zero vector.
  EXPECT_EQ(ToolMgr::Instance().WorldPosToUI({1, 0, 10}, nullptr), Vector3{});
}

}  // namespace
}  // namespace game
