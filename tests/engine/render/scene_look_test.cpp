// What a camera puts behind the scene (its colour or gradient), the soft
// shadow spot under a shape, the fade of a state motion, and a world-anchored
// panel drawn at its projected point, probed in small off-screen frames.
#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/anim/state_motion.h"
#include "engine/render/render_components.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "rendered_scene_fixture.h"

namespace eng {
namespace {

using test::Near;

constexpr glm::ivec2 kSize{120, 200};

class SceneLookTest : public test::RenderedSceneTest {
 protected:
  void SetUp() override {
    OpenSurface(kSize);
    ASSERT_NO_FATAL_FAILURE(StartRenderer());
    renderer_->SetClearColor({1, 0, 1, 1});
    GameObject& cam = scene_.CreateObject("Main Camera");
    cam.SetTag(Camera::kMainTag);
    cam.GetTransform().SetPosition({0, 0, -10});
    camera_ = &cam.AddComponent<Camera>();
    camera_->fieldOfView = 40;
  }
  test::Frame Draw() {
    renderer_->DrawFrame(*surface_, scene_, ui_);
    return Read();
  }
  ShapeRenderer& Shape(const glm::vec3& at, const glm::vec3& scale, const glm::vec4& color, bool lit = false) {
    GameObject& o = scene_.CreateObject("shape");
    o.GetTransform().SetLocal(at, glm::vec3(0), scale);
    auto& s = o.AddComponent<ShapeRenderer>();
    s.shape = ShapeKind::Box;
    s.color = color;
    s.lit = lit;
    return s;
  }

