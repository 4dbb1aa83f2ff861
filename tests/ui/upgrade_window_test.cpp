// The research window played as the player plays it: lists by kind, rows
// bought through the raycast, a free level for a watched advertisement and
// nothing for a failed one, prices through the amount notation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "economy/upgrade_info.h"
#include "engine/core/log.h"
#include "model_windows/upgrade_window.h"
#include "model_window_fixture.h"
#include "refdata/tool_mgr.h"

namespace {

using game::UpgradeType;
using game::WindowMgr;

// Parent path of the list rows; a row's object name is appended to it.
constexpr const char* kRows = "Win_UpgradeWindow/Root/BG/Scroll View/Viewport/Content/";

class UpgradeWindowTest : public uitest::ModelWindowTest {
 protected:
  // World 102 is left out on purpose, so that a line pointing to it meets a missing row. World 100
  // is the current one, which makes 101 a later world.
  void SetUp() override {
    ModelWindowTest::SetUp();
    AddWorld(100, 1);
    AddWorld(101, 2);
    game::FactoryMgr::Instance().SetCurWorldID(100);
  }
  // Add the upgrade rows before calling this: InitDic builds the upgrade infos from the tables,
  // and the window lists those. The 0.35 seconds are 21 frames, enough for the opening animation
  // to end before anything is clicked.
  game::UpgradeWindow* Open() {
    game::UpgradeMgr::Instance().InitDic();
    WindowMgr::Instance().OpenWindow<game::UpgradeWindow>();
    Seconds(0.35);
    return game::UpgradeWindow::Instance();
  }
  // The path of the i-th shown row ("Row" is the first, then "Row1"...).
  static std::string RowPath(const game::UpgradeWindow& w, size_t i) { return w.Row(i).go->Path(); }
  // Dereferences without a check, so the index must have a row and InitDic must have run.
  static game::UpgradeInfo& Info(int32_t index) { return *game::FindUpgrade(index); }
  // A path that finds no object counts as inactive, just like a hidden object or one under a
  // hidden parent.
  bool Active(const std::string& path) {
    eng::GameObject* go = eng::Scene::Active().Find(path);
    return go && go->ActiveInHierarchy();
  }
};

TEST_F(UpgradeWindowTest, ListsTheCommonLinesOfThisAndLaterWorldsAndTheEpicLinesOnTheirTab) {
  AddUpgrade(1, 100, UpgradeType::Common, "Lead Floors", 100, 1);
  AddUpgrade(2, 0, UpgradeType::Common, "Gold Rush", 100, 1);     // every world: counts, not listed
  AddUpgrade(3, 101, UpgradeType::Common, "Fast Belts", 100, 1);
  AddUpgrade(4, 102, UpgradeType::Common, "Lab Grants", 100, 1);  // its world row is missing
  AddUpgrade(5, 0, UpgradeType::Epic, "Time Warp", 10, 5);
  eng::LogCapture cap;
  game::UpgradeWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->RowCount(), 2u);
  EXPECT_EQ(w->Row(0).index, 1);
  EXPECT_EQ(w->Row(1).index, 3);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "error RefWorld key:102")) << "the missing row is named";
  EXPECT_EQ(Text(RowPath(*w, 1) + "/Name"), "Fast Belts");
  ASSERT_TRUE(Driver().Click("Win_UpgradeWindow/Root/BG/Tabs/btnEpic").ok);
  ASSERT_EQ(w->RowCount(), 1u);
  EXPECT_EQ(w->Row(0).index, 5);
  // The common tab needed two rows and the epic tab needs one, so the second row object is left
  // over and must not show stale content.
  EXPECT_FALSE(Active(std::string(kRows) + "Row1")) << "the spare row is hidden";
  ASSERT_TRUE(Driver().Click("Win_UpgradeWindow/Root/BG/Tabs/btnCommon").ok);
  EXPECT_EQ(w->RowCount(), 2u);
  EXPECT_TRUE(cap.Texts(eng::LogLevel::Warning).empty()) << "the shipped template has every control";
}

