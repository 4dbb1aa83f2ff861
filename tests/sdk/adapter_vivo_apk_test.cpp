// The Vivo adapter end to end against the simulated ad SDK in the embedded
// VM: the listener proxies, the rotation of ad-unit ids, the full-screen
// advertisement the game draws, the views and the exit dialog.
#include "sdk/adapter_vivo_apk.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/log.h"
#include "engine/jni/java_vm.h"
#include "sdk/sdk_host.h"
#include "sdk_fixture.h"

namespace sdktest {
namespace {

// The message of the last result once the retries are used up. It comes with code 2, like the
// single load failures before it, so the text is what tells them apart.
constexpr const char* kTooMany = "尝试次数过多,激励视频广告加载失败";

struct Result {
  int code;
  std::string message;
};

// The tests ask the adapter for an advertisement, act as the player through Host(), and read what
// came back from results. Answers arrive some time after the request, so a test waits for a
// condition first and checks exact counts after Settle.
class VivoAdapterTest : public SdkFixture {
 protected:
  // Settings of the simulated SDK for this test, then the adapter, started.
  void StartAdapter(int fillPercent, int latencyMs = 20, const std::string& rewardedIds = R"(["r-one", "r-two"])") {
    // The file has to be in place before the adapter initialises. Doubled braces are literal ones
    // for fmt; the three single pairs take the rewarded ids, the latency and the fill percentage
    // in that order. The ids go in as a ready JSON array, so the argument carries its own brackets
    // and quotes.
    WriteFile("settings/platform.json",
              fmt::format(R"({{"ProjectNameEn": "Demo", "PackageName": "com.test.demo", "AdAppId": "media-1",
                  "ProjectID": "F12345", "PackageServer": "https://pkg.example",
                  "RewardedId": {}, "BannerId": ["b-1"], "InterstitialId": ["i-1"], "CustomId": ["c-1", "c-2"],
                  "SimLatencyMs": {}, "SimFillPercent": {}, "SimVideoSeconds": 2, "SimInterstitialSeconds": 1}})",
                          rewardedIds, latencyMs, fillPercent));
    auto owned = std::make_unique<game::AdapterVivoApk>();
    // The raw pointer is taken before ownership moves to the platform. It stays usable only as
    // long as the platform keeps this adapter.
    adapter = owned.get();
    adapter->SetExitHandler([this] { ++exits; });
    Platform().SetAdapter(std::move(owned));
    ASSERT_TRUE(RunRoutine(adapter->init(), std::chrono::seconds(60)));
    ASSERT_TRUE(adapter->Live()) << eng::jni::GetJavaVm().FailureReason();
  }
  game::SdkHost& Host() { return *adapter->Host(); }
  // Every callback made here appends to the same list, so results holds the answers of all
  // requests of a test in order of arrival.
  game::AdCallback Record() {
    return [this](int code, const std::string& message) { results.push_back({code, message}); };
  }
  bool Wait(const std::function<bool()>& done) { return RunUntil(done, std::chrono::seconds(20)); }
  // Frames for a while, so late or repeated answers would have arrived.
  void Settle() {
    // Twenty rounds make 0.4 s of game time and at least 100 ms of real time. The sleep matters
    // because work outside the frame loop needs real time to deliver its answer.
    for (int i = 0; i < 20; ++i) {
      RunSeconds(0.02);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  game::AdapterVivoApk* adapter = nullptr;
  std::vector<Result> results;
  // Raised by the exit handler, which stands in for quitting so that the test survives a confirmed
  // exit.
  int exits = 0;
};

TEST_F(VivoAdapterTest, WatchedToTheEndRewardsOnceAndLoadsTheNextVideo) {
  StartAdapter(100);
  ASSERT_TRUE(Wait([&] { return adapter->_isRewardedAdReady; }));
  adapter->showVideo(Record());
  ASSERT_TRUE(Wait([&] { return Host().FullScreenShown(); }));
  EXPECT_EQ(Host().FullScreenKind(), "reward");
  // The simulated video lasts 2 s, so 2.1 s runs the countdown to zero. The result is still
  // missing then: it is closing the advertisement that brings it.
  RunSeconds(2.1);
  EXPECT_EQ(Host().SecondsLeft(), 0.0);
  EXPECT_TRUE(results.empty());
  Host().CloseFullScreen();
  Host().CloseFullScreen();  // a second press: nothing more
  ASSERT_TRUE(Wait([&] { return !results.empty(); }));
  Settle();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].code, 0);
  EXPECT_EQ(results[0].message, "视频观看完成,获得奖励");
  EXPECT_FALSE(Host().FullScreenShown());
  // The next video is loaded ahead of the next request.
  EXPECT_TRUE(Wait([&] { return adapter->_isRewardedAdReady; }));
}

