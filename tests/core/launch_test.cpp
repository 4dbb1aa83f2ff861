/*
 * Steps the start-up plan, the application's focus and quit events and the periodic save by hand,
 * frame by frame, with the window, offline and purchase hooks replaced by recorders. Hooks and
 * plan steps append to one shared log, so a single comparison checks their order across both.
 * Saves are observed apart from that, by a counter registered for the SaveGame broadcast. A test
 * sets its plan first and then calls Frame, which moves the clock before it ticks the launch and
 * the coroutines.
 */
#include "core/launch.h"

#include <gtest/gtest.h>

#include "core/co_delegator.h"
#include "core/game_state_mgr.h"
#include "core/send.h"
#include "engine/core/log.h"
#include "support/game_fixture.h"

namespace {

using game::GameState;
using game::GameStateMgr;
using game::Launch;

class LaunchTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    auto& hooks = game::GameHooks::Get();
    hooks.closeGroupWindow = [this](int g) { log.push_back("close " + std::to_string(g)); };
    hooks.openWindow = [this](std::string_view w) { log.push_back("open " + std::string(w)); };
    hooks.offlinePause = [this](bool p) { log.push_back(p ? "offline pause" : "offline resume"); };
    hooks.iapInitData = [this] { log.push_back("iap"); };
  }
  // One frame as the game's frame loop runs it.
  void Frame() {
    time.Advance(1.0 / 60);
    eng::Scene::Active().Update();
    Launch::Instance().Tick(time);
    game::CoDelegator::Instance().Tick(time);
  }
  std::vector<std::string> log;
  eng::Time time;
  // Counted by the plan's everyFrame and playFrame steps, to tell which of them run before the
  // main state.
  int always = 0, play = 0;
};

// Suspends twice between its two entries, so a start-up that did not wait for the tables would log
// later steps in between. The log is held by reference across the suspensions and has to outlive
// the routine.
eng::Routine TwoFrames(std::vector<std::string>& log) {
  log.push_back("tables start");
  co_await eng::NextFrame{};
  co_await eng::NextFrame{};
  log.push_back("tables done");
}

// The flag is captured by reference and read again whenever the condition is polled, so the test
// releases the start-up just by setting its own variable.
eng::Routine WaitFlag(bool& agreed, std::vector<std::string>& log) {
  co_await eng::WaitUntil{[&agreed] { return agreed; }};
  log.push_back("agreed");
}

TEST_F(LaunchTest, StartUpRunsInItsFixedOrderAndWaitsForTheAgreement) {
  // The capture has to exist before the plan is set, because the version lines are looked for
  // right after that.
  eng::LogCapture cap;
  bool agreed = false;
  game::LaunchPlan plan;
  plan.showFirstStartTip = [&] { log.push_back("privacy dialog"); };
  plan.loadTables = [&] { return TwoFrames(log); };
  plan.waitAgreement = [&] { return WaitFlag(agreed, log); };
  plan.initLogic = {{"A", [&] { log.push_back("init A"); }}, {"B", [&] { log.push_back("init B"); }}};
  plan.initViews = {{"V", [&] { log.push_back("init view"); }}};
  plan.afterMain = {{"music", [&] { log.push_back("music"); }}};
  plan.everyFrame = {{"always", [&](const eng::Time&) { ++always; }}};
  plan.playFrame = {{"play", [&](const eng::Time&) { ++play; }}};
  Launch::Instance().SetPlan(plan);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Info, " ZemFrameWork Version:0.2.1"));
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Info, " Factory Version:1.1.7"));
  EXPECT_TRUE(Launch::Instance().Owner().Persistent());
  EXPECT_NE(Launch::Instance().Owner().GetComponent<game::CoDelegator>(), nullptr);

  // Ten frames are more than the two the tables take, so from then on only the missing agreement
  // holds the start-up back.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
  EXPECT_EQ(play, 0) << "no play before the main state";
  EXPECT_EQ(always, 10) << "the always-steps run during start-up";
  agreed = true;
  for (int i = 0; i < 3; ++i) Frame();

  // The five window groups are closed twice, once on entering the loading state and once on
  // entering the main state, each time before the new state's windows open. The init steps lie
  // between the two, after the agreement, and the music comes last.
  std::vector<std::string> expected = {"close 0", "close 1", "close 2", "close 3", "close 4", "open LoadingWindow",
                                       "privacy dialog", "tables start", "tables done", "agreed", "init A", "init B",
                                       "init view", "close 0", "close 1", "close 2", "close 3", "close 4",
                                       "open MainWindow", "open TopDataWindow", "offline resume", "iap", "music"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
  EXPECT_EQ(game::BattleMgr::Instance().state, game::BattleState::Game);
  EXPECT_TRUE(Launch::Instance().Started());
  EXPECT_GT(play, 0);
}

