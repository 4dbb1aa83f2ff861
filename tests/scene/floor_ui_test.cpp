// The floor panel: what it shows for each floor state, and what its buttons
// do, including the buy-amount toggle.
#include "scene/floor_ui.h"

#include <gtest/gtest.h>

#include "core/local_save.h"
#include "engine/core/dispatcher.h"
#include "monetization/my_ad_manager.h"
#include "engine/anim/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "refdata/tool_mgr.h"
#include "scene/floor_view.h"
#include "scene_fixture.h"
#include "sdk/platform_manager.h"
#include "ui/msg_tip_window.h"
#include "ui/window_mgr.h"
#include "windows/game_window_components.h"
#include "windows/reset_floor_window.h"

namespace scenetest {
namespace {

using economytest::BusRecorder;
using game::BuyAmount;
using game::FloorState;
using game::FloorUI;
using game::SendType;

// Puts single floors into chosen states and checks the floor panel, its buttons and the prestige
// window they open. A floor view built on a test object is bound to a floor by Show, which hands
// back the panel; tests then set gold or levels, refresh the panel and press its buttons. The one
// view is reused within a test, so loops clear it before binding the next case. Purchases go
// through the model, so levels, gold, recorded messages and message tips are checked as well as
// texts.
class FloorUITest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    view_ = std::make_unique<game::FloorView>(NewFloorObject(), game::FactoryType::Well);
  }
  // The view is released first, while the scene objects and managers it was built on are still
  // there.
  void TearDown() override {
    view_.reset();
    SceneTest::TearDown();
  }
  // Binds the floor and returns the panel, already showing the floor's state. Changes made to gold
  // or to the floor afterwards are followed by a Refresh in the tests before they read the panel.
  FloorUI& Show(game::FloorInfo& floor) {
    view_->SetData(&floor, -1.5f, false, false);
    return *view_->GetFloorUI();
  }
  // Reads the child's own active flag and not that of its parents, so a child of a hidden parent
  // can still count as shown. The path must exist, because the result of Find is used unchecked.
  bool Shown(const char* path) { return view_->ItemGO->Find(std::string("upgrade/") + path)->ActiveSelf(); }
  std::string TextAt(const char* path) {
    return view_->ItemGO->Find(std::string("upgrade/") + path)->GetComponent<eng::Text>()->GetText();
  }
  // True only while the tip window exists, is open and has exactly this title. A tip still open
  // from an earlier press counts too, so the checks for silence come before any tip is raised.
  bool TipShows(const char* text) {
    game::MsgTipWindow* tip = game::MsgTipWindow::Instance();
    return tip != nullptr && tip->hasOpen && tip->txtTitle->GetText() == text;
  }
  // Summed cost of the levels from..to-1 as the model prices them.
  static double CostFrom(const game::FloorInfo& floor, int32_t from, int32_t to) {
    double sum = 0;
    for (int32_t lv = from; lv < to; ++lv) sum += floor.GetUpgradeCostAt(lv);
    return sum;
  }
  // What a tap on the button delivers.
  static void Click(eng::Button* button) { button->onClick.Invoke(button->Life()); }
  static std::string Num(double v) { return game::ToolMgr::Instance().ACNum(v, false, 3); }
  std::unique_ptr<game::FloorView> view_;
};

TEST_F(FloorUITest, AWaitingFloorShowsTheUnlockButtonAndItsPrice) {
  struct Case {
    int32_t floorID;
    const char* cost;
  } cases[] = {{1, "Free"}, {2, "800"}};
  for (const auto& c : cases) {
    game::FloorInfo& floor = Floor(c.floorID);
    floor.State = FloorState::WaitUnlock;
    Show(floor);
    EXPECT_TRUE(Shown("btnUnlock")) << c.floorID;
    EXPECT_FALSE(Shown("bg")) << c.floorID;
    EXPECT_EQ(TextAt("btnUnlock/txtCost"), c.cost) << c.floorID;
    // The same view serves the next case, so the floor is released before another one is bound.
    view_->ClearData();
  }
  // Unlocked: the other way round.
  Show(FirstFloorAt(1));
  EXPECT_FALSE(Shown("btnUnlock"));
  EXPECT_TRUE(Shown("bg"));
}

