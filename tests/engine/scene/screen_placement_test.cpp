// A transform placed on screen: its world matrix is the placement, its
// children follow it, and clearing it brings the hierarchy's matrix back.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/game_object.h"

namespace eng {
namespace {

class ScreenPlacementTest : public ::testing::Test {
 protected:
  Scene scene;
  GameObject& parent = scene.CreateObject("floor");
  GameObject& panel = parent.CreateChild("panel");
  GameObject& child = panel.CreateChild("button");
};

TEST_F(ScreenPlacementTest, PlacementReplacesTheHierarchyAndChildrenFollow) {
  parent.GetTransform().SetLocal({1, 2, 3}, {0, 30, 0}, glm::vec3(2));
  panel.GetTransform().SetLocalPosition({0, 1, 0});
  child.GetTransform().SetLocalPosition({10, 5, 0});
  const glm::vec3 followed = panel.GetTransform().Position();

  const glm::mat4 place = glm::scale(glm::translate(glm::mat4(1), {300, 400, 0}), {1.5f, 1.5f, 1});
  panel.GetTransform().SetScreenPlacement(place);
  EXPECT_EQ(panel.GetTransform().Position(), glm::vec3(300, 400, 0));
  EXPECT_EQ(child.GetTransform().Position(), glm::vec3(315, 407.5f, 0));
  EXPECT_NEAR(glm::length(panel.GetTransform().LossyScale() - glm::vec3(1.5f, 1.5f, 1)), 0, 1e-5f);
  EXPECT_NEAR(glm::dot(panel.GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 1, 1e-5f);
  // The followed point still comes from the hierarchy.
  EXPECT_NEAR(glm::length(glm::vec3(panel.GetTransform().HierarchyToWorld()[3]) - followed), 0, 1e-5f);

  // A parent move leaves the placed world alone; a new placement moves the children.
  parent.GetTransform().SetLocalPosition({9, 9, 9});
  EXPECT_EQ(child.GetTransform().Position(), glm::vec3(315, 407.5f, 0));
  panel.GetTransform().SetScreenPlacement(glm::translate(glm::mat4(1), {100, 100, 0}));
  EXPECT_EQ(child.GetTransform().Position(), glm::vec3(110, 105, 0));

  panel.GetTransform().ClearScreenPlacement();
  EXPECT_FALSE(panel.GetTransform().HasScreenPlacement());
  const glm::vec3 expected = parent.GetTransform().TransformPoint({10, 6, 0});
  EXPECT_NEAR(glm::length(child.GetTransform().Position() - expected), 0, 1e-4f);
}

}  // namespace
}  // namespace eng
