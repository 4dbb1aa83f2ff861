// The main window's top panel: its show rules and the power-up timer column.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "hud_fixture.h"
#include "refdata/tool_mgr.h"

namespace {

using game::SendType;

// Checks when the top panel may be seen, how its timer column grows and shrinks, and where its
// buttons lead. Messages drive most of it: show and hide messages act on the panel once income has
// revealed the HUD, and the power-up messages add or remove timer rows. The remaining time shown
// in a row is read from the factory manager, so a test sets that state before it sends the
// message.
class HudTopPanelTest : public uitest::HudTest {};

TEST_F(HudTopPanelTest, ThePanelFollowsHideAndShowOnlyOnceTheHudShows) {
  OpenHud();
  eng::GameObject* panel = main->topPanelProxy->ItemGO;
  ASSERT_NE(panel, nullptr);
  struct Step {
    SendType message;
    bool shown;
  };
  // Before any income the factory slide's ShowTopPanel must not reveal it.
  for (const Step s : {Step{SendType::ShowTopPanel, false}, Step{SendType::UnlockAllView, false}}) {
    game::Send::SendMsg(s.message);
    EXPECT_EQ(panel->ActiveSelf(), s.shown) << static_cast<int>(s.message);
  }
  UnlockFirstFloor();
  EXPECT_TRUE(panel->ActiveSelf());
  // Each show is preceded by a hide, so both ShowTopPanel and UnlockAllView have to bring the
  // panel back by themselves.
  for (const Step s : {Step{SendType::HideTopPanel, false}, Step{SendType::ShowTopPanel, true},
                       Step{SendType::HideTopPanel, false}, Step{SendType::UnlockAllView, true}}) {
    game::Send::SendMsg(s.message);
    EXPECT_EQ(panel->ActiveSelf(), s.shown) << static_cast<int>(s.message);
  }
}

TEST_F(HudTopPanelTest, TheTimerColumnShowsARowPerRunningPowerUpAndSizesItself) {
  OpenHud();
  UnlockFirstFloor();
  game::TimePanelProxy& timers = main->topPanelProxy->timePanelProxy;
  ASSERT_NE(timers.rectTr, nullptr);
  ASSERT_NE(timers.gridLayout, nullptr);
  // Every row counts its full spacing, the last one included: with a cell of 50 and a gap of 10,
  // two rows would make the column 120 high, not 110.
  const float row = timers.gridLayout->cellSize.y + timers.gridLayout->spacing.y;
  struct Step {
    SendType message;
    bool open;
    int32_t rows;
  };
  // Auto collect is closed twice in a row. The second close must leave the count at 1, so rows
  // have to be counted by state and not by messages received.
  for (const Step s : {Step{SendType::AutoCollectOpen, true, 1}, Step{SendType::SpeedBoostOpen, true, 2},
                       Step{SendType::AutoCollectOpen, false, 1}, Step{SendType::AutoCollectOpen, false, 1},
                       Step{SendType::SpeedBoostOpen, false, 0}}) {
    game::Send::SendMsg(s.message, {s.open});
    EXPECT_EQ(timers.activeCount, s.rows);
    EXPECT_FLOAT_EQ(timers.rectTr->SizeDelta().y, row * static_cast<float>(s.rows));
    // With no rows left the whole column is switched off, not just shrunk to zero height.
    EXPECT_EQ(timers.rectTr->Owner().ActiveSelf(), s.rows > 0);
  }
}

TEST_F(HudTopPanelTest, TimerTextsFollowTheRemainingTimeEverySecond) {
  OpenHud();
  UnlockFirstFloor();
  game::TimePanelProxy& timers = main->topPanelProxy->timePanelProxy;
  game::FactoryMgr& mgr = Eco::Factories();
  mgr.BoostOpen = true;
  // Set before the message, because the row's text is filled in as soon as the message arrives.
  mgr.boostTime = 125;
  game::Send::SendMsg(SendType::SpeedBoostOpen, {true});
  // Index 1 is the speed boost's row.
  game::TimeProgressView& boost = timers.viewList[1];
  ASSERT_NE(boost.txtTime, nullptr);
  EXPECT_EQ(boost.txtTime->GetText(), game::ToolMgr::Instance().GetTimeDesc(static_cast<float>(mgr.GetBoostTime())));
  const std::string first = boost.txtTime->GetText();
  // Changed without a message, so only the row's own periodic refresh can pick it up.
  mgr.boostTime = 60;
  Frames(30);
  EXPECT_EQ(boost.txtTime->GetText(), first) << "refreshed once a second, not every frame";
  // Together with the 30 frames above this makes 65, just over a second, so one refresh has
  // happened.
  Frames(35);
  EXPECT_EQ(boost.txtTime->GetText(), game::ToolMgr::Instance().GetTimeDesc(static_cast<float>(mgr.GetBoostTime())));
  EXPECT_NE(boost.txtTime->GetText(), first);
}

TEST_F(HudTopPanelTest, TheMultiplierShowsTheBoostTotal) {
  OpenHud();
  game::TopPanelProxy& top = *main->topPanelProxy;
  ASSERT_NE(top.txtMultiple, nullptr);
  // The description may be absent, in which case the panel falls back to x1.
  const auto des = game::BoostMgr::Instance().GetBoostMulDes();
  EXPECT_EQ(top.txtMultiple->GetText(), des ? *des : std::string("x1"));
  // No boost has changed, so the repaint must give the same text again.
  game::Send::SendMsg(SendType::TotalBoostMulChange);
  EXPECT_EQ(top.txtMultiple->GetText(), des ? *des : std::string("x1"));
}

TEST_F(HudTopPanelTest, TheButtonsOpenTheirWindowsOrMoveTheCamera) {
  OpenHud();
  UnlockFirstFloor();
  game::TopPanelProxy& top = *main->topPanelProxy;
  Click(top.btnSpin);
  Click(top.ceoPanelProxy.btnCEO);
  EXPECT_TRUE(game::WindowMgr::Instance().allList.count("SpinWindow"));
  EXPECT_TRUE(game::WindowMgr::Instance().allList.count("CEOWindow"));
  ASSERT_NE(top.btnNewFloor, nullptr);
  // Forced visible, so that the press is tested whatever the state of the digging.
  top.btnNewFloor->Owner().SetActive(true);
  economytest::BusRecorder bus({SendType::CameraToLastDig});
  Click(top.btnNewFloor);
  EXPECT_EQ(bus.Count(SendType::CameraToLastDig), 1u);
}

}  // namespace
