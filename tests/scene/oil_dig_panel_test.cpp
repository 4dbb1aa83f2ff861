// The oil field's dig panel on the shipped field: drawn where the camera
// sees its anchor, at the canvas scaler's size, it must lie wholly inside the
// screen's width on both reference phones, wherever the dig has reached and
// wherever the camera stands on its sideways travel (it swings to the side
// of the next well to open, and the player drags it).
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "scene/camera_view_mgr.h"
#include "scene/oil_field_fixture.h"

namespace scenetest {
namespace {

struct PanelCase {
  int32_t width;
  int32_t height;
  int32_t digLevel;
};

class OilDigPanelTest : public OilFieldTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(OilDigPanelTest, TheDigPanelLiesWithinTheScreensWidth) {
  const PanelCase c = GetParam();
  const glm::vec2 screen(static_cast<float>(c.width), static_cast<float>(c.height));
  eng::GetInput().SetScreenSize({c.width, c.height});
  StartField(1, c.digLevel);
  Play(2.0);  // the camera settles
  eng::GameObject* lock = Child(Current(), "FactoryUI/Lock");
  ASSERT_NE(lock, nullptr);
  eng::Camera* camera = eng::Camera::Main(eng::Scene::Active());
  ASSERT_NE(camera, nullptr);
  const auto* rect = lock->GetComponent<eng::RectTransform>();
  const auto* scaler = lock->GetComponent<eng::CanvasScaler>();
  ASSERT_NE(rect, nullptr);
  ASSERT_NE(scaler, nullptr);
  const glm::vec3 anchor(lock->GetTransform().HierarchyToWorld()[3]);
  const float half = rect->Size().x * scaler->FactorFor(screen) / 2;
  eng::Transform& eye = camera->GetTransform();
  const glm::vec3 settled = eye.Position();
  for (const float x : {-game::CameraViewMgr::SIDE_LIMIT, settled.x, game::CameraViewMgr::SIDE_LIMIT}) {
    SCOPED_TRACE(x);
    eye.SetPosition({x, settled.y, settled.z});
    const glm::vec3 p = camera->WorldToScreenPoint(anchor, screen);
    ASSERT_GT(p.z, 0.0f);
    EXPECT_GE(p.x - half, 0.0f) << "left edge at " << p.x - half;
    EXPECT_LE(p.x + half, screen.x) << "right edge at " << p.x + half << " of " << screen.x;
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, OilDigPanelTest,
                         ::testing::Values(PanelCase{750, 1334, 1}, PanelCase{750, 1334, 30},
                                           PanelCase{750, 1334, 60}, PanelCase{1080, 2400, 1},
                                           PanelCase{1080, 2400, 30}, PanelCase{1080, 2400, 60}),
                         [](const ::testing::TestParamInfo<PanelCase>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  "_level" + std::to_string(info.param.digLevel);
                         });

}  // namespace
}  // namespace scenetest
