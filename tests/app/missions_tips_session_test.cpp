// The real game, headless, on a fake clock and the shipped tables: table
// missions and a generated one collected through the missions window for
// their diamonds; the first gift tip at 130 s of play taken ten times over
// through its advertisement; a guide tip opened from its button.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/game_runner.h"
#include "core/game_state_mgr.h"
#include "core/launch.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "goals/mission_mgr.h"
#include "goals/tip_mgr.h"
#include "hud/main_window.h"
#include "model_windows/mission_window.h"
#include "model_windows/tip_windows.h"
#include "refdata/tool_mgr.h"
#include "support/agreed_save.h"
#include "support/session_fixture.h"
#include "ui/window_mgr.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class MissionsTipsSession : public testsupport::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    opts.seed = 7;
    testsupport::AgreeInSave(saveDir);
    ASSERT_NO_FATAL_FAILURE(StartToMainState(kFrame));
    ASSERT_TRUE(game::BattleMgr::Instance().Playing());
  }
  void Play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) session->RunFrame(kFrame);
  }
  // Opens the floor as its unlock button would (cash first when short).
  void OpenFloor(int32_t factory, int32_t floorID) {
    game::FloorInfo* floor = game::FactoryMgr::Instance().GetFacotryInfoFromID(factory)->GetFloorInfoFromID(floorID);
    ASSERT_NE(floor, nullptr);
    game::CurrencyMgr::Instance().SetGold(game::CurrencyMgr::Instance().Gold() + floor->GetUnlockCost());
    ASSERT_TRUE(floor->TryUnlock(true, false));
    floor->SetViewFinish(true);
    Play(0.5);
  }
  static game::MissionWindow* OpenMissions() {
    game::WindowMgr::Instance().OpenWindow<game::MissionWindow>();
    return game::MissionWindow::Instance();
  }
  // Collects slot through its row's button and waits for the slides.
  void Collect(game::MissionWindow& window, int32_t slot) {
    for (size_t i = 0; i < window.RowCount(); ++i) {
      if (window.Row(i).slot != slot) continue;
      ASSERT_NE(window.Row(i).btnCollect, nullptr);
      window.Row(i).btnCollect->Click();
      Play(1.2);
      return;
    }
    FAIL() << "no row shows slot " << slot;
  }
  static game::MissionInfo* SlotOfRow(int32_t missionID) {
    for (const auto& slot : game::MissionMgr::Instance().CurMissionList)
      if (slot->DataID() == missionID) return slot.get();
    return nullptr;
  }
  static game::TipPanelProxy& TipColumn() {
    return game::MainWindow::Instance()->topPanelProxy->tipPanelProxy;
  }
  static game::TipBtnView* TipButton(game::TipType type) {
    for (auto& view : TipColumn().viewList)
      if (view->isShow && view->tipInfo && view->tipInfo->tipType == type) return view.get();
    return nullptr;
  }

};

TEST_F(MissionsTipsSession, TableAndGeneratedMissionsPayTheirDiamondsThroughTheWindow) {
  auto& currency = game::CurrencyMgr::Instance();
  auto& missions = game::MissionMgr::Instance();
  ASSERT_EQ(currency.Diamond(), 0);
  // The first factory's first floor: "Open your first factory" (row 3) is done.
  OpenFloor(1, 1);
  game::MissionInfo* first = SlotOfRow(3);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->CanComplete());
  EXPECT_EQ(missions.CompleteCount, 1);
  game::MissionWindow* window = OpenMissions();
  ASSERT_NE(window, nullptr);
  Play(0.5);
  Collect(*window, first->MissionIndex);
  EXPECT_EQ(currency.Diamond(), 7);
  // Its slot takes the next factory row; the second factory completes it.
  game::MissionInfo* second = SlotOfRow(4);
  ASSERT_EQ(second, first);
  OpenFloor(2, 11);
  ASSERT_TRUE(second->CanComplete());
  const int32_t slot = second->MissionIndex;
  Collect(*window, slot);
  EXPECT_EQ(currency.Diamond(), 16);
  // The next open row is of a kind on show (any floor): a generated mission.
  game::MissionInfo* generated = missions.GetMissionInfo(slot);
  ASSERT_EQ(generated->DataID(), 0);
  const game::MissionType kind = generated->MissionType();
  ASSERT_TRUE(kind == game::MissionType::PlayTime || kind == game::MissionType::Earn ||
              kind == game::MissionType::Spend);
  const double target = generated->TargetValue();
  const int32_t reward = generated->Reward();
  ASSERT_GE(reward, 3);
  // Played minutes, cash earned or cash spent, through the game's own counting.
  if (kind == game::MissionType::PlayTime) Play(target * 60 + 1);
  else if (kind == game::MissionType::Earn) currency.AddCoin(target);
  else {
    currency.SetGold(currency.Gold() + target);
    currency.MinusCoin(target);
  }
  Play(0.2);
  ASSERT_TRUE(generated->CanComplete()) << generated->CurValue() << " of " << target;
  Collect(*window, slot);
  EXPECT_EQ(currency.Diamond(), 16 + reward);
  EXPECT_FALSE(window->Blocked());
}