TEST_F(FloorUITest, AtTheTopLevelTheResetButtonReplacesUpgradeAndStarsUntilPrestigeIsMax) {
  game::FloorInfo& floor = FirstFloorAt(25);
  struct Case {
    int32_t prestige;
    bool reset;
  } cases[] = {{0, true}, {1, false}};  // floor 1 can be prestiged once
  for (const auto& c : cases) {
    // Set before Show, since the panel picks between reset and upgrade when it is bound to the
    // floor.
    floor.SetPrestigeLv(c.prestige);
    Show(floor);
    EXPECT_EQ(Shown("bg/btnReset"), c.reset) << c.prestige;
    EXPECT_EQ(Shown("bg/btnupgrade"), !c.reset) << c.prestige;
    EXPECT_EQ(Shown("bg/fillbg/star"), !c.reset) << c.prestige;
    EXPECT_EQ(Shown("bg/fillbg"), !c.reset) << c.prestige;
    EXPECT_EQ(Shown("bg/txtLV/IconMedal"), c.prestige > 0) << c.prestige;
    // The price text is checked even when the upgrade button is hidden, as it is at prestige 0;
    // reading a text does not depend on whether its object is active.
    EXPECT_EQ(TextAt("bg/btnupgrade/txtCost"), "Max") << c.prestige;
    EXPECT_EQ(TextAt("bg/txtLV"), "Lv 25");
    EXPECT_FALSE(Shown("bg/btnAmount")) << "nothing left to buy";
    view_->ClearData();
  }
}

TEST_F(FloorUITest, StarsFillAndColoursFollowTheLevelAndTheCash) {
  // A star is gained at levels 5, 10, 15 and 25, and the bar shows the way to the next one. Level
  // 12 is two of five steps past 10, so 0.4; level 16 is one of ten steps past 15, so 0.1. At 25
  // no step is left and the bar stays full.
  struct Case {
    int32_t level;
    int stars;
    float fill;
  } cases[] = {{1, 1, 0.2f}, {4, 1, 0.8f}, {5, 2, 0.0f}, {12, 3, 0.4f}, {16, 4, 0.1f}, {25, 5, 1.0f}};
  for (const auto& c : cases) {
    FloorUI& ui = Show(FirstFloorAt(c.level));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ui.starList[i]->ActiveSelf(), i < c.stars) << c.level << " star " << i;
    EXPECT_NEAR(ui.imgFill->FillAmount(), c.fill, 1e-5f) << c.level;
    view_->ClearData();
  }
  // The last case of the loop left this floor at level 25, so the colours below are those of a
  // floor with nothing left to buy, whatever the gold.
  game::FloorInfo& floor = Floor(1);
  const game::ToolMgr& tool = game::ToolMgr::Instance();
  Currency().SetGold(0);
  FloorUI& ui = Show(floor);
  EXPECT_EQ(ui.imgBtn->color, tool.HexToColor(FloorUI::COLOR_LOCK));
  EXPECT_EQ(ui.imgShadow->effectColor, tool.HexToColor(FloorUI::SHADOW_COLOR_LOCK));
  Currency().SetGold(1e30);
  ui.Refresh();
  EXPECT_EQ(ui.imgBtn->color, tool.HexToColor(FloorUI::COLOR_LOCK)) << "25 is the top: nothing to buy";
}

TEST_F(FloorUITest, TheUpgradeButtonColourAndTextAtALowLevel) {
  game::FloorInfo& floor = FirstFloorAt(3);
  const game::ToolMgr& tool = game::ToolMgr::Instance();
  // One coin short of the price must lock the button, and exactly the price, set further down,
  // must unlock it: the comparison includes equality.
  Currency().SetGold(floor.GetUpgradeCost() - 1);
  FloorUI& ui = Show(floor);
  EXPECT_EQ(ui.imgBtn->color, tool.HexToColor(FloorUI::COLOR_LOCK));
  EXPECT_EQ(TextAt("bg/btnupgrade/txtCost"), Num(floor.GetUpgradeCost()));
  EXPECT_EQ(TextAt("bg/txtmoney"), Num(floor.GetPerSecondIncome()) + "/s");
  EXPECT_EQ(TextAt("bg/txtLV"), "Lv 3");
  Currency().SetGold(floor.GetUpgradeCost());
  ui.Refresh();
  EXPECT_EQ(ui.imgBtn->color, tool.HexToColor(FloorUI::COLOR_UNLOCK));
  EXPECT_EQ(ui.imgShadow->effectColor, tool.HexToColor(FloorUI::SHADOW_COLOR_UNLOCK));
}

