// The whole start-up through the privacy gate and the strategy download, on
// the real game with the shipped content. The privacy dialog's agree and
// disagree buttons are stood in for by the platform manager's entry points
// they call.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

#include "app/game_runner.h"
#include "core/game_hooks.h"
#include "core/game_state_mgr.h"
#include "core/launch.h"
#include "core/local_save.h"
#include "engine/core/log.h"
#include "engine/platform/system_language.h"
#include "engine/script/script_driver.h"
#include "engine/store/pref_store.h"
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
  // Taps and reads by object path, through the real UI raycast; made once the
  // session exists.
  eng::ScriptDriver& Driver() {
    if (!driver_) {
      eng::ScriptHost host;
      host.runFrame = [this](double dt) { session->RunFrame(dt); };
      driver_.emplace(host, driverOut_);
    }
    return *driver_;
  }
  std::string Text(const std::string& path) { return Driver().TextOf(path).value_or("<no text at " + path + ">"); }
  void ForgetDriver() { driver_.reset(); }

 private:
  std::ostringstream driverOut_;
  std::optional<eng::ScriptDriver> driver_;
};

constexpr const char* kDocPath = "/FactoryTycoon/com.factorystudio.factorytycoon.json";

// The shipped box templates on the SDK overlay: a served "box" shows the
// first model, taps fill the bar, and the rewarded video that a full bar
// plays closes it and ends the placement.
TEST_F(PlatformStartUp, AServedBoxShowsOnTheOverlayAndTappingItOpenClosesIt) {
  testsupport::StrategyServer server;
  server.Serve(kDocPath, "{'ADMode': 'ADMode_Box', 'ADMode_Box': {'home': 'box,启动宝箱'}}");
  testsupport::AgreeInSave(saveDir);
  eng::LogCapture cap;
  Start();
  game::PlatformConfig::Instance().ConfigUrl = server.Url("/");
  ASSERT_TRUE(Driver().SetScreen({750, 1334}).ok);
  ASSERT_TRUE(RunUntil(Started));

  const std::string box = "SDKCanvas/PortraitBox";
  ASSERT_TRUE(Driver().WaitFor(box, 5).ok) << "the home placement runs 3 s after the SDK starts";
  EXPECT_TRUE(cap.Contains(LogLevel::Info, "当前屏幕方向是竖屏"));
  EXPECT_FALSE(cap.Contains(LogLevel::Error, "SDK template missing: sdk/PortraitBox"));
  EXPECT_TRUE(Driver().AssertActive(box + "/Models/Chest", true).ok);
  EXPECT_TRUE(Driver().AssertActive(box + "/Models/Gift", false).ok);
  EXPECT_EQ(Text(box + "/BG/Title/Title"), "Random Gift");
  EXPECT_EQ(Text(box + "/Hint"), "Tap the box to open it!");
  EXPECT_EQ(Text(box + "/Click/Label"), "Tap!");

  // Five to seven points close it; a tap adds 0.8 (0.5 from 3 on) and the
  // bar drains 1 every 0.2 s without one, so tap every few frames.
  int taps = 0;
  while (Driver().AssertActive(box, true).ok && taps < 40) {
    ASSERT_TRUE(Driver().Click(box + "/Click").ok) << "tap " << taps;
    ++taps;
  }
  EXPECT_GE(taps, 8);
  EXPECT_TRUE(Driver().WaitFrames(10).ok);
  EXPECT_TRUE(Driver().AssertActive(box, false).ok) << "closed after " << taps << " taps";
  EXPECT_TRUE(cap.Contains(LogLevel::Info, "宝箱结束"));
  EXPECT_TRUE(cap.ContainsSubstring(LogLevel::Info, "广告场景:hideBox,策略:rewardedAd"));
}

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

// The privacy dialog comes before the other tables and managers, yet it is
// in the language the start chooses: the device's (--lang here) on a first
// start, the saved choice once there is one.
TEST_F(PlatformStartUp, TheFirstStartDialogIsInThePlayersLanguage) {
  struct Case {
    const char* lang;
    int32_t saved;  // a "CurLanguage" already in the save, 0 for none
    const char* title;
    const char* body;
    const char* agree;
    const char* disagree;
    const char* userAgreement;
    const char* privacyPolicy;
  };
  const Case cases[] = {
      {"zh", 0, "欢迎！", "开始游戏前，请阅读并同意《用户协议》和《隐私政策》。", "同意", "不同意", "用户协议",
       "隐私政策"},
      {"zh_CN.UTF-8", 0, "欢迎！", "开始游戏前，请阅读并同意《用户协议》和《隐私政策》。", "同意", "不同意",
       "用户协议", "隐私政策"},
      {"th", 0, "ยินดีต้อนรับ!", "โปรดอ่านและยอมรับข้อตกลงผู้ใช้และนโยบายความเป็นส่วนตัวก่อนเริ่มเล่น", "ยอมรับ",
       "ไม่ยอมรับ", "ข้อตกลงผู้ใช้", "นโยบายความเป็นส่วนตัว"},
      {"th", 15, "Willkommen!",
       "Bitte lies die Nutzungsvereinbarung und die Datenschutzerklärung und stimme ihnen zu, bevor du zu spielen "
       "beginnst.",
       "Zustimmen", "Ablehnen", "Nutzungsvereinbarung", "Datenschutzerklärung"},
  };
  const std::string dialog = "SDKCanvas/FirstStartTip/BG/";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " saved " + std::to_string(c.saved));
    ForgetDriver();
    session.reset();
    fs::remove_all(saveDir);
    if (c.saved != 0) {
      fs::create_directories(saveDir);
      auto store = eng::PrefStore::Open(saveDir / "prefs.db");
      store->SetInt("CurLanguage", c.saved);
      store->Commit();
    }
    opts.lang = c.lang;
    eng::LogCapture cap;
    Start();
    Frames(2);
    ASSERT_TRUE(Driver().AssertActive("SDKCanvas/FirstStartTip", true).ok);
    int languageLoads = 0;
    for (const auto& line : cap.Lines()) languageLoads += line.text.starts_with("LoadTable:<language> end") ? 1 : 0;
    EXPECT_EQ(languageLoads, 1) << "read ahead of the other tables, not again with them";
    EXPECT_TRUE(cap.Contains(LogLevel::Info, "RefDataMgr Init End!!!"));
    EXPECT_EQ(Text(dialog + "Title/Title"), c.title);
    EXPECT_EQ(Text(dialog + "Text"), c.body);
    EXPECT_EQ(Text(dialog + "btnAgree/Label"), c.agree);
    EXPECT_EQ(Text(dialog + "btnDisagree/Label"), c.disagree);
    EXPECT_EQ(Text(dialog + "btnUserAgreement/Label"), c.userAgreement);
    EXPECT_EQ(Text(dialog + "btnPrivacyPolicy/Label"), c.privacyPolicy);
    EXPECT_EQ(game::LocalSave::GetInt("CurLanguage"), c.saved != 0 ? c.saved : (c.lang[0] == 'z' ? 40 : 36));
  }
  eng::SetSystemLanguageOverride(std::nullopt);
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

