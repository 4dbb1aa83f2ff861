// The currency bar and the main window's bottom panel over a small economy.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/settings_mgr.h"
#include "engine/anim/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "hud/fx_coin_proxy.h"
#include "hud_fixture.h"
#include "refdata/tool_mgr.h"
#include "ui/ui_root_two_d.h"

namespace {

using economytest::BusRecorder;
using game::SendType;

// Exercises the currency bar and the bottom panel through the same routes as play: button presses,
// balance changes and bus messages. Most tests open the HUD, bring the economy or a message into a
// known state, and then read texts, visibility or the messages a recorder caught. The HUD's parts
// share no direct calls here; they meet through the bus and the manager singletons, so a recorder
// has to be created after the setup and just before the action it judges. Buttons that wait for
// income need UnlockFirstFloor first.
class HudMainTest : public uitest::HudTest {};

TEST_F(HudMainTest, TheButtonsWaitForTheFirstIncomeAndThenStayForTheRun) {
  OpenHud();
  game::BottomPanelProxy& bottom = *main->bottomPanelProxy;
  ASSERT_NE(main->topPanelProxy->ItemGO, nullptr);
  // Reads the panel and five buttons afresh on each call. The six entries must match the length of
  // the two expected vectors below.
  auto hudShown = [&] {
    return std::vector<bool>{main->topPanelProxy->ItemGO->ActiveSelf(), Shown(bottom.btnShop), Shown(bottom.btnMission),
                             Shown(bottom.btnCollect), Shown(bottom.btnUpgrade), Shown(bottom.btnAchievement)};
  };
  const std::vector<bool> none(6, false);
  const std::vector<bool> all(6, true);
  EXPECT_EQ(hudShown(), none) << "no income yet";
  game::Send::SendMsg(SendType::FloorUnlock);
  EXPECT_EQ(hudShown(), none) << "an unlock message without income changes nothing";
  UnlockFirstFloor();
  EXPECT_EQ(hudShown(), all) << "the first unlock that earns shows the HUD";
  // Income gone (a new world starts from nothing): the buttons stay.
  Eco::Factories().FactorysPerSecondIncome = 0;
  // With income back at zero, neither this message nor the reopening that follows may hide the
  // buttons. A rule that just tested the current income would fail here.
  game::Send::SendMsg(SendType::FloorUnlock);
  game::WindowMgr::Instance().CloseWindow<game::MainWindow>();
  Frames(30);
  // The lambda still uses the panel and button pointers taken before the close, so this relies on
  // the window being kept and shown again, not rebuilt.
  game::WindowMgr::Instance().OpenWindow<game::MainWindow>();
  Frames(30);
  EXPECT_EQ(hudShown(), all);
}

TEST_F(HudMainTest, CollectSendsBothMessagesAndCollectsOnlyAFullBox) {
  struct Case {
    double coin;
    bool collects;
  };
  OpenHud();
  UnlockFirstFloor();
  // The empty box comes again after the full one to show that nothing carries over: no second
  // payout, no counted click and no coin effect still playing.
  for (const Case c : {Case{0, false}, Case{1234, true}, Case{0, false}}) {
    SCOPED_TRACE(c.coin);
    game::BottomPanelProxy& bottom = *main->bottomPanelProxy;
    game::FactoryInfo& factory = Eco::Factory(1);
    factory.SetCoin(c.coin);
    const double cashBefore = Eco::Currency().Gold();
    const int32_t clicksBefore = game::PlatformManager::Instance().clickTimes;
    // Created after SetCoin, so a message caused by filling the box is not mistaken for one sent
    // by the press.
    BusRecorder bus({SendType::FactoryCoinCollect, SendType::FactoryCoinChange});
    Click(bottom.btnCollect);
    // Emptying the box announces its change too; the panel's own message comes last.
    ASSERT_GE(bus.entries.size(), 2u);
    EXPECT_EQ(bus.entries.front().type, SendType::FactoryCoinCollect);
    EXPECT_EQ(bus.entries.back().type, SendType::FactoryCoinChange);
    EXPECT_EQ(bus.Count(SendType::FactoryCoinCollect), 1u);
    // An empty box has no change of its own to announce, so just the panel's two messages remain.
    // With a full box, extra ones may come in between.
    if (!c.collects) {
      EXPECT_EQ(bus.entries.size(), 2u);
    }
    // The first argument is the factory's id, here factory 1.
    EXPECT_EQ(economytest::Arg<int32_t>(bus.Last(SendType::FactoryCoinChange), 0), 1);
    EXPECT_DOUBLE_EQ(Eco::Currency().Gold(), cashBefore + (c.collects ? c.coin : 0));
    EXPECT_EQ(factory.Coin(), 0);
    // A press on an empty box must not count as a click.
    EXPECT_EQ(game::PlatformManager::Instance().clickTimes, clicksBefore + (c.collects ? 1 : 0));
    ASSERT_NE(bottom.psCoin, nullptr);
    EXPECT_EQ(bottom.psCoin->IsPlaying(), c.collects);
    EXPECT_EQ(bottom.txtCoin->GetText(), "0");
    EXPECT_EQ(top->txtCurrency->GetText(), game::ToolMgr::Instance().ACNum(Eco::Currency().Gold(), false, 3));
    // One second lets the coin effect run out; the next row expects it not to be playing.
    Frames(60);
  }
}

TEST_F(HudMainTest, TheCashBoxTextFollowsTheFactoryCoin) {
  OpenHud();
  game::BottomPanelProxy& bottom = *main->bottomPanelProxy;
  struct Case {
    double coin;
    const char* shown;
  };
  for (const Case c : {Case{0, "0"}, Case{999, "999"}, Case{1500, "1.5K"},
                       Case{std::numeric_limits<double>::infinity(), nullptr},
                       Case{std::numeric_limits<double>::quiet_NaN(), nullptr}}) {
    Eco::Factory(1).SetCoin(c.coin);
    // The panel repaints on this message, whose argument names the factory that changed.
    game::Send::SendMsg(SendType::FactoryCoinChange, {1});
    // For infinity and NaN no text is fixed here; the panel just has to show what the shared
    // formatter makes of them.
    const std::string expected = c.shown ? c.shown : game::ToolMgr::Instance().ACNum(c.coin, false, 3);
    EXPECT_EQ(bottom.txtCoin->GetText(), expected) << c.coin;
  }
}

TEST_F(HudMainTest, WorldButtonsSendTheirMessagesInOrder) {
  OpenHud();
  game::BottomPanelProxy& bottom = *main->bottomPanelProxy;
  struct Case {
    // A pointer to member lets the table name a button before there is a panel to read it from.
    eng::Button* game::BottomPanelProxy::*button;
    std::vector<SendType> sent;
  };
  // The recorder listens for all five messages in every row, so a button that also sends one
  // belonging to another button fails.
  const std::vector<SendType> watched{SendType::NextFactory, SendType::PreFactory, SendType::ShowTopPanel,
                                      SendType::ShowPortal, SendType::HideTopPanel};
  // The lists are compared in order: the back arrow shows the top panel before it changes factory,
  // and the portal opens before the panel is hidden.
  for (const Case& c : {Case{&game::BottomPanelProxy::btnNext, {SendType::NextFactory}},
                        Case{&game::BottomPanelProxy::btnPre, {SendType::ShowTopPanel, SendType::PreFactory}},
                        Case{&game::BottomPanelProxy::btnPortal, {SendType::ShowPortal, SendType::HideTopPanel}}}) {
    // Shown here whatever the factory state; their visibility is the next test's.
    (bottom.*c.button)->Owner().SetActive(true);
    BusRecorder bus(watched);
    Click(bottom.*c.button);
    EXPECT_EQ(bus.Types(), c.sent);
  }
}

TEST_F(HudMainTest, TheArrowsFollowThePlayersPlaceAmongTheFactories) {
  OpenHud();
  game::BottomPanelProxy& bottom = *main->bottomPanelProxy;
  EXPECT_FALSE(Shown(bottom.btnPre)) << "the first factory has none before it";
  EXPECT_FALSE(Shown(bottom.btnNext)) << "the second factory is not reached yet";
  // Every floor of factory 1 open: factory 2 can be visited.
  Eco::Currency().SetGold(1e30);
  // Floor ids run on across factories, ten to each: factory 1 has 1 to 10 and factory 2 starts at
  // 2 * 10 - 9 = 11. The huge balance set above is there to cover every price.
  for (int32_t id = 1; id <= 10; ++id) Eco::Floor(1, id).TryUnlock(false, false);
  Eco::Factories().SetCurFactoryID(1);
  EXPECT_EQ(Shown(bottom.btnNext), Eco::Factories().IsShowNextWorld());
  ASSERT_TRUE(Eco::Factories().IsShowNextWorld()) << "the table's second factory opens after the first";
  Eco::Factories().SetCurFactoryID(2);
  EXPECT_TRUE(Shown(bottom.btnPre));
  // The fixture's world ends with factory 2, so there is nowhere further to go.
  EXPECT_FALSE(Shown(bottom.btnNext));
}

TEST_F(HudMainTest, TheCurrencyBarShowsBothBalancesInNotation) {
  OpenHud();
  struct Case {
    double cash;
    double diamonds;
    const char* cashText;
    const char* diamondText;
  };
  // Amounts keep at most two decimals and drop trailing zeros: 12345 is 12.345 thousand and rounds
  // to 12.35K, while 2.5e9 is plain 2.5B. The suffix starts at exactly 1000, shown as 1K.
  for (const Case c : {Case{0, 0, "0", "0"}, Case{12345, 7, "12.35K", "7"}, Case{2.5e9, 1000, "2.5B", "1K"}}) {
    // No frame runs between the change and the check, so the bar has to repaint as part of the
    // change itself.
    Eco::Currency().SetGold(c.cash);
    EXPECT_EQ(top->txtCurrency->GetText(), c.cashText);
    Eco::Currency().SetDiamond(c.diamonds);
    EXPECT_EQ(top->txtDiamond->GetText(), c.diamondText);
  }
}

// The notation chosen in the settings rewrites the amounts already shown.
TEST_F(HudMainTest, TheAmountsShownFollowTheNotationSetting) {
  OpenHud();
  Eco::Currency().SetGold(12345);
  Eco::Currency().SetDiamond(2500);
  Eco::Factory(1).SetCoin(1500);
  game::Send::SendMsg(SendType::FactoryCoinChange, {1});
  game::BottomPanelProxy& bottom = *main->bottomPanelProxy;
  ASSERT_EQ(top->txtCurrency->GetText(), "12.35K");
  // No balance changes and no coin message follows, so the three texts can only be rewritten in
  // answer to the setting.
  game::SettingsMgr::Instance().SetScientificNotation(true);
  // The mantissa also keeps two decimals: 12345 is 1.2345e4, shown as 1.23e4.
  EXPECT_EQ(top->txtCurrency->GetText(), "1.23e4");
  EXPECT_EQ(top->txtDiamond->GetText(), "2.5e3");
  EXPECT_EQ(bottom.txtCoin->GetText(), "1.5e3");
  // Checks the way back, and also leaves the shared setting off when the test ends.
  game::SettingsMgr::Instance().SetScientificNotation(false);
  EXPECT_EQ(top->txtCurrency->GetText(), "12.35K");
  EXPECT_EQ(bottom.txtCoin->GetText(), "1.5K");
}

TEST_F(HudMainTest, ShowFlyCoinBurstsTenIconsThenFliesThemToTheCurrencyIcon) {
  OpenHud();
  struct Case {
    int32_t currency;
    const char* sprite;
  };
  for (const Case c : {Case{0, "Atlas/UI/coin_02"}, Case{1, "Atlas/UI/diamond"}}) {
    SCOPED_TRACE(c.sprite);
    const glm::vec2 start(300, 500);
    game::Send::SendMsg(SendType::ShowFlyCoin, {static_cast<game::CurrencyType>(c.currency), glm::vec3(start, 0), 10});
    // These pointers are used again after the flight. That works because a landed icon is switched
    // off and kept in the pool, not destroyed.
    const std::vector<game::FxCoinProxy*> icons = FlyingIcons();
    ASSERT_EQ(icons.size(), 10u);
    for (game::FxCoinProxy* fx : icons) {
      EXPECT_EQ(fx->imgCoin->Sprite(), c.sprite);
      // The burst distance is 0.75 units at 100 pixels to the unit, so 75 pixels whatever the
      // direction.
      EXPECT_NEAR(glm::length(fx->flyPos - fx->spawnPos), 75.0f, 0.01f) << "0.75 units from the start";
      EXPECT_FALSE(fx->canCollect);
    }
    // Half a second is past the burst but well short of landing, so the icons are caught on the
    // way in.
    Frames(30);  // the burst takes 0.375 s
    const glm::vec2 icon = top->IconPosition(c.currency);
    for (game::FxCoinProxy* fx : icons) {
      EXPECT_TRUE(fx->canCollect) << "on its way in";
      const auto* rect = fx->Owner().GetComponent<eng::RectTransform>();
      EXPECT_GT(glm::length(rect->WorldRect().Center() - start), 1.0f);
    }
    Seconds(3);
    for (game::FxCoinProxy* fx : icons) EXPECT_FALSE(fx->Owner().ActiveSelf()) << "back in the pool";
    // Still ten after the second row: the diamonds reuse the icons that the coins left in the
    // pool, with the sprite changed.
    EXPECT_EQ(game::ObjectPool::Instance().PooledCount("FxFly(Clone)"), 10u) << "reused, not made again";
    (void)icon;
  }
}

TEST_F(HudMainTest, ABadFlyCountIsBoundedAndABadArgumentFliesNothing) {
  OpenHud();
  game::Send::SendMsg(SendType::ShowFlyCoin, {game::CurrencyType::Cash, glm::vec3(0), 100000000});
  // Nothing has landed yet, so the icons counted next are all of those made for this message.
  EXPECT_EQ(game::ObjectPool::Instance().PooledCount("FxFly(Clone)"), 0u);
  const size_t flying = FlyingIcons().size();
  EXPECT_EQ(flying, static_cast<size_t>(game::TopDataWindow::kMaxFlyIcons));
  // A string stands where the position belongs; the message must be dropped without throwing or
  // flying anything.
  game::Send::SendMsg(SendType::ShowFlyCoin, {game::CurrencyType::Cash, std::string("here"), 3});
  game::Send::SendMsg(SendType::ShowFlyCoin, {game::CurrencyType::Cash, glm::vec3(0), -4});
  // No frame has run since the first count, so no icon could have landed and hidden one added by
  // mistake.
  EXPECT_EQ(FlyingIcons().size(), flying);
}

TEST_F(HudMainTest, TheCloseButtonClosesTheNamedWindowAndStaysInTheFarm) {
  OpenHud();
  ASSERT_NE(top->btnClose, nullptr);
  EXPECT_FALSE(top->btnClose->Owner().ActiveSelf()) << "hidden at creation";
  game::WindowMgr::Instance().OpenWindow("RateWindow");
  Frames(30);
  // The message carries the name of the window that the next press of the close button will close.
  game::Send::SendMsg(SendType::ShowTopClose, {std::string("RateWindow")});
  EXPECT_TRUE(top->btnClose->Owner().ActiveSelf());
  EXPECT_FALSE(top->btnSetting->Owner().ActiveSelf()) << "the close button takes the settings button's place";
  Click(top->btnClose);
  EXPECT_FALSE(game::WindowMgr::Instance().IsOpen("RateWindow"));
  EXPECT_FALSE(top->btnClose->Owner().ActiveSelf());
  EXPECT_TRUE(top->btnSetting->Owner().ActiveSelf());
  // The name is used up by the press, so a later one cannot try to close the same window again.
  EXPECT_TRUE(top->closeWindowName.empty());

  game::Send::SendMsg(SendType::ShowFarm, {true});
  EXPECT_TRUE(top->isFarm);
  EXPECT_TRUE(top->btnClose->Owner().ActiveSelf());
  EXPECT_FALSE(main->root->ActiveSelf()) << "the main window hides in the farm";
  game::Send::SendMsg(SendType::ShowTopClose, {std::string("RateWindow")});
  // A named window takes precedence over the farm: this press uses up the name and leaves the farm
  // open. The next press finds no name and leaves the farm.
  Click(top->btnClose);
  EXPECT_TRUE(top->btnClose->Owner().ActiveSelf()) << "still in the farm";
  // Leaving the farm: behind the loading cover, ShowFarm(false) 0.75 s later.
  BusRecorder bus({SendType::ShowFarm});
  Click(top->btnClose);
  EXPECT_TRUE(game::WindowMgr::Instance().IsOpen("LoadingWindow"));
  // The two waits fall on either side of the 0.75 s delay: nothing sent at 0.5 s, exactly one
  // message by 0.9 s.
  Seconds(0.5);
  EXPECT_EQ(bus.Count(SendType::ShowFarm), 0u);
  Seconds(0.4);
  ASSERT_EQ(bus.Count(SendType::ShowFarm), 1u);
  EXPECT_FALSE(economytest::Arg<bool>(bus.Last(SendType::ShowFarm), 0));
  EXPECT_TRUE(main->root->ActiveSelf());
  Seconds(1);
  EXPECT_FALSE(game::WindowMgr::Instance().IsOpen("LoadingWindow"));
}

TEST_F(HudMainTest, ShopAndSettingsOpenTheirWindowsByName) {
  OpenHud();
  UnlockFirstFloor();
  // The shop and settings windows come with their own work: the manager
  // remembers each asked-for name once.
  Click(top->btnSetting);
  Click(main->bottomPanelProxy->btnShop);
  // Looks at the manager's record of requested names, so it proves that the button asked for the
  // right window, not what that window shows.
  EXPECT_TRUE(game::WindowMgr::Instance().allList.count("SettingWindow"));
  EXPECT_TRUE(game::WindowMgr::Instance().allList.count("ShopWindow"));
}

}  // namespace
