/*
 * Checks the camera's arithmetic: world points to pixels and back, rays through pixels, the
 * matrices used for rendering, and the choice of the main camera. Cameras are built in a fresh
 * scene by the fixture's helper, which sets pose and field of view. Screen points count from the
 * bottom-left, with the depth in front of the camera as third value. The table of projections pins
 * down absolute numbers; the round trip, ray and matrix tests compare the camera's methods with
 * each other, so a mistake shared by both directions shows up in the table alone.
 */
#include "engine/scene/camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace eng {
namespace {

// Compares axis by axis, so a failure tells which coordinate is off.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  // Each call creates a new object in the scene, which owns it; the order of calls matters where
  // the first match wins.
  Camera& MakeCamera(const glm::vec3& position, const glm::vec3& euler, float fov) {
    GameObject& o = scene.CreateObject("Camera");
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetEulerAngles(euler);
    Camera& c = o.AddComponent<Camera>();
    c.fieldOfView = fov;
    return c;
  }
  Scene scene;
};

struct ProjectionCase {
  const char* name;
  glm::vec3 position;
  glm::vec3 euler;
  float fov;
  glm::vec2 screen;
  glm::vec3 world;
  glm::vec3 expected;  // pixels from the bottom-left, depth
  // gtest finds this by argument lookup and prints the case's name in place of raw bytes. The
  // names contain spaces, so they could not serve as test names.
  friend void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }
};

class CameraProjection : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraProjection, KnownPointsLandOnKnownPixels) {
  const ProjectionCase& c = GetParam();
  const Camera& cam = MakeCamera(c.position, c.euler, c.fov);
  ExpectNear(cam.WorldToScreenPoint(c.world, c.screen), c.expected, 1e-3f);
}

// The field of view is vertical. At 90 degrees and depth 10 the view reaches 10 units up, so on a
// square screen x = 10 is the right edge, and x = -5 is halfway left at pixel 25. At 200 x 100 it
// reaches 20 units sideways, so x = 10 lands at 100 + 50 = 150. Turned 90 degrees, the camera has
// -z on its right. Pitched down 45 degrees from a height of 10, it meets the ground 10 ahead at
// depth 10 * sqrt(2).
INSTANTIATE_TEST_SUITE_P(
    Points, CameraProjection,
    ::testing::Values(
        ProjectionCase{"straight ahead is the centre", {0, 0, 0}, {0, 0, 0}, 60, {750, 1334}, {0, 0, 7}, {375, 667, 7}},
        ProjectionCase{"90 degrees: right edge", {0, 0, 0}, {0, 0, 0}, 90, {100, 100}, {10, 0, 10}, {100, 50, 10}},
        ProjectionCase{"90 degrees: top edge", {0, 0, 0}, {0, 0, 0}, 90, {100, 100}, {0, 10, 10}, {50, 100, 10}},
        ProjectionCase{"lower left quarter", {0, 0, 0}, {0, 0, 0}, 90, {100, 100}, {-5, -5, 10}, {25, 25, 10}},
        ProjectionCase{"wide screen stretches x", {0, 0, 0}, {0, 0, 0}, 90, {200, 100}, {10, 0, 10}, {150, 50, 10}},
        ProjectionCase{"moved camera", {3, 4, -2}, {0, 0, 0}, 90, {100, 100}, {3, 4, 8}, {50, 50, 10}},
        ProjectionCase{"turned right looks along +x", {0, 0, 0}, {0, 90, 0}, 90, {100, 100}, {10, 0, -10},
                       {100, 50, 10}},
        ProjectionCase{"pitched down 45 sees the ground ahead", {0, 10, 0}, {45, 0, 0}, 60, {100, 100}, {0, 0, 10},
                       {50, 50, 14.142136f}},
        ProjectionCase{"rolled 90 shows world up on the right", {0, 0, 0}, {0, 0, 90}, 90, {100, 100}, {0, 10, 10},
                       {100, 50, 10}},
        ProjectionCase{"behind the camera has negative depth", {0, 0, 0}, {0, 0, 0}, 90, {100, 100}, {0, 0, -4},
                       {50, 50, -4}}));

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
  const Camera& cam = MakeCamera({0, 5.5f, -12}, {18, -7, 0}, 35);
  const glm::vec2 screen(1080, 2400);
  for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(2, -3, 4), glm::vec3(-1.5f, 1, 9)}) {
    // The depth in z has to be passed back too: a pixel alone fits a whole line of world points.
    const glm::vec3 s = cam.WorldToScreenPoint(p, screen);
    ExpectNear(cam.ScreenToWorldPoint(s, screen), p, 1e-3f);
  }
}

