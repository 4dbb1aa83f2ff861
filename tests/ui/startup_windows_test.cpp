// The real game's start-up as the player sees it, driven through the script
// driver: the loading cover under the privacy dialog on a fresh save, held
// there until the player agrees, then the main state with the cover gone;
// a save that already agreed goes straight through.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include "app/game_runner.h"
#include "core/game_state_mgr.h"
#include "core/launch.h"
#include "engine/script/script_driver.h"
#include "support/agreed_save.h"
#include "support/session_fixture.h"
#include "ui/window_mgr.h"

namespace fs = std::filesystem;

namespace {

class StartUpWindowsTest : public testsupport::SessionFixture {
 protected:
  void TearDown() override {
    driver.reset();
    SessionFixture::TearDown();
  }
  void Start() {
    SessionFixture::Start();
    if (!session) return;
    eng::ScriptHost host;
    host.runFrame = [this](double dt) { session->RunFrame(dt); };
    driver.emplace(host, out);
  }
  // Frames until the start-up has reached the main state, at most seconds.
  bool ReachesMain(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !game::Launch::Instance().Started(); ++i)
      session->RunFrame(1.0 / 60.0);
    return game::Launch::Instance().Started() && game::GameStateMgr::Instance().curState == game::GameState::Main;
  }
  bool Open(const char* window) { return game::WindowMgr::Instance().IsOpen(window); }

  std::optional<eng::ScriptDriver> driver;
  std::ostringstream out;
};

TEST_F(StartUpWindowsTest, AFreshSaveWaitsOnTheDialogOverTheLoadingCoverUntilThePlayerAgrees) {
  Start();
  ASSERT_TRUE(driver->WaitFor("SDKCanvas/FirstStartTip", 5).ok);
  EXPECT_TRUE(Open("LoadingWindow"));
  EXPECT_TRUE(driver->AssertActive("UIRoot/SystemPanel/Win_LoadingWindow", true).ok);
  EXPECT_FALSE(ReachesMain(3)) << "held by the dialog";
  EXPECT_EQ(game::GameStateMgr::Instance().curState, game::GameState::Loading);
  ASSERT_TRUE(driver->Click("FirstStartTip/BG/btnAgree").ok);
  EXPECT_TRUE(driver->AssertActive("SDKCanvas/FirstStartTip", false).ok);
  ASSERT_TRUE(ReachesMain(10));
  EXPECT_FALSE(Open("LoadingWindow"));
  ASSERT_TRUE(driver->WaitSeconds(0.5).ok);
  EXPECT_TRUE(driver->AssertActive("Win_LoadingWindow", false).ok) << "the cover faded out";
}

TEST_F(StartUpWindowsTest, ASaveThatAgreedGoesStraightToTheGame) {
  testsupport::AgreeInSave(saveDir);
  Start();
  ASSERT_TRUE(ReachesMain(10));
  EXPECT_TRUE(driver->AssertActive("SDKCanvas/FirstStartTip", false).ok) << "never shown";
  EXPECT_FALSE(Open("LoadingWindow"));
}

}  // namespace
