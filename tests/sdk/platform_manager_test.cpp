/*
 * Drives the platform layer with a recording adapter in place of an advertising SDK, so that what
 * the manager asks for can be read back as named calls. SetUp installs the adapter and writes the
 * strategy file; StartSdk then stores the player's consent and runs waitAgreement, which brings up
 * the timed, click and start-up placements. Tests of those call StartSdk first, while the others
 * use the manager without starting it. Time is moved on with RunSeconds, and the outcome is read
 * from the adapter, the log and the children of the overlay.
 */
#include "sdk/platform_manager.h"

#include <gtest/gtest.h>

#include "core/local_save.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_components.h"
#include "recording_adapter.h"
#include "sdk/sdk_components.h"
#include "sdk/touch_ignore.h"
#include "sdk/version_label.h"
#include "sdk_fixture.h"

namespace {

using eng::LogLevel;
using sdktest::RecordingAdapter;
using sdktest::SdkFixture;

class PlatformManagerTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    auto owned = std::make_unique<RecordingAdapter>();
    // Kept for reading the recorded calls; the platform owns the adapter from the next line on.
    adapter = owned.get();
    Platform().SetAdapter(std::move(owned));
    // The shipped form of the strategy: the built-in document as a file.
    WriteFile("strategy/Demo/com.test.demo.json", std::string(game::DefaultStrategyText()));
  }
  // Start-up of the platform layer as the game runs it, the player agreeing.
  void StartSdk() {
    // With the consent already stored, waitAgreement gets through without a dialog. Without it the
    // routine would go on waiting.
    game::LocalSave::SetInt("agreeUserAgreement", 1);
    ASSERT_TRUE(RunRoutine(Platform().waitAgreement()));
    ASSERT_TRUE(Platform().running);
  }
  // The overlay may not exist yet, which counts as not having the child.
  bool HasChild(const char* name) const {
    eng::GameObject* overlay = game::PlatformManager::Instance().Overlay();
    return overlay && overlay->Find(name) != nullptr;
  }

  RecordingAdapter* adapter = nullptr;
};

TEST_F(PlatformManagerTest, TheFirstStartDialogShowsOnlyWhileTheTermsAreOpen) {
  WriteTemplate("sdk/FirstStartTip", R"({"name": "FirstStartTip"})");
  struct Case {
    bool needed;
    int stored;
    const char* line;
    bool dialog;
  };
  // Each row sets both inputs afresh, so their order does not matter. Only the last one, with
  // terms needed and no consent stored, brings up the dialog.
  const Case cases[] = {
      {false, 0, "不需要隐私协议", false},
      {true, 1, "已经同意隐私协议", false},
      {true, 0, "显示隐私协议", true},
  };
  for (const auto& c : cases) {
    eng::LogCapture cap;
    game::LocalSave::SetInt("agreeUserAgreement", c.stored);
    adapter->needAgreement = c.needed;
    Platform().showFirstStartTip();
    EXPECT_TRUE(cap.Contains(LogLevel::Info, c.line));
    EXPECT_EQ(Platform().AgreementDialogShown(), c.dialog) << c.line;
    EXPECT_EQ(HasChild("FirstStartTip"), c.dialog) << c.line;
    // Where no agreement is needed the consent is stored all the same, although the row began with
    // 0. It is the value StartSdk sets to let start-up pass.
    if (!c.needed) {
      EXPECT_EQ(game::LocalSave::GetInt("agreeUserAgreement"), 1);
    }
    // Closes the dialog and runs a frame, so that the object is gone before the next row looks for
    // it.
    Platform().closeAgreementDialog();
    Frame();
  }
}

