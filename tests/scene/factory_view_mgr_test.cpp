// The factory view manager: what each model message does to the factory on
// screen, stepping between factories, and the world portal.
#include <functional>
#include <string>
#include <vector>

#include "core/send.h"
#include "core/settings_mgr.h"
#include "economy/boost_mgr.h"
#include "engine/anim/particle_system.h"
#include "engine/core/log.h"
#include "monetization/my_ad_manager.h"
#include "refdata/tool_mgr.h"
#include "scene/factory_collect_ui.h"
#include "scene/product_view.h"
#include "scene/scene_text.h"
#include "scene/factory_scene_fixture.h"

namespace scenetest {
namespace {

using game::SendType;

// Sends model messages over the global bus and checks what the factory view manager makes of them
// on screen. Each test starts from factory 1 on screen with its first floor unlocked, changes the
// model, sends a message and then looks at views, texts or the portal. A step between factories
// changes the current factory at once but slides the views for a while, so tests play 0.3 seconds
// before they rely on the slide being over. Views that leave the screen are cleared and kept for
// reuse, which is why pointers to them are compared later.
class FactoryViewMgrTest : public FactorySceneTest {
 public:
  void SetUp() override {
    FactorySceneTest::SetUp();
    BuildWorld();
    StartScene();
    Unlock(1, 1);
    Frames(2);
  }
  // Gives null for a floor that has no view, which several tests use to tell whether a message
  // built one. A factory must be on screen, since the current view is used unchecked.
  game::BaseFloorView* FloorView(int32_t id) { return Current()->GetFloorViewWithID(id); }
  // A floor without a view, or a path that is not found, gives "<missing>", so a comparison fails
  // with a readable text instead of a crash on a null pointer.
  std::string FloorText(int32_t id, std::string_view path) {
    auto* v = FloorView(id);
    eng::Transform* t = v ? v->Trans->Find(path) : nullptr;
    return t ? game::SceneTextOf(&t->Owner()) : std::string("<missing>");
  }
  std::string CollectText(std::string_view child) {
    return game::SceneTextOf(Child(Current(), std::string("collectUI/Canvas/") + std::string(child)));
  }
};

// One row of the message table. The three steps run in the order arrange, send, check, and the two
// that take the test as argument reach the screen through its helpers.
struct Reaction {
  const char* message;
  // Puts the model where the message makes a difference (without sending it).
  std::function<void(FactoryViewMgrTest&)> arrange;
  std::function<void()> send;
  // What the player sees afterwards.
  std::function<void(FactoryViewMgrTest&)> check;
};

// The rows share one scene and are not independent: levels, built floors, coins and the portal
// carry over from row to row. Reordering or removing a row can break a later one, for example
// HidePortal, which needs the portal that ShowPortal opened.
TEST_F(FactoryViewMgrTest, EachMessageReachesTheFactoryOnScreen) {
  // The lambdas capture this reference by reference, which works because the table is run before
  // the function returns. The first three rows use levels 7, 8 and 9, so text left from the row
  // before cannot pass.
  auto& floor1 = Floor(1, 1);
  const std::vector<Reaction> table = {
      {"GoldChange refreshes the floor panels",
       [&](auto&) { floor1.SetLevel(7); },
       [] { game::Send::SendMsg(SendType::GoldChange); },
       [](auto& t) { EXPECT_EQ(t.FloorText(1, "upgrade/bg/txtLV"), "Lv 7"); }},
      {"DiamondChange refreshes the floor panels",
       [&](auto&) { floor1.SetLevel(8); },
       [] { game::Send::SendMsg(SendType::DiamondChange); },
       [](auto& t) { EXPECT_EQ(t.FloorText(1, "upgrade/bg/txtLV"), "Lv 8"); }},
      {"RefreshFloorView refreshes the floor panels",
       [&](auto&) { floor1.SetLevel(9); },
       [] { game::Send::SendMsg(SendType::RefreshFloorView); },
       [](auto& t) { EXPECT_EQ(t.FloorText(1, "upgrade/bg/txtLV"), "Lv 9"); }},
      {"FloorUnlock builds the new floor and its tube",
       [](auto&) {
         // The digging has to open floor 2 before it can be bought. The purchase is then made in
         // the model, and the message is what has to bring the view and the tube.
         DigTo(1, 2);
         Floor(1, 2).UpgradeSuccess();
       },
       [] { game::Send::SendMsg(SendType::FloorUnlock); },
       [](auto& t) {
         EXPECT_NE(t.FloorView(2), nullptr);
         EXPECT_TRUE(Child(Current(), "main tube/2")->ActiveSelf());
       }},
      {"FloorStateChange builds the floor now waiting for its unlock",
       [](auto&) {
         // Floors 3, 4 and 5 are put into WaitUnlock in three separate rows, so each of those
         // messages has a floor of its own to build and cannot pass on the work of an earlier one.
         Factory(1).SetDigCompleteLevel(30);
         Floor(1, 3).State = game::FloorState::WaitUnlock;
       },
       [] { game::Send::SendMsg(SendType::FloorStateChange); },
       [](auto& t) { EXPECT_NE(t.FloorView(3), nullptr); }},
      {"DigProgressChange builds the floors the digging opened",
       [](auto&) { Floor(1, 4).State = game::FloorState::WaitUnlock; },
       [] { game::Send::SendMsg(SendType::DigProgressChange); },
       [](auto& t) { EXPECT_NE(t.FloorView(4), nullptr); }},
      {"UnlockAllView builds every floor that is no longer locked",
       [](auto&) { Floor(1, 5).State = game::FloorState::WaitUnlock; },
       [] { game::Send::SendMsg(SendType::UnlockAllView); },
       [](auto& t) { EXPECT_NE(t.FloorView(5), nullptr); }},
      {"FactoryCoinChange shows the cash box",
       [](auto&) {},
       [] { Factory(1).SetCoin(4321); },
       [](auto& t) { EXPECT_EQ(t.CollectText("txtCurCoin"), game::ToolMgr::Instance().ACNum(4321, false, 3)); }},
      {"FloorUpgrade refreshes the income and plays the floor's effect",
       [&](auto&) { Factory(1).FloorsPerSecondIncome = 777; },
       [] { game::Send::SendMsg(SendType::FloorUpgrade, {1, 1}); },
       [](auto& t) {
         // The income was written straight into the model's field, so 777 can reach the text only
         // if the message makes the panel read it again.
         EXPECT_EQ(t.CollectText("txtEarn"), "777/s");
         // Floor 1 is drawn from the right-hand template, so its object carries that name with the
         // clone suffix, and the effect is a child of it.
         auto* ps = Child(Current(), "Floors")->Find("Floor_Tube_Right(Clone)/HealOnce02");
         ASSERT_NE(ps, nullptr);
         EXPECT_TRUE(ps->GetComponent<eng::ParticleSystem>()->IsPlaying());
       }},
      {"FloorPrestigeUpgrade refreshes the income",
       [&](auto&) { Factory(1).FloorsPerSecondIncome = 888; },
       [] { game::Send::SendMsg(SendType::FloorPrestigeUpgrade); },
       [](auto& t) { EXPECT_EQ(t.CollectText("txtEarn"), "888/s"); }},
      {"RefreshAllFloorGain refreshes every unlocked floor's income",
       [&](auto&) {
         // Setting the level alone is not relied on for the income: RefreshData brings the floor's
         // derived values up to date before the message asks for them to be shown.
         floor1.SetLevel(12);
         floor1.RefreshData();
       },
       [] { game::Send::SendMsg(SendType::RefreshAllFloorGain); },
       [&](auto& t) {
         EXPECT_EQ(t.FloorText(1, "upgrade/bg/txtmoney"),
                   game::ToolMgr::Instance().ACNum(floor1.GetPerSecondIncome(), false, 3) + "/s");
       }},
      {"FloorEarnCoin pops a coin over the floor",
       [](auto&) {},
       [] { game::Send::SendMsg(SendType::FloorEarnCoin, {1, 25.0}); },
       [](auto& t) { EXPECT_EQ(t.FloorView(1)->EarnProxyList().size(), 1u); }},
      {"CheckUnlockTimeChange switches to the elevator once floor 4 is next",
       [](auto&) {
         // Floor 2 was already bought in the FloorUnlock row; the loop makes sure floors 2 and 3
         // are both taken, which leaves floor 4 as the next one.
         for (int p = 2; p <= 3; ++p) Floor(1, p).UpgradeSuccess();
       },
       [] { game::Send::SendMsg(SendType::CheckUnlockTimeChange); },
       [](auto&) {
         EXPECT_TRUE(Child(Current(), "Elevators")->ActiveSelf());
         EXPECT_FALSE(Child(Current(), "ladder")->ActiveSelf());
       }},
      {"ShowPortal shows the portal",
       [](auto&) {},
       [] { game::Send::SendMsg(SendType::ShowPortal); },
       [](auto&) {
         // The model's flag and the portal object are checked separately, since the message has to
         // change both.
         EXPECT_TRUE(Factories().InPortal);
         ASSERT_NE(Views().PortalObject("portal"), nullptr);
         EXPECT_TRUE(Views().PortalObject("portal")->ActiveSelf());
       }},
      {"HidePortal leaves it",
       [](auto&) {},
       [] { game::Send::SendMsg(SendType::HidePortal); },
       [](auto&) {
         EXPECT_FALSE(Factories().InPortal);
         // The object is used without a null check because the ShowPortal row before this one has
         // already asserted that it exists.
         EXPECT_FALSE(Views().PortalObject("portal")->ActiveSelf());
       }},
      {"SpeedBoostOpen leaves the scene as it is",
       [](auto&) {},
       [] { game::Send::SendMsg(SendType::SpeedBoostOpen, {true}); },
       [](auto&) { EXPECT_EQ(Current()->FactoryInfo, &Factory(1)); }},
      {"UnlockFloorSuccess leaves the scene as it is",
       [](auto&) {},
       [] { game::Send::SendMsg(SendType::UnlockFloorSuccess, {1, game::FloorState::Unlock}); },
       [](auto&) { EXPECT_EQ(Current()->State, game::ItemState::InUse); }},
      {"NotationChange writes every amount on the factory again",
       [](auto&) {
         Factory(1).SetCoin(43210);
         Factory(1).FloorsPerSecondIncome = 12345;
       },
       [] { game::SettingsMgr::Instance().SetScientificNotation(true); },
       [&](auto& t) {
         // Scientific notation keeps three digits: 43210 becomes 4.32e4 and 12345 becomes 1.23e4.
         EXPECT_EQ(t.CollectText("txtCurCoin"), "4.32e4");
         EXPECT_EQ(t.CollectText("txtEarn"), "1.23e4/s");
         // The expected text is formatted by the same tool while the notation is still switched
         // on, so this check must come before the setting is put back.
         EXPECT_EQ(t.FloorText(1, "upgrade/bg/txtmoney"),
                   game::ToolMgr::Instance().ACNum(floor1.GetPerSecondIncome(), false, 3) + "/s");
         // The setting lives in a singleton and would otherwise stay on after this row. Switching
         // it back also shows that the texts are rewritten in both directions.
         game::SettingsMgr::Instance().SetScientificNotation(false);
         EXPECT_EQ(t.CollectText("txtCurCoin"), game::ToolMgr::Instance().ACNum(43210, false, 3));
       }},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.message);
    row.arrange(*this);
    row.send();
    row.check(*this);
  }
}

TEST_F(FactoryViewMgrTest, ProductsGetAViewOnProductInfoChangeAndLeaveItOnArrival) {
  auto& floor = Floor(1, 1);
  game::ProductInfo* product = Factory(1).GetProductInfo();
  product->SetData(&floor);
  floor.productInfoList.push_back(product);  // as the model adds it, without its message
  // Adding the product to the model's list does not make a view by itself; the view comes with the
  // message below.
  EXPECT_TRUE(FloorView(1)->ProductUseList().empty());

  game::Send::SendMsg(SendType::ProductInfoChange, {1});
  ASSERT_EQ(FloorView(1)->ProductUseList().size(), 1u);

  // The message names the floor, the product's SID and the product itself, and the view must be
  // found from these to be taken out of use.
  game::Send::SendMsg(SendType::ProductMoveComplete, {1, product->SID, product});
  EXPECT_TRUE(FloorView(1)->ProductUseList().empty());
  // On arrival the view moves from the use list to the wait list, so the product's object stays
  // available and is not destroyed.
  EXPECT_EQ(FloorView(1)->ProductWaitList().size(), 1u);
}

TEST_F(FactoryViewMgrTest, AProductOfAnotherFactoryOrWithoutAViewIsIgnored) {
  eng::LogCapture log;
  game::ProductInfo* other = Factory(3).GetProductInfo();
  // Floors are numbered ten to a factory, so 21 is the first floor of factory 3: (3 - 1) * 10 + 1.
  // Factory 1 is on screen and has no view for it.
  game::Send::SendMsg(SendType::ProductMoveComplete, {21, other->SID, other});
  game::Send::SendMsg(SendType::FloorEarnCoin, {21, 5.0});
  game::Send::SendMsg(SendType::ProductInfoChange, {21});
  EXPECT_TRUE(FloorView(1)->EarnProxyList().empty());
  // Messages for factories that are not on screen are part of normal play, so ignoring them must
  // leave no error in the log.
  EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty());
}

