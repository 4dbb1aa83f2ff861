// The 3D pass against known geometry: where a cube lands on screen, which of
// two shapes wins the depth test, how transparent shapes blend, and which
// side of a face the light reaches.
#include "engine/render/scene_pass.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "offscreen_fixture.h"

namespace eng {
namespace {

using test::Near;

// Draws a few simple shapes through the scene pass into a small off-screen frame and probes single
// pixels. The fixture owns a scene with one camera; the same camera supplies the matrices for
// drawing and the projection that turns world points into probe positions, so the picture and the
// camera maths are checked against each other. The tests pass draw lists in differing orders and
// vary the light to show that depth, blending and shading come out as computed by hand.
constexpr glm::ivec2 kSize{96, 128};
const glm::vec4 kBackground{0.0f, 0.0f, 0.0f, 1.0f};

// Light travelling along +z: straight into faces that look at the camera.
SceneLight HeadOnLight() {
  SceneLight l;
  l.direction = {0, 0, 1};
  l.color = {0.5f, 0.5f, 0.5f};
  // Light and ambient each give half, so a face turned straight to the light gets 0.5 + 0.5 = 1
  // and shows its own colour unchanged.
  l.ambient = {0.5f, 0.5f, 0.5f};
  return l;
}

SceneDraw Shape(ShapeKind kind, glm::vec3 position, glm::vec4 color, glm::vec3 scale = glm::vec3(1)) {
  SceneDraw d;
  d.shape = kind;
  // The scale applies to the shape first and the move second; the other way round the position
  // would be scaled too.
  d.model = glm::scale(glm::translate(glm::mat4(1), position), scale);
  d.color = color;
  return d;
}

class ScenePassTest : public test::OffscreenTest {
 protected:
  void SetUp() override {
    OpenSurface(kSize);
    camObj_ = &scene_.CreateObject("Camera");
    camObj_->GetTransform().SetPosition({0, 0, -5});
    camera_ = &camObj_->AddComponent<Camera>();
    camera_->fieldOfView = 60;
  }
  void TearDown() override {
    // The objects go while the surface still exists, since the base class then destroys it.
    // camObj_ and camera_ point into the scene and must not be used after this.
    scene_.Clear();
    OffscreenTest::TearDown();
  }

  // Makes a new pass for each picture, so nothing carries over between two calls in one test. The
  // draws are added in list order, which the order tests rely on.
  test::Frame Draw(const std::vector<SceneDraw>& draws, const SceneLight& light = HeadOnLight()) {
    ScenePass pass;
    std::string error;
    // EXPECT and not ASSERT, because gtest's fatal assertions can only return from functions that
    // return void.
    EXPECT_TRUE(pass.Init(error)) << error;
    BeginFrame(kBackground);
    pass.Begin(camera_->ViewMatrix(), camera_->ProjectionMatrix(Camera::Aspect(glm::vec2(kSize))), light);
    for (const SceneDraw& d : draws) pass.Add(d);
    pass.End();
    return Read();
  }
  glm::ivec2 ScreenOf(glm::vec3 world) const {
    const glm::vec3 s = camera_->WorldToScreenPoint(world, glm::vec2(kSize));
    // The cast drops the fraction, giving the pixel that holds the point; the result is used
    // directly as coordinates for Frame::At.
    return {static_cast<int>(s.x), static_cast<int>(s.y)};
  }

