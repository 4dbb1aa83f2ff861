// State motions pose their object from the animator's state: the fraction
// played, eased; the rest pose in other states; only the parts that change.
#include "engine/anim/state_motion.h"

#include <gtest/gtest.h>

#include "engine/anim/anim_world.h"
#include "engine/anim/animator.h"

namespace eng {
namespace {

class StateMotionTest : public ::testing::Test {
 protected:
  StateMotionTest() {
    AnimTransition show;
    show.to = "Show";
    show.trigger = "Play";
    animator.SetStates({{"Idle", 1, true}, {"Show", 2, false}});
    animator.SetTransitions({show});
    rise.state = "Show";
    rise.toPos = {0, 1, 0};
    rise.toAlpha = 0;
    rise.easeOut = false;
  }
  void Step(float dt) { GetAnimWorld().Step(dt, dt); }

  Scene scene;
  GameObject& root = scene.CreateObject("coinCount");
  Animator& animator = root.AddComponent<Animator>();
  GameObject& text = root.CreateChild("txt");
  StateMotion& rise = text.AddComponent<StateMotion>();
};

TEST_F(StateMotionTest, FollowsTheStateOfTheAnimatorAbove) {
  Step(0.5f);
  EXPECT_EQ(text.GetTransform().LocalPosition(), glm::vec3(0));  // Idle: rest pose
  EXPECT_FLOAT_EQ(rise.Alpha(), 1);
  animator.SetTrigger("Play");
  Step(0.0f);
  Step(1.0f);
  EXPECT_NEAR(text.GetTransform().LocalPosition().y, 0.5f, 1e-5f);
  EXPECT_NEAR(rise.Alpha(), 0.5f, 1e-5f);
  Step(5.0f);  // a state that does not loop holds its end
  EXPECT_NEAR(text.GetTransform().LocalPosition().y, 1.0f, 1e-5f);
  animator.Restart();
  Step(0.0f);
  EXPECT_EQ(text.GetTransform().LocalPosition(), glm::vec3(0));
}

TEST_F(StateMotionTest, EaseOutAndPingPongLoop) {
  animator.SetStates({{"Show", 2, true}});
  rise.easeOut = true;
  rise.pingPong = true;
  Step(0.5f);  // a quarter: half way out, eased
  EXPECT_NEAR(text.GetTransform().LocalPosition().y, 0.75f, 1e-5f);
  Step(1.5f);  // back at the start of the next round
  EXPECT_NEAR(text.GetTransform().LocalPosition().y, 0.0f, 1e-4f);
}

TEST_F(StateMotionTest, OnlyTheChangingPartsAreWritten) {
  rise.toPos = rise.fromPos;
  rise.toScale = {1.2f, 1.2f, 1};
  text.GetTransform().SetLocalPosition({5, 6, 7});
  animator.SetTrigger("Play");
  Step(0.0f);
  Step(2.0f);
  EXPECT_EQ(text.GetTransform().LocalPosition(), glm::vec3(5, 6, 7));
  EXPECT_NEAR(text.GetTransform().LocalScale().x, 1.2f, 1e-5f);
}

TEST_F(StateMotionTest, HiddenMotionIsNotStepped) {
  animator.SetTrigger("Play");
  text.SetActive(false);
  Step(0.0f);
  Step(1.0f);
  EXPECT_EQ(text.GetTransform().LocalPosition(), glm::vec3(0));
}

}  // namespace
}  // namespace eng