TEST_F(CameraTest, RayThroughAPixelStartsOnTheNearPlaneAndHitsWhatShowsThere) {
  Camera& cam = MakeCamera({1, 2, -10}, {10, 20, 0}, 50);
  cam.nearClip = 0.5f;
  const glm::vec2 screen(800, 600);
  const Transform& t = cam.GetTransform();

  // The middle of an 800 x 600 screen, so the ray must run straight along the camera's forward
  // axis and start 0.5 along it, at the near plane.
  const Ray centre = cam.ScreenPointToRay({400, 300}, screen);
  ExpectNear(centre.direction, t.Forward(), 1e-5f);
  ExpectNear(centre.origin, t.Position() + t.Forward() * 0.5f, 1e-5f);

  const glm::vec3 target(3, -1, 5);
  const glm::vec3 s = cam.WorldToScreenPoint(target, screen);
  const Ray ray = cam.ScreenPointToRay({s.x, s.y}, screen);
  const glm::vec3 toTarget = target - ray.origin;
  // Takes away the part that runs along the ray, which leaves the target's perpendicular offset
  // from it. This relies on the direction having length 1.
  const glm::vec3 offLine = toTarget - glm::dot(toTarget, ray.direction) * ray.direction;
  EXPECT_LT(glm::length(offLine), 1e-3f);
  // The offset would also be zero for a target behind the origin, so the sign is checked
  // separately.
  EXPECT_GT(glm::dot(toTarget, ray.direction), 0);
}

TEST_F(CameraTest, RendererMatricesAgreeWithTheProjection) {
  const Camera& cam = MakeCamera({2, 3, -8}, {15, 30, 5}, 46.55f);
  const float aspect = 1080.0f / 2400.0f;
  const glm::vec3 p(1, 0.5f, 2);
  const glm::vec4 clip = cam.ProjectionMatrix(aspect) * cam.ViewMatrix() * glm::vec4(p, 1);
  const glm::vec3 viewport = cam.WorldToViewportPoint(p, aspect);
  // Dividing by w gives -1 to 1 across the screen, while the viewport runs from 0 to 1: 0 becomes
  // 0.5 and 1 stays 1.
  EXPECT_NEAR((clip.x / clip.w + 1) / 2, viewport.x, 1e-4f);
  EXPECT_NEAR((clip.y / clip.w + 1) / 2, viewport.y, 1e-4f);
  EXPECT_NEAR(clip.w, viewport.z, 1e-4f);  // OpenGL's w is the depth in front
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMain) {
  Camera& untagged = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
  Camera& off = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
  off.Owner().SetTag(Camera::kMainTag);
  off.SetEnabled(false);
  // One camera is enabled but has no tag, the other has the tag but is disabled, so neither
  // qualifies.
  EXPECT_EQ(Camera::Main(scene), nullptr);
  Camera& main = MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
  main.Owner().SetTag(Camera::kMainTag);
  EXPECT_EQ(Camera::Main(scene), &main);
  off.SetEnabled(true);
  // Both tagged cameras now qualify, and the one created earlier wins.
  EXPECT_EQ(Camera::Main(scene), &off);
  (void)untagged;
}

}  // namespace
}  // namespace eng