TEST_F(PlatformManagerTest, NothingStartsUntilThePlayerAgrees) {
  WriteTemplate("sdk/FirstStartTip", R"({"name": "FirstStartTip"})");
  eng::LogCapture cap;
  Platform().showFirstStartTip();
  // Started without waiting for it to finish; the handle lets the test ask later whether the
  // routine is still held up.
  eng::RoutineHandle wait = game::CoDelegator::Start(Platform().waitAgreement(), "waitAgreement");
  RunSeconds(5);
  EXPECT_TRUE(game::CoDelegator::IsRunning(wait));
  EXPECT_FALSE(cap.Contains(LogLevel::Info, "编辑器环境 SDK 初始化"));
  EXPECT_FALSE(Platform().running);

  // Agreeing stores the consent and closes the dialog at once, but the SDK follows only after a
  // pause: 0.4 s later it has still not been initialised.
  Platform().agreeAgreement();
  EXPECT_EQ(game::LocalSave::GetInt("agreeUserAgreement"), 0 + 1);
  EXPECT_FALSE(Platform().AgreementDialogShown());
  RunSeconds(0.4);
  EXPECT_FALSE(cap.Contains(LogLevel::Info, "编辑器环境 SDK 初始化")) << "half a second after agreeing";
  ASSERT_TRUE(RunUntil([&] { return !game::CoDelegator::IsRunning(wait); }));
  EXPECT_TRUE(cap.Contains(LogLevel::Info, "编辑器环境 SDK 初始化"));
  EXPECT_TRUE(Platform().running);
  // Both tables come from the strategy. The key is the number of seconds or clicks, and the value
  // is the comma-separated strategy, whose last part is a description and not an advertisement.
  EXPECT_EQ(Platform().intervalDict,
            (std::map<int32_t, std::string>{{30, "customAd,30秒定时广告"}, {60, "customAd,60秒定时广告"}}));
  EXPECT_EQ(Platform().clickDict,
            (std::map<int32_t, std::string>{{5, "customAd,点击5次广告"}, {6, "customAd,点击6次广告"}}));
}

TEST_F(PlatformManagerTest, RefusingTheTermsLeavesTheGame) {
  WriteTemplate("sdk/FirstStartTip", R"({"name": "FirstStartTip"})");
  Platform().showFirstStartTip();
  // Refusing goes through the adapter's exit and stores no consent, so the question is still open
  // at the next start.
  Platform().disagreeAgreement();
  EXPECT_EQ(adapter->exits, 1);
  EXPECT_FALSE(Platform().AgreementDialogShown());
  EXPECT_EQ(game::LocalSave::GetInt("agreeUserAgreement"), 0);
}

TEST_F(PlatformManagerTest, AMissingDialogTemplateIsLogged) {
  eng::LogCapture cap;
  Platform().showFirstStartTip();
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "SDK template missing: sdk/FirstStartTip"));
}

TEST_F(PlatformManagerTest, TheUserAgreementNamesTheOperator) {
  eng::RegisterUiComponents();
  // The nesting has to match kAgreementTextPath, including the two levels both called "Content".
  // {OperatingCompany} appears twice to show that every occurrence is replaced, not just the
  // first.
  WriteTemplate("sdk/UserAgreement", R"({"name": "UserAgreement", "children": [{"name": "Scroll View", "children": [
      {"name": "Viewport", "children": [{"name": "Content", "children": [{"name": "Content",
      "components": [{"type": "Text", "text": "{OperatingCompany} <{OperatingCompanyEmail}>, {OperatingCompanyAddr}; {OperatingCompany}"}]}]}]}]}]})");
  // Set before the agreement is shown, because the placeholders are filled in from the settings at
  // that point.
  Settings().OperatingCompany = "ACME";
  Settings().OperatingCompanyEmail = "a@b.c";
  Settings().OperatingCompanyAddr = "Road 1";
  Platform().ShowUserAgreement();
  eng::GameObject* text =
      Platform().Overlay()->Find("UserAgreement/" + std::string(game::PlatformManager::kAgreementTextPath));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<eng::Text>()->GetText(), "ACME <a@b.c>, Road 1; ACME");
}

TEST_F(PlatformManagerTest, TheHomePlacementRunsThreeSecondsAfterStartUp) {
  eng::LogCapture cap;
  StartSdk();
  const std::string home = "广告场景:home,策略:customAd,rewardedAd,启动进入游戏广告";
  // Stops at 2.9 s, just short of the delay; the next 0.2 s crosses the three-second mark.
  RunSeconds(2.9);
  EXPECT_FALSE(cap.Contains(LogLevel::Info, home));
  RunSeconds(0.2);
  EXPECT_TRUE(cap.Contains(LogLevel::Info, home));
  RunSeconds(0.5);
  EXPECT_EQ(adapter->Count("custom"), 1u);
  EXPECT_EQ(adapter->Count("video"), 1u);
}

