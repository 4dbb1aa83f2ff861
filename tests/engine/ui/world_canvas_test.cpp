// Canvases that follow a point of the 3D scene: where they land on screen,
// when they hide, how they take clicks and how they sort against windows.
#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "ui_fixture.h"

namespace {

using eng::GameObject;

class WorldCanvasTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag(eng::Camera::kMainTag);
    cam.GetTransform().SetPosition({0, 0, -10});
    camera = &cam.AddComponent<eng::Camera>();
    camera->fieldOfView = 40;
    floor = &scene.CreateObject("Floor");
    floor->GetTransform().SetPosition({1, -2, 0});
    panel = &floor->CreateChild("upgrade");
    panel->GetTransform().SetLocalPosition({0.5f, 0.25f, 0});
    auto& rt = panel->AddComponent<eng::RectTransform>();
    rt.SetSizeDelta({300, 120});
    auto& canvas = panel->AddComponent<eng::Canvas>();
    canvas.renderMode = eng::RenderMode::WorldAnchored;
    panel->AddComponent<eng::CanvasScaler>();
    button = &ButtonBox(*panel, "btn", {60, 0}, {120, 100}, &clicks);
    UiFixture::SetUp();
  }
  // Where the camera sees the panel's point.
  glm::vec2 Anchor(glm::vec2 screen = kScreen) const {
    return glm::vec2(camera->WorldToScreenPoint(panel->GetTransform().HierarchyToWorld()[3], screen));
  }

  eng::Camera* camera = nullptr;
  GameObject* floor = nullptr;
  GameObject* panel = nullptr;
  eng::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(WorldCanvasTest, RectIsCentredOnTheProjectedPointAtTheScalerFactor) {
  for (glm::vec2 screen : {kScreen, glm::vec2(1080, 2400)}) {
    Layout(screen);
    const float s = screen.x / 750.0f;  // the default scaler follows the width
    const eng::UiRect r = panel->GetComponent<eng::RectTransform>()->WorldRect();
    EXPECT_NEAR(r.Center().x, Anchor(screen).x, 0.01f);
    EXPECT_NEAR(r.Center().y, Anchor(screen).y, 0.01f);
    EXPECT_NEAR(r.size.x, 300 * s, 0.01f);
    EXPECT_NEAR(r.size.y, 120 * s, 0.01f);
    const eng::UiRect b = button->Owner().GetComponent<eng::RectTransform>()->WorldRect();
    EXPECT_NEAR(b.Center().x, Anchor(screen).x + 60 * s, 0.01f);
  }
  // The layout never writes the followed point into the object's own values.
  EXPECT_EQ(panel->GetTransform().LocalPosition(), glm::vec3(0.5f, 0.25f, 0));
}

TEST_F(WorldCanvasTest, FollowsItsObjectAndTheCamera) {
  Layout();
  const glm::vec2 before = Anchor();
  floor->GetTransform().SetPosition({-1, 1, 0});
  camera->GetTransform().SetPosition({0, 1, -12});
  Layout();
  const eng::UiRect r = panel->GetComponent<eng::RectTransform>()->WorldRect();
  EXPECT_NE(Anchor(), before);
  EXPECT_NEAR(r.Center().x, Anchor().x, 0.01f);
  EXPECT_NEAR(r.Center().y, Anchor().y, 0.01f);
}

TEST_F(WorldCanvasTest, KeptInsideTheWidthItSlidesBackFromEitherSide) {
  auto* canvas = panel->GetComponent<eng::Canvas>();
  const auto* rt = panel->GetComponent<eng::RectTransform>();
  // Camera moved sideways: the point lands near the left, then the right side.
  for (const float x : {3.0f, -1.0f}) {
    SCOPED_TRACE(x);
    camera->GetTransform().SetPosition({x, 0, -10});
    canvas->keepInsideWidth = false;
    Layout();
    const eng::UiRect free = rt->WorldRect();
    ASSERT_TRUE(free.min.x < 0 || free.min.x + free.size.x > kScreen.x) << "the case does not reach a side";
    canvas->keepInsideWidth = true;
    Layout();
    const eng::UiRect kept = rt->WorldRect();
    EXPECT_NEAR(kept.min.y, free.min.y, 0.01f);
    EXPECT_NEAR(kept.size.x, free.size.x, 0.01f);
    EXPECT_GE(kept.min.x, -0.01f);
    EXPECT_LE(kept.min.x + kept.size.x, kScreen.x + 0.01f);
    // Its button moves with it and takes the click there.
    const eng::UiRect b = button->Owner().GetComponent<eng::RectTransform>()->WorldRect();
    EXPECT_EQ(HitName(b.Center()), "btn");
  }
  // Wider than the screen, it stays centred on its point.
  camera->GetTransform().SetPosition({3.0f, 0, -10});
  panel->GetComponent<eng::RectTransform>()->SetSizeDelta({900, 120});
  Layout();
  EXPECT_NEAR(rt->WorldRect().Center().x, Anchor().x, 0.01f);
}

