/*
 * Runs the ad manager against an adapter that records each request and answers with a chosen
 * result code. The fixture also collects the tips and the banner messages, so a test can compare
 * what was asked of the network with what the player got and was told. Rewarded requests pass
 * through the removal, the no-ads period and the daily cap before a video is asked for. Answers of
 * the recording adapter are awaited with RunSeconds, while the adapters defined here answer inside
 * the call.
 */
#include "monetization/my_ad_manager.h"

#include <gtest/gtest.h>

#include "core/local_save.h"
#include "core/send.h"
#include "engine/core/log.h"
#include "goals/not_ads_mgr.h"
#include "sdk/recording_adapter.h"
#include "sdk/sdk_fixture.h"

namespace {

using eng::LogLevel;
using game::MyAdManager;
using game::NotAdsMgr;
using game::RemoveADType;

class MyAdManagerTest : public sdktest::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    Prepare();
  }
  // The managers started as the game starts them, on the recording adapter.
  void Prepare(RemoveADType removal = RemoveADType::None, bool period = false, int videoCode = 0) {
    // The platform takes ownership, and the raw pointer is kept for inspection. It is valid just
    // as long as this adapter stays installed, so a test that installs another one must not use it
    // afterwards.
    auto owned = std::make_unique<sdktest::RecordingAdapter>();
    adapter = owned.get();
    Platform().SetAdapter(std::move(owned));
    NotAdsMgr::Instance().Init();
    Ads().Init();
    Ads().showMsgTip = [this](std::string_view key) { tips.emplace_back(key); };
    game::Send::RegisterMsg(game::SendType::OnBannerShow, game::BroadcastCallBack(this, &MyAdManagerTest::OnBanner));
    // Set after Init, which reads the removal from the save and would overwrite an earlier value.
    Ads().removeADType = removal;
    if (period) NotAdsMgr::Instance().SetLimit(7);
    adapter->SetVideoResult(videoCode);
  }
  void TearDown() override {
    // The callback is built again from the same object and method to name the registration made in
    // Prepare. It goes before the base teardown, while the fixture can still receive messages.
    game::Send::UnregisterMsg(game::SendType::OnBannerShow, game::BroadcastCallBack(this, &MyAdManagerTest::OnBanner));
    SdkFixture::TearDown();
  }
  // The message must carry a bool first: an empty list or another type throws and fails the test.
  void OnBanner(const game::Objs& objs) { banners.push_back(std::any_cast<bool>(objs.at(0))); }
  static MyAdManager& Ads() { return MyAdManager::Instance(); }
  // Writes the field directly, so unlike RemoveAds it saves nothing and can also lower the
  // removal.
  void Remove(RemoveADType type) { Ads().removeADType = type; }

  sdktest::RecordingAdapter* adapter = nullptr;
  std::vector<std::string> tips;
  std::vector<bool> banners;
};

TEST_F(MyAdManagerTest, ARewardedRequestPlaysGrantsOrRefuses) {
  struct Case {
    const char* what;
    RemoveADType removal;
    bool period;
    // Here 0 is watched to the end, 1 closed early and 2 failed to load. The two rows that expect
    // no video keep 2, so their reward can't stem from a video played by mistake.
    int videoCode;
    bool video;
    bool rewarded;
    // Null means that the log isn't checked for this row.
    const char* skipLine;
    bool noAdTip;
  };
  const Case cases[] = {
      {"watched", RemoveADType::None, false, 0, true, true, nullptr, false},
      {"closed early", RemoveADType::None, false, 1, true, false, nullptr, false},
      {"failed to load", RemoveADType::None, false, 2, true, false, nullptr, true},
      {"interstitials removed", RemoveADType::Inter, false, 0, true, true, nullptr, false},
      {"all removed", RemoveADType::Plus, false, 2, false, true, "Skip RewardAD! IsRemoveAD_Plus", false},
      {"no-ads period", RemoveADType::None, true, 2, false, true, "Skip RewardAD! IsRemoveAD_None", false},
  };
  for (const auto& c : cases) {
    // Each row needs fresh managers and an empty save, or the count of 1 left by the first row
    // would turn the next reward into 2. Prepare has to follow, since it installs a new adapter
    // and renews the pointer to it.
    game::SingletonRegistry::ResetAll();
    game::LocalSave::DeleteAll();
    tips.clear();
    Prepare(c.removal, c.period, c.videoCode);
    // Made after Prepare, so the lines of the start-up don't get into the capture.
    eng::LogCapture cap;
    int rewards = 0;
    Ads().ShowRewardAD("Offline", [&] { ++rewards; });
    // Gives the adapter's answer time to arrive before the counts are read.
    RunSeconds(0.2);
    EXPECT_EQ(adapter->Count("video"), c.video ? 1u : 0u) << c.what;
    EXPECT_EQ(rewards, c.rewarded ? 1 : 0) << c.what;
    EXPECT_EQ(NotAdsMgr::Instance().GetRewardPlusCount("Offline"), c.rewarded ? 1 : 0) << c.what;
    if (c.skipLine) {
      EXPECT_TRUE(cap.Contains(LogLevel::Info, c.skipLine)) << c.what;
    }
    EXPECT_EQ(tips, c.noAdTip ? std::vector<std::string>{"No Ad Ready!"} : std::vector<std::string>{}) << c.what;
    if (c.video) {
      EXPECT_EQ(Ads().AdName, "Offline") << c.what;
    }
  }
}

