// The purchase mode and the simulated store from the settings (a broken
// setting falls back to a harmless value), the catalogue filled once, the
// grants by reward kind, and the simulated store's latency on real time.
#include "monetization/my_iap_manager.h"

#include <gtest/gtest.h>

#include "core/co_delegator.h"
#include "core/send.h"
#include "economy/currency_mgr.h"
#include "engine/core/log.h"
#include "goals/not_ads_mgr.h"
#include "monetization/my_ad_manager.h"
#include "sdk/platform_config.h"
#include "sdk/sdk_fixture.h"

namespace {

using game::IAPType;
using game::MyIAPManager;
using game::PurchaseOutcome;

// Starts the managers in which the grants land: the ad removal and the diamonds. The purchase
// manager is left to each test, because several of them check its own set-up.
class MyIAPManagerTest : public sdktest::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    game::NotAdsMgr::Instance().Init();
    game::MyAdManager::Instance().Init();
    game::CurrencyMgr::Instance().Init();
  }
};

TEST_F(MyIAPManagerTest, TheSettingsGiveTheModeAndTheStoreAndBrokenOnesFallBack) {
  struct Case {
    const char* type;
    // Wins over the type in the settings when it isn't empty, as in the fourth row, where None
    // becomes Purchase.
    const char* override_;
    // Whole milliseconds, turned into seconds for the store: 250 gives 0.25. A value out of range,
    // such as -5 or 600000, becomes 0 and is not clamped to the nearest limit.
    int32_t latencyMs;
    // Each setting falls back by itself. In the last row the type and the latency are broken, yet
    // Success is kept.
    const char* outcome;
    IAPType mode;
    float latency;
    PurchaseOutcome answer;
  } cases[] = {
      {"None", "", 1500, "Success", IAPType::None, 1.5f, PurchaseOutcome::Success},
      {"Purchase", "", 0, "Cancel", IAPType::Purchase, 0.0f, PurchaseOutcome::Cancel},
      {"Video", "", 250, "Pending", IAPType::Video, 0.25f, PurchaseOutcome::Pending},
      {"None", "Purchase", 1500, "Fail", IAPType::Purchase, 1.5f, PurchaseOutcome::Fail},
      // Broken values: nothing sold, an answer at once, a failing store.
      {"Shop", "", -5, "Maybe", IAPType::None, 0.0f, PurchaseOutcome::Fail},
      {"7", "", 600000, "Success", IAPType::None, 0.0f, PurchaseOutcome::Success},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "/" + c.override_ + "/" + c.outcome);
    game::PlatformConfig& config = game::PlatformConfig::Instance();
    config.IAPType = c.type;
    config.PurchaseLatencyMs = c.latencyMs;
    config.PurchaseOutcome = c.outcome;
    MyIAPManager::ApplySettings(config, c.override_);
    // The store is made from the settings on its first use.
    MyIAPManager::Instance().SetPurchaseService(nullptr);
    EXPECT_EQ(MyIAPManager::iapType, c.mode);
    auto* store = dynamic_cast<game::SimulatedPurchaseService*>(&MyIAPManager::Instance().Service());
    // The lines below use the pointer, so the test must stop here if the service is of another
    // class.
    ASSERT_NE(store, nullptr);
    EXPECT_FLOAT_EQ(store->Latency(), c.latency);
    EXPECT_EQ(store->Outcome(), c.answer);
  }
}

TEST_F(MyIAPManagerTest, TheSettingsFileCarriesTheModeAndTheStoreAndWrongKindsKeepTheDefaults) {
  game::PlatformConfig& config = game::PlatformConfig::Instance();
  std::string error;
  ASSERT_TRUE(config.LoadText(R"({"IAPType": "Video", "PurchaseLatencyMs": 250, "PurchaseOutcome": "Cancel"})", error));
  EXPECT_EQ(config.IAPType, "Video");
  EXPECT_EQ(config.PurchaseLatencyMs, 250);
  EXPECT_EQ(config.PurchaseOutcome, "Cancel");
  // A new object, because the shared one now holds the values loaded above and could not show the
  // defaults.
  game::PlatformConfig fresh;
  // Values of the wrong kind don't fail the load: it returns true and each such field keeps its
  // default.
  ASSERT_TRUE(fresh.LoadText(R"({"IAPType": 1, "PurchaseLatencyMs": "fast", "PurchaseOutcome": true})", error));
  EXPECT_EQ(fresh.IAPType, "None");
  EXPECT_EQ(fresh.PurchaseLatencyMs, 1500);
  EXPECT_EQ(fresh.PurchaseOutcome, "Success");
}

