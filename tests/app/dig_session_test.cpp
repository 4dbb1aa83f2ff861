// The real game, headless, on the shipped content: the first (well) factory
// dug from dig level 10 to 100 by dig presses and its workers alone. Every
// frame the cubes gone from the heap are exactly the ones reported to the
// model this level; the elevator takes over from the ladder once floors 1
// to 3 are open; a quit and restart in the middle of a level brings every
// cube back as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/game_runner.h"
#include "core/launch.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "economy/floor_info.h"
#include "scene/dig_ground.h"
#include "scene/factory_view.h"
#include "scene/factory_view_mgr.h"
#include "scene/worker.h"
#include "support/agreed_save.h"
#include "support/session_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 30.0;
constexpr int32_t kFactory = 1;

class DigSession : public testsupport::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    opts.seed = 7;
    testsupport::AgreeInSave(saveDir);
  }
  void StartGame() {
    ASSERT_NO_FATAL_FAILURE(StartToMainState(kFrame));
    ASSERT_TRUE(game::Launch::Instance().Started());
  }
  static game::FactoryInfo& Factory() { return *game::FactoryMgr::Instance().GetFacotryInfoFromID(kFactory); }
  static game::FactoryView& View() {
    auto* view = dynamic_cast<game::FactoryView*>(game::FactoryViewMgr::Instance().CurrentFactoryView());
    EXPECT_NE(view, nullptr);
    return *view;
  }
  static std::vector<bool> Heap() {
    std::vector<bool> present;
    for (const game::Cube* c : View().digGround->groundList) present.push_back(c->isActive);
    return present;
  }
  static int32_t DugInHeap() {
    int32_t dug = 0;
    for (const game::Cube* c : View().digGround->groundList) dug += c->isActive ? 0 : 1;
    return dug;
  }
  // Presses dig while the gauge has room (cash is plenty), then one frame;
  // fails the test when the heap and the model's count disagree.
  void Step() {
    game::FactoryInfo& f = Factory();
    if (f.CanDig() && f.DigProgress() <= 0.9f) View().factoryUI.Dig();
    session->RunFrame(kFrame);
    if (f.DigCompleteLevel() < 100) {
      ASSERT_EQ(DugInHeap(), f.DigGroundCount()) << "level " << f.DigCompleteLevel();
    }
  }
  void OpenFloor(int32_t position) {
    game::FloorInfo* floor = Factory().GetFloorInfoFromID((kFactory - 1) * 10 + position);
    ASSERT_NE(floor, nullptr);
    ASSERT_TRUE(floor->TryUnlock(true, false)) << "floor " << position;
  }

};

TEST_F(DigSession, WorkersDigFromLevelTenToAHundredAcrossARestart) {
  StartGame();
  ASSERT_EQ(Factory().FactoryType, game::FactoryType::Well);
  ASSERT_EQ(Factory().DigCompleteLevel(), 10);
  game::CurrencyMgr::Instance().SetGold(1e15);
  OpenFloor(1);
  session->RunFrame(kFrame);
  ASSERT_TRUE(View().trLadder->ActiveSelf());
  ASSERT_FALSE(View().elevator.inUse);

  bool restarted = false;
  bool sawClimb = false;
  bool sawRide = false;
  int64_t frames = 0;
  while (Factory().DigCompleteLevel() < 100 && frames < 400000) {
    ASSERT_NO_FATAL_FAILURE(Step());
    ++frames;
    auto& v = View();
    if (!v.elevator.inUse) {
      for (game::Worker* w : v.enterWorkers) sawClimb |= w->isClimb;
      if (Factory().DigCompleteLevel() >= 30) {
        // The ground is through to floor 3: open floors 2 and 3.
        OpenFloor(2);
        OpenFloor(3);
        session->RunFrame(kFrame);
        ASSERT_TRUE(View().elevator.inUse);
        ASSERT_TRUE(View().elevator.go->ActiveSelf());
        ASSERT_FALSE(View().trLadder->ActiveSelf());
      }
    } else {
      sawRide |= v.elevator.state != game::ElevatorState::Up;
      for (game::Worker* w : v.enterWorkers) ASSERT_FALSE(w->isClimb) << "no one climbs once the cage runs";
    }
    if (!restarted && Factory().DigCompleteLevel() == 55 && Factory().DigGroundCount() >= 8) {
      const std::vector<bool> heap = Heap();
      const int32_t count = Factory().DigGroundCount();
      session->Quit();
      session.reset();
      StartGame();
      ASSERT_EQ(Factory().DigCompleteLevel(), 55);
      ASSERT_EQ(Factory().DigGroundCount(), count);
      ASSERT_EQ(Heap(), heap) << "every cube as it was left";
      restarted = true;
    }
  }
  EXPECT_TRUE(restarted);
  EXPECT_TRUE(sawClimb) << "the ladder was used before the elevator";
  EXPECT_TRUE(sawRide);
  EXPECT_EQ(Factory().DigCompleteLevel(), 100);
  EXPECT_EQ(Factory().DigGroundCount(), 0);
  // The ground is open to the bottom: the floors left unlock one after another.
  for (int32_t p = 4; p <= 10; ++p) {
    ASSERT_NO_FATAL_FAILURE(OpenFloor(p));
    session->RunFrame(kFrame);
  }
  // The crowd goes home once digging is complete.
  for (int i = 0; i < 60 * 30 && !View().leaveWorkers.empty(); ++i) session->RunFrame(kFrame);
  EXPECT_TRUE(View().digWorkers.empty());
  EXPECT_TRUE(View().enterWorkers.empty());
  EXPECT_TRUE(View().leaveWorkers.empty());
  RecordProperty("frames", static_cast<int>(frames));
}

}  // namespace
