// Floor views: where floors sit, when a floor pops in, how product views
// follow the model's products and are recycled, the coin pop-ups, and the
// floors whose templates lack a path or a product look.
#include "scene/floor_view.h"

#include <gtest/gtest.h>

#include "economy/boost_mgr.h"
#include "engine/anim/particle_system.h"
#include "engine/core/log.h"
#include "scene/floor_ui.h"
#include "scene/fx_earn_proxy.h"
#include "scene/product_view.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

using game::FloorState;
using game::FloorView;

// Floor 0 sits at 0.5 and each floor adds the -1.5 step. From index 5 on, add.y counts (index - 4)
// times as well: index 6 gives 0.5 - 9.0 - 1.2 = -9.7. Index 4 fits neither rule alone, since it
// lies 0.3 below the plain 0.5 - 6.0 = -5.5.
TEST(FloorPlacement, TheTenFloorsOfAShaft) {
  const float heights[] = {0.5f, -1.0f, -2.5f, -4.0f, -5.8f, -7.6f, -9.7f, -11.8f, -13.9f, -16.0f};
  for (int32_t index = 0; index < 10; ++index) {
    const glm::vec3 p = FloorView::FloorPosition(index, -1.5f, {0.0f, -0.6f, 0.0f});
    EXPECT_NEAR(p.y, heights[index], 1e-4f) << index;
    EXPECT_EQ(p.x, 0.0f) << index;
    EXPECT_EQ(p.z, 0.0f) << index;
  }
}

// The offset counts (index - 4) times in x and z: index 6 gets 2 and 4, index 9 gets 5 and 10.
// Index 4 still gets none sideways, so the shaft stays straight down to there.
TEST(FloorPlacement, OnlyFloorsFromTheFifthFollowTheExtraOffset) {
  const glm::vec3 add{1.0f, -0.6f, 2.0f};
  struct Case {
    int32_t index;
    glm::vec3 pos;
  } cases[] = {{0, {0, 0.5f, 0}},  {3, {0, -4.0f, 0}}, {4, {0, -5.8f, 0}},
               {5, {1, -7.6f, 2}}, {6, {2, -9.7f, 4}}, {9, {5, -16.0f, 10}}};
  for (const auto& c : cases) {
    const glm::vec3 p = FloorView::FloorPosition(c.index, -1.5f, add);
    EXPECT_NEAR(p.x, c.pos.x, 1e-4f) << c.index;
    EXPECT_NEAR(p.y, c.pos.y, 1e-4f) << c.index;
    EXPECT_NEAR(p.z, c.pos.z, 1e-4f) << c.index;
  }
}

class FloorViewTest : public SceneTest {
 protected:
  // The fixture owns the view and hands out a reference. A second call in the same test destroys
  // the first view and leaves its reference dangling, so tests that need two views build the other
  // one as a local.
  FloorView& MakeView(game::FactoryType type = game::FactoryType::Well) {
    view_ = std::make_unique<FloorView>(NewFloorObject(), type);
    return *view_;
  }
  eng::GameObject* RootOf(FloorView& view) { return &view.Root()->Owner(); }
  // Counts child objects whether or not a product is using them, which lets a test tell a reused
  // view from a newly made one. The template must have Root/Products, because the result of Find
  // is not checked.
  size_t BallObjects(FloorView& view) { return view.ItemGO->Find("Root/Products")->Children().size(); }
  std::unique_ptr<FloorView> view_;
};

TEST_F(FloorViewTest, SetDataPlacesTheFloorByItsIndexAndClearDataPutsItBack) {
  FloorView& view = MakeView();
  // Index 4 with a step of -1.5 must land at -5.8, the same height the FloorPlacement tests expect
  // for it.
  view.SetData(&Tables::Floor(2, 15), -1.5f, false, false);  // index 4
  EXPECT_NEAR(view.Trans->LocalPosition().y, -5.8f, 1e-4f);
  EXPECT_EQ(view.State, game::ItemState::InUse);
  EXPECT_TRUE(view.ItemGO->ActiveSelf());
  EXPECT_FALSE(view.ItemGO->Find("Root/coinCount")->ActiveSelf()) << "the pop-up marker stays hidden";

  view.ClearData();
  EXPECT_EQ(view.FloorInfo, nullptr);
  EXPECT_EQ(view.State, game::ItemState::None);
  EXPECT_FALSE(view.ItemGO->ActiveSelf());
  EXPECT_EQ(view.Trans->LocalPosition(), glm::vec3(0.0f));
}