TEST_F(MyAdManagerTest, AnActionAtItsDailyCapIsRefusedEvenWithoutAds) {
  NotAdsMgr::Instance().SetLimit(7);
  // 9 used of 10: the next request is granted and brings the count to 10, and the one after it
  // meets the cap. The period alone would let both through, so the cap must be checked for ad-free
  // rewards too.
  NotAdsMgr::Instance().AddRewardPlusCount("Spin", 9);
  int rewards = 0;
  Ads().ShowRewardAD("Spin", [&] { ++rewards; });
  EXPECT_EQ(rewards, 1) << "the tenth spin of the day";
  Ads().ShowRewardAD("Spin", [&] { ++rewards; });
  RunSeconds(0.2);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(tips, (std::vector<std::string>{"Waiting to refresh!"}));
  EXPECT_EQ(adapter->Count("video"), 0u);
  // Clearing the count is enough to open the action again, with the period still running.
  NotAdsMgr::Instance().ResetRewardPlusCount();
  Ads().ShowRewardAD("Spin", [&] { ++rewards; });
  EXPECT_EQ(rewards, 2) << "the next day";
}

// An ad network may report more than once for one request.
class TwiceReportingAdapter : public sdktest::RecordingAdapter {
 public:
  void showVideo(game::AdCallback cb) override {
    calls.push_back("video");
    // The callback runs while ShowRewardAD is still on the stack, so the request must be ready for
    // its answer before the video is asked for.
    cb(2, "load failed");
    cb(2, "load failed");
    cb(0, "watched");
    cb(0, "watched");
  }
};

// Four reports come in for one request: two failures, then two successes. The first failure gives
// the tip and leaves the request open, the first success pays and counts, and the repeats do
// nothing.
TEST_F(MyAdManagerTest, ARewardIsGrantedOncePerRequest) {
  Platform().SetAdapter(std::make_unique<TwiceReportingAdapter>());
  int rewards = 0;
  Ads().ShowRewardAD("FreeUpgrade", [&] { ++rewards; });
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(NotAdsMgr::Instance().GetRewardPlusCount("FreeUpgrade"), 1);
  EXPECT_EQ(tips, std::vector<std::string>{"No Ad Ready!"}) << "the failed loads are told once";
}

// Failed loads reported twice, then nothing: the caller hears of it once.
class TwiceFailingAdapter : public sdktest::RecordingAdapter {
 public:
  void showVideo(game::AdCallback cb) override {
    calls.push_back("video");
    cb(2, "load failed");
    // A different code from the first report, to show that the guard works per request and not per
    // code.
    cb(3, "no fill");
  }
};

TEST_F(MyAdManagerTest, AFailedVideoGrantsNothingAndIsToldOncePerRequest) {
  Platform().SetAdapter(std::make_unique<TwiceFailingAdapter>());
  int rewards = 0;
  int failures = 0;
  Ads().ShowRewardAD("FreeCeoUpgrade", [&] { ++rewards; }, [&] { ++failures; });
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(NotAdsMgr::Instance().GetRewardPlusCount("FreeCeoUpgrade"), 0);
  // A late success after a failure still rewards, once; no failure after it.
  Platform().SetAdapter(std::make_unique<TwiceReportingAdapter>());
  Ads().ShowRewardAD("FreeCeoUpgrade", [&] { ++rewards; }, [&] { ++failures; });
  EXPECT_EQ(rewards, 1);
  // 1 from the first request plus 1 from the second, whose two failed reports count once even
  // though a success follows.
  EXPECT_EQ(failures, 2);
}