TEST_F(UpgradeWindowTest, BuyingARowTakesItsPriceAndShowsTheNextLevel) {
  AddUpgrade(1, 100, UpgradeType::Common, "Lead Floors", 100, 1);
  game::CurrencyMgr::Instance().SetGold(1000);
  game::UpgradeWindow* w = Open();
  ASSERT_NE(w, nullptr);
  const std::string row = RowPath(*w, 0);
  EXPECT_EQ(Text(row + "/btnBuy/Label"), "186");
  EXPECT_EQ(Text(row + "/Total"), "") << "nothing bought yet";
  EXPECT_EQ(Text(row + "/Effect"), "+50.0% per level");
  ASSERT_TRUE(Driver().Click(row + "/btnBuy").ok);
  EXPECT_EQ(Info(1).Lv(), 1);
  // 1000 less the shown price of 186 leaves 814.
  EXPECT_NEAR(game::CurrencyMgr::Instance().Gold(), 814, 1e-6);
  EXPECT_EQ(Text(row + "/Bar/Label"), "Lv 1/10");
  EXPECT_EQ(Text(row + "/Total"), "+50.0%");
  // The expected text is made from the current cost by the same notation, so this checks that the
  // label moved on to the next level's price.
  EXPECT_EQ(Text(row + "/btnBuy/Label"), game::ToolMgr::Instance().ACNum(Info(1).GetCost()));
  // 1720 is more than is left: the button refuses and a free level is offered.
  EXPECT_FALSE(w->Row(0).canUpgrade);
  EXPECT_TRUE(Active(row + "/btnFree"));
  // The click itself still succeeds, as the button can be hit by the raycast. The refusal shows
  // only in the unchanged level and gold.
  ASSERT_TRUE(Driver().Click(row + "/btnBuy").ok);
  EXPECT_EQ(Info(1).Lv(), 1);
  EXPECT_NEAR(game::CurrencyMgr::Instance().Gold(), 814, 1e-6);
  // New cash refreshes the open window.
  game::CurrencyMgr::Instance().SetGold(5000);
  // No frame runs between the new balance and this check, so the row must be refreshed within
  // SetGold. 5000 covers the price of 1720.
  EXPECT_TRUE(w->Row(0).canUpgrade);
  EXPECT_FALSE(Active(row + "/btnFree"));
}