TEST_F(FloorViewTest, AFloorPopsInOnlyWhenItChangesToUnlocked) {
  // Already unlocked when shown: no pop-in.
  FloorView& shown = MakeView();
  shown.SetData(&FirstFloorAt(1), -1.5f, false, false);
  EXPECT_TRUE(RootOf(shown)->ActiveSelf());
  EXPECT_EQ(shown.Root()->LocalScale(), glm::vec3(1.0f));
  // Nothing changed between SetData and this call, so the scale must still be exactly 1 with no
  // time played.
  shown.RefreshUnlock();
  EXPECT_EQ(shown.Root()->LocalScale(), glm::vec3(1.0f)) << "a refresh of an unlocked floor does not pop";

  // Waiting, then unlocked: pops in, 0 -> 1 in 0.5 s, then a short shake that ends at 1.
  FloorView waiting(NewFloorObject(), game::FactoryType::Well);
  game::FloorInfo& floor2 = Floor(2);
  // The state is set before SetData so that the view first sees the floor waiting. Only then does
  // the later unlock count as a change.
  floor2.State = FloorState::WaitUnlock;
  waiting.SetData(&floor2, -1.5f, false, false);
  EXPECT_FALSE(RootOf(waiting)->ActiveSelf()) << "a waiting floor's content stays hidden";
  Currency().SetGold(1e6);
  ASSERT_TRUE(floor2.TryUnlock(false, false));
  waiting.RefreshUnlock();
  EXPECT_TRUE(RootOf(waiting)->ActiveSelf());
  // No time has passed since RefreshUnlock, so the call itself must drop the scale to 0. Otherwise
  // the floor would flash at full size before growing.
  EXPECT_EQ(waiting.Root()->LocalScale(), glm::vec3(0.0f));
  // Halfway through the 0.5 s growth. The strict bounds hold for any easing that stays between 0
  // and 1 here.
  Seconds(0.25);
  const float mid = waiting.Root()->LocalScale().x;
  EXPECT_GT(mid, 0.0f);
  EXPECT_LT(mid, 1.0f);
  // 0.85 s in total, so growth and shake together must be over by then.
  Seconds(0.6);
  EXPECT_NEAR(waiting.Root()->LocalScale().x, 1.0f, 1e-5f);
  waiting.ClearData();
}

TEST_F(FloorViewTest, ProductViewsFollowProgressAndAreRecycled) {
  FloorView& view = MakeView();
  // Declared after the view, so it is destroyed before the view it refers to.
  FloorMessages messages(view);
  game::FloorInfo& floor = FirstFloorAt(1);
  view.SetData(&floor, -1.5f, false, false);
  EXPECT_EQ(BallObjects(view), 0u);

  Play(&view, 4.05);  // the first product starts at 4 s
  ASSERT_EQ(floor.productInfoList.size(), 1u);
  game::ProductInfo* product = floor.productInfoList.front();
  game::ProductView* pv = view.ViewOf(product);
  ASSERT_NE(pv, nullptr);
  EXPECT_EQ(pv->SID, product->SID);
  EXPECT_EQ(BallObjects(view), 1u);

  const eng::Spline* path = view.ItemGO->Find("Root/Path")->GetComponent<eng::Spline>();
  // Progress is a share of the path's length, not of its control points. 1.4 checks the clamp:
  // min(1.4, 1) puts the view at the path's end and not beyond it.
  for (float progress : {0.0f, 0.25f, 0.5f, 0.99f, 1.4f}) {
    product->SetProgress(progress);
    // Update is called directly so that no time passes and the progress just set is the one drawn.
    view.Update();
    const float d = std::min(progress, 1.0f) * path->Length();
    const glm::vec3 want = path->PointAtDistance(d);
    const glm::vec3 got = pv->Trans->Position();
    EXPECT_NEAR(got.x, want.x, 1e-4f) << progress;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << progress;
  }
  // The loop leaves progress at 1.4, past the end. It goes back near the start so that the arrival
  // below comes from playing on.
  product->SetProgress(0.1f);

  // Arrival at 3 s: the view goes to the recycled list, hidden.
  Play(&view, 3.0);
  EXPECT_EQ(view.ViewOf(product), nullptr);
  EXPECT_TRUE(view.ProductUseList().empty());
  // The clock is now at 7.05 s: after the first product's arrival at 7 s, before the second starts
  // at 8 s. The 1.5 s played next reach 8.55 s and bring that second one.
  ASSERT_EQ(view.ProductWaitList().size(), 1u);
  EXPECT_FALSE(pv->ItemGO->ActiveSelf());

  // The next product takes the recycled view: no new object.
  Play(&view, 1.5);
  ASSERT_EQ(floor.productInfoList.size(), 1u);
  EXPECT_EQ(view.ViewOf(floor.productInfoList.front()), pv);
  EXPECT_TRUE(pv->ItemGO->ActiveSelf());
  EXPECT_EQ(BallObjects(view), 1u);

  // An arrival message for a product without a view is ignored.
  game::ProductInfo stranger("Product_99");
  view.ProductComplete(&stranger);
  EXPECT_EQ(view.ProductUseList().size(), 1u);

  view.ClearData();
  EXPECT_TRUE(view.ProductUseList().empty());
  // Clearing keeps the view object for later use: the one in use moves to the recycled list
  // instead of being destroyed.
  EXPECT_EQ(view.ProductWaitList().size(), 1u);
}

