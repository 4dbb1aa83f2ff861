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
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "farm_scene_fixture.h"

namespace farmscenetest {
namespace {

struct Phone {
  int32_t width;
  int32_t height;
  int32_t tubes;  // tube pieces bought; each pair opens the next pen
};

struct Box {
  std::string owner;  // one canvas: its parts may touch each other
  std::string name;
  eng::UiRect rect;
};

bool Overlap(const eng::UiRect& a, const eng::UiRect& b) {
  const glm::vec2 lo = glm::max(a.min, b.min);
  const glm::vec2 hi = glm::min(a.min + a.size, b.min + b.size);
  return hi.x > lo.x && hi.y > lo.y;
}

std::string Describe(const Box& b) {
  return b.owner + "/" + b.name + " [" + std::to_string(b.rect.min.x) + ", " + std::to_string(b.rect.min.y) + " | " +
         std::to_string(b.rect.size.x) + " x " + std::to_string(b.rect.size.y) + "]";
}

class FarmLayoutTest : public FarmSceneTest, public ::testing::WithParamInterface<Phone> {
 protected:
  // The part `path` of the world-anchored canvas `canvasObject` that the last
  // layout put on the screen.
  static void Add(std::vector<Box>& out, eng::GameObject* canvasObject, const std::string& owner,
                  std::string_view path, const glm::vec2& screen) {
    ASSERT_NE(canvasObject, nullptr) << owner;
    if (!canvasObject->ActiveInHierarchy()) return;
    const auto* canvas = canvasObject->GetComponent<eng::Canvas>();
    ASSERT_NE(canvas, nullptr) << owner;
    if (!canvas->OnScreen()) return;
    eng::Transform* t = canvasObject->GetTransform().Find(path);
    ASSERT_NE(t, nullptr) << owner << "/" << path;
    if (!t->Owner().ActiveInHierarchy()) return;
    const auto* rect = t->Owner().GetComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const eng::UiRect r = rect->WorldRect();
    if (r.min.x >= screen.x || r.min.y >= screen.y || r.min.x + r.size.x <= 0 || r.min.y + r.size.y <= 0) return;
    out.push_back({owner, std::string(path), r});
  }

  std::vector<Box> Shown(const glm::vec2& screen, eng::GameObject& bubble) {
    eng::GetUi().Layout(screen, eng::Scene::Active());
    std::vector<Box> boxes;
    for (int32_t i = 1; i <= 5; ++i) {
      const std::string owner = "panel_" + std::to_string(i);
      eng::GameObject* panel = Find(("FactoryBuild/Scene/MachineUI/" + owner).c_str());
      Add(boxes, panel, owner, "btnunlock", screen);
      Add(boxes, panel, owner, "btnAD", screen);
    }
    Add(boxes, Find("FactoryBuild/Scene/CEO/Canvas"), "CEO", "btnCEO", screen);
    Add(boxes, Find("FactoryBuild/Scene/collect/money"), "collect", "bg", screen);
    Add(boxes, bubble.Find("ads"), "bubble", "bg", screen);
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
      const std::vector<Box> boxes = Shown(screen, bubble);
      ASSERT_FALSE(boxes.empty());
      for (size_t a = 0; a < boxes.size(); ++a) {
        for (size_t b = a + 1; b < boxes.size(); ++b) {
          if (boxes[a].owner == boxes[b].owner) continue;
          EXPECT_FALSE(Overlap(boxes[a].rect, boxes[b].rect)) << Describe(boxes[a]) << " covers " << Describe(boxes[b]);
        }
      }
      // The bubble takes a press at its middle (nothing drawn over it).
      for (const Box& b : boxes) {
        if (b.owner != "bubble") continue;
        const eng::GameObject* hit = eng::GetUi().Raycast(b.rect.min + b.rect.size / 2.0f);
        ASSERT_NE(hit, nullptr) << Describe(b);
        EXPECT_EQ(hit->Name(), "btnClick") << Describe(b) << " is under " << hit->Path();
      }
      // Where the farm opens, nothing between the HUD's bars is cut off by
      // the screen's sides.
      if (at != start) continue;
      for (const Box& b : boxes) {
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