TEST_F(PlatformManagerTest, AStrategyTextRunsCustomRunsBesideTheVideoAndReportsItsWorstResult) {
  struct Case {
    int code;
    bool success;
    const char* message;
  };
  const Case cases[] = {
      {0, true, ""},
      {1, false, "观看完整视频才能获得奖励"},
      {2, false, "尝试次数过多,激励视频广告加载失败"},
  };
  for (const auto& c : cases) {
    adapter->calls.clear();
    adapter->SetVideoResult(c.code);
    int successes = 0;
    std::vector<std::string> failures;
    // The second entry has a leading space and still counts as a custom advertisement, while the
    // last is plain text and is ignored. That leaves a run of two custom ads and one video.
    Platform().showAd(
        "test", {"customAd", " customAd", "rewardedAd", "说明"}, [&] { ++successes; },
        [&](const std::string& m) { failures.push_back(m); });
    // Read before any frame has run: the first ad of the run and the video have started, and the
    // second custom ad waits for its turn.
    EXPECT_EQ(adapter->calls, (std::vector<std::string>{"custom", "video"})) << "the run and the video at once";
    RunSeconds(1);
    EXPECT_EQ(adapter->Count("custom"), 2u);
    // One callback for the whole placement. The custom ads are the same in each row, so it is the
    // video's code that turns success into failure, and its message is the one passed on.
    EXPECT_EQ(successes, c.success ? 1 : 0) << c.code;
    EXPECT_EQ(failures, c.success ? std::vector<std::string>{} : std::vector<std::string>{c.message}) << c.code;
  }
}

TEST_F(PlatformManagerTest, APlacementWithoutStrategySucceedsAtOnce) {
  eng::LogCapture cap;
  int successes = 0;
  // This form looks the strategy up by the placement's name and finds none. The caller must still
  // be told to go on, or the action behind the placement would never happen.
  Platform().showAd("sellItem", [&] { ++successes; });
  EXPECT_TRUE(cap.Contains(LogLevel::Info, "广告场景:sellItem,没有配置广告策略"));
  EXPECT_EQ(successes, 1);
  // A strategy is given here but names no known advertisement, which is treated like having none:
  // success at once and no call to the adapter.
  Platform().showAd("words", {"just", "words"}, [&] { ++successes; });
  EXPECT_EQ(successes, 2);
  EXPECT_TRUE(adapter->calls.empty());
}

TEST_F(PlatformManagerTest, InterstitialRunsShowOneAfterAnother) {
  // Equal kinds queue and different kinds run side by side. Right after the call one interstitial
  // and the custom ad have started; the second interstitial follows later.
  Platform().showAd("test", {"interstitialAd", "interstitialAd", "customAd"});
  EXPECT_EQ(adapter->calls, (std::vector<std::string>{"interstitial", "custom"}));
  RunSeconds(0.5);
  EXPECT_EQ(adapter->Count("interstitial"), 2u);
  // Without a position of its own the custom ad goes to the middle of the screen, at full width
  // and a third of the height. The divisions are whole-number ones: a screen of 750 by 1334 gives
  // the point (375, 667) and the size 750 by 444.
  const glm::ivec2 screen = eng::GetInput().ScreenSize();
  EXPECT_EQ(adapter->lastCustomPosition, glm::vec3(screen.x / 2, screen.y / 2, 0));
  EXPECT_EQ(adapter->lastCustomSize, glm::vec2(screen.x, screen.y / 3));
}

TEST_F(PlatformManagerTest, TimedPlacementsFireAtEachMultipleOfRunningTime) {
  eng::LogCapture cap;
  // Longer than the 30 s interval, so a timer running before start-up would have fired by now.
  RunSeconds(40);
  const std::string every30 = "广告场景:30秒间隔广告,策略:customAd,30秒定时广告";
  const std::string every60 = "广告场景:60秒间隔广告,策略:customAd,60秒定时广告";
  EXPECT_EQ(cap.Count(LogLevel::Info, every30), 0u) << "no timers before start-up";
  StartSdk();
  // Start-up itself may use up some running time, so it is subtracted to stop at 29.9 s on the
  // platform's clock. If start-up took 0.5 s, 29.4 s remain.
  const double started = Platform().time;
  RunSeconds(29.9 - started);
  EXPECT_EQ(cap.Count(LogLevel::Info, every30), 0u);
  RunSeconds(0.2);
  EXPECT_EQ(cap.Count(LogLevel::Info, every30), 1u) << "at 30 s";
  // Crosses 60 s, a multiple of both intervals, so both placements fire. The next 30 s reach 90,
  // which is a multiple of 30 only.
  RunSeconds(30);
  EXPECT_EQ(cap.Count(LogLevel::Info, every30), 2u) << "at 60 s";
  EXPECT_EQ(cap.Count(LogLevel::Info, every60), 1u) << "at 60 s";
  RunSeconds(30);
  EXPECT_EQ(cap.Count(LogLevel::Info, every30), 3u) << "at 90 s";
  EXPECT_EQ(cap.Count(LogLevel::Info, every60), 1u) << "at 90 s";
}

