/*
 * Follows pooled objects through their round trip: Get clones a template or hands back a recycled
 * object, and Recycle switches an object off and files it under its clone name. The last argument
 * matters in both calls: in Recycle, true moves the object under the pool's own root, and in Get,
 * true resets its transform. An object filed without that move stays a child of its old parent and
 * is destroyed with it. The scene and the template library are process-wide, so they are cleared
 * around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "refdata/object_pool.h"
#include "refdata_fixture.h"

namespace game {
namespace {

class ObjectPoolTest : public testing::RefDataTest {
 protected:
  void SetUp() override {
    RefDataTest::SetUp();
    // Clearing comes before Init, so that the pool sets up its root in an empty scene.
    eng::Scene::Active().Clear();
    eng::TemplateLibrary::Get().Clear();
    std::filesystem::create_directories(ContentRoot() / "Prefab");
    std::ofstream(ContentRoot() / "Prefab" / "Coin.prefab.json")
        << R"({"transform": {"pos": [5, 0, 0]}, "children": [{"name": "Glow"}]})";
    ObjectPool::Instance().Init();
    parent = &eng::Scene::Active().CreateObject("Floor");
  }
  void TearDown() override {
    eng::Scene::Active().Clear();
    eng::TemplateLibrary::Get().Clear();
    RefDataTest::TearDown();
  }
  ObjectPool& Pool() { return ObjectPool::Instance(); }
  eng::GameObject* parent = nullptr;
};

TEST_F(ObjectPoolTest, InitMakesOnePersistentRoot) {
  Pool().Init();
  ASSERT_NE(Pool().Root(), nullptr);
  EXPECT_EQ(Pool().Root()->Name(), "Pool");
  EXPECT_TRUE(Pool().Root()->Persistent());
  // The two roots are Pool and the Floor from SetUp. SetUp has already called Init once, so a
  // second Pool would make three.
  EXPECT_EQ(eng::Scene::Active().Roots().size(), 2u);
}

TEST_F(ObjectPoolTest, GetMakesANamedCloneFromTheTemplate) {
  eng::GameObject* coin = Pool().Get("Prefab", "Coin", &parent->GetTransform(), false);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->Name(), "Coin(Clone)");
  EXPECT_EQ(coin->Parent(), parent);
  EXPECT_TRUE(coin->ActiveSelf());
  // This position comes from the template's JSON; with the flag false, Get leaves it alone.
  EXPECT_EQ(coin->GetTransform().LocalPosition(), glm::vec3(5, 0, 0));
  EXPECT_NE(coin->Find("Glow"), nullptr);
}

TEST_F(ObjectPoolTest, RecycledObjectsComeBackBeforeNewOnesAreMade) {
  eng::GameObject* a = Pool().Get("Prefab", "Coin", &parent->GetTransform(), false);
  a->GetTransform().SetLocalPosition({9, 9, 9});
  Pool().Recycle(a, false);
  Pool().Recycle(a, false);  // filed once
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(a->Parent(), parent);
  EXPECT_EQ(Pool().PooledCount("Coin(Clone)"), 1u);

  eng::GameObject& other = eng::Scene::Active().CreateObject("Other");
  eng::GameObject* b = Pool().Get("Prefab", "Coin", &other.GetTransform(), false);
  EXPECT_EQ(b, a);
  EXPECT_TRUE(b->ActiveSelf());
  EXPECT_EQ(b->Parent(), &other);
  // A reused object keeps the position it was recycled with, not the template's (5, 0, 0), because
  // the flag is false.
  EXPECT_EQ(b->GetTransform().LocalPosition(), glm::vec3(9, 9, 9));
  // The pool held one coin and has just given it out, so this call has to make a new one.
  EXPECT_NE(Pool().Get("Prefab", "Coin", &other.GetTransform(), false), a);
}

TEST_F(ObjectPoolTest, FlagFilesUnderThePoolRootAndResetClearsTheTransform) {
  eng::GameObject* a = Pool().Get("Prefab", "Coin", &parent->GetTransform(), false);
  a->GetTransform().SetLocalScale({3, 3, 3});
  Pool().Recycle(a, true);
  EXPECT_EQ(a->Parent(), Pool().Root());
  parent->Destroy();  // the pooled coin no longer hangs under it
  eng::GameObject* b = Pool().Get("Prefab", "Coin", nullptr, true);
  ASSERT_EQ(b, a);
  EXPECT_EQ(b->Parent(), nullptr);
  // A reset goes to the origin and unit scale, not back to the template's (5, 0, 0).
  EXPECT_EQ(b->GetTransform().LocalPosition(), glm::vec3(0));
  EXPECT_EQ(b->GetTransform().LocalScale(), glm::vec3(1));
}

TEST_F(ObjectPoolTest, DestroyedPooledObjectsAreForgotten) {
  eng::GameObject* a = Pool().Get("Prefab", "Coin", &parent->GetTransform(), false);
  Pool().Recycle(a, false);
  parent->Destroy();
  // The coin was still a child of parent and went with it, so the pool must neither count it nor
  // hand it out again.
  EXPECT_EQ(Pool().PooledCount("Coin(Clone)"), 0u);
  eng::GameObject* b = Pool().Get("Prefab", "Coin", nullptr, false);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(ObjectPoolTest, MissingTemplateLogsAndGivesNothing) {
  eng::LogCapture cap;
  EXPECT_EQ(Pool().Get("Prefab", "Nope", nullptr, false), nullptr);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "Failed Load_Asset from Prefab/Nope"));
  Pool().Recycle(nullptr, true);
}

}  // namespace
}  // namespace game
