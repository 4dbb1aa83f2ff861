// The whole start-up through the privacy gate and the strategy download, on
// the real game with the shipped content. The privacy dialog's agree and
// disagree buttons are stood in for by the platform manager's entry points
// they call.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/game_runner.h"
#include "core/game_hooks.h"
#include "core/game_state_mgr.h"
#include "core/launch.h"
#include "core/local_save.h"
#include "engine/core/log.h"
#include "sdk/platform_config.h"
#include "sdk/platform_manager.h"
#include "sdk/remote_config.h"
#include "support/agreed_save.h"
#include "support/session_fixture.h"
#include "support/strategy_server.h"

namespace fs = std::filesystem;

namespace {

using eng::LogLevel;
using game::PlatformManager;

class PlatformStartUp : public testsupport::SessionFixture {
 protected:
  // Frames with a short real pause each, so answers from other threads can
  // arrive; true once done.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      session->RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  static bool Started() { return game::Launch::Instance().Started(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) session->RunFrame();
  }
};

TEST_F(PlatformStartUp, AFreshSaveWaitsForTheAgreementThenRunsTheShippedStrategy) {
  eng::LogCapture cap;
  Start();
  game::PlatformConfig::Instance().AppKey = "key-3f9Qx";
  game::PlatformConfig::Instance().AppSecret = "secret-Zr81w";
  Frames(180);
  EXPECT_TRUE(cap.Contains(LogLevel::Info, "显示隐私协议"));
  EXPECT_EQ(game::GameStateMgr::Instance().curState, game::GameState::Loading);
  EXPECT_FALSE(Started()) << "held on the loading screen until the player agrees";

  PlatformManager::Instance().agreeAgreement();
  ASSERT_TRUE(RunUntil(Started));
  EXPECT_EQ(game::GameStateMgr::Instance().curState, game::GameState::Main);
  EXPECT_EQ(game::LocalSave::GetInt("agreeUserAgreement"), 1);
  EXPECT_TRUE(cap.Contains(LogLevel::Info, "ad mode: ADMode_Demo")) << "the document under content/";
  EXPECT_EQ(PlatformManager::Instance().intervalDict.size(), 2u);

  const std::string home = "广告场景:home,策略:customAd,rewardedAd,启动进入游戏广告";
  Frames(150);
  EXPECT_FALSE(cap.Contains(LogLevel::Info, home));
  Frames(60);
  EXPECT_TRUE(cap.Contains(LogLevel::Info, home)) << "3 s after the SDK started";

  for (const auto& line : cap.Lines()) {
    EXPECT_EQ(line.text.find("key-3f9Qx"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("secret-Zr81w"), std::string::npos) << line.text;
  }
}

TEST_F(PlatformStartUp, ASaveThatAgreedGoesStraightToTheGame) {
  testsupport::AgreeInSave(saveDir);
  eng::LogCapture cap;
  Start();
  ASSERT_TRUE(RunUntil(Started));
  EXPECT_TRUE(cap.Contains(LogLevel::Info, "已经同意隐私协议"));
  EXPECT_FALSE(cap.Contains(LogLevel::Info, "显示隐私协议"));
  EXPECT_TRUE(game::BattleMgr::Instance().Playing());
}

TEST_F(PlatformStartUp, RefusingTheTermsEndsTheRun) {
  Start();
  Frames(10);
  PlatformManager::Instance().disagreeAgreement();
  EXPECT_TRUE(session->Loop().QuitRequested());
  EXPECT_EQ(game::LocalSave::GetInt("agreeUserAgreement"), 0);
}

TEST_F(PlatformStartUp, TheDailyResetClearsTheRewardCounters) {
  testsupport::AgreeInSave(saveDir);
  eng::LogCapture cap;
  Start();
  ASSERT_TRUE(RunUntil(Started));
  ASSERT_TRUE(game::GameHooks::Get().resetRewardPlusCount);
  game::GameHooks::Get().resetRewardPlusCount();
  EXPECT_TRUE(cap.Contains(LogLevel::Info, "ResetDay"));
}

TEST_F(PlatformStartUp, AStrategyServerThatStallsOrTricklesDelaysTheGameOnlyUntilTheTimeout) {
  testsupport::StrategyServer server;
  server.Serve("/FactoryTycoon/com.factorystudio.factorytycoon.json",
               "{'ADMode': 'ADMode_Server', 'ADMode_Server': {'home': 'customAd,from the server'}}");
  testsupport::RefusingPort refusing;
  struct Case {
    std::string base;
    const char* mode;
  };
  const Case cases[] = {
      {server.Url("/"), "ADMode_Server"},         {refusing.Url("/"), "ADMode_Normal"},
      {server.Url("/down503/"), "ADMode_Normal"}, {server.Url("/stall/"), "ADMode_Normal"},
      {server.Url("/trickle/"), "ADMode_Normal"},
  };
  const auto timeout = std::chrono::milliseconds(1500);
  for (const auto& c : cases) {
    session.reset();
    fs::remove_all(saveDir);
    testsupport::AgreeInSave(saveDir);
    eng::LogCapture cap;
    Start();
    game::PlatformConfig::Instance().ConfigUrl = c.base;
    game::RemoteConfig::Instance().documentLimits.connectTimeout = std::chrono::milliseconds(1000);
    game::RemoteConfig::Instance().documentLimits.totalTimeout = timeout;
    // The download starts half a second after the agreement.
    ASSERT_TRUE(RunUntil([&] { return cap.ContainsSubstring(LogLevel::Info, "LaunchOptions string:"); })) << c.base;
    ASSERT_TRUE(RunUntil(Started, timeout + std::chrono::seconds(1))) << c.base << ": not in the main state in time";
    EXPECT_EQ(game::RemoteConfig::Instance().adModeKey, c.mode) << c.base;
  }
}

// Plain frames, no pause between them: a headless run. However late the
// strategy arrives (a slow server, a busy machine), the run waits for it
// before the next frame, so the game reaches play in the same frame with the
// same strategy.
TEST_F(PlatformStartUp, ALateStrategyReachesPlayInTheSameFrameAsAPromptOne) {
  testsupport::StrategyServer server;
  server.Serve("/FactoryTycoon/com.factorystudio.factorytycoon.json",
               "{'ADMode': 'ADMode_Server', 'ADMode_Server': {'home': 'customAd,from the server'}}");
  server.SetSlowDelay(std::chrono::milliseconds(1500));
  struct Case {
    std::string base;  // empty: the shipped document under content/
    const char* mode;
  };
  const Case cases[] = {{"", "ADMode_Demo"}, {server.Url("/"), "ADMode_Server"}, {server.Url("/slow/"), "ADMode_Server"}};
  std::vector<int> frames;
  for (const auto& c : cases) {
    session.reset();
    fs::remove_all(saveDir);
    testsupport::AgreeInSave(saveDir);
    Start();
    if (!c.base.empty()) game::PlatformConfig::Instance().ConfigUrl = c.base;
    int n = 0;
    for (; n < 600 && !Started(); ++n) session->RunFrame();
    EXPECT_TRUE(Started()) << c.base;
    EXPECT_EQ(game::RemoteConfig::Instance().adModeKey, c.mode) << c.base;
    frames.push_back(n);
  }
  EXPECT_EQ(frames[1], frames[0]) << "a loopback server and the local file";
  EXPECT_EQ(frames[2], frames[0]) << "a server 1.5 s late";
  EXPECT_EQ(server.SeenAt("/slow/FactoryTycoon/com.factorystudio.factorytycoon.json").size(), 1u);
  session.reset();  // its connection first, or the server waits out the keep-alive
}

}  // namespace
