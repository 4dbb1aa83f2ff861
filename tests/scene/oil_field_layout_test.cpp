// The oil field's panels as a player sees them on the shipped field: laid out
// by the UI where the camera sees their anchors, at both reference phones,
// the wells' floor panels, the next well's unlock button and the dig panel
// never cover one another wherever the camera stands on its travel (over
// every well up to the next one to open, at both ends of its sideways
// swing), and where it settles on the next well none is cut off by the
// screen's sides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/camera.h"
#include "engine/ui/ui_system.h"
#include "scene/camera_view_mgr.h"
#include "scene/oil_field_fixture.h"
#include "support/screen_boxes.h"

namespace scenetest {
namespace {

struct LayoutCase {
  int32_t width;
  int32_t height;
  int32_t pumping;  // wells that pump; the next one is dug and waits for its unlock
};

using testsupport::Describe;
using testsupport::ScreenBox;

class OilFieldLayoutTest : public OilFieldTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  std::vector<ScreenBox> Shown(const glm::vec2& screen) {
    eng::GetUi().Layout(screen, eng::Scene::Active());
    std::vector<ScreenBox> boxes;
    for (int32_t i = 1; i <= 10; ++i) {
      game::FloorView_2* well = Well(i);
      if (!well || !well->Trans) continue;
      eng::Transform* panel = well->Trans->Find("upgrade");
      const std::string owner = "well" + std::to_string(i);
      testsupport::AddShownPart(boxes, panel ? &panel->Owner() : nullptr, owner, "bg", screen);
      testsupport::AddShownPart(boxes, panel ? &panel->Owner() : nullptr, owner, "btnUnlock", screen);
    }
    eng::GameObject* lock = Child(Current(), "FactoryUI/Lock");
    testsupport::AddShownPart(boxes, lock, "digPanel", "bg", screen);
    testsupport::AddShownPart(boxes, lock, "digPanel", "unlockWait", screen);
    return boxes;
  }
};

TEST_P(OilFieldLayoutTest, PanelsNeverCoverOneAnother) {
  const LayoutCase c = GetParam();
  const glm::vec2 screen(static_cast<float>(c.width), static_cast<float>(c.height));
  eng::GetInput().SetScreenSize({c.width, c.height});
  StartField(c.pumping, (c.pumping + 1) * 10);
  eng::Camera* camera = eng::Camera::Main(eng::Scene::Active());
  ASSERT_NE(camera, nullptr);
  eng::Transform& eye = camera->GetTransform();
  const glm::vec3 start = eye.Position();
  // Where the camera settles when a floor opens: on the next well, swung to
  // its side.
  game::CameraViewMgr::Instance().CameraToLastCanUnlockFloor();
  Play(3.0);
  const glm::vec3 settled = eye.Position();
  ASSERT_GT(settled.z, start.z);
  // From where the field opens over every well up to the next one, at both
  // ends of the sideways swing (the player drags it).
  std::vector<glm::vec3> eyes{settled};
  for (int32_t k = 0; k <= c.pumping + 1; ++k)
    for (const float x : {-game::CameraViewMgr::SIDE_LIMIT, game::CameraViewMgr::SIDE_LIMIT})
      eyes.push_back({x, start.y, start.z + 2.63f * static_cast<float>(k)});
  for (const glm::vec3& at : eyes) {
    eye.SetPosition(at);
    SCOPED_TRACE("camera at " + std::to_string(at.x) + ", " + std::to_string(at.z));
    const std::vector<ScreenBox> boxes = Shown(screen);
    ASSERT_FALSE(boxes.empty());
    testsupport::ExpectNoneCoversAnother(boxes);
    // Where the camera settles, between the HUD's bars (its top bar and
    // side buttons above, the world arrows and bottom bar below), nothing is
    // cut off by the screen's sides.
    if (at != settled) continue;
    for (const ScreenBox& b : boxes) {
      const float middle = b.rect.min.y + b.rect.size.y / 2;
      if (middle < 0.2f * screen.y || middle > 0.85f * screen.y) continue;
      EXPECT_GE(b.rect.min.x, -0.5f) << Describe(b) << " runs off the left side";
      EXPECT_LE(b.rect.min.x + b.rect.size.x, screen.x + 0.5f) << Describe(b) << " runs off the right side";
    }
  }
}

std::vector<LayoutCase> Cases() {
  std::vector<LayoutCase> out;
  for (const auto& [w, h] : {std::pair{750, 1334}, std::pair{1080, 2400}})
    for (const int32_t pumping : {1, 2, 3, 4, 5, 6, 7, 8, 9}) out.push_back({w, h, pumping});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Phones, OilFieldLayoutTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  "_pumping" + std::to_string(info.param.pumping);
                         });

}  // namespace
}  // namespace scenetest