TEST_F(PlatformManagerTest, ClickPlacementsFireOnMultiplesOfTheirCounts) {
  eng::LogCapture cap;
  Platform().addClickTimes();
  EXPECT_TRUE(cap.Contains(LogLevel::Info, "点击次数:1"));
  StartSdk();
  // The click made before start-up was counted already. Clearing it keeps the loop variable equal
  // to the manager's own count.
  Platform().clickTimes = 0;
  const std::string five = "广告场景:5次点击广告,策略:customAd,点击5次广告";
  const std::string six = "广告场景:6次点击广告,策略:customAd,点击6次广告";
  for (int click = 1; click <= 30; ++click) {
    // Taken before every click so that the checks see that click's effect alone. At 5 only the
    // first placement fires, at 6 only the second, and at 30 both.
    const size_t fiveBefore = cap.Count(LogLevel::Info, five), sixBefore = cap.Count(LogLevel::Info, six);
    Platform().addClickTimes();
    EXPECT_EQ(cap.Count(LogLevel::Info, five) - fiveBefore, click % 5 == 0 ? 1u : 0u) << "click " << click;
    EXPECT_EQ(cap.Count(LogLevel::Info, six) - sixBefore, click % 6 == 0 ? 1u : 0u) << "click " << click;
  }
}

TEST_F(PlatformManagerTest, CustomAdvertisementsCoolDown) {
  Platform().customAdInterval = 5;
  std::vector<std::pair<int, std::string>> results;
  auto record = [&](int code, const std::string& m) { results.emplace_back(code, m); };
  Platform().showCustomAd({}, {}, record);
  RunSeconds(2);
  Platform().showCustomAd({}, {}, record);
  RunSeconds(3);
  Platform().showCustomAd({}, {}, record);
  // Requests come at 0, 2 and 5 s. The one at 2 s is answered with code 1 and 5 - 2 = 3 seconds
  // left, and never reaches the adapter. The one at 5 s is accepted, so the cooldown ends exactly
  // on its interval and a refused request does not start it again.
  EXPECT_EQ(adapter->Count("custom"), 2u);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[1], (std::pair<int, std::string>{1, "广告冷却中,剩余冷却时间:3秒"}));
  EXPECT_EQ(results[2].first, 0);
}

TEST_F(PlatformManagerTest, TheBannerNeedsTheStrategyUnlessForced) {
  Platform().showBanner(false);
  EXPECT_EQ(adapter->Count("banner"), 0u);
  // Forcing shows the banner while openBanner is still off; with openBanner on, the unforced call
  // is enough.
  Platform().showBanner(true);
  EXPECT_EQ(adapter->Count("banner"), 1u);
  Platform().openBanner = true;
  Platform().showBanner(false);
  EXPECT_EQ(adapter->Count("banner"), 2u);
  Platform().hideBanner();
  EXPECT_EQ(adapter->Count("hideBanner"), 1u);
}

TEST_F(PlatformManagerTest, VibrationIsThrottledAndTheBackKeyLeavesOnlyWhileRunning) {
  Platform().vibrateShort();
  RunSeconds(0.05);
  // Only 0.05 s after the first, so it is swallowed. The third comes 0.15 s after the first and
  // gets through, which makes two.
  Platform().vibrateShort();
  RunSeconds(0.1);
  Platform().vibrateShort();
  EXPECT_EQ(adapter->Count("vibrate light"), 2u);

  // The press is followed by NewFrame before Tick looks at the input. The same key is tried before
  // and after resume, so running is the only difference between the two halves.
  eng::GetInput().PressBack();
  eng::GetInput().NewFrame();
  Platform().Tick(time_);
  EXPECT_EQ(adapter->exits, 0) << "not running yet";
  Platform().resume();
  eng::GetInput().PressBack();
  eng::GetInput().NewFrame();
  Platform().Tick(time_);
  EXPECT_EQ(adapter->exits, 1);
}