TEST_F(MyIAPManagerTest, TheCatalogueIsFilledOnceInItsOrder) {
  MyIAPManager& iap = MyIAPManager::Instance();
  // All three entry points are called in a row. If one of them filled the list again, there would
  // be more than 8 entries.
  iap.InitData();
  iap.Init();
  iap.InitIAP();
  const auto& list = iap.GetIAPList();
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(list[0].id, "oiliap1");
  EXPECT_EQ(list[4].desc, "$49.99 ");
  EXPECT_EQ(list[5].rewardNum, 13000);
  EXPECT_EQ(list[6].productType, game::IAPProductType::NonConsumable);
  EXPECT_EQ(list[7].rewardType, "NoAdsLimit7");
  // An unknown id gives an empty optional, so callers must check before they use the data.
  EXPECT_FALSE(iap.GetIAPData("oilnoads").has_value());
  // A reset (a new game in the tests) starts from an empty list.
  game::SingletonRegistry::ResetAll();
  // The list is static and outlives the manager object, so the reset has to empty it separately.
  EXPECT_TRUE(MyIAPManager::IAPList.empty());
}

TEST_F(MyIAPManagerTest, EachRewardKindGrantsItsOwnThing) {
  MyIAPManager& iap = MyIAPManager::Instance();
  iap.InitData();
  int removed = 0;
  struct Probe {
    // Points at the counter in the test, so the total can be read without going through the probe.
    int* n;
    void On(const game::Objs&) { ++*n; }
  } probe{&removed};
  game::Send::RegisterMsg(game::SendType::RemoveAd, game::BroadcastCallBack(&probe, &Probe::On));
  eng::LogCapture log;
  // Made by hand, so the grant is chosen by the reward kind alone and needs no catalogue entry.
  iap.OnPurchaseRewardUserEvent(game::IAPData("x", game::IAPProductType::NonConsumable, 1, "$1", "NoAds", 1, "ads06"));
  EXPECT_EQ(game::MyAdManager::Instance().removeADType, game::RemoveADType::Inter);
  // Takes an id and finds the reward in the catalogue, which is why InitData must have run.
  iap.PurchaseSuccess("oiliap3");
  EXPECT_EQ(game::CurrencyMgr::Instance().Diamond(), 1150);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Try Add Diamond 1150"));
  // A kind the manager doesn't know grants nothing: the diamonds are still 1150 at the end.
  iap.OnPurchaseRewardUserEvent(game::IAPData("y", game::IAPProductType::Consumable, 1, "$1", "Gold", 5, "ads06"));
  iap.PurchaseSuccess("oilnoadsplus");
  EXPECT_EQ(game::MyAdManager::Instance().removeADType, game::RemoveADType::Plus);
  // The probe is a local object, so it must be taken off before the test ends.
  game::Send::UnregisterMsg(game::SendType::RemoveAd, game::BroadcastCallBack(&probe, &Probe::On));
  // One message for NoAds and one for oilnoadsplus; the diamonds and the unknown kind send none.
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(log.Count(eng::LogLevel::Info, "Try Remove AD"), 2u);
  EXPECT_EQ(game::CurrencyMgr::Instance().Diamond(), 1150);
}

TEST_F(MyIAPManagerTest, TheSimulatedStoreAnswersAfterItsLatencyOnce) {
  game::SimulatedPurchaseService store(0.5f, PurchaseOutcome::Success);
  std::vector<std::pair<int64_t, PurchaseOutcome>> answers;
  // The 7 is handed back with the answer, so the caller can tell which purchase it belongs to.
  store.Buy(7, "oiliap1", [&](int64_t t, PurchaseOutcome o) { answers.emplace_back(t, o); });
  auto& host = game::CoDelegator::Instance().Host();
  // 20 frames of 0.02 s make 0.4 s, short of the latency of 0.5 s.
  for (int frame = 1; frame <= 20; ++frame) host.Tick(frame, 0.0, 0.02);  // time scale 0: real time still runs
  EXPECT_TRUE(answers.empty());
  // Goes on to 0.8 s, well past the latency, so a second answer would show up too.
  for (int frame = 21; frame <= 40; ++frame) host.Tick(frame, 0.0, 0.02);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].first, 7);
  EXPECT_EQ(answers[0].second, PurchaseOutcome::Success);
}

}  // namespace