TEST_F(FactoryViewMgrTest, ShowNewFloorAsksForAnInterstitialOnlyBeyondFloorOneAndNotAfterAnAdvert) {
  // With ads removed the request is visible as the skip line.
  game::MyAdManager::Instance().removeADType = game::RemoveADType::Inter;
  struct Case {
    int32_t position;
    bool adUnlock;
    bool asks;
  };
  // The first case is held back by its position and the second by the advert that unlocked the
  // floor. Positions 2 and 5 without an advert both ask, so the limit lies between floors 1 and 2.
  for (const Case c : {Case{1, false, false}, Case{2, true, false}, Case{2, false, true}, Case{5, false, true}}) {
    SCOPED_TRACE(c.position);
    // A fresh capture for each case keeps a skip line of an earlier case from counting for this
    // one.
    eng::LogCapture log;
    auto& floor = Floor(1, c.position);
    floor.IsAdUnlock = c.adUnlock;
    game::Send::SendMsg(SendType::ShowNewFloor, {&floor});
    EXPECT_EQ(log.ContainsSubstring(eng::LogLevel::Info, "Skip Inter!"), c.asks);
  }
}

TEST_F(FactoryViewMgrTest, FactoryCoinCollectSendsTheTruckOnlyWithOilAboard) {
  auto* view = CurrentWell();
  game::Send::SendMsg(SendType::FactoryCoinCollect);
  EXPECT_FALSE(view->inCollectOil);
  // A single fill is enough for the truck to leave; the same message sent just before, with an
  // empty truck, had no effect.
  view->AddOil();
  game::Send::SendMsg(SendType::FactoryCoinCollect);
  EXPECT_TRUE(view->inCollectOil);
}

