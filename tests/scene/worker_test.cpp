// The diggers of the well factory: the crowd that follows the dig progress,
// sending home only diggers, the elevator's queue rules and shared slot, the
// switch from the ladder to the elevator, the special worker's hundred
// cubes, and a ladder path that cannot be climbed.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "scene/factory_ui.h"
#include "scene/worker_fixture.h"

namespace scenetest {
namespace {

using game::ElevatorState;
using game::WorkerState;

// Cubes reported to the model so far (dig levels start at 10).
int32_t CubesDug() {
  auto& f = *game::FactoryMgr::Instance().GetFacotryInfoFromID(1);
  return 25 * (f.DigCompleteLevel() - 10) + f.DigGroundCount();
}

TEST(WorkerCountTest, OneWorkerPerStartedFifthOfTheDigProgress) {
  struct Case {
    float progress;
    int32_t workers;
  };
  for (const Case& c : {Case{0.0f, 0}, Case{-0.1f, 0}, Case{0.004f, 1}, Case{0.19f, 1}, Case{0.2f, 2},
                        Case{0.399f, 2}, Case{0.4f, 3}, Case{0.45f, 3}, Case{0.6f, 4}, Case{0.8f, 5},
                        Case{1.0f, 5}, Case{7.0f, 5}})
    EXPECT_EQ(game::DigCrowdSize(c.progress), c.workers) << c.progress;
}

TEST_F(WorkerTest, TheCrowdFollowsTheDigProgress) {
  Start();
  struct Case {
    float progress;
    size_t crowd;
  };
  for (const Case& c : {Case{0.19f, 1}, Case{0.2f, 2}, Case{1.0f, 5}}) {
    SetProgress(c.progress);
    EXPECT_EQ(Crowd(), c.crowd) << c.progress;
  }
  // Each one walks in from the entrance, one behind the other.
  EXPECT_EQ(View().enterWorkers.size(), 5u);
  for (game::Worker* w : View().enterWorkers) EXPECT_EQ(w->state, WorkerState::Enter);
}

TEST_F(WorkerTest, WorkersComeDownTheLadderDigAndReportEveryCube) {
  Start();
  SetProgress(0.45f);
  ASSERT_TRUE(PlayUntil([] { return View().digWorkers.size() == 3; }, 20));
  for (game::Worker* w : View().digWorkers) EXPECT_EQ(w->GetTransform().Parent(), View().digWorkerRoot);
  const int32_t before = CubesDug();
  const float progress = Info().DigProgress();
  Play(10);
  const int32_t dug = CubesDug() - before;
  EXPECT_GT(dug, 3);
  // Each cube wears 0.004 off the progress.
  EXPECT_NEAR(Info().DigProgress(), progress - 0.004f * static_cast<float>(dug), 1e-4);
}

TEST_F(WorkerTest, ShrinkingSendsHomeOnlyDiggersAfterTheirCurrentAction) {
  Start();
  SetProgress(0.45f);
  ASSERT_TRUE(PlayUntil([] { return View().digWorkers.size() == 3; }, 20));
  SetProgress(0.65f);  // one more on the way in
  ASSERT_EQ(View().enterWorkers.size(), 1u);
  SetProgress(0.19f);
  EXPECT_EQ(View().digWorkers.size(), 1u);
  EXPECT_EQ(View().enterWorkers.size(), 1u);  // not recalled
  ASSERT_EQ(View().leaveWorkers.size(), 2u);
  for (game::Worker* w : View().leaveWorkers) {
    // Still walking to or digging its cube (or about to look for one).
    EXPECT_NE(w->state, WorkerState::Leave);
    EXPECT_TRUE(w->waitLeave);
  }
  std::vector<game::Worker*> leavers = View().leaveWorkers;
  ASSERT_TRUE(PlayUntil([&] { return View().workerPool.size() == 2; }, 30));
  for (game::Worker* w : leavers) {
    EXPECT_FALSE(w->Owner().ActiveSelf());
    EXPECT_NE(std::find(View().workerPool.begin(), View().workerPool.end(), w), View().workerPool.end());
  }
}

TEST_F(WorkerTest, TheCageWaitsForEveryoneAtTheTopAndRidersShareTheLastSlot) {
  Start();
  OpenThreeFloors();
  Frames(1);
  ASSERT_TRUE(View().elevator.inUse);
  SetProgress(1.0f);
  auto& cage = View().elevator;
  ElevatorState last = cage.state;
  size_t departures = 0;
  bool sawShare = false;
  for (int i = 0; i < 60 * 90; ++i) {
    // After the first trip the crowd swings between one and five every few
    // seconds, so workers queue at the top while others wait below.
    if (i > 60 * 20 && i % 150 == 0) SetProgress(i % 300 == 0 ? 1.0f : 0.19f);
    Frames(1);
    if (last == ElevatorState::Up && cage.state == ElevatorState::ToDown) {
      ++departures;
      EXPECT_TRUE(View().waitEnterWorkers.empty()) << "frame " << i;
      EXPECT_TRUE(cage.toEnterElevatorWorkers.empty()) << "frame " << i;
      if (departures == 1) {
        // The whole crowd rides the first trip: five riders, three slots.
        EXPECT_EQ(cage.enterWorkers.size(), 5u);
        const glm::vec3 lastSlot = cage.posList.back()->Position();
        int atLast = 0;
        for (game::Worker* w : cage.enterWorkers) {
          EXPECT_EQ(w->GetTransform().Parent(), cage.plane);
          atLast += glm::length(w->GetTransform().Position() - lastSlot) < 1e-3f;
        }
        sawShare = atLast == 3;
      }
    }
    last = cage.state;
  }
  EXPECT_GE(departures, 1u);
  EXPECT_TRUE(sawShare);
  EXPECT_GT(departures, 3u);
}

TEST_F(WorkerTest, AWorkerArrivingWhileTheCageIsAwayQueuesAndBoardsWhenItReturns) {
  Start();
  OpenThreeFloors();
  SetProgress(0.19f);
  auto& cage = View().elevator;
  ASSERT_TRUE(PlayUntil([&] { return cage.state == ElevatorState::ToDown; }, 20));
  SetProgress(0.25f);  // the second worker comes while the cage is away
  game::Worker* late = View().enterWorkers.back();
  ASSERT_TRUE(PlayUntil([&] { return late->state == WorkerState::Wait; }, 20));
  EXPECT_NE(cage.state, ElevatorState::Up);
  EXPECT_EQ(View().waitEnterWorkers.size(), 1u);
  ASSERT_TRUE(PlayUntil([&] { return cage.state == ElevatorState::Up; }, 20));
  // Back at the top: the queue walks aboard and the cage waits for it.
  EXPECT_TRUE(View().waitEnterWorkers.empty());
  EXPECT_TRUE(late->onElevator);
  EXPECT_EQ(cage.state, ElevatorState::Up);
  ASSERT_TRUE(PlayUntil([&] { return View().digWorkers.size() == 2; }, 20));
}

TEST_F(WorkerTest, WhenTheElevatorComesIntoUseClimbersBoardAndLeaversAreRemoved) {
  Start();
  SetProgress(0.65f);
  ASSERT_TRUE(PlayUntil([] { return View().digWorkers.size() == 4; }, 30));
  SetProgress(0.25f);  // two diggers sent home
  ASSERT_TRUE(PlayUntil([] { return View().leaveWorkers.size() == 2; }, 1));
  SetProgress(0.65f);  // two new ones on the way in
  ASSERT_TRUE(PlayUntil(
      [] {
        auto& e = View().enterWorkers;
        return std::any_of(e.begin(), e.end(), [](game::Worker* w) { return w->isClimb; });
      },
      10));
  ASSERT_FALSE(View().leaveWorkers.empty());
  std::vector<game::Worker*> leavers = View().leaveWorkers;
  std::vector<game::Worker*> climbers, walkers;
  for (game::Worker* w : View().enterWorkers) (w->isClimb ? climbers : walkers).push_back(w);

  OpenThreeFloors();
  auto& cage = View().elevator;
  ASSERT_TRUE(cage.inUse);
  EXPECT_TRUE(View().leaveWorkers.empty());
  for (game::Worker* w : leavers) {
    EXPECT_FALSE(w->Owner().ActiveSelf());
    EXPECT_NE(std::find(View().workerPool.begin(), View().workerPool.end(), w), View().workerPool.end());
  }
  for (game::Worker* w : climbers) {
    EXPECT_EQ(w->state, WorkerState::Wait);
    EXPECT_TRUE(w->onElevator);
    EXPECT_FALSE(w->isClimb);
    EXPECT_EQ(w->GetTransform().Parent(), cage.plane);
    EXPECT_NE(std::find(cage.enterWorkers.begin(), cage.enterWorkers.end(), w), cage.enterWorkers.end());
  }
  const glm::vec3 entrance = View().elevatorEnterPoint->Position();
  for (game::Worker* w : walkers) {
    EXPECT_EQ(w->state, WorkerState::Enter);
    EXPECT_LT(glm::length(w->Destination() - entrance), 3.0f);
  }
  // Everyone still counts for the crowd and reaches the dig ground by the cage.
  EXPECT_EQ(Crowd(), 4u);
  ASSERT_TRUE(PlayUntil([] { return View().digWorkers.size() == 4; }, 30));
}

TEST_F(WorkerTest, BackToTheLadderNobodyIsLeftOnTheCage) {
  Start();
  OpenThreeFloors();
  SetProgress(1.0f);
  View().AddSPWorker();
  auto& cage = View().elevator;
  ASSERT_TRUE(PlayUntil([&] { return !cage.enterWorkers.empty(); }, 20));
  // The factory started over: back at its first floor and the ladder.
  Info().ResetAll();
  View().RefreshUnlock();
  Frames(2);
  {
    const game::FloorInfo* next = Info().GetLastFloor(false);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetFloorID(), 1);
  }
  ASSERT_FALSE(View().elevator.inUse);
  EXPECT_TRUE(cage.enterWorkers.empty());
  EXPECT_EQ(View().SPWorker, nullptr);
  EXPECT_EQ(Crowd(), static_cast<size_t>(game::DigCrowdSize(Info().DigProgress())));
  for (game::Worker* w : View().workerPool) EXPECT_FALSE(w->Owner().ActiveSelf());
  // Digging again brings a crowd down the ladder.
  Unlock(1, 1);
  SetProgress(0.3f);
  ASSERT_TRUE(PlayUntil([] { return View().digWorkers.size() == 2; }, 30));
}

TEST_F(WorkerTest, TheSpecialWorkerDigsAHundredCubesWithoutPauseOrWear) {
  Write("Prefab/char", Json{{"name", "char"}});  // no crowd template: only the special worker digs
  std::filesystem::remove(root_ / "Prefab/char.prefab.json");
  Start();
  Info().SetDigProgress(0.5f);
  View().AddSPWorker();
  game::SPWorker* sp = View().SPWorker;
  ASSERT_NE(sp, nullptr);
  View().AddSPWorker();  // a second hire while one digs does nothing
  EXPECT_EQ(View().SPWorker, sp);
  const int32_t before = CubesDug();
  bool started = false;
  bool paused = false;
  for (int i = 0; i < 60 * 300 && View().SPWorker; ++i) {
    Frames(1);
    if (!View().SPWorker) break;
    started |= CubesDug() > before;
    const bool digging = started && sp->digNumber > 0;
    paused |= digging && (sp->state == WorkerState::Idle || sp->state == WorkerState::Wait);
  }
  EXPECT_EQ(View().SPWorker, nullptr);
  EXPECT_EQ(CubesDug() - before, 100);
  EXPECT_FALSE(paused);
  EXPECT_FLOAT_EQ(Info().DigProgress(), 0.5f);
  EXPECT_FALSE(sp->Owner().ActiveSelf());
}

TEST_F(WorkerTest, TheHireButtonHidesWhileTheSpecialWorkerIsAbout) {
  Start();
  SetProgress(0.3f);
  eng::GameObject* hire = &View().factoryUI.btnSPWroker->Owner();
  EXPECT_TRUE(hire->ActiveSelf());
  View().AddSPWorker();
  EXPECT_FALSE(hire->ActiveSelf());
  ASSERT_TRUE(PlayUntil([] { return View().SPWorker == nullptr; }, 300));
  EXPECT_TRUE(hire->ActiveSelf());
}

TEST_F(WorkerTest, TheSpecialWorkerRidesTheCageBothWays) {
  Start();
  OpenThreeFloors();
  Info().SetDigProgress(0.0f);
  View().AddSPWorker();
  const int32_t before = CubesDug();
  ASSERT_TRUE(PlayUntil([] { return View().SPWorker == nullptr; }, 300));
  EXPECT_EQ(CubesDug() - before, 100);
  EXPECT_EQ(View().elevator.enterSPWorker, nullptr);
  EXPECT_EQ(View().elevator.leaveSPWorker, nullptr);
}

TEST_F(WorkerTest, ALadderPathOfOnePointIsLoggedOnceAndWorkersStillDig) {
  Write("Factory/dig_well", DiggingFactoryTemplate("dig_well", {{2, 2, -0.35}}));
  eng::LogCapture log;
  Start();
  SetProgress(0.45f);
  const int32_t before = CubesDug();
  Play(20);
  EXPECT_GT(CubesDug(), before);
  size_t lines = 0;
  for (const auto& l : log.Lines()) lines += l.text.find("LadderPath has fewer than two points") != std::string::npos;
  EXPECT_EQ(lines, 1u);
}

}  // namespace
}  // namespace scenetest