TEST_F(PlatformManagerTest, TheLogCopyStampsEachLineAndTheSeventhVersionTapOpensTheViewer) {
  WriteTemplate("sdk/Log", R"({"name": "Log"})");
  eng::LogInfo("a line for the viewer");
  // The platform layer takes over new log lines as frames run, so one is needed before the list is
  // read.
  Frame();
  const auto& lines = Platform().logList();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "[10:00:00]:a line for the viewer\n");

  EXPECT_EQ(game::Version::LabelText(Settings()), "版本号:20260307,版本名称:1.0.1");
  eng::GameObject& label = eng::Scene::Active().CreateObject("Version");
  auto& version = label.AddComponent<game::Version>();
  for (int tap = 1; tap <= 6; ++tap) version.OnTap();
  EXPECT_FALSE(HasChild("Log"));
  {
    eng::LogCapture cap;
    // The seventh tap. The template has no children, so the missing list is logged as an error,
    // yet the viewer opens and logGo refers to it.
    version.OnTap();
    EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "sdk/Log has no list at Scroll View"));
  }
  EXPECT_TRUE(HasChild("Log"));
  EXPECT_EQ(Platform().logGo.Get(), Platform().Overlay()->Find("Log"));
  EXPECT_FALSE(Platform().logScroll) << "this viewer has no list";
  // Hides the viewer without destroying it. One more tap must then show the same object again; a
  // second copy would make two children in the overlay.
  Platform().Overlay()->Find("Log")->SetActive(false);
  version.OnTap();
  EXPECT_TRUE(Platform().Overlay()->Find("Log")->ActiveSelf()) << "the same viewer shown again";
  EXPECT_EQ(Platform().Overlay()->Children().size(), 1u);
}

TEST_F(PlatformManagerTest, ATipShowsItsMessageForThreeSeconds) {
  eng::RegisterUiComponents();
  WriteTemplate("sdk/ADTip", R"({"name": "ADTip", "children": [{"name": "txt", "components": [{"type": "Text"}]}]})");
  Platform().showTip("广告加载中");
  eng::GameObject* tip = Platform().Overlay()->Find("ADTip");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->Find("txt")->GetComponent<eng::Text>()->GetText(), "广告加载中");
  // Still there at 2.9 s and gone at 3.1 s, on either side of the tip's three seconds.
  RunSeconds(2.9);
  EXPECT_TRUE(HasChild("ADTip"));
  RunSeconds(0.2);
  EXPECT_FALSE(HasChild("ADTip"));
}

TEST_F(PlatformManagerTest, TouchIgnoreLetsTouchesThroughWhatItIsOn) {
  eng::RegisterUiComponents();
  // The types have to be registered before the template is instantiated, since it names its
  // components by text.
  game::RegisterSdkComponents();
  WriteTemplate("sdk/Glass", R"({"name": "Glass", "components": [{"type": "Image"}, {"type": "TouchIgnore"}],
                                  "children": [{"name": "Icon", "components": [{"type": "Image"}]}]})");
  eng::GameObject* glass = eng::Instantiate("sdk/Glass");
  ASSERT_NE(glass, nullptr);
  ASSERT_NE(glass->GetComponent<game::TouchIgnore>(), nullptr);
  EXPECT_FALSE(eng::RaycastFiltersAccept(*glass->GetComponent<eng::Image>(), {0, 0}));
  // The icon has no filter of its own; the one on its parent applies to it as well. Disabling that
  // component makes the glass take touches again.
  EXPECT_FALSE(eng::RaycastFiltersAccept(*glass->Find("Icon")->GetComponent<eng::Image>(), {0, 0}));
  glass->GetComponent<game::TouchIgnore>()->SetEnabled(false);
  EXPECT_TRUE(eng::RaycastFiltersAccept(*glass->GetComponent<eng::Image>(), {0, 0}));
}

}  // namespace
