/*
 * Runs SmoothDamp frame by frame and checks the motion it produces, for floats and for vectors.
 * Each call returns the next position and updates the velocity passed by reference, so a caller
 * has to keep that variable and hand it back on the next frame. The tests check convergence
 * without overshoot, the speed limit, a zero time step and the lag behind a moving target.
 */
#include "engine/motion/smooth_damp.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace eng {
namespace {

struct FollowCase {
  float smoothTime;
  float dt;
  float maxSpeed;
  friend void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << "smooth " << c.smoothTime << "s, frame " << c.dt << "s, max speed " << c.maxSpeed;
  }
};

class SmoothDampFollow : public ::testing::TestWithParam<FollowCase> {};

TEST_P(SmoothDampFollow, ConvergesWithoutOvershootOrPassingTheSpeedLimit) {
  const FollowCase& c = GetParam();
  float x = 0;
  float velocity = 0;
  const float target = 10;
  // Allows twenty smooth times to settle plus the time needed to cover the distance at full speed.
  // For smooth time 1, 60 frames a second and limit 2 that is about 1200 + 300 + 1 frames. The
  // final 1 keeps at least one call when the smooth time is zero.
  const int frames = static_cast<int>(20 * c.smoothTime / c.dt) + static_cast<int>(target / c.maxSpeed / c.dt) + 1;
  for (int i = 0; i < frames; ++i) {
    const float next = SmoothDamp(x, target, velocity, c.smoothTime, c.dt, c.maxSpeed);
    ASSERT_GE(next, x) << "frame " << i;  // never turns back
    ASSERT_LE(next, target) << "frame " << i;
    // The factor leaves room for float rounding in the division by the frame time.
    ASSERT_LE((next - x) / c.dt, c.maxSpeed * 1.001f) << "frame " << i;
    x = next;
  }
  EXPECT_NEAR(x, target, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Follows, SmoothDampFollow,
                         ::testing::Values(FollowCase{0.2f, 1 / 60.0f, kNoSpeedLimit},
                                           FollowCase{0.2f, 1 / 3.0f, kNoSpeedLimit},  // the longest frame
                                           FollowCase{0.05f, 1 / 30.0f, kNoSpeedLimit},
                                           FollowCase{1.0f, 1 / 60.0f, 2.0f},
                                           FollowCase{0.0f, 1 / 60.0f, kNoSpeedLimit}));

TEST(SmoothDamp, NoTimeMeansNoMove) {
  float velocity = 3;
  // The velocity of 3 must not move the value when no time passes.
  EXPECT_EQ(SmoothDamp(1.0f, 5.0f, velocity, 0.2f, 0.0f), 1.0f);
}

TEST(SmoothDamp, MovingTargetIsFollowedWithVelocityKeptBetweenCalls) {
  float x = 0;
  float velocity = 0;
  float target = 0;
  // 600 frames are ten seconds, long enough for the start-up phase to fade, so that the velocity
  // matches that of the target.
  for (int i = 0; i < 600; ++i) {
    target += 1.0f / 60;  // one unit per second
    x = SmoothDamp(x, target, velocity, 0.2f, 1 / 60.0f);
  }
  EXPECT_NEAR(velocity, 1.0f, 0.01f);
  // A critically damped follow of a steady mover trails by smooth time x speed.
  EXPECT_NEAR(target - x, 0.2f, 0.02f);
}

TEST(SmoothDamp, VectorFollowStaysOnTheLineAndNeverOvershoots) {
  const glm::vec3 target(3, -4, 12);
  glm::vec3 p(0);
  glm::vec3 velocity(0);
  float lastDistance = glm::length(target - p);
  for (int i = 0; i < 300; ++i) {
    p = SmoothDamp(p, target, velocity, 0.3f, 1 / 60.0f, 20.0f);
    const float distance = glm::length(target - p);
    ASSERT_LE(distance, lastDistance + 1e-5f);
    // The dot product turns negative once p crosses the plane through the target at right angles
    // to the path, which the distance check alone could miss.
    ASSERT_GE(glm::dot(target - p, target), -1e-4f);  // still on the near side
    lastDistance = distance;
  }
  EXPECT_LT(lastDistance, 0.01f);
  const glm::vec3 dir = glm::normalize(target);
  // Subtracting the part of p along the line leaves its sideways drift, which should be nearly
  // zero.
  EXPECT_NEAR(glm::length(p - glm::dot(p, dir) * dir), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace eng