TEST_F(VivoAdapterTest, ClosedEarlyReportsCodeOneAndNoReward) {
  StartAdapter(100);
  ASSERT_TRUE(Wait([&] { return adapter->_isRewardedAdReady; }));
  // Capturing starts before the video is shown, so the missing reward line below holds for the
  // whole showing.
  eng::LogCapture log;
  adapter->showVideo(Record());
  ASSERT_TRUE(Wait([&] { return Host().FullScreenShown(); }));
  // A quarter of the 2 s video, so the close counts as early.
  RunSeconds(0.5);
  Host().CloseFullScreen();
  ASSERT_TRUE(Wait([&] { return !results.empty(); }));
  Settle();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].code, 1);
  EXPECT_EQ(results[0].message, "观看完整视频才能获得奖励");
  EXPECT_FALSE(log.Contains(eng::LogLevel::Info, "VIVO 激励视频广告onRewardVerify"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "VIVO 激励视频广告取消关闭，不发放奖励"));
  EXPECT_TRUE(Wait([&] { return adapter->_isRewardedAdReady; }));
}

TEST_F(VivoAdapterTest, ThreeFailedLoadsThenTheFinalFailure) {
  // With a fill of 0 percent no load succeeds, which drives the retry path to its end.
  StartAdapter(0);
  // The preload after initialisation has given up by now, reporting to nobody.
  ASSERT_TRUE(Wait([&] { return adapter->_rewardedAdRetryCnt > 3; }));
  adapter->showVideo(Record());
  ASSERT_TRUE(Wait([&] { return results.size() >= 4; }));
  Settle();
  ASSERT_EQ(results.size(), 4u);
  // One request calls its callback four times: once for each of the three failed loads, then once
  // more to say that it has given up. A caller must not take the first failure as the last word.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(results[i].code, 2);
    EXPECT_NE(results[i].message.find("VivoAdError"), std::string::npos) << results[i].message;
  }
  EXPECT_EQ(results[3].code, 2);
  EXPECT_EQ(results[3].message, kTooMany);
  EXPECT_FALSE(Host().FullScreenShown());
}

TEST_F(VivoAdapterTest, RequestsAlternateBetweenTheAdUnitIds) {
  StartAdapter(0);
  ASSERT_TRUE(Wait([&] { return adapter->_rewardedAdRetryCnt > 3; }));
  // Three loads after initialisation: one, two, one.
  EXPECT_EQ(adapter->RequestedIds(), (std::vector<std::string>{"r-one", "r-two", "r-one"}));
  adapter->showVideo(Record());
  ASSERT_TRUE(Wait([&] { return results.size() >= 4; }));
  const std::vector<std::string> ids = adapter->RequestedIds();
  // The first three ids belong to the preload and are skipped. It ended on "r-one", so the request
  // goes on with "r-two": the rotation carries over between requests and does not start again at
  // the first id.
  EXPECT_EQ(std::vector<std::string>(ids.begin() + 3, ids.end()),
            (std::vector<std::string>{"r-two", "r-one", "r-two"}));
}

TEST_F(VivoAdapterTest, ARequestWhileTheFirstVideoLoadsPlaysNothingUntilAskedAgain) {
  // The 400 ms latency keeps the preload unfinished when the request comes in.
  StartAdapter(100, 400);
  adapter->showVideo(Record());
  RunSeconds(0.1);
  EXPECT_FALSE(Host().FullScreenShown());
  ASSERT_TRUE(Wait([&] { return adapter->_isRewardedAdReady; }));
  // The early request is dropped, not queued: once the video is ready nothing opens, and its
  // callback has not been called either. It takes a second showVideo to play it.
  Settle();
  EXPECT_FALSE(Host().FullScreenShown());
  EXPECT_TRUE(results.empty());
  adapter->showVideo(Record());
  EXPECT_TRUE(Wait([&] { return Host().FullScreenShown(); }));
}

TEST_F(VivoAdapterTest, InterstitialShowsAndReportsItsClose) {
  StartAdapter(100);
  adapter->showInterstitialAd(Record());
  ASSERT_TRUE(Wait([&] { return Host().FullScreenShown(); }));
  EXPECT_EQ(Host().FullScreenKind(), "interstitial");
  Host().CloseFullScreen();
  ASSERT_TRUE(Wait([&] { return !results.empty(); }));
  Settle();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].code, 0);
  EXPECT_EQ(results[0].message, "插屏广告关闭");
}

TEST_F(VivoAdapterTest, NativeAdSitsInTheMiddleAndItsCloseReportsOnce) {
  StartAdapter(100);
  adapter->showCustomAd({375, 667, 0}, {750, 444}, Record());
  ASSERT_TRUE(Wait([&] { return Host().ViewsAt("center") == 1; }));
  EXPECT_EQ(adapter->RequestedIds().back(), "c-1");
  Host().CloseView(Host().ViewOf("native"));
  // Waits for both the report and the removal of the view, since one may be seen before the other.
  ASSERT_TRUE(Wait([&] { return !results.empty() && Host().ViewsAt("center") == 0; }));
  Settle();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].code, 0);
  EXPECT_EQ(results[0].message, "原生广告关闭");
  // The next one replaces nothing and takes the next id.
  adapter->showCustomAd({375, 667, 0}, {750, 444}, Record());
  ASSERT_TRUE(Wait([&] { return Host().ViewsAt("center") == 1; }));
  EXPECT_EQ(adapter->RequestedIds().back(), "c-2");
}