  Scene scene_;
  GameObject* camObj_ = nullptr;
  Camera* camera_ = nullptr;
};

TEST_F(ScenePassTest, CubeCoversExactlyItsProjectedFrontFace) {
  // A unit cube seen face-on: its silhouette is its front face (z = -0.5).
  const test::Frame f = Draw({Shape(ShapeKind::Box, {0.3f, -0.2f, 0}, {1, 0, 0, 1})});
  const glm::vec3 c(0.3f, -0.2f, -0.5f);
  const glm::ivec2 lo = ScreenOf(c + glm::vec3(-0.5f, -0.5f, 0));
  const glm::ivec2 hi = ScreenOf(c + glm::vec3(0.5f, 0.5f, 0));
  // The probes below sit 2 pixels in from each side, so a face of 4 pixels or less would make
  // opposite probes meet or cross.
  ASSERT_LT(lo.x + 4, hi.x);
  ASSERT_LT(lo.y + 4, hi.y);
  // Just inside each corner: the lit face, full red (ambient 0.5 + head-on 0.5).
  for (glm::ivec2 p : {glm::ivec2(lo.x + 2, lo.y + 2), glm::ivec2(hi.x - 2, lo.y + 2), glm::ivec2(hi.x - 2, hi.y - 2),
                       glm::ivec2(lo.x + 2, hi.y - 2), (lo + hi) / 2}) {
    EXPECT_TRUE(Near(f.At(p.x, p.y), {255, 0, 0})) << "inside at " << p.x << "," << p.y;
  }
  // Just outside each side: background.
  for (glm::ivec2 p : {glm::ivec2(lo.x - 2, (lo.y + hi.y) / 2), glm::ivec2(hi.x + 2, (lo.y + hi.y) / 2),
                       glm::ivec2((lo.x + hi.x) / 2, lo.y - 2), glm::ivec2((lo.x + hi.x) / 2, hi.y + 2)}) {
    EXPECT_TRUE(Near(f.At(p.x, p.y), {0, 0, 0})) << "outside at " << p.x << "," << p.y;
  }
}

TEST_F(ScenePassTest, CameraTurnMovesThePictureTheWayTheCameraMathSays) {
  // Turned 10 degrees to the right (about +y), the cube drifts left.
  camObj_->GetTransform().SetEulerAngles({0, 10, 0});
  const test::Frame f = Draw({Shape(ShapeKind::Sphere, {0, 0, 0}, {0, 1, 0, 1}, glm::vec3(0.6f))});
  const glm::ivec2 centre = ScreenOf({0, 0, 0});
  // The middle column is 48, so the projected centre must lie left of column 43 to count as a real
  // drift.
  EXPECT_LT(centre.x, kSize.x / 2 - 5);
  EXPECT_GT(f.At(centre.x, centre.y).g, 150);
  EXPECT_TRUE(Near(f.At(kSize.x - 3, centre.y), {0, 0, 0}));
}

struct DepthCase {
  const char* name;
  bool nearFirst;
};

class DepthOrderTest : public ScenePassTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DepthOrderTest, NearerOpaqueShapeWinsWhateverTheOrder) {
  const SceneDraw nearBox = Shape(ShapeKind::Box, {0.2f, 0, -1}, {0, 1, 0, 1}, glm::vec3(0.8f));
  // Reaches from z = 0.25 to 1.75, wholly behind the near box, which ends at z = -0.6, so the two
  // never intersect.
  const SceneDraw farBox = Shape(ShapeKind::Box, {-0.2f, 0, 1}, {0, 0, 1, 1}, glm::vec3(1.5f));
  const test::Frame f = GetParam().nearFirst ? Draw({nearBox, farBox}) : Draw({farBox, nearBox});
  // A point on the near box's front face. The sight line through it goes on to meet the far box at
  // about x = 0.29, inside its -0.95 to 0.55, so both boxes cover this pixel.
  const glm::ivec2 overlap = ScreenOf({0.2f, 0, -1.4f});
  EXPECT_TRUE(Near(f.At(overlap.x, overlap.y), {0, 255, 0}));
  // On the far box's front face, near its upper left corner. The sight line passes the near box's
  // front at about x = -0.55, left of its edge at -0.2, so nothing covers it.
  const glm::ivec2 farOnly = ScreenOf({-0.8f, 0.6f, 0.25f});
  EXPECT_TRUE(Near(f.At(farOnly.x, farOnly.y), {0, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(Orders, DepthOrderTest,
                         ::testing::Values(DepthCase{"NearFirst", true}, DepthCase{"FarFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenePassTest, TransparentShapesBlendBackToFrontWhateverTheOrder) {
  // Unlit quads: far red at half alpha, near blue at half alpha, on black.
  SceneDraw farQuad = Shape(ShapeKind::Quad, {0, 0, 1}, {1, 0, 0, 0.5f}, glm::vec3(2));
  SceneDraw nearQuad = Shape(ShapeKind::Quad, {0, 0, 0}, {0, 0, 1, 0.5f}, glm::vec3(2));
  // Without lighting the colours reach the blend unchanged, so the expected values follow from
  // alpha alone.
  farQuad.lit = nearQuad.lit = false;
  // Blue over (red over black) = (64, 0, 128); the wrong order would give (128, 0, 64).
  for (bool nearFirst : {true, false}) {
    const test::Frame f = nearFirst ? Draw({nearQuad, farQuad}) : Draw({farQuad, nearQuad});
    EXPECT_TRUE(Near(f.At(kSize.x / 2, kSize.y / 2), {64, 0, 128})) << (nearFirst ? "near first" : "far first");
  }
}

TEST_F(ScenePassTest, TransparentShapeBehindAnOpaqueOneIsHidden) {
  SceneDraw glass = Shape(ShapeKind::Quad, {0, 0, 2}, {1, 0, 0, 0.5f}, glm::vec3(3));
  glass.lit = false;
  // The glass comes first in the list but lies behind the box. Blended without a depth test it
  // would tint the green to about (128, 128, 0).
  const test::Frame f = Draw({glass, Shape(ShapeKind::Box, {0, 0, 0}, {0, 1, 0, 1})});
  EXPECT_TRUE(Near(f.At(kSize.x / 2, kSize.y / 2), {0, 255, 0}));
  // Still on the glass, whose half width is 1.5, but clear of the box: the sight line passes the
  // box's front at about x = 0.77, beyond its edge at 0.5. Half red over black gives 128.
  const glm::ivec2 side = ScreenOf({1.2f, 0, 2});
  EXPECT_TRUE(Near(f.At(side.x, side.y), {128, 0, 0}));
}

struct LightCase {
  const char* name;
  glm::vec3 direction;
  int expectedGreen;  // ambient 0.5 plus 0.5 x the facing factor
};

class LightingTest : public ScenePassTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightingTest, FrontFaceTakesTheLightItFaces) {
  SceneLight light = HeadOnLight();
  light.direction = GetParam().direction;
  const test::Frame f = Draw({Shape(ShapeKind::Box, {0, 0, 0}, {0, 1, 0, 1})}, light);
  EXPECT_TRUE(Near(f.At(kSize.x / 2, kSize.y / 2), {0, GetParam().expectedGreen, 0}));
}

// The front face's normal is (0, 0, -1), so its facing factor is the direction's z, with negative
// values counting as 0. Slanted gives 0.5 + 0.5 x 0.8 = 0.9, or 230 of 255; from behind and
// grazing leave only the ambient half, 128.
INSTANTIATE_TEST_SUITE_P(
    Directions, LightingTest,
    ::testing::Values(LightCase{"HeadOn", {0, 0, 1}, 255}, LightCase{"FromBehind", {0, 0, -1}, 128},
                      LightCase{"Grazing", {0, -1, 0}, 128}, LightCase{"Slanted", {0, -0.6f, 0.8f}, 230}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenePassTest, EveryShapeDrawsAtTheCentre) {
  for (ShapeKind k : Values<ShapeKind>()) {
    SceneDraw d = Shape(k, {0, 0, 0}, {1, 1, 0, 1});
    // Unlit, so curved or tilted surfaces show the same flat yellow and one expected colour serves
    // for all kinds.
    d.lit = false;
    const test::Frame f = Draw({d});
    EXPECT_TRUE(Near(f.At(kSize.x / 2, kSize.y / 2), {255, 255, 0})) << ToString(k);
    // The corner must stay background, or a shape that flooded the whole frame would pass the
    // centre probe.
    EXPECT_TRUE(Near(f.At(2, 2), {0, 0, 0})) << ToString(k);
  }
}

}  // namespace
}  // namespace eng
