/*
 * Boots the real game headless on a save folder prepared by AgreeInSave, then judges the run by
 * what it leaves behind. Two tests drive a GameSession frame by frame and read the captured log or
 * the preference store. The other two hand the options to RunGame and read its exit code and
 * printed report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/game_runner.h"
#include "core/game_state_mgr.h"
#include "core/launch.h"
#include "core/local_save.h"
#include "engine/core/log.h"
#include "engine/store/pref_store.h"
#include "support/agreed_save.h"
#include "support/session_fixture.h"

namespace fs = std::filesystem;

namespace {

class HeadlessRun : public testsupport::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    testsupport::AgreeInSave(saveDir);
  }
};

TEST_F(HeadlessRun, StartUpReachesTheMainStateAndSavesOnQuit) {
  // Created before the session, so that the lines logged during start-up are captured too.
  eng::LogCapture cap;
  {
    std::string error;
    auto session = game::GameSession::Create(opts, error);
    ASSERT_TRUE(session) << error;
    // The limit of 120 frames turns a start-up that never finishes into a failed check instead of
    // an endless loop.
    for (int i = 0; i < 120 && !game::Launch::Instance().Started(); ++i) session->RunFrame();
    EXPECT_TRUE(game::Launch::Instance().Started());
    EXPECT_EQ(game::GameStateMgr::Instance().curState, game::GameState::Main);
    EXPECT_TRUE(game::BattleMgr::Instance().Playing());
    session->Quit();
  }
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Info, " Factory Version:1.1.7"));
  // The block above has ended, so the session is destroyed before the store is opened here.
  auto saved = eng::PrefStore::Open(saveDir / "prefs.db");
  // The default of -1 makes a missing key fail as well.
  EXPECT_EQ(saved->GetInt("IS_NEW_PLAYER", -1), 0) << "the first start-up is over";
  EXPECT_TRUE(saved->HasKey("LAST_DATE_TIME"));
}

TEST_F(HeadlessRun, EveryShippedTableLoadsWithoutAnErrorLine) {
  eng::LogCapture cap;
  {
    std::string error;
    auto session = game::GameSession::Create(opts, error);
    ASSERT_TRUE(session) << error;
    for (int i = 0; i < 120 && !game::Launch::Instance().Started(); ++i) session->RunFrame();
  }
  // Only errors logged between the two marker lines count; those before the start or after the end
  // are ignored.
  bool loading = false, finished = false;
  std::vector<std::string> errors;
  for (const auto& line : cap.Lines()) {
    if (line.text == "RefDataMgr Init Start!!!") loading = true;
    if (line.text == "RefDataMgr Init End!!!") finished = true;
    if (loading && !finished && line.level == eng::LogLevel::Error) errors.push_back(line.text);
  }
  EXPECT_TRUE(finished);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HeadlessRun, TheExecutableRunReportsWhatHappenedAndExitsZero) {
  opts.frames = 90;
  std::ostringstream out, err;
  EXPECT_EQ(game::RunGame(opts, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("ran 90 frames headless"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("game state Main, play running"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("saved to"), std::string::npos) << out.str();
}

TEST_F(HeadlessRun, AnEmptyContentFolderStillReachesTheMainState) {
  // The folder exists but holds nothing, so the run meets missing files rather than a missing
  // folder.
  opts.contentDir = (saveDir / "no-content").string();
  fs::create_directories(opts.contentDir);
  opts.frames = 120;
  std::ostringstream out, err;
  // Every table and clip is simply absent: logged, and the game goes on.
  EXPECT_EQ(game::RunGame(opts, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("game state Main"), std::string::npos) << out.str();
}

}  // namespace
