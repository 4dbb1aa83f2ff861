/*
 * Checks the tweens that act on a Transform: moves, scales, rotations, paths and shakes, and what
 * happens to them when the object is destroyed. The fixture holds a scene, a manager and one
 * object, and tests advance time in fixed steps. Linear ease is set where a value is read midway,
 * so the expected numbers are plain interpolation. ShakeTrack is also tested directly, since its
 * offsets cannot be seen through the manager.
 */
#include "engine/motion/transform_tweens.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class TransformTweens : public ::testing::Test {
 protected:
  void Step(double dt) { tweens.Update(dt, dt); }
  Scene scene;
  TweenManager tweens;
  GameObject& object = scene.CreateObject("box");
  // Refers into the object, so it must not be used once a test has destroyed that object.
  Transform& t = object.GetTransform();
};

TEST_F(TransformTweens, WorldMoveUnderAParentEndsAtTheWorldPoint) {
  GameObject& parent = scene.CreateObject("parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale(glm::vec3(2));
  // With false the local position stays at zero, so the box starts at the parent's world position
  // of (10, 0, 0).
  t.SetParent(&parent.GetTransform(), false);
  DoMove(t, {12, 4, 0}, 1, tweens).SetEase(Ease::Linear);
  Step(0.5);
  ExpectNear(t.Position(), {11, 2, 0});
  Step(0.5);
  ExpectNear(t.Position(), {12, 4, 0});
  // The world end is turned back through the parent: (12 - 10) / 2 = 1 and 4 / 2 = 2.
  ExpectNear(t.LocalPosition(), {1, 2, 0});
}

TEST_F(TransformTweens, AxisTweensOfOneTransformCombine) {
  t.SetLocalPosition({1, 2, 3});
  // Each axis tween may write only its own component. If one wrote the whole vector from its
  // start, it would undo the other. After one second x has arrived at 5, y is halfway from 2 to -2
  // at 0, and z keeps its 3.
  DoLocalMoveX(t, 5, 1, tweens).SetEase(Ease::Linear);
  DoLocalMoveY(t, -2, 2, tweens).SetEase(Ease::Linear);
  Step(1);
  ExpectNear(t.LocalPosition(), {5, 0, 3});
  Step(1);
  ExpectNear(t.LocalPosition(), {5, -2, 3});
}

TEST_F(TransformTweens, RelativeMoveAndScaleOfOneAxis) {
  t.SetLocalPosition({1, 1, 1});
  t.SetLocalScale({2, 2, 2});
  // Relative makes the vector a change, so the end is (1, 1, 1) + (0, 3, 0).
  DoLocalMove(t, {0, 3, 0}, 1, tweens).SetRelative();
  DoScaleY(t, 0.5f, 1, tweens);
  Step(1);
  ExpectNear(t.LocalPosition(), {1, 4, 1});
  ExpectNear(t.LocalScale(), {2, 0.5f, 2});
}

struct RotateCase {
  const char* name;
  glm::vec3 start;
  glm::vec3 to;
  RotateMode mode;
  bool relative;
  glm::vec3 atHalf;
  glm::vec3 atEnd;
  friend void PrintTo(const RotateCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class RotateTween : public TransformTweens, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateTween, TurnsTheRightWayAndEndsOnTheAngles) {
  const RotateCase& c = GetParam();
  t.SetLocalEulerAngles(c.start);
  Tween r = DoLocalRotate(t, c.to, 2, c.mode, tweens).SetEase(Ease::Linear);
  // Has to be set before the first step, when the start angles are read.
  if (c.relative) r.SetRelative();
  Step(1);
  ExpectNear(t.LocalEulerAngles(), c.atHalf, 1e-3f);
  Step(1);
  ExpectNear(t.LocalEulerAngles(), c.atEnd, 1e-3f);
}

// Fast takes the shorter way and lets the angles run past the usual range: 350 to 10 is a turn of
// +20 that ends on 370, and 10 to 300 is a turn of -70 that ends on -60. Beyond360 keeps full
// turns. A relative turn is not shortened even in Fast mode, so 30 + 1110 ends on 1140 and is at
// 30 + 555 = 585 halfway.
INSTANTIATE_TEST_SUITE_P(
    Modes, RotateTween,
    ::testing::Values(RotateCase{"fast across zero", {0, 350, 0}, {0, 10, 0}, RotateMode::Fast, false, {0, 360, 0},
                                 {0, 370, 0}},
                      RotateCase{"fast the short way back", {0, 0, 10}, {0, 0, 300}, RotateMode::Fast, false,
                                 {0, 0, -25}, {0, 0, -60}},
                      RotateCase{"beyond 360 spins", {0, 0, 0}, {0, 0, 1080}, RotateMode::Beyond360, false,
                                 {0, 0, 540}, {0, 0, 1080}},
                      RotateCase{"relative wheel spin", {0, 0, 30}, {0, 0, 1110}, RotateMode::Fast, true,
                                 {0, 0, 585}, {0, 0, 1140}}));

TEST_F(TransformTweens, WorldRotationEndsOnTheWorldOrientation) {
  GameObject& parent = scene.CreateObject("parent");
  parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  t.SetParent(&parent.GetTransform(), false);
  DoRotate(t, {0, 180, 0}, 1, RotateMode::Fast, tweens);
  Step(1);
  // Compares the forward axis because one orientation can be written with different Euler angles.
  // A world yaw of 180 turns +z into -z, whatever the parent's yaw.
  ExpectNear(t.Forward(), {0, 0, -1}, 1e-4f);
}

TEST_F(TransformTweens, PathMoveRunsAtEvenSpeedThroughTheWaypoints) {
  t.SetPosition({0, 0, 0});
  // The path begins at the current position and is 4 long. Half the time must give x = 2; equal
  // time for each segment would give x = 1 instead.
  DoPath(t, {{1, 0, 0}, {4, 0, 0}}, 2, tweens).SetEase(Ease::Linear);
  Step(1);
  ExpectNear(t.Position(), {2, 0, 0}, 2e-3f);
  Step(1);
  // Zero tolerance: the tween has to land on the last waypoint itself, not on a nearby sample of
  // the curve.
  ExpectNear(t.Position(), {4, 0, 0}, 0);
}

TEST_F(TransformTweens, CurvedPathPassesThroughItsMiddlePoint) {
  // The barrel's arc: from here over a raised midpoint down to the drop point.
  t.SetPosition({0, 0, 0});
  DoPath(t, {{1, 0.5f, 0}, {2, 0, 0}}, 1, tweens).SetEase(Ease::Linear);
  float highest = 0;
  for (int i = 0; i < 100; ++i) {
    // A hundred small steps cover the whole second and sample the height finely enough to catch
    // the peak at the middle waypoint.
    Step(0.01);
    highest = std::max(highest, t.Position().y);
  }
  EXPECT_NEAR(highest, 0.5f, 0.01f);
  ExpectNear(t.Position(), {2, 0, 0}, 0);
}

TEST_F(TransformTweens, ShakeStaysWithinStrengthAndEndsWhereItStarted) {
  // A fixed seed makes the random directions the same on every run.
  SeedRandom(7);
  t.SetLocalScale(glm::vec3(1));
  ShakeSettings s;
  s.strength = glm::vec3(0.2f);
  s.vibrato = 10;
  s.randomness = 90;
  DoShakeScale(t, 1, s, tweens);
  float largest = 0;
  for (int i = 0; i < 20; ++i) {
    Step(0.05);
    largest = std::max(largest, glm::length(t.LocalScale() - glm::vec3(1)));
  }
  EXPECT_GT(largest, 0.05f);
  // Each axis may differ by at most 0.2, so the length of the difference is at most 0.2 * sqrt(3),
  // about 0.346. The lower bound above makes sure that the scale shook at all.
  EXPECT_LE(largest, 0.2f * std::sqrt(3.0f) + 1e-4f);
  ExpectNear(t.LocalScale(), glm::vec3(1), 0);
}

TEST(ShakeTrack, OffsetsFadeOutAndRepeatForTheSameSeed) {
  auto offsetsFor = [](uint64_t seed, bool fade) {
    // Seeding inside the helper lets two calls with the same seed be compared. The offsets are
    // returned as a copy, as the track ends with the call.
    SeedRandom(seed);
    glm::vec3 v(0);
    ShakeSettings s;
    s.strength = glm::vec3(1);
    s.vibrato = 10;
    s.fadeOut = fade;
    ShakeTrack track([&] { return v; }, [&](const glm::vec3& x) { v = x; }, s, 1);
    track.Begin(false);
    return track.Offsets();
  };
  const auto faded = offsetsFor(3, true);
  ASSERT_EQ(faded.size(), 11u);  // start, ten offsets with the last at zero, end
  EXPECT_EQ(faded.front(), glm::vec3(0));
  EXPECT_EQ(faded.back(), glm::vec3(0));
  // Starts at 2 because the offset before index 1 is the zero start, from which the first swing
  // has to grow. From there on no offset may be longer than the one before it.
  for (size_t i = 2; i + 1 < faded.size(); ++i) EXPECT_LT(glm::length(faded[i]), glm::length(faded[i - 1]) + 1e-5f);
  EXPECT_EQ(offsetsFor(3, true), faded);
  const auto steady = offsetsFor(3, false);
  // Without fading, the offsets between the two ends keep the full strength of 1.
  for (size_t i = 1; i + 1 < steady.size(); ++i) EXPECT_NEAR(glm::length(steady[i]), 1.0f, 1e-4f);
}

TEST(ShakeTrack, ShortShakeWithLowVibratoStillGoesOutAndBack) {
  glm::vec3 v(1);
  ShakeSettings s;
  s.strength = glm::vec3(0.2f);
  s.vibrato = 1;
  ShakeTrack track([&] { return v; }, [&](const glm::vec3& x) { v = x; }, s, 0.3f);
  track.Begin(false);
  // One swing a second for 0.3 seconds would give less than one offset. The track still needs
  // start, one swing and end, or nothing would move.
  EXPECT_EQ(track.Offsets().size(), 3u);
}

TEST_F(TransformTweens, DestroyedObjectEndsItsTweensQuietly) {
  int completed = 0;
  Tween move = DoLocalMove(t, {5, 5, 5}, 1, tweens).OnComplete([&] { ++completed; });
  Tween spin = DoLocalRotate(t, {0, 90, 0}, 1, RotateMode::Fast, tweens);
  Step(0.5);
  object.Destroy();
  Step(0.5);  // would write into a freed transform if the link did not hold
  // Completing through the old handle must neither write the end value nor run the callback.
  move.Complete();
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(spin.IsActive());
  EXPECT_EQ(completed, 0);
}

// Destroys its object from inside the scene's update, before the tweens run.
struct SelfDestruct : Component {
  void Update() override { Owner().Destroy(); }
};

TEST_F(TransformTweens, ObjectDestroyedDuringTheFrameIsNotWrittenAfterwards) {
  GameObject& doomed = scene.CreateObject("doomed");
  Tween move = DoLocalMove(doomed.GetTransform(), {1, 1, 1}, 1, tweens);
  // Lets the tween start while the object still exists, so the later step meets a tween that is
  // already running.
  Step(0.1);
  doomed.AddComponent<SelfDestruct>();
  // After these two updates the object has destroyed itself and left the scene, so doomed must not
  // be used again.
  scene.Update();
  scene.Update();
  Step(0.1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(scene.Find("doomed"), nullptr);
}

TEST_F(TransformTweens, KillByTransformStopsOnlyThatObjectsTweens) {
  GameObject& other = scene.CreateObject("other");
  Tween mine = DoLocalMove(t, {1, 0, 0}, 1, tweens);
  Tween theirs = DoLocalMove(other.GetTransform(), {1, 0, 0}, 1, tweens);
  // True completes the tween before it ends, which is why the box stands exactly on its end
  // position although no step has run.
  DoKill(t, true, tweens);
  EXPECT_FALSE(mine.IsActive());
  ExpectNear(t.LocalPosition(), {1, 0, 0}, 0);
  EXPECT_TRUE(theirs.IsActive());
}

}  // namespace
}  // namespace eng
