/*
 * Walks a NavAgent by stepping the shared anim world and checks its object's position and facing
 * and its arrival calls. Each test sets speed or limits, gives a destination and lets time pass in
 * small fixed steps. The fixture counts arrivals through the agent's callback, which runs during a
 * step.
 */
#include "engine/anim/nav_agent.h"

#include <gtest/gtest.h>

#include "engine/anim/anim_world.h"

namespace eng {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class NavAgentTest : public ::testing::Test {
 protected:
  NavAgentTest() { agent.onArrived = [this] { ++arrivals; }; }
  void StepFor(double seconds, double dt = 0.05) {
    // Adding dt repeatedly gathers rounding error; the small margin keeps a t that lands just
    // under the end from causing an extra step.
    for (double t = 0; t < seconds - 1e-9; t += dt) GetAnimWorld().Step(dt, dt);
  }
  Scene scene;
  GameObject& character = scene.CreateObject("Stickman");
  NavAgent& agent = character.AddComponent<NavAgent>();
  int arrivals = 0;
};

TEST_F(NavAgentTest, WalksStraightAtItsSpeedFacingTheWayItGoes) {
  agent.speed = 2;
  agent.SetDestination({10, 0, 0});
  StepFor(1);
  ExpectNear(character.GetTransform().Position(), {2, 0, 0}, 1e-3f);
  ExpectNear(character.GetTransform().Forward(), {1, 0, 0}, 1e-3f);
  ExpectNear(agent.Velocity(), {2, 0, 0}, 1e-3f);
  // Two units a second for one second leaves 10 - 2 = 8.
  EXPECT_NEAR(agent.RemainingDistance(), 8, 1e-3f);
  EXPECT_FALSE(agent.HasArrived());
}

TEST_F(NavAgentTest, ArrivesExactlyOnceWithoutOvershooting) {
  agent.speed = 3;
  agent.SetDestination({0, 0, -1});
  StepFor(1);
  ExpectNear(character.GetTransform().Position(), {0, 0, -1});
  EXPECT_TRUE(agent.HasArrived());
  EXPECT_EQ(arrivals, 1);
  ExpectNear(agent.Velocity(), {0, 0, 0});
  StepFor(1);
  EXPECT_EQ(arrivals, 1);
  // A new destination makes arrival possible again. The way from -1 to 1 is 2 units, about 0.67
  // seconds at speed 3.
  agent.SetDestination({0, 0, 1});
  StepFor(1);
  EXPECT_EQ(arrivals, 2);
}

TEST_F(NavAgentTest, StopsAtTheStoppingDistance) {
  agent.speed = 5;
  agent.stoppingDistance = 0.5f;
  agent.SetDestination({4, 0, 3});
  StepFor(2);
  // The target is 5 units away, so at speed 5 the agent has 0.5 left after 0.9 seconds, well
  // within the two.
  EXPECT_NEAR(agent.RemainingDistance(), 0.5f, 1e-3f);
  EXPECT_TRUE(agent.HasArrived());
}

TEST_F(NavAgentTest, SpeedZeroHoldsAndTurningIsLimited) {
  agent.speed = 0;
  agent.SetDestination({5, 0, 0});
  StepFor(1);
  ExpectNear(character.GetTransform().Position(), {0, 0, 0});
  // Just enough speed to set it turning while it barely moves. 90 degrees a second for half a
  // second gives 45, half of the turn to +x.
  agent.speed = 0.01f;
  agent.angularSpeed = 90;
  StepFor(0.5);
  EXPECT_NEAR(character.GetTransform().EulerAngles().y, 45, 0.5f);
}

TEST_F(NavAgentTest, ArrivalHandlerMayDestroyTheCharacter) {
  // Replaces the counting handler. The character goes away in the middle of a step, and the steps
  // after it must cope.
  agent.onArrived = [this] { character.Destroy(); };
  agent.SetDestination({0.1f, 0, 0});
  StepFor(0.5);
  EXPECT_EQ(scene.Find("Stickman"), nullptr);
}

}  // namespace
}  // namespace eng