TEST_F(FloorUITest, AnUpgradePressBuysOneLevelOnlyWhenTheMachineIsShown) {
  game::FloorInfo& floor = FirstFloorAt(2);
  FloorUI& ui = Show(floor);
  Currency().SetGold(1e9);
  // The press is refused although there is gold enough, so the view-finish flag alone is what
  // stops it here.
  floor.SetViewFinish(false);
  ui.OnUpgradeClick();
  EXPECT_EQ(floor.Level(), 2) << "ignored while the machine is not shown";
  EXPECT_FALSE(TipShows("Not much cash"));

  floor.SetViewFinish(true);
  // The click count lives in a shared manager and may already be above zero, so the difference is
  // checked and not the total.
  const int32_t clicks = game::PlatformManager::Instance().clickTimes;
  // Read before the press, because afterwards the floor quotes the price of the level after that.
  const double cost = floor.GetUpgradeCost();
  Click(ui.btnUpgrade);
  EXPECT_EQ(floor.Level(), 3);
  EXPECT_EQ(Currency().Gold(), 1e9 - cost);
  EXPECT_TRUE(ui.psCoin->IsPlaying());
  EXPECT_EQ(game::PlatformManager::Instance().clickTimes, clicks + 1);

  Currency().SetGold(0);
  ui.OnUpgradeClick();
  EXPECT_EQ(floor.Level(), 3) << "not affordable: silently ignored";
  // A press the panel itself holds back gives no tip. The tip appears when the model refuses, as
  // the two tests below show.
  EXPECT_FALSE(TipShows("Not much cash"));
}

TEST_F(FloorUITest, PressesTheModelRefusesShowNotMuchCash) {
  // A waiting floor: the unlock press without the cash.
  game::FloorInfo& floor2 = Floor(2);
  floor2.State = FloorState::WaitUnlock;
  // Floor 2 costs 800 to unlock, so 10 is too little and the 1e6 set later is plenty.
  Currency().SetGold(10);
  FloorUI& ui = Show(floor2);
  ui.OnUnlockClick();
  EXPECT_EQ(floor2.State, FloorState::WaitUnlock);
  EXPECT_TRUE(TipShows("Not much cash"));

  // With the cash it unlocks.
  Currency().SetGold(1e6);
  ui.OnUnlockClick();
  EXPECT_EQ(floor2.State, FloorState::Unlock);
  // Unlocking already gives the first level, so a floor that can be used is never left at level 0
  // by this press.
  EXPECT_EQ(floor2.Level(), 1);
}

TEST_F(FloorUITest, AnUpgradePressOnAFloorThatIsNotUnlockedShowsTheTip) {
  // Level 0 costs nothing to level, so the panel lets the press through and
  // the model refuses it: the floor is only waiting.
  game::FloorInfo& floor2 = Floor(2);
  floor2.State = FloorState::WaitUnlock;
  FloorUI& ui = Show(floor2);
  ui.OnUpgradeClick();
  EXPECT_EQ(floor2.Level(), 0);
  EXPECT_TRUE(TipShows("Not much cash"));
}

TEST_F(FloorUITest, WithoutAFloorThePanelSaysSoAndStaysAsItWas) {
  eng::LogCapture log;
  FloorUI& ui = *view_->GetFloorUI();
  ui.SetData(view_.get());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "FloorInfo is null!"));
  // Each handler has to cope with a missing floor by itself, and an empty window list proves that
  // neither a tip nor the prestige window was opened.
  ui.OnUpgradeClick();
  ui.OnUnlockClick();
  ui.OnResetClick();
  EXPECT_TRUE(game::WindowMgr::Instance().openList.empty());
}