// One row's state after a refresh, case by case.
TEST_F(UpgradeWindowTest, RowStatesFollowLevelBalanceAndKind) {
  struct Case {
    const char* what;
    UpgradeType type;
    int32_t lv;
    double gold;
    double diamonds;
    int32_t startFactory;  // of the line's world
    bool canBuy;
    bool freeShown;
    const char* price;
    const char* bar;
  };
  // The balances sit close to the limits: 185 is one short of 186, and 14 diamonds are one short
  // of 15. The epic prices fit a base of 10 plus 5 per level, so level 1 costs 15 and level 2
  // costs 20. In the last case the price overflows to infinity, which even 1e300 can't cover.
  const Case cases[] = {
      {"common, affordable", UpgradeType::Common, 0, 200, 0, 1, true, false, "186", "Lv 0/10"},
      {"common, short of cash", UpgradeType::Common, 0, 185, 0, 1, false, true, "186", "Lv 0/10"},
      {"common, complete", UpgradeType::Common, 10, 1e30, 0, 1, false, false, "MAX", "MAX"},
      {"epic, short of diamonds: never free", UpgradeType::Epic, 1, 1e30, 14, 1, false, false, "15", "Lv 1/10"},
      {"epic, affordable", UpgradeType::Epic, 2, 0, 20, 1, true, false, "20", "Lv 2/10"},
      {"common, price beyond any number", UpgradeType::Common, 0, 1e300, 0, 40, false, true, "Infinity", "Lv 0/10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tables are emptied for each case, because the world's start factory and the line's kind
    // both change.
    game::RefDataMgr::ClearAll();
    AddWorld(100, c.startFactory);
    AddUpgrade(1, c.type == UpgradeType::Epic ? 0 : 100, c.type, "Lead Floors", c.type == UpgradeType::Epic ? 10 : 100,
               c.type == UpgradeType::Epic ? 5.0f : 1.0f);
    // The infos of the previous case go first, so that the row is built from the new table and not
    // from a leftover entry.
    game::UpgradeMgr::Instance().upgradeDic.clear();
    game::UpgradeMgr::Instance().InitDic();
    Info(1).SetLv(c.lv);
    game::CurrencyMgr::Instance().SetGold(c.gold);
    game::CurrencyMgr::Instance().SetDiamond(c.diamonds);
    game::UpgradeWindow* w = game::UpgradeWindow::Instance();
    ASSERT_NE(w, nullptr);
    // The window opens in the first round and stays open for the rest. ShowType then picks the tab
    // for the case's kind and shows the new data.
    if (!w->hasOpen) WindowMgr::Instance().OpenWindow<game::UpgradeWindow>();
    w->ShowType(c.type);
    Seconds(0.35);
    ASSERT_EQ(w->RowCount(), 1u);
    const std::string row = RowPath(*w, 0);
    EXPECT_EQ(w->Row(0).canUpgrade, c.canBuy);
    EXPECT_EQ(Active(row + "/btnFree"), c.freeShown);
    EXPECT_EQ(Text(row + "/btnBuy/Label"), c.price);
    EXPECT_EQ(Text(row + "/Bar/Label"), c.bar);
    EXPECT_EQ(Active(row + "/btnBuy/Icon"), std::string(c.price) != "MAX");
    const int32_t before = Info(1).Lv();
    ASSERT_TRUE(Driver().Click(row + "/btnBuy").ok);
    // Only an affordable epic purchase asks first, for example "Spend 20 diamonds?". Cash
    // purchases and refused clicks must not leave a confirm window open, which the next line
    // checks.
    if (c.canBuy && c.type == UpgradeType::Epic) Answer(std::string("Spend ") + c.price + " diamonds?");
    EXPECT_FALSE(game::WindowMgr::Instance().IsOpen("ConfirmWindow"));
    EXPECT_EQ(Info(1).Lv(), before + (c.canBuy ? 1 : 0));
  }
}

TEST_F(UpgradeWindowTest, AWatchedAdvertisementGivesAFreeLevelAndAFailedOneOnlyTheNotice) {
  AddUpgrade(1, 100, UpgradeType::Common, "Lead Floors", 100, 1);
  // 10 is below the price of 186, which is what makes the free button appear.
  game::CurrencyMgr::Instance().SetGold(10);
  game::UpgradeWindow* w = Open();
  ASSERT_NE(w, nullptr);
  const std::string free = RowPath(*w, 0) + "/btnFree";
  SetVideoResult(2);  // no video could be loaded
  ASSERT_TRUE(Driver().Click(free).ok);
  AdFrames(3);
  EXPECT_EQ(Info(1).Lv(), 0) << "a failed video grants nothing";
  EXPECT_EQ(tips, (std::vector<std::string>{"No Ad Ready!"})) << "the notice, once";
  SetVideoResult(0);
  // The same button is used again, so a failed video must leave the offer standing.
  ASSERT_TRUE(Driver().Click(free).ok);
  AdFrames(3);
  EXPECT_EQ(Info(1).Lv(), 1);
  EXPECT_NEAR(game::CurrencyMgr::Instance().Gold(), 10, 1e-9) << "free: no cash taken";
  EXPECT_EQ(Text(RowPath(*w, 0) + "/Bar/Label"), "Lv 1/10");
  // Still the one notice from the failed video: the successful one adds none.
  EXPECT_EQ(tips.size(), 1u);
}

TEST_F(UpgradeWindowTest, TheCloseButtonClosesTheWindowAndAClosedWindowStopsListening) {
  AddUpgrade(1, 100, UpgradeType::Common, "Lead Floors", 100, 1);
  game::CurrencyMgr::Instance().SetGold(100);
  game::UpgradeWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Driver().Click("Win_UpgradeWindow/Root/BG/btnClose").ok);
  // The flag drops with the click, while the object stays active until the closing animation has
  // run, hence the wait before the next check.
  EXPECT_FALSE(w->hasOpen);
  Seconds(0.35);
  EXPECT_FALSE(w->Owner().ActiveSelf());
  game::CurrencyMgr::Instance().SetGold(1000);
  // 1000 would pay for the price of 186, so a row that still refuses shows that the balance change
  // did not reach the closed window.
  EXPECT_FALSE(w->Row(0).canUpgrade) << "refreshed only while open";
  WindowMgr::Instance().OpenWindow<game::UpgradeWindow>();
  // Checked without running a frame: opening must refresh the rows within the call, not when the
  // animation ends.
  EXPECT_TRUE(w->Row(0).canUpgrade) << "and on opening";
}

}  // namespace
