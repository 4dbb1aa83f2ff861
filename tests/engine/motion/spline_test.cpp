/*
 * Checks the Spline component, which answers path queries in world space, and the route by which
 * its points are filled from JSON. The first test moves, turns and scales the owning object and
 * expects every query to follow. The second goes through the component registry: register, find
 * the type, check the value, write it, then attach the component.
 */
#include "engine/motion/spline.h"

#include <gtest/gtest.h>

#include "engine/scene/component_registry.h"

namespace eng {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Spline, QueriesAreInWorldSpaceAndFollowTheObject) {
  Scene scene;
  GameObject& floor = scene.CreateObject("Path");
  auto& spline = floor.AddComponent<Spline>();
  spline.SetPoints({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}});
  floor.GetTransform().SetPosition({10, 0, 0});
  EXPECT_NEAR(spline.Length(), 4, 1e-4f);
  ExpectNear(spline.PointAtDistance(1), {10, 0, 1});
  floor.GetTransform().SetEulerAngles({0, 90, 0});  // local +z now runs along world +x
  floor.GetTransform().SetLocalScale(glm::vec3(2));
  // Scale 2 doubles the local length of 4. The end is then 8 units along world x from the object
  // at x = 10, which gives 18.
  EXPECT_NEAR(spline.Length(), 8, 1e-4f);
  ExpectNear(spline.PointAtDistance(8), {18, 0, 0});
  ExpectNear(spline.DirectionAtDistance(3), {1, 0, 0});
  EXPECT_NEAR(spline.ClosestDistanceTo({13, 5, 0}), 3, 1e-3f);
}

TEST(Spline, PointsComeFromTheTemplate) {
  // Registration has to come before the lookup, or Find has no such type to return.
  RegisterMotionComponents();
  const ComponentType* type = ComponentRegistry::Get().Find("Spline");
  ASSERT_NE(type, nullptr);
  const Json points = Json::parse("[[0, 0, 0], [3, 4, 0]]");
  std::string expected;
  ASSERT_TRUE(type->Field("points")->check(points, expected));
  // A point with two numbers instead of three must be refused.
  EXPECT_FALSE(type->Field("points")->check(Json::parse("[[0, 0]]"), expected));
  Scene scene;
  GameObject& o = scene.CreateObject("Path");
  auto made = type->create();
  type->Field("points")->write(*made, points);
  // The component is moved into the object, so made is not used afterwards. The cast holds because
  // the registry entry named Spline created it.
  auto& spline = static_cast<Spline&>(o.AddComponent(std::move(made)));
  EXPECT_NEAR(spline.Length(), 5, 1e-4f);
}

}  // namespace
}  // namespace eng