TEST_F(FactoryViewMgrTest, StepsSlideToTheNextFactoryAndBack) {
  auto* first = Current();
  game::Send::SendMsg(SendType::NextFactory);
  EXPECT_TRUE(Views().InChange());
  // The model names the new factory as soon as the step begins, while both views are still
  // sliding. Code that runs during a slide therefore already sees the new factory as current.
  EXPECT_EQ(Factories().CurFactoryID(), 2);
  auto* second = Current();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_FLOAT_EQ(second->Trans->Position().x, 25.0f);  // comes in from the right

  // A second step during the slide is ignored.
  game::Send::SendMsg(SendType::NextFactory);
  EXPECT_EQ(Factories().CurFactoryID(), 2);

  // The slide has to finish before the old view is cleared and before another step is accepted.
  Play(0.3);
  EXPECT_FALSE(Views().InChange());
  EXPECT_NEAR(second->Trans->Position().x, 0.0f, 1e-4);
  // The view that slid out is reset and hidden but not destroyed: the step back below returns the
  // very same pointer.
  EXPECT_EQ(first->State, game::ItemState::None);
  EXPECT_FALSE(first->ItemGO->ActiveSelf());

  game::Send::SendMsg(SendType::PreFactory);
  EXPECT_EQ(Current(), first);
  EXPECT_FLOAT_EQ(first->Trans->Position().x, -25.0f);  // back comes in from the left
  Play(0.3);
  EXPECT_EQ(first->State, game::ItemState::InUse);
  EXPECT_EQ(second->State, game::ItemState::None);
}