  UiSystem ui_;
  Camera* camera_ = nullptr;
};

TEST_F(SceneLookTest, CameraBackgroundColourOrGradient) {
  camera_->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  test::Frame f = Draw();
  EXPECT_TRUE(Near(f.At(5, 5), {51, 102, 153}));
  EXPECT_TRUE(Near(f.At(100, 190), {51, 102, 153}));

  camera_->background = CameraBackground::Gradient;
  camera_->gradientTop = {1, 0, 0, 1};
  camera_->gradientBottom = {0, 0, 1, 1};
  f = Draw();
  EXPECT_TRUE(Near(f.At(60, 199), {255, 0, 0}, 8));
  EXPECT_TRUE(Near(f.At(60, 0), {0, 0, 255}, 8));
  EXPECT_TRUE(Near(f.At(60, 100), {128, 0, 128}, 8));

  // Without a camera the renderer's own colour.
  camera_->Owner().SetActive(false);
  f = Draw();
  EXPECT_TRUE(Near(f.At(60, 100), {255, 0, 255}));
}

TEST_F(SceneLookTest, BlobShadowDarkensTheFloorUnderTheShapeSoftly) {
  camera_->GetTransform().SetLocal({0, 10, 0}, {90, 0, 0}, glm::vec3(1));  // looking straight down
  Shape({0, -0.5f, 0}, {20, 1, 20}, {1, 1, 1, 1});                         // a white floor, top at y = 0
  GameObject& thing = scene_.CreateObject("thing");
  auto& shadow = thing.AddComponent<BlobShadow>();
  shadow.size = {3, 3};
  shadow.opacity = 0.5f;
  const test::Frame f = Draw();
  const test::Pixel centre = f.At(60, 100), rim = f.At(60, 100 + 25), outside = f.At(5, 5);
  EXPECT_TRUE(Near(outside, {255, 255, 255}));
  EXPECT_TRUE(Near(centre, {128, 128, 128}, 10));
  EXPECT_GT(rim.r, centre.r + 20);  // fading out towards the rim
  EXPECT_LT(rim.r, 250);
}

TEST_F(SceneLookTest, StateMotionFadesWhatItsObjectDraws) {
  camera_->backgroundColor = {0, 0, 0, 1};
  ShapeRenderer& s = Shape({0, 0, 0}, glm::vec3(2), {1, 1, 1, 1});
  auto& motion = s.Owner().AddComponent<StateMotion>();
  motion.fromAlpha = 0.5f;  // at rest, without an animator
  motion.Apply();
  EXPECT_TRUE(Near(Draw().At(60, 100), {128, 128, 128}, 8));
}

TEST_F(SceneLookTest, WorldAnchoredPanelDrawsAtItsObjectsScreenPoint) {
  camera_->backgroundColor = {0, 0, 0, 1};
  GameObject& floor = scene_.CreateObject("floor");
  floor.GetTransform().SetPosition({1, 1, 0});
  GameObject& panel = floor.CreateChild("panel");
  panel.AddComponent<RectTransform>().SetSizeDelta({40, 20});
  panel.AddComponent<Canvas>().renderMode = RenderMode::WorldAnchored;
  auto& image = panel.AddComponent<Image>();
  image.color = {0, 1, 0, 1};
  const test::Frame f = Draw();
  const glm::vec3 p = camera_->WorldToScreenPoint({1, 1, 0}, glm::vec2(kSize));
  const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  EXPECT_TRUE(Near(f.At(x, y), {0, 255, 0}));
  // 40 x 20 reference units at 120 / 750 pixels each: about 6 x 3 pixels.
  EXPECT_TRUE(Near(f.At(x + 6, y), {0, 0, 0}));
  EXPECT_TRUE(Near(f.At(x, y + 4), {0, 0, 0}));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(SceneLookTest, OutlinedTextMeshHasADarkBorderAroundItsColour) {
  camera_->backgroundColor = {1, 1, 1, 1};
  GameObject& o = scene_.CreateObject("label");
  auto& t = o.AddComponent<TextMesh>();
  t.text = "+88";
  t.fontSize = 60;
  t.pixelsPerUnit = 40;
  t.bold = true;
  t.color = {1, 0.78f, 0, 1};
  auto count = [](const test::Frame& f, auto pred) {
    int n = 0;
    for (int y = 0; y < f.Size().y; ++y)
      for (int x = 0; x < f.Size().x; ++x) n += pred(f.At(x, y)) ? 1 : 0;
    return n;
  };
  auto dark = [](const test::Pixel& p) { return p.r < 90 && p.g < 90 && p.b < 110; };
  auto gold = [](const test::Pixel& p) { return p.r > 230 && p.g > 170 && p.g < 225 && p.b < 60; };
  test::Frame plain = Draw();
  EXPECT_GT(count(plain, gold), 20);
  EXPECT_EQ(count(plain, dark), 0);
  t.outlineColor = {0.17f, 0.18f, 0.26f, 1};
  test::Frame outlined = Draw();
  EXPECT_GT(count(outlined, gold), 20);
  EXPECT_GT(count(outlined, dark), 20);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(SceneLookTest, ParticlesOnAUiImageAreDrawnInScreenPixelsWithItsSprite) {
  camera_->backgroundColor = {0, 0, 0, 1};
  GameObject& canvas = scene_.CreateObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  auto& scaler = canvas.AddComponent<CanvasScaler>();
  scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
  GameObject& fx = canvas.CreateChild("FX-money");
  auto& rt = fx.AddComponent<RectTransform>();
  rt.SetAnchors({0, 0}, {0, 0});
  // At pixel (1, 1): the same numbers as world units would sit in the 3D view.
  rt.SetAnchoredPosition({1, 1});
  rt.SetSizeDelta({4, 4});
  fx.AddComponent<Image>().color = {1, 1, 1, 0};  // the carrier is clear; no sprite: white squares
  auto& ps = fx.AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.startSpeed = 0;
  ps.startSize = 10;
  ps.startColor = {0, 1, 0, 1};
  ui_.Layout(glm::vec2(kSize), scene_);
  ps.Emit(3);
  const test::Frame f = Draw();
  EXPECT_TRUE(Near(f.At(3, 3), {0, 255, 0}));
  EXPECT_TRUE(Near(f.At(14, 3), {0, 0, 0}));
  // Not drawn in the 3D scene as well, where a 10-unit dot at (1, 1, 0) would fill the view.
  EXPECT_TRUE(Near(f.At(60, 100), {0, 0, 0}));
}

}  // namespace
}  // namespace eng
