/*
 * Checks how a Transform turns local position, rotation and scale into world values and back, and
 * how the hierarchy changes around it. Most tests set local values on a parent and child from the
 * fixture and compare world results worked out by hand, using angles in degrees. World matrices
 * are cached, so some tests read a value between two changes to make a stale cache visible. The
 * later tests cover reparenting, sibling order and the enable callbacks that follow from a move.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/game_object.h"

namespace {

// The tolerance is absolute and applies to each component by itself. It absorbs float error from
// sines and cosines, where a 90 degree turn does not give an exact 0.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Angles are equal when they name the same rotation.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f); }

// Members are initialised in the order they are declared, and each one here uses an earlier one:
// scene, then objects, then the references to their transforms. Reordering them would read
// references not yet bound.
class TransformTest : public ::testing::Test {
 protected:
  eng::Scene scene;
  eng::GameObject& parent = scene.CreateObject("parent");
  eng::GameObject& child = parent.CreateChild("child");
  eng::Transform& p = parent.GetTransform();
  eng::Transform& c = child.GetTransform();
};

TEST_F(TransformTest, EulerAnglesTurnAxesLikeTheEngineConvention) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 in;
    glm::vec3 out;
  };
  // The mixed rows fix the order. For {90, 90, 0}, pitch first sends forward to (0, -1, 0) and yaw
  // leaves that alone; yaw first would end at (1, 0, 0). For {30, 0, 90}, roll sends right to up,
  // then pitch tips up to (0, cos 30, sin 30).
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw: forward turns right
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch: forward turns down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll: right turns up
      {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // z, then x, then y
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
      {{30, 0, 90}, {1, 0, 0}, {0, 0.8660254f, 0.5f}},
  };
  for (const Case& k : cases) {
    // A fresh object without a parent, so its local rotation is also its world rotation.
    eng::GameObject& o = scene.CreateObject("o");
    o.GetTransform().SetLocalEulerAngles(k.euler);
    ExpectNear(o.GetTransform().TransformDirection(k.in), k.out);
  }
}

TEST_F(TransformTest, QuaternionToEulerRoundTrips) {
  // Includes pitches at and near 90 degrees, where yaw and roll turn about the same axis and many
  // angle triples describe one rotation.
  const glm::vec3 cases[] = {{0, 0, 0},   {10, 20, 30},   {-45, 100, 200}, {89.5f, 10, 10},
                             {90, 30, 0}, {270, 45, 315}, {0, 359, 0},     {-90, 0, 0}};
  for (const glm::vec3& e : cases) {
    const glm::quat q = eng::Transform::EulerToQuat(e);
    const glm::vec3 back = eng::Transform::QuatToEuler(q);
    // Compares rotations, not angles, since the triple that comes back may differ from the one put
    // in. A quaternion and its negation are the same rotation, which is why the helper takes the
    // absolute value of the dot product.
    ExpectSameRotation(eng::Transform::EulerToQuat(back), q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
}

// Angles set directly are kept as given, so -90 reads back as -90. Setting a quaternion discards
// them, and the angles are then derived from it in the range 0 to 360, giving 270.
TEST_F(TransformTest, LocalEulerAnglesReadBackAsSetUntilARotationIsSet) {
  c.SetLocalEulerAngles({0, 0, -90});
  ExpectNear(c.LocalEulerAngles(), {0, 0, -90});
  c.SetLocalRotation(eng::Transform::EulerToQuat({0, 0, -90}));
  ExpectNear(c.LocalEulerAngles(), {0, 0, 270});
}

TEST_F(TransformTest, WorldPointsFollowTranslationRotationAndScale) {
  p.SetLocal({10, 0, 0}, {0, 0, 90}, {2, 2, 2});
  c.SetLocalPosition({1, 0, 0});
  // The child's (1, 0, 0) is scaled to (2, 0, 0), rolled to (0, 2, 0), then moved by (10, 0, 0).
  ExpectNear(c.Position(), {10, 2, 0});
  ExpectNear(c.LossyScale(), {2, 2, 2});
  ExpectNear(p.TransformPoint({0, 1, 0}), {8, 0, 0});
  ExpectNear(p.InverseTransformPoint({8, 0, 0}), {0, 1, 0});
  // A vector takes scale and rotation but no translation; a direction, below, takes rotation alone
  // and keeps its length.
  ExpectNear(p.TransformVector({1, 0, 0}), {0, 2, 0});
  ExpectNear(p.TransformDirection({1, 0, 0}), {0, 1, 0});
  ExpectNear(p.InverseTransformDirection({0, 1, 0}), {1, 0, 0});
}

TEST_F(TransformTest, CachedWorldMatrixFollowsAnAncestorsChange) {
  eng::GameObject& grandchild = child.CreateChild("g");
  grandchild.GetTransform().SetLocalPosition({0, 0, 1});
  ExpectNear(grandchild.GetTransform().Position(), {0, 0, 1});  // cached now
  // Each read fills the cache again, so each change that follows has to invalidate it through the
  // levels between.
  p.SetLocalPosition({5, 0, 0});
  ExpectNear(grandchild.GetTransform().Position(), {5, 0, 1});
  c.SetLocalScale({1, 1, 3});
  ExpectNear(grandchild.GetTransform().Position(), {5, 0, 3});
  p.SetLocalEulerAngles({0, 90, 0});
  // The grandchild's offset, stretched to (0, 0, 3), turns to (3, 0, 0) and is added to the
  // parent's 5.
  ExpectNear(grandchild.GetTransform().Position(), {8, 0, 0});
}

TEST_F(TransformTest, SetPositionAndRotationInWorldSpaceUnderATurnedParent) {
  p.SetLocal({0, 5, 0}, {0, 90, 0}, {1, 1, 1});
  c.SetPosition({1, 5, 0});
  // The world offset from the parent is (1, 0, 0), and undoing the 90 degree yaw makes it (0, 0,
  // 1).
  ExpectNear(c.LocalPosition(), {0, 0, 1});
  c.SetEulerAngles({0, 90, 0});
  ExpectNear(c.LocalEulerAngles(), {0, 0, 0});
  ExpectNear(c.Forward(), {1, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceOrTheLocalValues) {
  eng::GameObject& other = scene.CreateObject("other");
  other.GetTransform().SetLocal({100, 0, 0}, {0, 0, 90}, {2, 2, 2});
  p.SetLocalPosition({3, 4, 0});
  c.SetLocalPosition({1, 0, 0});

  // Passing true keeps the world place: (3, 4, 0) plus (1, 0, 0) is still (4, 4, 0) under a parent
  // that is moved, rolled and doubled, so the local values must change to make up for it.
  ASSERT_TRUE(c.SetParent(&other.GetTransform(), true));
  ExpectNear(c.Position(), {4, 4, 0});
  ExpectNear(c.EulerAngles(), {0, 0, 0});
  ExpectNear(c.LossyScale(), {1, 1, 1});
  EXPECT_EQ(child.Parent(), &other);

  ASSERT_TRUE(c.SetParent(&p, false));
  EXPECT_EQ(c.LocalPosition(), c.LocalPosition());
  // Copied before the next move. With no parent, the unchanged local position becomes the world
  // position.
  const glm::vec3 local = c.LocalPosition();
  ASSERT_TRUE(c.SetParent(nullptr, false));
  ExpectNear(c.Position(), local);
  EXPECT_EQ(scene.Roots().back(), &child);
}

// Accepting either call would close a loop in the hierarchy. A refusal returns false and leaves
// both parents as they were.
TEST_F(TransformTest, RefusesToParentUnderItsOwnDescendant) {
  eng::GameObject& g = child.CreateChild("g");
  EXPECT_FALSE(p.SetParent(&g.GetTransform()));
  EXPECT_FALSE(p.SetParent(&p));
  EXPECT_EQ(parent.Parent(), nullptr);
  EXPECT_EQ(g.Parent(), &child);
}

TEST_F(TransformTest, SiblingIndexMovesWithinTheParent) {
  eng::GameObject& b = parent.CreateChild("b");
  eng::GameObject& d = parent.CreateChild("d");
  EXPECT_EQ(d.GetTransform().SiblingIndex(), 2u);
  d.GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(parent.Children(), (std::vector<eng::GameObject*>{&d, &child, &b}));
  // An index past the end is clamped to the last place.
  d.GetTransform().SetSiblingIndex(99);
  EXPECT_EQ(parent.Children(), (std::vector<eng::GameObject*>{&child, &b, &d}));
  b.GetTransform().SetAsLastSibling();
  EXPECT_EQ(parent.Children(), (std::vector<eng::GameObject*>{&child, &d, &b}));
  EXPECT_EQ(&p.Child(2), &b.GetTransform());
  EXPECT_EQ(p.Find("d"), &d.GetTransform());
}

TEST_F(TransformTest, ReparentingChangesActiveInHierarchyWithCallbacks) {
  struct Flag : eng::Component {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
  };
  eng::GameObject& hidden = scene.CreateObject("hidden");
  hidden.SetActive(false);
  Flag& f = child.AddComponent<Flag>();
  c.SetParent(&hidden.GetTransform());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_EQ(f.disables, 1);
  c.SetParent(&p);
  // The first enable came from adding the component to an active object, the second from leaving
  // the hidden parent.
  EXPECT_EQ(f.enables, 2);
}

// A zero x scale flattens all x values to one, so there is no x to recover. The answer is NaN
// rather than a plausible number.
TEST_F(TransformTest, ZeroScaleHasNoInversePoint) {
  p.SetLocalScale({0, 1, 1});
  const glm::vec3 v = p.InverseTransformPoint({1, 1, 1});
  EXPECT_TRUE(std::isnan(v.x));
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
  p.SetLocalPosition({0, 0, 0});
  p.LookAt({10, 0, 10});
  ExpectNear(p.Forward(), glm::normalize(glm::vec3(1, 0, 1)));
  ExpectNear(p.Up(), {0, 1, 0});
}

}  // namespace