TEST_F(FactoryViewMgrTest, FactoryChangeAfterAStepLeavesTheNewViewAlone) {
  game::Send::SendMsg(SendType::NextFactory);
  auto* second = Current();
  // Taken straight after the step, with the view still at its starting place on the right. A view
  // drawn a second time, or moved to its end, would show a different x.
  const float x = second->Trans->Position().x;
  game::Send::SendMsg(SendType::FactoryChange);
  EXPECT_EQ(Current(), second);
  EXPECT_FLOAT_EQ(second->Trans->Position().x, x);
  // CreateView for the factory it produced last gives none.
  EXPECT_EQ(Views().CreateView(&Factory(2), 2, false, false, {}), nullptr);
}

TEST_F(FactoryViewMgrTest, NoStepBeforeTheFactoryIsUnlockedOrPastTheWorld) {
  game::Send::SendMsg(SendType::PreFactory);  // no factory 0
  EXPECT_EQ(Factories().CurFactoryID(), 1);
  EXPECT_FALSE(Views().InChange());
  game::Send::SendMsg(SendType::NextFactory);
  // Without this wait the next step would be ignored because of the slide, and the test would not
  // show that the locked factory is what stops it.
  Play(0.3);
  game::Send::SendMsg(SendType::NextFactory);  // factory 2 has no unlocked floor yet
  EXPECT_EQ(Factories().CurFactoryID(), 2);
}