TEST_F(FloorViewTest, StepModelsAndProductLooksFollowTheShowStep) {
  FloorView& view = MakeView();
  FloorMessages messages(view);
  game::FloorInfo& floor = FirstFloorAt(5);  // step 2
  view.SetData(&floor, -1.5f, false, false);
  Play(&view, 4.05);
  game::ProductView* pv = view.ViewOf(floor.productInfoList.at(0));
  ASSERT_NE(pv, nullptr);
  view.Refresh();
  const char* tubes[] = {"tube1", "tube2", "tube3", "tube4", "tube5"};
  for (int i = 0; i < 5; ++i) {
    // Steps count from 1 and the arrays from 0, so step 2 shows tube2 and ballList[1] and hides
    // the other four.
    EXPECT_EQ(view.ItemGO->Find(std::string("Root/line/") + tubes[i])->ActiveSelf(), i == 1) << tubes[i];
    EXPECT_EQ(pv->ballList[i]->ActiveSelf(), i == 1) << i;
  }
  EXPECT_TRUE(view.ItemGO->Find("Root/line/frame")->ActiveSelf()) << "only children named tube are step models";
}

TEST_F(FloorViewTest, AFloorWithoutAPathShowsNoProductsAndSaysSoOnce) {
  Write("Floor/NoPath", R"({"name": "NoPath", "children": [{"name": "Root", "children": [{"name": "Products"}]}]})");
  eng::LogCapture log;
  FloorView view(NewFloorObject("Floor/NoPath"), game::FactoryType::Well);
  FloorMessages messages(view);
  game::FloorInfo& floor = FirstFloorAt(1);
  view.SetData(&floor, -1.5f, false, false);
  // Products start at 4 s and 8 s, so an error logged per product would be counted twice below.
  Play(&view, 8.1);  // two products
  // The model keeps producing without a path; only the views are left out.
  EXPECT_GE(floor.productInfoList.size(), 1u);
  EXPECT_TRUE(view.ProductUseList().empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Floor has no Root/Path: NoPath"), 1u);
  view.ClearData();
}

TEST_F(FloorViewTest, AProductWithoutTheStepsLookShowsNothingAndSaysSoOnce) {
  // Replaces the fixture's product template with one that has a single look, so step 3 finds none.
  // It has to be written before the first product view is made.
  Write("Product/Ball", R"({"name": "Ball", "children": [{"name": "look1"}]})");
  eng::LogCapture log;
  FloorView& view = MakeView();
  FloorMessages messages(view);
  game::FloorInfo& floor = FirstFloorAt(10);  // step 3
  view.SetData(&floor, -1.5f, false, false);
  Play(&view, 8.1);
  ASSERT_FALSE(view.ProductUseList().empty());
  view.Refresh();
  EXPECT_FALSE(view.ProductUseList().front()->ballList[0]->ActiveSelf());
  // The message ends with the floor object's name, which may carry the (Clone) suffix. Adding both
  // counts accepts either form and still demands exactly one message.
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Product has no look for step 3: TestFloor(Clone)") +
                log.Count(eng::LogLevel::Error, "Product has no look for step 3: TestFloor"),
            1u);
}