TEST_F(VivoAdapterTest, FailedInterstitialAndNativeReportCodeTwo) {
  StartAdapter(0);
  adapter->showInterstitialAd(Record());
  // Asked for without waiting for the interstitial, so the two answers may come in either order.
  // Both are expected to carry code 2, which keeps the checks below independent of that order.
  adapter->showCustomAd({0, 0, 0}, {1, 1}, Record());
  ASSERT_TRUE(Wait([&] { return results.size() >= 2; }));
  Settle();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].code, 2);
  EXPECT_EQ(results[1].code, 2);
  EXPECT_EQ(Host().ViewsAt("center"), 0u);
}

TEST_F(VivoAdapterTest, BannerGoesToTheBottomAndHideRemovesIt) {
  StartAdapter(100);
  adapter->showBanner();
  ASSERT_TRUE(Wait([&] { return Host().ViewsAt("bottom") == 1; }));
  // A second show replaces the banner rather than adding one.
  adapter->showBanner();
  RunSeconds(0.05);
  // Around the replacement the count alone could still be describing the old banner, so the wait
  // also asks for a banner view to exist. Settle then gives a second one time to appear before the
  // exact count is checked.
  ASSERT_TRUE(Wait([&] { return Host().ViewsAt("bottom") == 1 && Host().ViewOf("banner") != 0; }));
  Settle();
  EXPECT_EQ(Host().ViewsAt("bottom"), 1u);
  adapter->hideBanner();
  EXPECT_TRUE(Wait([&] { return Host().ViewsAt("bottom") == 0; }));
}

TEST_F(VivoAdapterTest, ExitAsksFirstAndOnlyConfirmationQuits) {
  StartAdapter(100);
  adapter->exitGame();
  ASSERT_TRUE(Wait([&] { return Host().ExitDialogShown(); }));
  // Declining closes the dialog without reaching the exit handler, and it does not block a later
  // exit: the next exitGame asks again.
  Host().AnswerExit(false);
  Settle();
  EXPECT_EQ(exits, 0);
  EXPECT_FALSE(Host().ExitDialogShown());
  adapter->exitGame();
  ASSERT_TRUE(Wait([&] { return Host().ExitDialogShown(); }));
  Host().AnswerExit(true);
  EXPECT_TRUE(Wait([&] { return exits == 1; }));
  Settle();
  EXPECT_EQ(exits, 1);
}

// A strategy's interstitial and custom runs through the platform manager
// reach the SDK side by side: the interstitial full screen, the native ad
// in the middle; neither holds the placement back.
TEST_F(VivoAdapterTest, StrategyPlacementsReachTheSdk) {
  StartAdapter(100);
  int succeeded = 0;
  Platform().showAd("test", {"interstitialAd", "customAd"}, [&] { ++succeeded; });
  ASSERT_TRUE(Wait([&] { return Host().FullScreenShown() && Host().ViewsAt("center") == 1; }));
  EXPECT_EQ(Host().FullScreenKind(), "interstitial");
  // Success is reported once for the whole placement, not once per advertisement, and already
  // while both are still on the screen.
  EXPECT_EQ(succeeded, 1);
  // "r-one" comes from the preload after initialisation; the placement itself asked for the other
  // two.
  EXPECT_EQ(adapter->RequestedIds(), (std::vector<std::string>{"r-one", "i-1", "c-1"}));
}

TEST_F(VivoAdapterTest, NoIdentifierReachesTheLog) {
  // Capturing starts before the adapter does, so the lines written during initialisation are
  // searched too.
  eng::LogCapture log;
  StartAdapter(100);
  ASSERT_TRUE(Wait([&] { return adapter->_isRewardedAdReady; }));
  adapter->showVideo(Record());
  ASSERT_TRUE(Wait([&] { return Host().FullScreenShown(); }));
  EXPECT_EQ(adapter->getPrivacyUrl(), "https://pkg.example/api/vivo_yszc.html?projectId=F12345");
  Platform().ShowPrivacyPolicy();
  // The address handed out carries the project id in its query, but the logged one stops before
  // the question mark. The loop below would fail on "F12345" if the query were logged.
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "open url: https://pkg.example/api/vivo_yszc.html"));
  for (const auto& line : log.Lines())
    for (const char* secret : {"media-1", "r-one", "r-two", "传入自己的微信appid", "F12345"})
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

}  // namespace
}  // namespace sdktest