TEST_F(FactoryViewMgrTest, AStepWhileInThePortalOnlyLeavesThePortal) {
  game::Send::SendMsg(SendType::ShowPortal);
  ASSERT_TRUE(Factories().InPortal);
  // The step is used up by leaving the portal: the factory stays the same and no slide starts, so
  // a player has to step again to move on.
  game::Send::SendMsg(SendType::NextFactory);
  EXPECT_FALSE(Factories().InPortal);
  EXPECT_EQ(Factories().CurFactoryID(), 1);
  EXPECT_FALSE(Views().InChange());
  EXPECT_FALSE(Views().PortalObject("portal")->ActiveSelf());
}

TEST_F(FactoryViewMgrTest, WorldChangeAndResetWorldClearEveryViewAndHideThePortal) {
  // Stepping to factory 2 first gives both factories a view, so the test can tell a cleared view
  // from one that is cleared and drawn again.
  game::Send::SendMsg(SendType::NextFactory);
  Play(0.3);
  game::Send::SendMsg(SendType::ShowPortal);
  // The portal is opened once, before the loop. The second message therefore also has to cope with
  // a portal that is already hidden.
  for (SendType type : {SendType::WorldChange, SendType::ResetWorld}) {
    SCOPED_TRACE(eng::ToString(type));
    game::Send::SendMsg(type, {1});
    EXPECT_FALSE(Views().PortalObject("portal")->ActiveSelf());
    // Every view is cleared; the factory still current is drawn afresh.
    EXPECT_EQ(Views().FactoryViewOf(1)->State, game::ItemState::None);
    EXPECT_EQ(Views().FactoryViewOf(2)->State, game::ItemState::InUse);
    EXPECT_EQ(Current(), Views().FactoryViewOf(2));
  }
  // The model then names the world's first factory, which is shown instead.
  Factories().SetCurFactoryID(1);
  EXPECT_EQ(Current(), Views().FactoryViewOf(1));
  EXPECT_EQ(Current()->State, game::ItemState::InUse);
  EXPECT_EQ(Views().FactoryViewOf(2)->State, game::ItemState::None);
}

TEST_F(FactoryViewMgrTest, AResetOnTheFactoryOnScreenShowsItsViewAgain) {
  ASSERT_EQ(Factories().CurFactoryID(), 1);
  ASSERT_EQ(Current()->State, game::ItemState::InUse);
  // Both messages run on the same scene, so the second finds the view as the first left it and has
  // to bring it back into use once more.
  for (SendType type : {SendType::ResetWorld, SendType::WorldChange}) {
    SCOPED_TRACE(eng::ToString(type));
    game::Send::SendMsg(type, {1});
    EXPECT_EQ(Current(), Views().FactoryViewOf(1));
    EXPECT_EQ(Current()->State, game::ItemState::InUse) << "the same factory stays on screen, with its view";
  }
}

}  // namespace
}  // namespace scenetest