TEST_F(MyAdManagerTest, InterstitialsFollowTheRemovalAndThePeriod) {
  // Maps a scene to its strategy text. Both appear in the log line expected for the interstitial
  // that is shown.
  game::RemoteConfig::Instance().adConf = {{"interstitial", "interstitialAd,说明"}};
  struct Case {
    RemoveADType removal;
    bool period;
    bool shown;
    const char* line;
  };
  // The rows share one manager, and the limit is not taken back between them. The row with the
  // period must therefore stay last, or it would silence those after it.
  const Case cases[] = {
      {RemoveADType::None, false, true, "广告场景:interstitial,策略:interstitialAd,说明"},
      {RemoveADType::Inter, false, false, "【Skip Inter! IsRemoveAD_Inter"},
      {RemoveADType::Plus, false, false, "【Skip Inter! IsRemoveAD_Plus"},
      {RemoveADType::None, true, false, nullptr},
  };
  for (const auto& c : cases) {
    eng::LogCapture cap;
    // Forgets the earlier requests, so the count belongs to this row.
    adapter->calls.clear();
    Remove(c.removal);
    // Falls inside the capture, so setting the limit has to be silent as well for the last row to
    // pass.
    if (c.period) NotAdsMgr::Instance().SetLimit(7);
    Ads().ShowInterstitialAD();
    EXPECT_EQ(adapter->Count("interstitial"), c.shown ? 1u : 0u) << eng::ToString(c.removal);
    if (c.line) {
      EXPECT_TRUE(cap.Contains(LogLevel::Info, c.line)) << c.line;
    } else {
      EXPECT_TRUE(cap.Lines().empty()) << "silent during the period";
    }
  }
}

TEST_F(MyAdManagerTest, TheBannerShowsUnlessAllAdsAreRemovedOrThePeriodRuns) {
  Platform().openBanner = true;
  // Removing interstitials leaves the banner in place; it takes the full removal or the period to
  // stop it.
  Remove(RemoveADType::Inter);
  Ads().ShowBannerAD();
  EXPECT_EQ(adapter->Count("banner"), 1u);
  EXPECT_TRUE(Ads().showBanner);
  Ads().HideBannerAD();
  EXPECT_FALSE(Ads().showBanner);
  EXPECT_EQ(adapter->Count("hideBanner"), 1u);
  EXPECT_EQ(banners, (std::vector<bool>{true, false}));

  Remove(RemoveADType::Plus);
  Ads().ShowBannerAD();
  Remove(RemoveADType::None);
  NotAdsMgr::Instance().SetLimit(7);
  Ads().ShowBannerAD();
  // Neither refused call reached the adapter or sent a message, so the totals are those from
  // before: one banner, two messages.
  EXPECT_EQ(adapter->Count("banner"), 1u);
  EXPECT_EQ(banners.size(), 2u);
}

TEST_F(MyAdManagerTest, APurchasedRemovalIsStoredAndNeverLowered) {
  eng::LogCapture cap;
  // Hides the banner even though none was shown, so listeners get a false message in any case.
  Ads().RemoveAds(1);
  EXPECT_EQ(Ads().removeADType, RemoveADType::Inter);
  EXPECT_TRUE(cap.Contains(LogLevel::Info, "Remove Inter AD Success!"));
  EXPECT_EQ(banners, (std::vector<bool>{false})) << "the banner is hidden";
  Ads().RemoveAds(2);
  // The kinds are ordered None 0, Inter 1, Plus 2, and a purchase can just raise the value. After
  // 2, both 1 and 0 leave the field and the save at 2.
  Ads().RemoveAds(1);
  Ads().RemoveAds(0);
  EXPECT_EQ(Ads().removeADType, RemoveADType::Plus);
  EXPECT_EQ(game::LocalSave::GetInt("REMOVE_AD_KEY"), 2);
  EXPECT_TRUE(Ads().IsRemoveRewardAD("anything"));

  // Drops the managers but keeps the save, which is what a restart looks like to Init.
  game::SingletonRegistry::ResetAll();
  MyAdManager::Instance().Init();
  EXPECT_EQ(MyAdManager::Instance().removeADType, RemoveADType::Plus) << "read back at start-up";
}

TEST_F(MyAdManagerTest, ValuesOutsideTheRemovalKindsChangeNothing) {
  eng::LogCapture cap;
  Ads().RemoveAds(5);
  EXPECT_EQ(Ads().removeADType, RemoveADType::None);
  EXPECT_FALSE(game::LocalSave::HasKey("REMOVE_AD_KEY"));
  // Planted directly in the save, since RemoveAds refuses such values. Init must warn and keep
  // None instead of casting 9 to a kind that doesn't exist.
  game::LocalSave::SetInt("REMOVE_AD_KEY", 9);
  Ads().Init();
  EXPECT_EQ(Ads().removeADType, RemoveADType::None);
  EXPECT_TRUE(cap.ContainsSubstring(LogLevel::Warning, "REMOVE_AD_KEY holds 9"));
}

}  // namespace