TEST_F(MissionsTipsSession, TheFirstGiftComesAt130SecondsAndItsAdvertPaysTenTimes) {
  OpenFloor(1, 1);
  auto& gift = game::TipMgr::Instance().tipGift;
  // Measured from here: the timer already ran for the frames above.
  const float ran = gift.curTime;
  Play(129.8 - ran);
  EXPECT_EQ(TipButton(game::TipType::Gift), nullptr);
  Play(0.4);
  game::TipBtnView* button = TipButton(game::TipType::Gift);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->btnTip, nullptr);
  EXPECT_TRUE(button->go->ActiveInHierarchy());
  button->btnTip->Click();
  Play(0.5);
  game::TipGiftWindow* window = game::TipGiftWindow::Instance();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(game::WindowMgr::Instance().IsOpen("TipGiftWindow"));
  EXPECT_EQ(window->txtAdMul->GetText(), "x10");
  const double reward = window->reward;
  ASSERT_GT(reward, 0);
  EXPECT_EQ(window->txtADReward->GetText(), game::ToolMgr::Instance().ACNum(reward * 10, false, 3));
  // The plain collect shows only after two seconds.
  EXPECT_FALSE(window->btnOK->Owner().ActiveSelf());
  Play(2);
  EXPECT_TRUE(window->btnOK->Owner().ActiveSelf());
  auto& currency = game::CurrencyMgr::Instance();
  const double before = currency.Gold();
  window->btnAD->Click();
  // A second tap while the window closes pays nothing more.
  window->btnAD->Click();
  Play(1);
  EXPECT_EQ(currency.Gold() - before, std::nearbyint(reward * 10));
  EXPECT_FALSE(game::WindowMgr::Instance().IsOpen("TipGiftWindow"));
  EXPECT_EQ(gift.curShowCount, 0);
}

TEST_F(MissionsTipsSession, AGuideTipOpensItsHintOnceAndIsNotOfferedAgainSoon) {
  OpenFloor(1, 1);
  // Enough cash that the floor can be upgraded: the upgrade guide is the
  // only one whose wait is over at the first draw (120 s).
  game::CurrencyMgr::Instance().SetGold(1e6);
  auto& guides = game::TipMgr::Instance().tipGuide;
  Play(121 - guides.curRandomTime);
  game::TipBtnView* button = TipButton(game::TipType::Guide);
  ASSERT_NE(button, nullptr);
  auto* guide = static_cast<game::TipGuideInfo*>(button->tipInfo);
  EXPECT_EQ(guide->GuideType(), game::TipGuideType::Upgrade);
  button->btnTip->Click();
  Play(0.5);
  game::TipGuideWindow* window = game::TipGuideWindow::Instance();
  ASSERT_TRUE(game::WindowMgr::Instance().IsOpen("TipGuideWindow"));
  EXPECT_EQ(window->txtDesc->GetText(), "Upgrade your floors to earn more per product.");
  EXPECT_EQ(window->txtBtn->GetText(), "OK");
  EXPECT_FALSE(guide->IsShow());
  EXPECT_EQ(guide->ShowCount(), 1);
  window->btnOK->Click();
  Play(1);
  EXPECT_FALSE(game::WindowMgr::Instance().IsOpen("TipGuideWindow"));
  EXPECT_EQ(guides.curShowCount, 0);
  // Two more draws: other guides may come, this one does not.
  for (int i = 0; i < 2; ++i) {
    Play(120);
    EXPECT_NE(TipButton(game::TipType::Guide) ? TipButton(game::TipType::Guide)->tipInfo : nullptr,
              static_cast<game::TipInfo*>(guide));
  }
}

}  // namespace
