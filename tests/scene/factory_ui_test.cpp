// The dig panel: its cost, progress and worker icons, where it stands, what
// the dig button does when digging is impossible, the hire button, and the
// unlock wait of the next floor.
#include "scene/factory_ui.h"

#include <gtest/gtest.h>

#include "core/time_mgr.h"
#include "economy/currency_mgr.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "refdata/tool_mgr.h"
#include "dig_fixture.h"

namespace scenetest {
namespace {

// Drives the digging panel of a running factory scene and checks what it displays and what its
// buttons do. Most tests start the scene, take the panel from the factory view, put the dig model
// into a chosen state and read texts, colours and positions back. Model changes made outside
// SetDig need RefreshUI before the panel is read, while tweens, tips and the countdown need frames
// to pass. The first test needs no scene: it checks the pure function that turns progress into a
// number of diggers.
TEST(DigCrowdSize, OneDiggerPerStartedFifthAtMostFive) {
  // The count is the whole fifths done plus one, capped at five: 0.19 is still in the first fifth
  // and gives 1, 0.2 starts the second and gives 2. Zero and negative progress give none, and 7.0
  // stays at 5.
  const std::vector<std::pair<float, int32_t>> cases = {{0.0f, 0}, {-0.1f, 0}, {0.004f, 1}, {0.19f, 1}, {0.2f, 2},
                                                        {0.45f, 3}, {0.6f, 4},  {0.8f, 5},   {1.0f, 5},  {7.0f, 5}};
  for (const auto& [p, n] : cases) EXPECT_EQ(game::DigCrowdSize(p), n) << p;
}

TEST_F(DigTest, WorkerIconsBarAndPercentFollowTheDigProgress) {
  game::FactoryView& v = Start();
  game::FactoryUI& ui = Panel(v);
  ASSERT_EQ(ui.imgWorkerList.size(), 5u);
  // Progress falls from 0.45 to 0.2 between cases on the same panel, so icons must also be hidden
  // again, not just added.
  for (const auto& [p, icons, text] : std::vector<std::tuple<float, int32_t, const char*>>{
           {0.0f, 0, "0.0%"}, {0.45f, 3, "45.0%"}, {0.2f, 2, "20.0%"}, {1.0f, 5, "100.0%"}}) {
    SCOPED_TRACE(p);
    SetDig(10, 0, p);
    EXPECT_EQ(ui.ShownWorkerIcons(), icons);
    EXPECT_EQ(Text(ui.txtFill), text);
    Frames(20);  // the bar's 0.3 s fill
    EXPECT_NEAR(ui.imgFill->FillAmount(), p, 1e-5);
  }
  // Halfway through the fill the bar is on its way.
  SetDig(10, 0, 0.0f);
  // The loop left the bar at 1.0, so it first has to settle at zero; otherwise the halfway reading
  // would depend on the old fill.
  Frames(20);
  SetDig(10, 0, 0.6f);
  Frames(9);
  EXPECT_GT(ui.imgFill->FillAmount(), 0.1f);
  EXPECT_LT(ui.imgFill->FillAmount(), 0.5f);
}

TEST_F(DigTest, TheCostReadsFreeThenTheNextFloorsPriceThenMax) {
  game::FactoryView& v = Start();
  game::FactoryUI& ui = Panel(v);
  Currency().SetGold(1e12);
  Info().SetDigCompleteLevel(5);
  Info().SetDigLevel(5);  // buying towards floor 1, which costs nothing
  v.RefreshUI();
  EXPECT_EQ(Text(ui.txtCost), "Free");
  SetDig(10);
  // A zero cost would take the "Free" case again, so the price text is compared only after this
  // holds.
  ASSERT_GT(Info().GetDigCost(), 0);
  EXPECT_EQ(Text(ui.txtCost), game::ToolMgr::Instance().ACNum(Info().GetDigCost(), false, 3));
  Info().SetDigLevel(100);
  SetDig(95);
  EXPECT_EQ(Text(ui.txtCost), "Max");
}

TEST_F(DigTest, TheDigButtonDigsOrSaysWhyItCannot) {
  game::FactoryView& v = Start();
  game::FactoryUI& ui = Panel(v);
  const eng::Color can = game::ToolMgr::Instance().HexToColor(game::FactoryUI::COLOR_UNLOCK);
  const eng::Color cannot = game::ToolMgr::Instance().HexToColor(game::FactoryUI::COLOR_LOCK);

  Currency().SetGold(0);
  v.RefreshUI();
  EXPECT_EQ(ui.imgUnlock->GetColor(), cannot);
  Click(ui.btnUnlock);
  Frames(1);
  EXPECT_TRUE(ZemTipShows("Not much cash"));
  EXPECT_EQ(Info().DigProgress(), 0.0f);

  Currency().SetGold(1e12);
  v.RefreshUI();
  EXPECT_EQ(ui.imgUnlock->GetColor(), can);
  Click(ui.btnUnlock);
  // One paid press adds a tenth, which reads "10.0%" and lies in the first fifth, hence one worker
  // icon.
  EXPECT_FLOAT_EQ(Info().DigProgress(), 0.1f);
  EXPECT_EQ(Text(ui.txtFill), "10.0%");
  EXPECT_EQ(ui.ShownWorkerIcons(), 1);

  // Gold is still plentiful here, so the locked colour and the refusal come from the full progress
  // alone.
  SetDig(10, 0, 1.0f);
  EXPECT_EQ(ui.imgUnlock->GetColor(), cannot);
  Click(ui.btnUnlock);
  Frames(1);
  EXPECT_TRUE(ZemTipShows("Progress Max"));
  EXPECT_EQ(Info().DigLevel(), 11);
}

TEST_F(DigTest, ThePanelStandsAboveWhereTheHeapIsGoing) {
  game::FactoryView& v = Start();
  game::FactoryUI& ui = Panel(v);
  for (int32_t level : {10, 27, 63}) {
    SCOPED_TRACE(level);
    SetDig(level);
    // At once, while the heap is still on its 0.2 s way there.
    const glm::vec3 heap = v.digGround->TargetLocal(level);
    EXPECT_NEAR(ui.Lock->GetTransform().Position().y, heap.y + game::FactoryUI::HEAP_RAISE, 1e-4);
    Frames(15);
    EXPECT_NEAR(ui.Lock->GetTransform().Position().y,
                v.digGround->GetTransform().Position().y + game::FactoryUI::HEAP_RAISE, 1e-4);
  }
}

TEST_F(DigTest, TheHireButtonOpensTheHireWindowByName) {
  game::FactoryView& v = Start();
  game::FactoryUI& ui = Panel(v);
  EXPECT_TRUE(Shown(&ui.btnSPWroker->Owner()));
  eng::LogCapture log;
  Click(ui.btnSPWroker);
  // The hire window is not among the shipped windows yet: the manager says so.
  bool asked = false;
  for (const auto& t : log.Texts(eng::LogLevel::Error)) asked |= t.find("CharWindow") != std::string::npos;
  for (const auto& t : log.Texts(eng::LogLevel::Warning)) asked |= t.find("CharWindow") != std::string::npos;
  EXPECT_TRUE(asked || game::WindowMgr::Instance().IsOpen("CharWindow"));
}

TEST_F(DigTest, TheNextFloorsUnlockWaitCountsDownAndIsSkippedWithDiamonds) {
  game::FactoryView& v = Start();
  game::FactoryUI& ui = Panel(v);
  // Floor 1 waits 2 minutes before its unlock, and the wait is under way.
  game::RefFloor::cacheMap.Find(1)->get()->UnlockTime = 2.0f;
  game::FloorInfo& floor = Floor(1);
  floor.RefreshData();
  ASSERT_FLOAT_EQ(floor.TotalUnlockTime, 2.0f);
  // The wait counts from this stamp. UnlockTime is in minutes, so 2.0 reads "00:02:00", and 45
  // seconds later 120 - 45 = 75 seconds are left, "00:01:15".
  floor.SetUnlockTime(game::TimeMgr::GetTimeStamp(true));
  v.RefreshUI();
  ASSERT_EQ(ui.FloorInfo, &floor);
  EXPECT_TRUE(Shown(ui.goUnlockWait));
  EXPECT_EQ(Text(ui.txtUnlockTime), "00:02:00");
  Clock().Advance(45);
  Frames(1);
  EXPECT_EQ(Text(ui.txtUnlockTime), "00:01:15");

  Currency().SetDiamond(0);
  Click(ui.btnSkipDiamond);
  Frames(1);
  EXPECT_TRUE(ZemTipShows("Not much diamonds"));
  Currency().SetDiamond(1000);
  // The price is read before the click, while there is still a wait to skip.
  const double cost = floor.GetSkipUnlockTimeCost();
  Click(ui.btnSkipDiamond);
  EXPECT_DOUBLE_EQ(Currency().Diamond(), 1000 - cost);
  Frames(1);
  EXPECT_FALSE(Shown(ui.goUnlockWait));
}

}  // namespace
}  // namespace scenetest
