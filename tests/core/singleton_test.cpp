/*
 * Tests two kinds of singleton: a plain object made on first use, and a component that lives on a
 * scene object. Both are reached through Instance() and dropped by SingletonRegistry::ResetAll,
 * after which HasInstance() is false. For the scene kind, the tests also cover duplicates and the
 * time between creation and Awake inside a build.
 */
#include <gtest/gtest.h>

#include "core/singleton.h"
#include "core/singleton_mono.h"
#include "engine/core/log.h"
#include "support/game_fixture.h"

namespace demo {

// Passing its own type to the base gives each such class an instance of its own.
struct Counter : game::Singleton<Counter> {
  int value = 0;
};

struct Probe : game::SingletonMonoBehavior<Probe> {
  int awakened = 0;
  void OnAwake() override { ++awakened; }
};

}  // namespace demo

namespace {

class SingletonTest : public testsupport::GameFixture {};

TEST_F(SingletonTest, OneInstanceUntilResetAll) {
  demo::Counter::Instance().value = 5;
  EXPECT_EQ(&demo::Counter::Instance(), &demo::Counter::Instance());
  EXPECT_EQ(demo::Counter::Instance().value, 5);
  game::SingletonRegistry::ResetAll();
  EXPECT_FALSE(demo::Counter::HasInstance());
  // The default value shows that this is a new object; an address could be reused and would prove
  // nothing.
  EXPECT_EQ(demo::Counter::Instance().value, 0);
}

TEST_F(SingletonTest, SceneSingletonIsFoundOrMadeOnAnObjectNamedAfterItsType) {
  demo::Probe& p = demo::Probe::Instance();
  EXPECT_EQ(p.Owner().Name(), "Probe");
  EXPECT_EQ(&demo::Probe::Instance(), &p);
  EXPECT_EQ(p.awakened, 1);
}

TEST_F(SingletonTest, ASecondSceneComponentDestroysItselfWithAWarning) {
  demo::Probe& first = demo::Probe::Instance();
  eng::LogCapture cap;
  eng::GameObject& other = eng::Scene::Active().CreateObject("intruder");
  other.AddComponent<demo::Probe>();
  // The text has to match the logged warning letter for letter, spelling included.
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Warning, "has instance destory Probe"));
  EXPECT_EQ(eng::Scene::Active().Find("intruder"), nullptr);
  EXPECT_EQ(&demo::Probe::Instance(), &first);
  EXPECT_EQ(first.awakened, 1);
}

// Instance() takes a component already in the scene instead of making one, and the reset then
// removes the whole host object, not just the component.
TEST_F(SingletonTest, AnExistingSceneComponentIsAdoptedAndResetAllRemovesItsObject) {
  eng::GameObject& host = eng::Scene::Active().CreateObject("host");
  demo::Probe& placed = host.AddComponent<demo::Probe>();
  EXPECT_EQ(&demo::Probe::Instance(), &placed);
  game::SingletonRegistry::ResetAll();
  EXPECT_FALSE(demo::Probe::HasInstance());
  EXPECT_EQ(eng::Scene::Active().Find("host"), nullptr);
}

TEST_F(SingletonTest, InsideATemplateBuildTheInstanceIsKnownBeforeItWakes) {
  eng::LogCapture cap;
  demo::Probe* during = nullptr;
  {
    // Holds Awake back until the end of this block, so the instance must be findable before it has
    // woken.
    eng::Scene::AwakeBatch building(eng::Scene::Active());
    during = &demo::Probe::Instance();
    EXPECT_EQ(during->awakened, 0) << "Awake waits for the build's end";
    EXPECT_TRUE(demo::Probe::HasInstance());
    EXPECT_EQ(&demo::Probe::Instance(), during) << "not a second carrier";
  }
  EXPECT_EQ(during->awakened, 1);
  EXPECT_EQ(&demo::Probe::Instance(), during);
  EXPECT_EQ(during->Owner().Name(), "Probe");
  EXPECT_FALSE(cap.ContainsSubstring(eng::LogLevel::Warning, "has instance destory"));
}

TEST_F(SingletonTest, AnInstanceFreedBeforeItWokeIsReplaced) {
  {
    eng::Scene::AwakeBatch building(eng::Scene::Active());
    // Destroyed while still waiting for Awake, the instance must be forgotten at once, or the next
    // Instance() would return a dead object.
    demo::Probe::Instance().Owner().Destroy();
    EXPECT_FALSE(demo::Probe::HasInstance()) << "gone without waking, so without OnDestroy";
    demo::Probe& again = demo::Probe::Instance();
    EXPECT_EQ(again.Owner().Name(), "Probe");
  }
  EXPECT_EQ(demo::Probe::Instance().awakened, 1);
  game::SingletonRegistry::ResetAll();
  EXPECT_FALSE(demo::Probe::HasInstance());
  EXPECT_EQ(eng::Scene::Active().Find("Probe"), nullptr);
}

}  // namespace
