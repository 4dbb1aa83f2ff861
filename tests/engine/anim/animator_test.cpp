/*
 * Drives an Animator through a small state table and checks which state plays and how far its
 * clock has run. The fixture loads states, then transitions; a test sets a trigger or bool, or
 * jumps with Play, and then lets time pass through Advance or through the shared anim world. A
 * trigger or bool moves the state only when time is advanced, even by zero. The template tests
 * instead take the component type from the registry, check JSON against its fields, and write the
 * fields into a new component before attaching it to an object.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/anim/anim_components.h"
#include "engine/anim/anim_world.h"
#include "engine/core/log.h"
#include "engine/scene/component_registry.h"

namespace eng {
namespace {

// Builds a transition taken when the named trigger is pending. A from of "*" matches whatever
// state is playing, including the target itself.
AnimTransition OnTrigger(std::string from, std::string to, std::string trigger) {
  AnimTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.trigger = std::move(trigger);
  return t;
}

// The transition holds while the bool equals value, so a flag that switches both ways needs two
// entries, one for true and one for false.
AnimTransition OnBool(std::string from, std::string to, std::string name, bool value) {
  AnimTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.boolName = std::move(name);
  t.value = value;
  return t;
}

// Taken when the from state has played its full length, with no parameter involved.
AnimTransition OnEnd(std::string from, std::string to) {
  AnimTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.onEnd = true;
  return t;
}

// A worker's table: idling, walking, chopping (which ends back in idle) and
// looking around while a flag is set.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    animator.SetStates({{"Idle", 1, true}, {"Walk", 0.8f, true}, {"Chop", 0.6f, false}, {"Look", 1, true}});
    // States are loaded first because SetTransitions checks the names it is given and drops an
    // entry whose state is unknown.
    animator.SetTransitions({OnTrigger("*", "Walk", "Walk"), OnTrigger("*", "Chop", "Chop"), OnEnd("Chop", "Idle"),
                             OnBool("Idle", "Look", "IsIdle", true), OnBool("Look", "Idle", "IsIdle", false),
                             OnTrigger("Look", "Walk", "Back")});
  }
  Scene scene;
  // Members are built in declaration order, so scene must stay above object and object above
  // animator, or the references would bind through something not yet built.
  GameObject& object = scene.CreateObject("char");
  Animator& animator = object.AddComponent<Animator>();
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndTriggersMoveItOn) {
  EXPECT_EQ(animator.CurrentState(), "Idle");
  animator.SetTrigger("Walk");
  animator.Advance(0.1f);
  EXPECT_EQ(animator.CurrentState(), "Walk");
  animator.Advance(0.1f);  // the trigger was used up
  EXPECT_EQ(animator.CurrentState(), "Walk");
  // Walk was entered at time zero, whatever the length of the step that used the trigger, so only
  // the second 0.1 is on the clock.
  EXPECT_NEAR(animator.StateTime(), 0.1f, 1e-6f);
}

TEST_F(AnimatorTest, AnEndingStateHandsItsLeftoverTimeToTheNext) {
  animator.SetTrigger("Chop");
  // A zero step takes the pending trigger without using up time, so Chop starts from exactly 0.
  animator.Advance(0);
  animator.Advance(0.5f);
  EXPECT_EQ(animator.CurrentState(), "Chop");
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f / 0.6f, 1e-5f);
  animator.Advance(0.3f);
  EXPECT_EQ(animator.CurrentState(), "Idle");
  // Chop has run 0.5 + 0.3 = 0.8 seconds against a length of 0.6. The 0.2 left over is already on
  // Idle's clock, so no time is lost at the change.
  EXPECT_NEAR(animator.StateTime(), 0.2f, 1e-5f);
}

TEST_F(AnimatorTest, SpeedScalesTheClock) {
  animator.speed = 2;
  animator.SetTrigger("Chop");
  animator.Advance(0);
  // 0.31 seconds at speed 2 is 0.62 on the state's clock, just past Chop's 0.6. At speed 1 it
  // would still be chopping.
  animator.Advance(0.31f);
  EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, BoolsSwitchBothWaysAndKeepTheirValue) {
  animator.SetBool("IsIdle", true);
  animator.Advance(0.1f);
  EXPECT_EQ(animator.CurrentState(), "Look");
  EXPECT_TRUE(animator.GetBool("IsIdle"));
  // A bool is not used up the way a trigger is. IsIdle is still true, and the way out of Look
  // needs false, so a second step changes nothing.
  animator.Advance(0.1f);
  EXPECT_EQ(animator.CurrentState(), "Look");
  animator.SetBool("IsIdle", false);
  animator.Advance(0.1f);
  EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, TriggerWaitsForATransitionThatUsesIt) {
  animator.SetTrigger("Back");  // only Look leaves on it
  animator.Advance(0.1f);
  EXPECT_EQ(animator.CurrentState(), "Idle");
  animator.SetBool("IsIdle", true);
  animator.Advance(0.1f);  // Idle -> Look
  animator.Advance(0.1f);  // Look -> Walk on the waiting trigger
  EXPECT_EQ(animator.CurrentState(), "Walk");
}

TEST_F(AnimatorTest, TriggerIntoThePlayingStateRestartsIt) {
  animator.SetTrigger("Walk");
  animator.Advance(0.5f);
  animator.Advance(0.5f);
  // The first step only entered Walk; the second put 0.5 on the clock. That is under the length of
  // 0.8, so the loop has not wrapped, and the restart below is what brings it to 0.
  ASSERT_NEAR(animator.StateTime(), 0.5f, 1e-6f);
  animator.SetTrigger("Walk");
  animator.Advance(0.1f);
  EXPECT_EQ(animator.CurrentState(), "Walk");
  EXPECT_EQ(animator.StateTime(), 0);  // a state entered on a trigger starts now
  animator.Advance(0.1f);
  EXPECT_NEAR(animator.StateTime(), 0.1f, 1e-6f);
}

TEST_F(AnimatorTest, RestartGoesBackToTheFirstStateAndForgetsTriggers) {
  animator.Play("Look");
  animator.SetTrigger("Back");
  animator.Restart();
  EXPECT_EQ(animator.CurrentState(), "Idle");
  EXPECT_EQ(animator.StateTime(), 0);
  animator.SetBool("IsIdle", true);  // kept by the restart, unlike the trigger
  animator.Play("Look");
  // With IsIdle true the bool exit from Look is closed, so a Back trigger that had outlived
  // Restart would be what moves it to Walk.
  animator.Advance(0.1f);
  EXPECT_EQ(animator.CurrentState(), "Look");
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvanceInTheWorld) {
  animator.SetTrigger("Chop");
  GetAnimWorld().Step(0.1, 0.1);
  EXPECT_EQ(animator.CurrentState(), "Chop");
  animator.SetEnabled(false);
  // One second is more than Chop's 0.6, so an enabled animator would have reached Idle. The same
  // step after enabling it again does just that.
  GetAnimWorld().Step(1, 1);
  EXPECT_EQ(animator.CurrentState(), "Chop");
  animator.SetEnabled(true);
  GetAnimWorld().Step(1, 1);
  EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, UnscaledAnimatorPlaysWhileTimeIsStopped) {
  animator.unscaledTime = true;
  animator.SetTrigger("Chop");
  // The first argument is scaled time and the second unscaled. Zero and 0.1 is a stopped game in
  // which real time still passes.
  GetAnimWorld().Step(0, 0.1);
  EXPECT_EQ(animator.CurrentState(), "Chop");
}

TEST_F(AnimatorTest, UnknownNamesWarnOncePerName) {
  LogCapture log;
  animator.SetTrigger("Jump");
  animator.SetTrigger("Jump");
  animator.SetBool("Walk", true);  // a trigger, not a bool
  animator.Play("Fly");
  // Two calls with the same unknown name give one line, so code that sets a trigger each frame
  // does not flood the log.
  EXPECT_EQ(log.Count(LogLevel::Warning, "Animator char: no trigger \"Jump\""), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator char: no bool \"Walk\""));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator char: no state \"Fly\""));
  EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, TransitionToAnUnknownStateIsDroppedWithAnError) {
  LogCapture log;
  // Both entries listen for Go and the bad one comes first, so reaching Walk shows that a dropped
  // entry does not block the ones after it.
  animator.SetTransitions({OnTrigger("Idle", "Run", "Go"), OnTrigger("*", "Walk", "Go")});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator char: transition from \"Idle\" to \"Run\" names an unknown state"));
  animator.SetTrigger("Go");
  animator.Advance(0);
  EXPECT_EQ(animator.CurrentState(), "Walk");
}

TEST(AnimatorTemplate, StateTableComesFromTemplateFields) {
  // Several template tests call this and can share one process, so registering must bear being
  // repeated.
  RegisterAnimComponents();
  const ComponentType* type = ComponentRegistry::Get().Find("Animator");
  ASSERT_NE(type, nullptr);
  const Json states = Json::parse(R"([{"name": "Hidden", "length": 0.5}, {"name": "Show", "loop": true}])");
  const Json transitions = Json::parse(R"([{"from": "Hidden", "to": "Show", "trigger": "Show"}])");
  std::string expected;
  // check reports whether the JSON fits the field; when it does not, it fills expected with what
  // was wanted.
  ASSERT_TRUE(type->Field("states")->check(states, expected));
  ASSERT_TRUE(type->Field("transitions")->check(transitions, expected));

  Scene scene;
  GameObject& o = scene.CreateObject("road");
  auto made = type->create();
  // The fields are written while the component belongs to no object yet. States go before
  // transitions, whose names refer to them.
  type->Field("states")->write(*made, states);
  type->Field("transitions")->write(*made, transitions);
  // Ownership moves to the object. The cast holds because this component came from the type
  // registered as Animator.
  auto& animator = static_cast<Animator&>(o.AddComponent(std::move(made)));
  EXPECT_EQ(animator.CurrentState(), "Hidden");
  animator.SetTrigger("Show");
  animator.Advance(0);
  EXPECT_EQ(animator.CurrentState(), "Show");
  // Reading back gives every key, with defaults for those the template left out: loop false for
  // Hidden, length 1.0 for Show.
  EXPECT_EQ(type->Field("states")->read(animator), Json::parse(R"([{"name": "Hidden", "length": 0.5, "loop": false},
                                                                  {"name": "Show", "length": 1.0, "loop": true}])"));
}

// One faulty template value and the message it must produce. PrintTo makes gtest show the JSON for
// a failing case instead of raw bytes.
struct BadValue {
  const char* field;
  const char* json;
  const char* expected;
  friend void PrintTo(const BadValue& c, std::ostream* os) { *os << c.json; }
};

class AnimatorTemplateErrors : public ::testing::TestWithParam<BadValue> {};

TEST_P(AnimatorTemplateErrors, SayWhatWasExpected) {
  RegisterAnimComponents();
  const ComponentType* type = ComponentRegistry::Get().Find("Animator");
  std::string expected;
  EXPECT_FALSE(type->Field(GetParam().field)->check(Json::parse(GetParam().json), expected));
  EXPECT_EQ(expected, GetParam().expected);
}

// A fault inside an item is worded after "an array whose items are", while a value that is no
// array at all, as in the last row, gets just "an array". A length of 0 is refused, since it must
// be above 0.
INSTANTIATE_TEST_SUITE_P(
    Values, AnimatorTemplateErrors,
    ::testing::Values(
        BadValue{"states", R"([{"length": 1}])", "an array whose items are a state object with a \"name\""},
        BadValue{"states", R"([{"name": "A", "length": 0}])", "an array whose items are a state \"length\" above 0"},
        BadValue{"states", R"([{"name": "A", "loop": 1}])", "an array whose items are \"loop\" to be true or false"},
        BadValue{"transitions", R"([{"from": "A", "to": "B"}])",
                 "an array whose items are a transition with a \"trigger\", a \"bool\" or \"onEnd\""},
        BadValue{"transitions", R"({"to": "B"})", "an array"}));

}  // namespace
}  // namespace eng