// The prestige offer, opened by the panel's reset button with its floor.
class ResetFloorTest : public FloorUITest {
 protected:
  void SetUp() override {
    FloorUITest::SetUp();
    // The window's component types have to be registered before a test opens the window, or its
    // template could not be turned into the objects these tests read.
    game::RegisterGameWindowComponents();
    // As the game wires it: the ad manager's notices are message tips.
    game::MyAdManager::Instance().showMsgTip = [](std::string_view key) {
      // The tip window may not exist when a notice arrives; the notice is then dropped.
      if (game::MsgTipWindow* tip = game::MsgTipWindow::Instance()) tip->ShowTip(key, {});
    };
  }
  static std::string Text(eng::Text* text) { return text ? text->GetText() : std::string("<none>"); }
};

TEST_F(ResetFloorTest, TheResetButtonOpensThePrestigeOfferOfItsFloor) {
  // Each stage multiplies the profit by four, and the text gives the gain over the plain income:
  // stage 1 is 4 - 1 = 3, so 300%, and stage 3 is 64 - 1 = 63, so 6300%. The icon carries the
  // number of the next stage, not the current one.
  struct Case {
    int32_t prestige;
    const char* cur;
    const char* next;
    const char* profit;
    const char* icon;
  } cases[] = {{0, "Stage 0 - MAX", "Stage 1", "Profit + 300%", "Atlas/UI/ranking1"},
               {2, "Stage 2 - MAX", "Stage 3", "Profit + 6300%", "Atlas/UI/ranking3"}};
  for (const auto& c : cases) {
    game::FloorInfo& floor = FirstFloorAt(25);
    floor.SetPrestigeLv(c.prestige);
    FloorUI& ui = Show(floor);
    Click(ui.btnReset);
    // Opening and closing the window take time, so half a second is played before its state is
    // read.
    Seconds(0.5);
    game::ResetFloorWindow* window = game::ResetFloorWindow::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->hasOpen) << c.prestige;
    EXPECT_EQ(window->Floor(), &floor);
    EXPECT_EQ(Text(window->txtCurStage), c.cur);
    EXPECT_EQ(Text(window->txtNextStage), c.next);
    EXPECT_EQ(Text(window->txtProfit), c.profit);
    ASSERT_NE(window->imgIcon, nullptr);
    EXPECT_EQ(window->imgIcon->Sprite(), c.icon);
    Click(window->btnClose);
    Seconds(0.5);
    EXPECT_FALSE(window->hasOpen);
    EXPECT_EQ(floor.PrestigeLv(), c.prestige) << "closing changes nothing";
    view_->ClearData();
  }
}

TEST_F(ResetFloorTest, AWatchedAdPrestigesTheFloorAndAFailedOneChangesNothing) {
  // Code 0 is a watched advert: prestige rises by one and the level falls from 25 to 1. Codes 1
  // and 2 leave the floor alone and the window open, and only code 2 also brings the "No Ad
  // Ready!" tip.
  struct Case {
    int videoCode;
    int32_t prestigeAfter;
    int32_t levelAfter;
    bool open;
  } cases[] = {{0, 1, 1, false}, {1, 0, 25, true}, {2, 0, 25, true}};
  for (const auto& c : cases) {
    // A successful case resets the level, so the floor is put back to 25 with no prestige before
    // each case.
    game::FloorInfo& floor = FirstFloorAt(25);
    floor.SetPrestigeLv(0);
    game::PlatformManager::Instance().Adapter().SetVideoResult(c.videoCode);
    game::ResetFloorWindow::OpenWindow(&floor);
    Seconds(0.5);
    game::ResetFloorWindow* window = game::ResetFloorWindow::Instance();
    ASSERT_NE(window, nullptr);
    Click(window->btnAD);
    // The result does not come back within the click but is queued on the dispatcher. Without this
    // drain the floor would be checked before the answer has been handled.
    eng::GetDispatcher().Drain();  // the ad network's answer
    Seconds(0.5);
    EXPECT_EQ(floor.PrestigeLv(), c.prestigeAfter) << c.videoCode;
    EXPECT_EQ(floor.Level(), c.levelAfter) << c.videoCode;
    EXPECT_EQ(window->hasOpen, c.open) << c.videoCode;
    EXPECT_EQ(TipShows("No Ad Ready!"), c.videoCode == 2) << c.videoCode;
    // After a failed advert the window is still open; closing it here lets the next case start
    // from a closed one.
    game::WindowMgr::Instance().CloseWindow<game::ResetFloorWindow>();
    Seconds(0.5);
  }
}

