// The tip windows and the missions window on their shipped templates: the
// wrong kind of tip is refused with its log line, the gift's advert pays ten
// times once and a failed one nothing, closing hands the tip back, the guide's
// button names its action, and the missions window waits for its slides.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "goals/mission_mgr.h"
#include "goals/tip_mgr.h"
#include "model_window_fixture.h"
#include "model_windows/mission_window.h"
#include "model_windows/tip_windows.h"
#include "refdata/ref_goals.h"

namespace {

using game::TipGiftType;
using game::TipGuideType;
using game::WindowMgr;

class TipWindowsTest : public uitest::ModelWindowTest {
 protected:
  // Rows must be in place before TipMgr's Init, since the tests take their tips from the group
  // lists straight after it. One gift row and five guide rows are put in, so index 0 of the gift
  // list is the cash gift.
  void SetUp() override {
    ModelWindowTest::SetUp();
    auto& cash = Put<game::RefTipGift>(1);
    cash.Index = 1;
    cash.TipGiftType = TipGiftType::Cash;
    cash.Desc = "Your workers found some spare cash!";
    // One counter serves as both table key and Index: Put uses the value, then the post-increment
    // in the assignment moves it on, giving the five guides 1 to 5 with key and Index equal.
    int32_t index = 1;
    for (TipGuideType type : {TipGuideType::Upgrade, TipGuideType::Research, TipGuideType::Mission,
                              TipGuideType::Shop, TipGuideType::Spin}) {
      auto& guide = Put<game::RefTipGuide>(index);
      guide.Index = index++;
      guide.TipGuideType = type;
      guide.IconStr = "guide_shop";
      guide.Desc = "Spin the lucky wheel for cash and diamonds.";
    }
    game::TipMgr::Instance().Init();
    game::FactoryMgr::Instance().FactorysPerSecondIncome = 1000;
  }
  static game::TipMgr& Tips() { return game::TipMgr::Instance(); }
  // The cash gift as its group offers it.
  static game::TipInfo* OfferGift() {
    // The list keeps ownership and the caller gets a borrowed pointer, good only while the group
    // holds the tip. With no gift row loaded, at(0) would throw instead of returning null.
    auto& gift = Tips().tipGift;
    gift.RandomTip();
    return gift.infoList.at(0).get();
  }
  static bool IsOpen(std::string_view name) { return WindowMgr::Instance().IsOpen(name); }
};

// Each window gets something it can't show: the gift window a guide tip, the gold window null, the
// guide window a gift tip. The frames that follow would let a wrongly opened window appear.
TEST_F(TipWindowsTest, TheWrongKindOfTipIsRefusedAndLogged) {
  eng::LogCapture log;
  game::TipGiftWindow::OpenWindow(Tips().tipGuide.infoList.at(0).get());
  game::GoldItemWindow::OpenWindow(nullptr, 1);
  game::TipGuideWindow::SetData(Tips().tipGift.infoList.at(0).get());
  Seconds(0.5);
  // The gift and gold windows share this message, so the two refusals add up to 2, while the guide
  // window has its own text.
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "tipGiftInfo cant be null"), 2u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "tipGuideInfo cant be null"), 1u);
  EXPECT_FALSE(IsOpen("TipGiftWindow"));
  EXPECT_FALSE(IsOpen("GoldItemWindow"));
  EXPECT_FALSE(IsOpen("TipGuideWindow"));
}

// A paidTimes of 0 also stands for the advert that failed, and the test then expects the window to
// stay open.
struct AdCase {
  const char* name;
  int videoResult;
  double paidTimes;  // of the plain reward
};

