/*
 * Checks both ways of changing scene: the asynchronous one, which coroutine ticks carry forward
 * and which broadcasts its progress, and the synchronous one, which is finished when the call
 * returns.
 */
#include "core/load_scene_mgr.h"

#include <gtest/gtest.h>

#include "core/co_delegator.h"
#include "core/send.h"
#include "support/game_fixture.h"

namespace {

using game::GameState;

struct ProgressLog {
  std::vector<float> seen;
  // The any_cast throws unless the first argument was sent as exactly a float.
  void On(const game::Objs& o) { seen.push_back(std::any_cast<float>(o.at(0))); }
};

class LoadSceneMgrTest : public testsupport::GameFixture {};

TEST_F(LoadSceneMgrTest, AsyncLoadReportsProgressEachFrameThenSwitches) {
  ProgressLog log;
  game::Send::RegisterMsg(game::SendType::LoadingProgress, game::BroadcastCallBack(&log, &ProgressLog::On));
  float progress = 0;
  game::LoadSceneMgr::Instance().SetLoader([&](std::string_view) { return progress += 0.25f; });
  game::LoadSceneMgr::Instance().LoadScene("Main", GameState::Main, false);
  EXPECT_EQ(game::GameStateMgr::Instance().curState, GameState::Loading);
  eng::Time t;
  // The loader needs four calls to reach 1.0; the two frames beyond that must add no further
  // report.
  for (int i = 0; i < 6; ++i) {
    t.Advance(0.016);
    game::CoDelegator::Instance().Tick(t);
  }
  // The final 1.0 is not broadcast. Quarters are exact in binary, so comparing floats for equality
  // works.
  EXPECT_EQ(log.seen, (std::vector<float>{0.25f, 0.5f, 0.75f}));
  EXPECT_EQ(game::GameStateMgr::Instance().curState, GameState::Main);
}

TEST_F(LoadSceneMgrTest, SyncLoadSwitchesAtOnce) {
  game::LoadSceneMgr::Instance().LoadScene("Main", GameState::Main, true);
  EXPECT_EQ(game::GameStateMgr::Instance().curState, GameState::Main);
  // Even the immediate load passes through the loading state.
  EXPECT_EQ(game::GameStateMgr::Instance().preState, GameState::Loading);
}

}  // namespace