TEST_F(ResetFloorTest, WithoutAFloorNothingOpensAndAMaxedFloorCannotBePrestiged) {
  game::ResetFloorWindow::OpenWindow(nullptr);
  Seconds(0.5);
  EXPECT_FALSE(game::WindowMgr::Instance().IsOpen("ResetFloorWindow"));
  game::FloorInfo& floor = FirstFloorAt(25);
  floor.SetPrestigeLv(1);  // the first floor can be prestiged once
  ASSERT_TRUE(floor.IsPrestigeMax());
  game::ResetFloorWindow::OpenWindow(&floor);
  Seconds(0.5);
  game::ResetFloorWindow* window = game::ResetFloorWindow::Instance();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->btnAD->Interactable());
  // Calls the handler directly, past the disabled button, to show that it refuses a floor at its
  // prestige limit by itself.
  window->OnADClick();
  Seconds(0.5);
  EXPECT_EQ(floor.PrestigeLv(), 1);
  EXPECT_TRUE(window->hasOpen);
}

// ---- buy amount ----

TEST_F(FloorUITest, TheAmountToggleCyclesAndStartsAtOne) {
  FloorUI& ui = Show(FirstFloorAt(1));
  EXPECT_TRUE(Shown("bg/btnAmount"));
  EXPECT_EQ(ui.GetBuyAmount(), BuyAmount::One);
  EXPECT_EQ(TextAt("bg/btnAmount/txtAmount"), "x1");
  // The panel starts at "x1", so the first click gives "x10". Four clicks go once round the three
  // amounts and one step further, which shows that the cycle repeats.
  const char* texts[] = {"x10", "Max", "x1", "x10"};
  for (const char* text : texts) {
    Click(ui.btnAmount);
    EXPECT_EQ(TextAt("bg/btnAmount/txtAmount"), text);
  }
}

TEST_F(FloorUITest, AtOneAPressIsExactlyASingleLevelPress) {
  const std::vector<SendType> watched = {SendType::FloorUpgrade, SendType::TrySetTotalSecondIncome, SendType::ShowRate,
                                         SendType::GoldChange};
  // The surplus must not matter: with 1e9 more than the price a press at amount one still buys a
  // single level.
  for (double extra : {0.0, 1.0, 1e9}) {
    game::FloorInfo& floor = FirstFloorAt(4);
    FloorUI& ui = Show(floor);
    const double cost = floor.GetUpgradeCost();
    Currency().SetGold(cost + extra);
    ui.Refresh();
    EXPECT_EQ(TextAt("bg/btnupgrade/txtCost"), Num(cost)) << extra;
    // Recording starts after the gold is set, so the message sent by SetGold itself is not part of
    // the comparison.
    BusRecorder panel(watched);
    ui.OnUpgradeClick();
    // A copy is taken now, because the purchase made directly from the model sends the same
    // messages again while this recorder still exists.
    const auto panelTypes = panel.Types();
    const double panelCash = Currency().Gold();
    EXPECT_EQ(floor.Level(), 5) << extra;

    // The same level bought straight from the model.
    view_->ClearData();
    Tables::Factory(1).GetFloorInfoFromID(1)->SetLevel(4);
    floor.RefreshData();
    Currency().SetGold(cost + extra);
    BusRecorder direct(watched);
    ASSERT_TRUE(floor.TryUpgrade());
    // The types are compared as whole lists, so the panel may neither add nor drop a message, nor
    // send them in another order.
    EXPECT_EQ(panelTypes, direct.Types()) << extra;
    EXPECT_EQ(panelCash, Currency().Gold()) << extra;
    // The floor object is shared between the cases, so it goes back to level 1 with its derived
    // values refreshed.
    floor.SetLevel(1);
    floor.RefreshData();
  }
}