class TipGiftAdTest : public TipWindowsTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(TipGiftAdTest, TheAdvertPaysTenTimesOnceAndAFailedOneNothing) {
  SetVideoResult(GetParam().videoResult);
  game::TipGiftWindow::OpenWindow(OfferGift());
  Seconds(0.5);
  game::TipGiftWindow* window = game::TipGiftWindow::Instance();
  ASSERT_TRUE(IsOpen("TipGiftWindow"));
  // Read before the click, because a paid advert closes the window. The expected payment is worked
  // out from this saved value.
  const double reward = window->reward;
  ASSERT_GE(reward, 3000);
  auto& currency = game::CurrencyMgr::Instance();
  const double before = currency.Gold();
  ASSERT_NE(window->btnAD, nullptr);
  window->btnAD->Click();
  // The second click comes before any frame has run, while the first request is still pending. If
  // both paid, the gold would rise by twenty rewards instead of ten.
  window->btnAD->Click();
  AdFrames(30);
  // The product is rounded to a whole amount before the exact comparison: a reward of 3000 must
  // add 30000 when watched and 0 otherwise.
  EXPECT_EQ(currency.Gold() - before, std::nearbyint(reward * GetParam().paidTimes));
  EXPECT_EQ(IsOpen("TipGiftWindow"), GetParam().paidTimes == 0);
  // After a failed advert the player has to close the window by hand. Both routes must then meet
  // at the same show count of 0.
  if (IsOpen("TipGiftWindow")) {
    window->btnClose->Click();
    Seconds(0.5);
  }
  // Handed back: nothing of the group shows any more.
  EXPECT_EQ(Tips().tipGift.curShowCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Videos, TipGiftAdTest,
                         ::testing::Values(AdCase{"Watched", 0, 10}, AdCase{"ClosedEarly", 1, 0},
                                           AdCase{"NotLoaded", 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TipWindowsTest, TheGuideButtonSaysGoForTheWindowsItOpens) {
  for (const auto& tip : Tips().tipGuide.infoList) {
    // The cast is unchecked and relies on the guide group holding nothing but TipGuideInfo.
    auto* guide = static_cast<game::TipGuideInfo*>(tip.get());
    SCOPED_TRACE(eng::ToString(guide->GuideType()));
    guide->Use();
    game::TipGuideWindow::SetData(guide);
    Seconds(0.5);
    game::TipGuideWindow* window = game::TipGuideWindow::Instance();
    ASSERT_TRUE(IsOpen("TipGuideWindow"));
    const TipGuideType type = guide->GuideType();
    // The other two kinds, Upgrade and Mission, keep the plain OK label.
    const bool go = type == TipGuideType::Research || type == TipGuideType::Shop || type == TipGuideType::Spin;
    EXPECT_EQ(window->txtBtn->GetText(), go ? "GO" : "OK");
    window->btnClose->Click();
    Seconds(0.5);
    EXPECT_FALSE(IsOpen("TipGuideWindow"));
    EXPECT_EQ(Tips().tipGuide.curShowCount, 0);
  }
}

class MissionWindowTest : public uitest::ModelWindowTest {};

TEST_F(MissionWindowTest, ACollectedRowSlidesAndTheWindowWaitsForIt) {
  auto& row = Put<game::RefMission>(1);
  row.MissionId = 1;
  row.MissionType = game::MissionType::UnlockFactory;
  row.Condition = 1;
  row.RewardValue = 7;
  row.Desc = "Open your first factory";
  game::CurrencyMgr::Instance().Init();
  game::MissionMgr::Instance().Init();
  // The message has to follow MissionMgr's Init, which sets up the mission. One unlock meets the
  // row's Condition of 1, so its collect button can be used.
  game::Send::SendMsg(game::SendType::MissionValueAdd, {game::MissionType::UnlockFactory, 1.0, 1});
  WindowMgr::Instance().OpenWindow<game::MissionWindow>();
  Seconds(0.5);
  game::MissionWindow* window = game::MissionWindow::Instance();
  // The row and, without income, a play-time mission; the third slot waits.
  ASSERT_EQ(window->RowCount(), 2u);
  EXPECT_EQ(Text("Win_MissionWindow/Root/BG/List/Row/BG/Reward/txtReward"), "7");
  window->Row(0).btnCollect->Click();
  Frames(2);
  // The diamonds arrive with the click, not at the end of the slide, so the later check for 7
  // again proves that the second collect paid nothing.
  EXPECT_EQ(game::CurrencyMgr::Instance().Diamond(), 7);
  ASSERT_TRUE(window->Blocked());
  // Neither a second collect nor the close button acts during the slide.
  window->Row(0).btnCollect->Click();
  window->OnCloseClick();
  Frames(2);
  EXPECT_TRUE(WindowMgr::Instance().IsOpen("MissionWindow"));
  EXPECT_EQ(game::CurrencyMgr::Instance().Diamond(), 7);
  // 36 more frames let the slide finish, after which the collected row is gone and the window
  // accepts input again.
  Seconds(0.6);
  EXPECT_FALSE(window->Blocked());
  // Play time shows already and there is no income: the slot stays empty.
  ASSERT_EQ(window->RowCount(), 1u);
  // rfind with start position 0 can match only at the beginning, so this is a prefix test that
  // leaves the mission's duration open.
  EXPECT_EQ(Text("Win_MissionWindow/Root/BG/List/Row/BG/Desc").rfind("Play for ", 0), 0u);
  window->OnCloseClick();
  Seconds(0.5);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("MissionWindow"));
}

}  // namespace

namespace {

class GoldItemScreenTest : public TipWindowsTest {
 protected:
  // The screen size belongs to the process-wide input, not to the fixture's own, so it would leak
  // into later tests. TearDown also runs after a failed ASSERT, which is why the reset is here.
  void TearDown() override {
    eng::GetInput().SetScreenSize({750, 1334});
    TipWindowsTest::TearDown();
  }
};

TEST_F(GoldItemScreenTest, OnAWideScreenTheWindowFitsByHeightWhileOpen) {
  auto& gold = Put<game::RefTipGift>(2);
  gold.Index = 2;
  gold.TipGiftType = TipGiftType::GoldProduct;
  gold.Desc = "A golden product! Sell it for a big bonus.";
  // The fixture has already run Init without this row, so it runs again to bring the golden
  // product into the gift group.
  Tips().Init();
  // The game reads the screen from the process's input.
  eng::GetInput().SetScreenSize({1000, 1334});
  Tips().tipGift.RandomGold();
  game::GoldItemWindow::OpenWindow(Tips().tipGift.GetGiftTip(TipGiftType::GoldProduct), 1);
  Seconds(0.5);
  game::GoldItemWindow* window = game::GoldItemWindow::Instance();
  ASSERT_TRUE(IsOpen("GoldItemWindow"));
  auto* scaler = window->Owner().GetComponentInParent<eng::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  // 1000/1334 is about 0.75 against 0.56 for 750/1334. On the wider screen the scaler must follow
  // the height, which is a match value of 1.
  EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
  const double before = game::CurrencyMgr::Instance().Gold();
  window->btnSell->Click();
  window->btnSell->Click();
  Seconds(0.5);
  // Two clicks were sent before any frame, yet the gain must equal a single reward.
  EXPECT_EQ(game::CurrencyMgr::Instance().Gold() - before, window->reward);
  EXPECT_FALSE(IsOpen("GoldItemWindow"));
  // The scaler sits above the window and is shared with whatever else lies under it, so closing
  // has to put back the match by width.
  EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
  EXPECT_EQ(Tips().tipGift.curShowCount, 0);
}

}  // namespace
