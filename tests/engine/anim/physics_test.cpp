/*
 * Checks rigid body motion, the box overlap test and trigger events, with time passing through the
 * shared anim world. Bodies are stepped at 60 steps a second and compared with the formulas for
 * free fall and impulse. Overlap is tested first on plain WorldBox values, then on a box taken
 * from a BoxCollider. The trigger tests move an object by hand and step the world once, since that
 * step is what finds overlaps and calls the handlers.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/anim_world.h"
#include "engine/anim/box_collider.h"
#include "engine/anim/rigidbody.h"

namespace eng {
namespace {

void StepFor(double seconds, double dt = 1.0 / 60) {
  // The margin absorbs the rounding error gathered in t, so a second is 60 steps and not 61.
  for (double t = 0; t < seconds - 1e-9; t += dt) GetAnimWorld().Step(dt, dt);
}

TEST(Rigidbody, FallsUnderGravityAndKinematicHoldsStill) {
  Scene scene;
  GameObject& piece = scene.CreateObject("piece");
  piece.GetTransform().SetPosition({0, 10, 0});
  auto& body = piece.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  StepFor(1);
  EXPECT_EQ(piece.GetTransform().Position(), glm::vec3(0, 10, 0));
  body.SetKinematic(false);
  StepFor(1);
  // Half g t squared, within the error of 60 steps a second.
  EXPECT_NEAR(piece.GetTransform().Position().y, 10 - 0.5f * 9.81f, 0.1f);
  // One second of gravity only. Had speed built up during the kinematic second, this would be near
  // -19.62.
  EXPECT_NEAR(body.velocity.y, -9.81f, 1e-3f);
  body.SetKinematic(true);  // put back: it stops dead
  EXPECT_EQ(body.velocity, glm::vec3(0));
}

TEST(Rigidbody, ImpulseAndNoGravity) {
  Scene scene;
  GameObject& o = scene.CreateObject("puck");
  auto& body = o.AddComponent<Rigidbody>();
  body.useGravity = false;
  body.mass = 2;
  body.AddImpulse({4, 0, 0});
  StepFor(1);
  // An impulse of 4 on a mass of 2 gives 2 units a second, and nothing slows it.
  EXPECT_NEAR(o.GetTransform().Position().x, 2, 1e-3f);
  EXPECT_NEAR(o.GetTransform().Position().y, 0, 1e-6f);
}

// Builds a box turned about y. That turn leaves the up axis alone, so axis[1] is not set here. At
// 90 degrees axis[0] is (0, 0, -1) and axis[2] is (1, 0, 0): local +z points along world +x, as it
// does for a turned object in the collider test below.
WorldBox Box(glm::vec3 center, glm::vec3 half, float yawDegrees = 0) {
  WorldBox b;
  b.center = center;
  b.half = half;
  const float a = glm::radians(yawDegrees);
  b.axis[0] = {std::cos(a), 0, -std::sin(a)};
  b.axis[2] = {std::sin(a), 0, std::cos(a)};
  return b;
}

struct OverlapCase {
  const char* name;
  WorldBox a;
  WorldBox b;
  bool overlaps;
  friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
};

class BoxOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(BoxOverlap, SeparatingAxes) {
  EXPECT_EQ(Overlaps(GetParam().a, GetParam().b), GetParam().overlaps);
  // Swapping the boxes must not change the answer.
  EXPECT_EQ(Overlaps(GetParam().b, GetParam().a), GetParam().overlaps);
}

// Touching counts as overlap: the centres are 2 apart and the halves add up to 2. In "turned
// corner clear" the centres are about 3.25 apart along a shared box axis, more than 1 + 1, though
// the upright bounds reach 1.41 each and 2.83 exceeds 2.3. In "turned corner reaching" the corner
// gets to x = 1.41, past the other box's face at 1.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxOverlap,
    ::testing::Values(
        OverlapCase{"overlapping", Box({0, 0, 0}, glm::vec3(1)), Box({1.5f, 0, 0}, glm::vec3(1)), true},
        OverlapCase{"apart", Box({0, 0, 0}, glm::vec3(1)), Box({2.1f, 0, 0}, glm::vec3(1)), false},
        OverlapCase{"touching", Box({0, 0, 0}, glm::vec3(1)), Box({2, 0, 0}, glm::vec3(1)), true},
        OverlapCase{"inside", Box({0, 0, 0}, glm::vec3(5)), Box({1, 1, 1}, glm::vec3(0.1f)), true},
        OverlapCase{"apart in y only", Box({0, 0, 0}, glm::vec3(1)), Box({0, 3, 0}, glm::vec3(1)), false},
        // Their axis-aligned bounds would overlap; the turned boxes do not.
        OverlapCase{"turned corner clear", Box({0, 0, 0}, glm::vec3(1), 45), Box({2.3f, 0, 2.3f}, glm::vec3(1), 45),
                    false},
        OverlapCase{"turned corner reaching", Box({0, 0, 0}, glm::vec3(1), 45), Box({2.3f, 0, 0}, glm::vec3(1)),
                    true}));

TEST(BoxCollider, WorldBoxFollowsPositionTurnAndScale) {
  Scene scene;
  GameObject& o = scene.CreateObject("block");
  o.GetTransform().SetPosition({5, 0, 0});
  o.GetTransform().SetEulerAngles({0, 90, 0});
  o.GetTransform().SetLocalScale({2, 1, 1});
  auto& box = o.AddComponent<BoxCollider>();
  box.center = {0, 0, 1};
  box.size = {1, 2, 3};
  const WorldBox w = box.Box();
  EXPECT_NEAR(w.center.x, 6, 1e-5f);  // local +z is world +x after the turn
  // The half sizes are scaled but stay in the box's own axes: 1 * 2 / 2 = 1 along x and 3 * 1 / 2
  // = 1.5 along z, whatever the turn.
  EXPECT_NEAR(w.half.x, 1, 1e-5f);
  EXPECT_NEAR(w.half.z, 1.5f, 1e-5f);
  // Local x now lies along world z; the sign does not matter for a box.
  EXPECT_NEAR(std::abs(w.axis[0].z), 1, 1e-5f);
}

// A listener component such as the dig block that waits for the drill bit.
struct BitCatcher : Component, TriggerListener {
  // Reached through the listener interface on the block's own object, beside the block's
  // onTriggerEnter callback. The tag keeps other colliders out of the count.
  void OnTriggerEnter(BoxCollider& other) override {
    if (other.Owner().Tag() == "Bit") ++bits;
  }
  int bits = 0;
};

class TriggerTest : public ::testing::Test {
 protected:
  TriggerTest() {
    // The block spans -1 to 1 on each axis around the origin, and only it is marked as a trigger.
    // The bit starts above it at y = 5.
    block.isTrigger = true;
    block.size = glm::vec3(2);
    block.onTriggerEnter = [this](BoxCollider& other) { entered.push_back(other.Owner().Name()); };
    block.onTriggerExit = [this](BoxCollider& other) { exited.push_back(other.Owner().Name()); };
    bitObject.SetTag("Bit");
    bitObject.GetTransform().SetPosition({0, 5, 0});
    // A pair is reported only if a body is involved, so the bit needs one. Kinematic keeps gravity
    // from moving it between the tests' own moves.
    bitObject.AddComponent<Rigidbody>().SetKinematic(true);
    bit.onTriggerEnter = [this](BoxCollider& other) { bitSaw.push_back(other.Owner().Name()); };
  }
  void MoveBit(float y) {
    bitObject.GetTransform().SetPosition({0, y, 0});
    GetAnimWorld().Step(0.02, 0.02);
  }
  Scene scene;
  GameObject& blockObject = scene.CreateObject("block");
  BoxCollider& block = blockObject.AddComponent<BoxCollider>();
  BitCatcher& catcher = blockObject.AddComponent<BitCatcher>();
  GameObject& bitObject = scene.CreateObject("bit");
  BoxCollider& bit = bitObject.AddComponent<BoxCollider>();
  std::vector<std::string> entered, exited, bitSaw;
};

TEST_F(TriggerTest, EnterOnceOnBothSidesThenExit) {
  MoveBit(4);
  EXPECT_TRUE(entered.empty());
  MoveBit(1.2f);
  MoveBit(0.5f);
  // Steps taken while the boxes stay in contact add no further enter, and the side that is not a
  // trigger hears of it too.
  EXPECT_EQ(entered, std::vector<std::string>{"bit"});
  EXPECT_EQ(bitSaw, std::vector<std::string>{"block"});
  EXPECT_EQ(catcher.bits, 1);
  MoveBit(-4);
  EXPECT_EQ(exited, std::vector<std::string>{"bit"});
  MoveBit(0);
  // After an exit, coming back is a new contact and reports again.
  EXPECT_EQ(entered.size(), 2u);
}

TEST_F(TriggerTest, TwoBoxesWithoutABodyNeverReport) {
  GameObject& wall = scene.CreateObject("wall");
  wall.AddComponent<BoxCollider>();  // overlaps the block, no body anywhere
  // Takes the bit, the one object with a body, out of reach, so that only the pair without bodies
  // overlaps.
  MoveBit(10);
  EXPECT_TRUE(entered.empty());
}

TEST_F(TriggerTest, BodyOnAParentCounts) {
  GameObject& drill = scene.CreateObject("drill");
  drill.GetTransform().SetPosition({0, 10, 0});
  drill.AddComponent<Rigidbody>().SetKinematic(true);
  // The tip has a collider but no body of its own. It moves with the drill, whose body counts for
  // it.
  GameObject& tip = drill.CreateChild("tip");
  tip.AddComponent<BoxCollider>();
  drill.GetTransform().SetPosition({0, 0.5f, 0});
  GetAnimWorld().Step(0.02, 0.02);
  EXPECT_NE(std::find(entered.begin(), entered.end(), "tip"), entered.end());
}

TEST_F(TriggerTest, HandlerMayDestroyEitherSide) {
  // Both objects of the pair go away while the world is still reporting that pair, so the step
  // must not touch either of them afterwards.
  block.onTriggerEnter = [this](BoxCollider&) {
    bitObject.Destroy();
    blockObject.Destroy();
  };
  MoveBit(0);
  EXPECT_EQ(scene.Find("bit"), nullptr);
  EXPECT_EQ(scene.Find("block"), nullptr);
  GetAnimWorld().Step(0.02, 0.02);
  // The world is shared by all tests, so zero also needs the scenes of earlier tests to have taken
  // their colliders with them.
  EXPECT_EQ(GetAnimWorld().ColliderCount(), 0u);
}

TEST_F(TriggerTest, HiddenBoxLeavesWithoutAnExitAndEntersAgainWhenShown) {
  MoveBit(0);
  bitObject.SetActive(false);
  // The world forgets the contact during this step without calling the exit handler, which is why
  // showing the bit again counts as a second enter.
  GetAnimWorld().Step(0.02, 0.02);
  EXPECT_TRUE(exited.empty());
  bitObject.SetActive(true);
  GetAnimWorld().Step(0.02, 0.02);
  EXPECT_EQ(entered.size(), 2u);
}

}  // namespace
}  // namespace eng