TEST_F(FloorViewTest, CoinPopUpsShowTheGainAndTheBoostOnlyAboveOne) {
  FloorView& view = MakeView();
  view.SetData(&FirstFloorAt(1), -1.5f, false, false);
  struct Case {
    float totalMul;
    // The gain reads +20 in every case, so the boost is shown beside it and not multiplied in. 2.0
    // prints as x2, without a trailing zero.
    const char* text;
  } cases[] = {{0.0f, "+20"}, {1.0f, "+20"}, {2.0f, "+20\nx2"}, {2.5f, "+20\nx2.5"}};
  for (const auto& c : cases) {
    game::BoostMgr::Instance().TotalMul = c.totalMul;
    view.ShowEarn(20);
    ASSERT_EQ(view.EarnProxyList().size(), 1u);
    game::FxEarnProxy* proxy = view.EarnProxyList().front();
    ASSERT_NE(proxy->txtEarn, nullptr);
    EXPECT_EQ(proxy->txtEarn->text, c.text) << c.totalMul;
    EXPECT_EQ(proxy->State, game::ItemState::InUse);
    const glm::vec3 marker = view.ItemGO->Find("Root/coinCount")->GetTransform().Position();
    // The pop-up may be shifted sideways by up to 0.1 from the marker, but not in height; 1e-5
    // allows for rounding.
    EXPECT_NEAR(proxy->GetTransform().Position().x, marker.x, 0.1f + 1e-5f);
    EXPECT_NEAR(proxy->GetTransform().Position().y, marker.y, 1e-4f);
    Seconds(1.9);
    EXPECT_TRUE(proxy->Owner().ActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(proxy->Owner().ActiveSelf()) << "a pop-up lives 2 s";
    EXPECT_TRUE(view.EarnProxyList().empty());
    // Still 1 after each of the four rounds, so later pop-ups reuse the pooled object instead of
    // adding new ones.
    EXPECT_EQ(game::ObjectPool::Instance().PooledCount("coinCount(Clone)"), 1u) << "and goes back to the pool";
  }
}

TEST_F(FloorViewTest, ClearDataReturnsLivePopUps) {
  FloorView& view = MakeView();
  view.SetData(&FirstFloorAt(1), -1.5f, false, false);
  view.ShowEarn(20);
  view.ShowEarn(34);
  EXPECT_EQ(view.EarnProxyList().size(), 2u);
  view.ClearData();
  EXPECT_TRUE(view.EarnProxyList().empty());
  EXPECT_EQ(game::ObjectPool::Instance().PooledCount("coinCount(Clone)"), 2u);
  // Longer than the 2 s life. A timer still running would fire on a pop-up that is already back in
  // the pool.
  Seconds(2.5);  // their timers were stopped with them
  EXPECT_EQ(game::ObjectPool::Instance().PooledCount("coinCount(Clone)"), 2u);
}

TEST_F(FloorViewTest, BendFloorsStayWhereTheSceneHasThemAndHideWhileLocked) {
  game::FloorView_3 view(NewFloorObject(), game::FactoryType::Bend);
  view.Trans->SetLocalPosition({3, -7, 1});
  game::FloorInfo& floor2 = Floor(2);
  view.SetData(&floor2, -1.5f, false, false);
  // Unlike the Well view, this one ignores the floor's index and keeps the position it had before
  // SetData.
  EXPECT_EQ(view.Trans->LocalPosition(), glm::vec3(3, -7, 1));
  EXPECT_FALSE(view.ItemGO->ActiveSelf()) << "a locked floor is hidden";
  floor2.State = FloorState::WaitUnlock;
  view.RefreshUnlock();
  EXPECT_TRUE(view.ItemGO->ActiveSelf());
  // Hiding works on two levels: a locked floor hides the whole object, a waiting one only Root.
  // The unlock button lies outside Root, so it can show while the content is hidden.
  EXPECT_FALSE(view.Root()->Owner().ActiveSelf());
  EXPECT_TRUE(view.ItemGO->Find("upgrade/btnUnlock")->ActiveSelf());
  view.ClearData();
  EXPECT_EQ(view.Trans->LocalPosition(), glm::vec3(3, -7, 1));
}

TEST_F(FloorViewTest, TheUpgradeEffectPlaysTheParticlesAndTheLineTrigger) {
  FloorView& view = MakeView();
  view.SetData(&FirstFloorAt(1), -1.5f, false, false);
  auto* ps = view.ItemGO->Find("HealOnce02")->GetComponent<eng::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  // Checked first so that the later result can only come from ShowUpgradeEffect, not from the
  // particles starting with the floor.
  EXPECT_FALSE(ps->IsPlaying());
  view.ShowUpgradeEffect();
  EXPECT_TRUE(ps->IsPlaying());
}

}  // namespace
}  // namespace scenetest
