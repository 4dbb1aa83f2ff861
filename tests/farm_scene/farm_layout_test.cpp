// The farm's world-anchored buttons as a player sees them on the shipped
// farm, fully built: laid out by the UI where the farm camera sees their
// anchors, at both reference phones, the pens' panels (the upgrade button and
// the advert button under it), the CEO stand's button, the collect stand and
// the diamond bubble at each of its points never cover one another, from
// where the farm opens and from both ends of the camera's travel up and down
// the meadow; where it opens none is cut off by the screen's sides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/local_save.h"
#include "engine/ui/ui_system.h"
#include "support/screen_boxes.h"
#include "farm_scene_fixture.h"

namespace farmscenetest {
namespace {

struct Phone {
  int32_t width;
  int32_t height;
  int32_t tubes;  // tube pieces bought; each pair opens the next pen
};

using testsupport::Describe;
using testsupport::ScreenBox;

class FarmLayoutTest : public FarmSceneTest, public ::testing::WithParamInterface<Phone> {
 protected:
  std::vector<ScreenBox> Shown(const glm::vec2& screen, eng::GameObject& bubble) {
    eng::GetUi().Layout(screen, eng::Scene::Active());
    std::vector<ScreenBox> boxes;
    for (int32_t i = 1; i <= 5; ++i) {
      const std::string owner = "panel_" + std::to_string(i);
      eng::GameObject* panel = Find(("FactoryBuild/Scene/MachineUI/" + owner).c_str());
      testsupport::AddShownPart(boxes, panel, owner, "btnunlock", screen);
      testsupport::AddShownPart(boxes, panel, owner, "btnAD", screen);
    }
    testsupport::AddShownPart(boxes, Find("FactoryBuild/Scene/CEO/Canvas"), "CEO", "btnCEO", screen);
    testsupport::AddShownPart(boxes, Find("FactoryBuild/Scene/collect/money"), "collect", "bg", screen);
    testsupport::AddShownPart(boxes, bubble.Find("ads"), "bubble", "bg", screen);
    return boxes;
  }
};

TEST_P(FarmLayoutTest, ButtonsNeverCoverOneAnother) {
  const Phone c = GetParam();
  const glm::vec2 screen(static_cast<float>(c.width), static_cast<float>(c.height));
  eng::GetInput().SetScreenSize({c.width, c.height});
  game::LocalSave::SetInt("Farm_1_Decoration_Tube", c.tubes);
  for (int32_t i = 1; i <= c.tubes / 2; ++i) game::LocalSave::SetInt(fmt::format("1_FarmAnimal_{0}_Lv", i), 1);
  Start();
  Enter();
  // The bubble shows after its first minute.
  Play(61);
  auto& bubbles = game::FarmRandomRewardMgr::Instance().viewList;
  ASSERT_EQ(bubbles.size(), 1u);
  eng::GameObject& bubble = *bubbles[0]->ItemGO;
  ASSERT_TRUE(bubble.ActiveSelf());
  const std::vector<eng::GameObject*> points = game::FarmRandomRewardMgr::Instance().pointList;
  ASSERT_FALSE(points.empty());
  game::FarmView& view = *View();
  ASSERT_NE(view.m_camera, nullptr);
  eng::Transform& eye = view.m_camera->GetTransform();
  const glm::vec3 start = eye.LocalPosition();
  std::vector<glm::vec3> eyes{start, {start.x, start.y, view.minPos.z}, {start.x, start.y, view.maxPos.z}};
  for (const glm::vec3& at : eyes) {
    eye.SetLocalPosition(at);
    for (eng::GameObject* point : points) {
      bubble.GetTransform().SetParent(&point->GetTransform(), false);
      bubble.GetTransform().SetLocalPosition(glm::vec3(0.0f));
      bubble.GetTransform().SetLocalScale(glm::vec3(1.0f));
      // The advert button shows under a pen's upgrade button when a video
      // can buy the level.
      for (int32_t i = 1; i <= c.tubes / 2; ++i) {
        eng::GameObject* ad = Find(("FactoryBuild/Scene/MachineUI/panel_" + std::to_string(i) + "/btnAD").c_str());
        ASSERT_NE(ad, nullptr);
        ad->SetActive(true);
      }
      SCOPED_TRACE("camera at " + std::to_string(at.x) + ", " + std::to_string(at.z) + ", bubble at " +
                   point->Name());
      const std::vector<ScreenBox> boxes = Shown(screen, bubble);
      ASSERT_FALSE(boxes.empty());
      testsupport::ExpectNoneCoversAnother(boxes);
      // The bubble takes a press at its middle (nothing drawn over it).
      for (const ScreenBox& b : boxes) {
        if (b.owner != "bubble") continue;
        const eng::GameObject* hit = eng::GetUi().Raycast(b.rect.min + b.rect.size / 2.0f);
        ASSERT_NE(hit, nullptr) << Describe(b);
        EXPECT_EQ(hit->Name(), "btnClick") << Describe(b) << " is under " << hit->Path();
      }
      // Where the farm opens, nothing between the HUD's bars is cut off by
      // the screen's sides.
      if (at != start) continue;
      for (const ScreenBox& b : boxes) {
        const float middle = b.rect.min.y + b.rect.size.y / 2;
        if (middle < 0.15f * screen.y || middle > 0.9f * screen.y) continue;
        EXPECT_GE(b.rect.min.x, -0.5f) << Describe(b) << " runs off the left side";
        EXPECT_LE(b.rect.min.x + b.rect.size.x, screen.x + 0.5f) << Describe(b) << " runs off the right side";
      }
    }
  }
}

// The first pen open (the next piece's badge standing on the meadow) and the
// farm fully built.
INSTANTIATE_TEST_SUITE_P(Phones, FarmLayoutTest,
                         ::testing::Values(Phone{750, 1334, 2}, Phone{750, 1334, 10}, Phone{1080, 2400, 2},
                                           Phone{1080, 2400, 10}),
                         [](const ::testing::TestParamInfo<Phone>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  "_tubes" + std::to_string(info.param.tubes);
                         });

}  // namespace
}  // namespace farmscenetest
