/*
 * Plays a ParticleSystem in the shared anim world and checks how many particles live, how they
 * move and when the system reports that it has stopped. The fixture turns off automatic start and
 * sets one second of lifetime and ten particles a second, so counts can be worked out by hand.
 * Stopping has two stages: emission ends first, and onStopped follows once the last particle has
 * died.
 */
#include "engine/anim/particle_system.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/anim_world.h"
#include "engine/core/random.h"

namespace eng {
namespace {

class ParticleTest : public ::testing::Test {
 protected:
  ParticleTest() {
    // A fixed seed makes the random directions the same on each run.
    SeedRandom(11);
    fx.playOnAwake = false;
    fx.startLifetime = 1;
    fx.emissionRate = 10;
    fx.onStopped = [this] { ++stopped; };
  }
  void StepFor(double seconds, double dt = 0.05) {
    for (double t = 0; t < seconds - 1e-9; t += dt) GetAnimWorld().Step(dt, dt);
  }
  Scene scene;
  GameObject& object = scene.CreateObject("FX");
  ParticleSystem& fx = object.AddComponent<ParticleSystem>();
  int stopped = 0;
};

TEST_F(ParticleTest, EmitsAtItsRateFromTheObjectAlongItsForward) {
  object.GetTransform().SetPosition({1, 2, 3});
  object.GetTransform().SetEulerAngles({0, 90, 0});  // forward is +x
  fx.coneAngle = 0;
  fx.startSpeed = 2;
  fx.Play();
  EXPECT_TRUE(fx.IsPlaying());
  StepFor(0.5);
  // Ten a second for half a second is 5, and none has reached its one second of life. The margin
  // of 1 allows for where the steps fall.
  EXPECT_NEAR(static_cast<double>(fx.Particles().size()), 5, 1);
  for (const Particle& p : fx.Particles()) {
    EXPECT_NEAR(p.velocity.x, 2, 1e-4f);
    EXPECT_NEAR(p.position.y, 2, 1e-4f);
    EXPECT_GE(p.position.x, 1);
  }
}

TEST_F(ParticleTest, ConeSpreadsDirectionsWithinItsAngle) {
  fx.coneAngle = 30;
  fx.burst = 200;
  fx.emissionRate = 0;
  fx.Play();
  float widest = 0;
  // No step is needed before looking, since Play itself emits the burst. The angle is measured
  // from +z, the forward of an object that is not turned.
  for (const Particle& p : fx.Particles())
    widest = std::max(widest, glm::degrees(std::acos(glm::dot(glm::normalize(p.velocity), glm::vec3(0, 0, 1)))));
  // The lower bound shows that the particles really spread; the upper one leaves a little room for
  // rounding.
  EXPECT_GT(widest, 20.0f);
  EXPECT_LE(widest, 30.01f);
}

TEST_F(ParticleTest, NeverExceedsMaxParticles) {
  fx.maxParticles = 3;
  fx.burst = 10;
  fx.Play();
  StepFor(0.5);
  // The burst of 10 is cut to 3, and the half second of emission after it finds no free place.
  EXPECT_EQ(fx.Particles().size(), 3u);
}

TEST_F(ParticleTest, StopEndsEmissionAndParticlesDieOut) {
  fx.Play();
  StepFor(0.5);
  fx.Stop();
  EXPECT_FALSE(fx.IsPlaying());
  EXPECT_TRUE(fx.IsAlive());
  const size_t left = fx.Particles().size();
  StepFor(0.2);
  EXPECT_LE(fx.Particles().size(), left);
  EXPECT_EQ(stopped, 0);
  // With the 0.2 above this makes 1.2 seconds since the last emission, past the one second
  // lifetime.
  StepFor(1.0);
  EXPECT_FALSE(fx.IsAlive());
  EXPECT_EQ(stopped, 1);
  StepFor(1.0);
  EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleTest, OneShotPlaysForItsDurationThenStops) {
  fx.loop = false;
  fx.duration = 0.5f;
  fx.Play();
  StepFor(0.7);
  EXPECT_TRUE(fx.IsPlaying());  // its particles still fly
  EXPECT_FALSE(fx.IsEmitting());
  // Emission ended at 0.5 seconds after about 5 particles, and at 0.7 the oldest is still under
  // one second old.
  EXPECT_NEAR(static_cast<double>(fx.Particles().size()), 5, 1);
  StepFor(1.0);
  EXPECT_FALSE(fx.IsPlaying());
  EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleTest, GravityModifierPullsParticlesDown) {
  fx.coneAngle = 0;
  fx.gravityModifier = 1;
  fx.burst = 1;
  fx.emissionRate = 0;
  fx.Play();
  StepFor(0.5);
  ASSERT_EQ(fx.Particles().size(), 1u);
  EXPECT_NEAR(fx.Particles()[0].velocity.y, -9.81f * 0.5f, 1e-3f);
}

TEST_F(ParticleTest, PlayOnAwakeStartsBeforeTheFirstUpdateAndHiddenSystemsRest) {
  GameObject& other = scene.CreateObject("Smoke");
  auto& smoke = other.AddComponent<ParticleSystem>();
  // The scene's update starts the system; the anim world has not been stepped yet.
  scene.Update();
  EXPECT_TRUE(smoke.IsPlaying());
  other.SetActive(false);
  const float before = smoke.Time();
  StepFor(0.5);
  EXPECT_EQ(smoke.Time(), before);
}

TEST_F(ParticleTest, DestroyingTheObjectFromItsStopCallbackIsSafe) {
  fx.onStopped = [this] { object.Destroy(); };
  fx.burst = 2;
  fx.Play();
  // The burst is still alive at this point, so the callback comes later, from inside a step, and
  // destroys the very object being stepped.
  fx.Stop();
  StepFor(1.5);
  EXPECT_EQ(scene.Find("FX"), nullptr);
}

}  // namespace
}  // namespace eng