TEST_F(FloorUITest, MaxBuysWhatTheCashAllowsAndStopsAtTheTop) {
  struct Case {
    int32_t from;
    int32_t levels;  // affordable at the cash below
    double spare;    // cash beyond their sum (less than the next level)
    int32_t want;    // level after the press
  } cases[] = {{1, 1, 0, 2}, {1, 5, 50, 6}, {3, 12, 1, 15}, {20, 5, 0, 25}};
  for (const auto& c : cases) {
    game::FloorInfo& floor = FirstFloorAt(c.from);
    FloorUI& ui = Show(floor);
    ui.SetBuyAmount(BuyAmount::Max);
    // Summed before the press, with the model's own prices. Starting at 3 with 12 levels, this
    // covers levels 3 to 14 and the press ends at 15.
    const double sum = CostFrom(floor, c.from, c.from + c.levels);
    Currency().SetGold(sum + c.spare);
    ui.Refresh();
    EXPECT_EQ(ui.LevelsToBuy(), c.levels) << c.from << "+" << c.levels;
    EXPECT_EQ(TextAt("bg/btnupgrade/txtCost"), Num(sum)) << c.from << "+" << c.levels;
    BusRecorder bus({SendType::FloorUpgrade, SendType::TrySetTotalSecondIncome});
    ui.OnUpgradeClick();
    EXPECT_EQ(floor.Level(), c.want) << c.from << "+" << c.levels;
    // A bulk purchase is made of single upgrades, so listeners hear about each level and not just
    // about the final one.
    EXPECT_EQ(bus.Count(SendType::FloorUpgrade), static_cast<size_t>(c.levels)) << "one message per level";
    EXPECT_EQ(bus.Count(SendType::TrySetTotalSecondIncome), static_cast<size_t>(c.levels));
    // The spare cash is less than the next level's price and must be left over to the coin: the
    // label, the number of levels and the amount charged have to agree.
    EXPECT_EQ(Currency().Gold(), c.spare) << c.from << "+" << c.levels;
    view_->ClearData();
    floor.SetLevel(1);
    floor.RefreshData();
  }
  // Plenty of cash: up to the cap and no further.
  game::FloorInfo& floor = FirstFloorAt(10);
  FloorUI& ui = Show(floor);
  ui.SetBuyAmount(BuyAmount::Max);
  // Far more than the remaining fifteen levels cost, so the top level is what ends the purchase
  // and not the gold.
  Currency().SetGold(1e30);
  ui.OnUpgradeClick();
  EXPECT_EQ(floor.Level(), 25);
  EXPECT_EQ(TextAt("bg/btnupgrade/txtCost"), "Max");
  // Read from the save by its key and not from the floor object, so the test fails if the last
  // level was bought but not stored.
  EXPECT_EQ(game::LocalSave::GetInt("FLOOR_LEVEL_1_1", 0), 25) << "every level is stored";
}

TEST_F(FloorUITest, TenBuysUpToTenAffordableLevels) {
  // Ten is an upper limit and not a fixed lot: gold for three levels buys three, and gold for
  // fourteen buys ten and keeps the rest.
  struct Case {
    int32_t affordable;
    int32_t bought;
  } cases[] = {{1, 1}, {3, 3}, {10, 10}, {14, 10}};
  for (const auto& c : cases) {
    game::FloorInfo& floor = FirstFloorAt(2);
    FloorUI& ui = Show(floor);
    ui.SetBuyAmount(BuyAmount::Ten);
    Currency().SetGold(CostFrom(floor, 2, 2 + c.affordable));
    ui.Refresh();
    // The label gives the price of the levels that will really be bought, so with gold for
    // fourteen it shows the sum of ten.
    EXPECT_EQ(TextAt("bg/btnupgrade/txtCost"), Num(CostFrom(floor, 2, 2 + c.bought))) << c.affordable;
    ui.OnUpgradeClick();
    EXPECT_EQ(floor.Level(), 2 + c.bought) << c.affordable;
    view_->ClearData();
    floor.SetLevel(1);
    floor.RefreshData();
  }
  // Not even one: the single level's price, and the press does nothing.
  game::FloorInfo& floor = FirstFloorAt(2);
  FloorUI& ui = Show(floor);
  ui.SetBuyAmount(BuyAmount::Ten);
  Currency().SetGold(0);
  ui.Refresh();
  // With nothing affordable the count is 0, yet the label falls back to the price of one level
  // instead of a sum of zero, so the player still sees what is needed.
  EXPECT_EQ(ui.LevelsToBuy(), 0);
  EXPECT_EQ(TextAt("bg/btnupgrade/txtCost"), Num(floor.GetUpgradeCost()));
  ui.OnUpgradeClick();
  EXPECT_EQ(floor.Level(), 2);
}

}  // namespace
}  // namespace scenetest