TEST_F(WorldCanvasTest, ButtonTakesClicksAtItsScreenPlace) {
  const glm::vec2 at = Anchor() + glm::vec2(60, 0);
  EXPECT_EQ(HitName(at), "btn");
  Tap(at);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(HitName(Anchor() + glm::vec2(-400, 0)), "(none)");
}

TEST_F(WorldCanvasTest, HiddenBehindTheCameraWithoutACameraOrWhileInactive) {
  const glm::vec2 at = Anchor() + glm::vec2(60, 0);
  camera->GetTransform().SetPosition({0, 0, 10});  // now the floor is behind it
  EXPECT_EQ(HitName(at), "(none)");
  EXPECT_TRUE(ui.DrawList().empty());
  camera->GetTransform().SetPosition({0, 0, -10});
  EXPECT_EQ(HitName(at), "btn");
  camera->Owner().SetActive(false);
  EXPECT_EQ(HitName(at), "(none)");
  camera->Owner().SetActive(true);
  floor->SetActive(false);
  EXPECT_EQ(HitName(at), "(none)");
  floor->SetActive(true);
  EXPECT_EQ(HitName(at), "btn");
}

TEST_F(WorldCanvasTest, FarOffTheScreenItIsNeitherLaidOutNorDrawn) {
  Layout();
  EXPECT_FALSE(ui.DrawList().empty());
  floor->GetTransform().SetPosition({1, -40, 0});  // a floor far below the view
  Layout();
  EXPECT_TRUE(ui.DrawList().empty());
  EXPECT_FALSE(panel->GetComponent<eng::Canvas>()->OnScreen());
  // Just below the bottom edge it still counts: its children may reach up.
  floor->GetTransform().SetPosition({1, -2, 0});
  camera->GetTransform().SetPosition({0, 2.1f, -10});
  Layout();
  ASSERT_LT(Anchor().y, 0.0f);
  EXPECT_TRUE(panel->GetComponent<eng::Canvas>()->OnScreen());
}

TEST_F(WorldCanvasTest, ScreenCanvasesCoverItWhateverTheirOrder) {
  const glm::vec2 at = Anchor() + glm::vec2(60, 0);
  panel->GetComponent<eng::Canvas>()->sortingOrder = 100;
  GameObject& window = Canvas("Window", -5);
  const glm::vec2 centre = kScreen * 0.5f;
  ImageBox(window, "cover", at - centre, {40, 40});
  EXPECT_EQ(HitName(at), "cover");
  Layout();
  ASSERT_FALSE(ui.DrawList().empty());
  EXPECT_EQ(ui.DrawList().back().graphic->Owner().Name(), "cover");
}

TEST_F(WorldCanvasTest, NearerPanelDrawsOverAFartherOne) {
  GameObject& far = scene.CreateObject("far");
  far.GetTransform().SetPosition(panel->GetTransform().HierarchyToWorld()[3] + glm::vec4(0, 0, 5, 0));
  far.AddComponent<eng::RectTransform>().SetSizeDelta({300, 120});
  far.AddComponent<eng::Canvas>().renderMode = eng::RenderMode::WorldAnchored;
  // Big enough to lie under the button even after the perspective shrink.
  ImageBox(far, "farImage", {0, 0}, {600, 300});
  EXPECT_EQ(HitName(Anchor() + glm::vec2(60, 0)), "btn");
}

TEST_F(WorldCanvasTest, BackToScreenSpaceDropsThePlacement) {
  Layout();
  EXPECT_TRUE(panel->GetTransform().HasScreenPlacement());
  panel->GetComponent<eng::Canvas>()->renderMode = eng::RenderMode::ScreenSpaceOverlay;
  // A nested canvas only counts as a screen canvas when it is a root one.
  panel->GetTransform().SetParent(nullptr, false);
  Layout();
  EXPECT_FALSE(panel->GetTransform().HasScreenPlacement());
  EXPECT_EQ(HitName(Px(60, 0)), "btn");
}

}  // namespace