TEST_F(LaunchTest, SwitchingToTheCurrentStateIsRefusedAndStartsNoSecondBattle) {
  GameStateMgr::Instance().SwitchState(GameState::Main);
  // Drops what the first switch logged, so that anything found afterwards comes from the refused
  // one.
  log.clear();
  eng::LogCapture cap;
  GameStateMgr::Instance().SwitchState(GameState::Main);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "The Same State, Please Check Code"));
  EXPECT_TRUE(log.empty());
  // Still None, from the first switch: a refusal that came after the states had been shifted would
  // leave Main here.
  EXPECT_EQ(GameStateMgr::Instance().preState, GameState::None);
}

struct SaveCounter {
  int saves = 0;
  void OnSave(const game::Objs&) { ++saves; }
};

TEST_F(LaunchTest, LosingFocusSavesOnceAndRegainingItDoesNot) {
  SaveCounter counter;
  game::Send::RegisterMsg(game::SendType::SaveGame, game::BroadcastCallBack(&counter, &SaveCounter::OnSave));
  // Leaves an unwritten change in the store; without one, a pending count of 0 would prove
  // nothing.
  game::LocalSave::SetInt("pending", 1);
  Launch::Instance().OnApplicationFocus(false);
  EXPECT_EQ(counter.saves, 1);
  EXPECT_EQ(Store().PendingChanges(), 0u) << "the save is written at once";
  Launch::Instance().OnApplicationFocus(true);
  EXPECT_EQ(counter.saves, 1);
  Launch::Instance().OnApplicationQuit();
  EXPECT_EQ(counter.saves, 2);
  // Quitting pauses the offline side just as losing focus does, hence the third entry.
  EXPECT_EQ(log, (std::vector<std::string>{"offline pause", "offline resume", "offline pause"}));
}

TEST_F(LaunchTest, PlaySavesEveryFiveSecondsOfRealPlayTime) {
  SaveCounter counter;
  game::Send::RegisterMsg(game::SendType::SaveGame, game::BroadcastCallBack(&counter, &SaveCounter::OnSave));
  bool agreed = false;
  game::LaunchPlan plan;
  plan.waitAgreement = [&] { return WaitFlag(agreed, log); };
  Launch::Instance().SetPlan(plan);
  // 600 frames are 10 s, twice the save period, yet time spent waiting for the agreement must not
  // count.
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_EQ(counter.saves, 0) << "nothing to save before play";

  // The agreement never comes in this test, so play is switched on directly.
  game::BattleMgr::Instance().state = game::BattleState::Game;
  const int perSave = static_cast<int>(Launch::kAutoSavePeriod * 60);
  // Checks the exact frame: with a period of 5 s, perSave is 300, so 299 frames save nothing and
  // the 300th does.
  for (int i = 0; i < perSave - 1; ++i) Frame();
  EXPECT_EQ(counter.saves, 0);
  Frame();
  EXPECT_EQ(counter.saves, 1) << "after " << perSave << " frames of play";
  // A slowed game saves on the same real-time period.
  time.SetTimeScale(0.1);
  // At a scale of 0.1 these 300 frames are only 0.5 s of scaled time, so a timer fed with scaled
  // time would not save here.
  for (int i = 0; i < perSave; ++i) Frame();
  EXPECT_EQ(counter.saves, 2);
  // A focus save starts the period again.
  for (int i = 0; i < perSave / 2; ++i) Frame();
  Launch::Instance().OnApplicationFocus(false);
  Launch::Instance().OnApplicationFocus(true);
  EXPECT_EQ(counter.saves, 3);
  // Had the focus save left the timer alone, the 150 frames before it would bring the next save
  // halfway through this loop.
  for (int i = 0; i < perSave - 1; ++i) Frame();
  EXPECT_EQ(counter.saves, 3);
  Frame();
  EXPECT_EQ(counter.saves, 4);
}

}  // namespace
