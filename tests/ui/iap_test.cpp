// Purchases through the shop in each purchase mode: what the shop offers,
// the wait window from "Waiting..." to its result, the diamond packs, the
// permanent ad removal and the seven-day period with its remaining time, a
// video paying for a pack, and the store's bad answers (an unknown product,
// a result twice, a result after the window was closed, a cancel).
#include <gtest/gtest.h>

#include <any>

#include "core/send.h"
#include "engine/core/log.h"
#include "economy/currency_mgr.h"
#include "goals/not_ads_mgr.h"
#include "model_window_fixture.h"
#include "engine/ui/scroll_rect.h"
#include "model_windows/shop_window.h"
#include "monetization/iap_wait_window.h"
#include "monetization/monetization_components.h"
#include "monetization/my_ad_manager.h"
#include "monetization/my_iap_manager.h"
#include "monetization/not_ads_window.h"

namespace {

using game::IAPType;
using game::MyIAPManager;
using game::PurchaseOutcome;

constexpr const char* kGroups = "Win_ShopWindow/Root/Scroll/groups";
constexpr const char* kWait = "Win_IAPWaitWindow/BG";
const std::string kLimit = std::string(kGroups) + "/NoAds/plane/limitnotads";

// A store that answers only when the test says so, as often as it says.
class HeldStore : public game::PurchaseService {
 public:
  // Keeps just the latest transaction and callback. A second purchase overwrites the first, so a
  // test has to give the first answer before it starts another.
  void Buy(int64_t transaction, const std::string&, ResultFn onResult) override {
    last = transaction;
    answer = std::move(onResult);
  }
  int64_t last = 0;
  ResultFn answer;
};

// Sets up the managers before each test and records each ShowFlyCoin message in flights. The store
// is left for the test to choose: Mode for one that answers at once, Held for one that answers by
// hand.
class IAPTest : public uitest::ModelWindowTest {
 protected:
  void SetUp() override {
    ModelWindowTest::SetUp();
    game::RegisterMonetizationComponents();
    game::CurrencyMgr::Instance().Init();
    game::NotAdsMgr::Instance().Init();
    MyIAPManager::Instance().InitData();
    // The message list holds a pointer to this fixture, and GoogleTest makes a new fixture for
    // each test. TearDown therefore unregisters the same object and method pair before the fixture
    // is destroyed.
    game::Send::RegisterMsg(game::SendType::ShowFlyCoin, {this, &IAPTest::OnFly});
  }
  void TearDown() override {
    game::Send::UnregisterMsg(game::SendType::ShowFlyCoin, {this, &IAPTest::OnFly});
    ModelWindowTest::TearDown();
  }
  // The mode and a store answering at once (latency 0) with outcome.
  void Mode(IAPType type, PurchaseOutcome outcome = PurchaseOutcome::Success) {
    // The mode is a static member and outlives a test, so each test sets it before it opens a
    // window that depends on it.
    MyIAPManager::iapType = type;
    MyIAPManager::Instance().SetPurchaseService(std::make_unique<game::SimulatedPurchaseService>(0.0f, outcome));
  }
  HeldStore& Held() {
    auto store = std::make_unique<HeldStore>();
    // The reference is taken before the move, because the manager owns the store afterwards. Use
    // it only while that store is the one installed.
    HeldStore& ref = *store;
    MyIAPManager::Instance().SetPurchaseService(std::move(store));
    return ref;
  }
  void OpenShop() {
    game::WindowMgr::Instance().OpenWindow<game::ShopWindow>();
    Seconds(0.35);
  }
  // The list scrolled to its foot (the ad removal and the restore button).
  void ScrollDown() {
    auto* scroll = eng::Scene::Active().Find("Win_ShopWindow/Root/Scroll")->GetComponent<eng::ScrollRect>();
    // A failed ASSERT returns from this helper only; the calling test carries on with the list
    // unscrolled.
    ASSERT_NE(scroll, nullptr);
    scroll->SetVerticalNormalizedPosition(0.0f);
    Frames(2);
  }
  bool Active(const std::string& path) {
    // A path that finds nothing also counts as inactive. A test that expects false should first
    // have seen the object active if it means to prove that something was hidden.
    eng::GameObject* go = eng::Scene::Active().Find(path);
    return go && go->ActiveInHierarchy();
  }
  // Packs count from 0, so Pack(1) is the second one and ends in "/IAP/plane/item1".
  static std::string Pack(int i) { return std::string(kGroups) + "/IAP/plane/item" + std::to_string(i); }
  static double Diamonds() { return game::CurrencyMgr::Instance().Diamond(); }
  void OnFly(const game::Objs& objs) {
    // any_cast throws unless the sender put in exactly these types, so an amount sent as int64_t
    // would fail here. Element 0 is the currency and element 2 the amount; element 1 is not looked
    // at.
    flights.push_back({std::any_cast<game::CurrencyType>(objs.at(0)), std::any_cast<int32_t>(objs.at(2))});
  }

  std::vector<std::pair<game::CurrencyType, int32_t>> flights;
};

TEST_F(IAPTest, TheModeDecidesWhatTheShopOffers) {
  struct Case {
    IAPType mode;
    bool packs, price, noAds, restore;
  } cases[] = {
      {IAPType::None, false, false, false, false},
      {IAPType::Purchase, true, true, true, true},
      {IAPType::Video, true, false, false, false},
  };
  // The same shop is closed and opened again for each mode, so the groups must follow the mode at
  // every opening and not keep what the last one showed.
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::ToString(c.mode));
    Mode(c.mode);
    OpenShop();
    EXPECT_EQ(Active(std::string(kGroups) + "/IAP"), c.packs);
    EXPECT_EQ(Active(std::string(kGroups) + "/NoAds"), c.noAds);
    EXPECT_EQ(Active(std::string(kGroups) + "/Restore"), c.restore);
    if (c.packs) {
      EXPECT_EQ(Text(Pack(1) + "/BG/txtCount"), "550");
      EXPECT_EQ(Active(Pack(1) + "/BG/btnBuy/txtCount"), c.price);
      // The comparison is exact, including the blank after the price. It also runs in Video mode,
      // where the price label is expected to be hidden but still to carry its text.
      EXPECT_EQ(Text(Pack(2) + "/BG/btnBuy/txtCount"), "$9.99 ");
      EXPECT_FALSE(Active(Pack(6)));
    }
    game::WindowMgr::Instance().CloseWindow<game::ShopWindow>();
    Seconds(0.35);
  }
}

TEST_F(IAPTest, APackBoughtAtOnceShowsSuccessAndFliesDiamondsOnClosing) {
  Mode(IAPType::Purchase);
  OpenShop();
  ASSERT_TRUE(Driver().Click(Pack(1) + "/BG/btnBuy").ok);
  // No time is run between the click and this check: with latency 0 the diamonds are credited
  // straight away, while the flight waits until the wait window is closed.
  EXPECT_EQ(Diamonds(), 550);
  Seconds(0.35);
  EXPECT_EQ(Text(std::string(kWait) + "/txtDesc"), "Purchase Success");
  EXPECT_EQ(Text(std::string(kWait) + "/btnClose/Text"), "OK");
  EXPECT_TRUE(flights.empty());
  // The answer came before the window finished opening: the delay still
  // relabels the button.
  Seconds(5.1);
  EXPECT_EQ(Text(std::string(kWait) + "/btnClose/Text"), "Close");
  ASSERT_TRUE(Driver().Click(std::string(kWait) + "/btnClose").ok);
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0].first, game::CurrencyType::Diamond);
  // The message carries 20 although 550 diamonds were credited, so the flight's number must not be
  // read as the amount granted.
  EXPECT_EQ(flights[0].second, 20);
}

TEST_F(IAPTest, TheSevenDaysHideTheBannerAndCountDownAndASecondPurchaseRestartsThem) {
  Mode(IAPType::Purchase);
  game::MyAdManager::Instance().showBanner = true;
  OpenShop();
  ScrollDown();
  ASSERT_TRUE(Driver().Click(kLimit + "/BG/btnBuy").ok);
  EXPECT_TRUE(game::NotAdsMgr::Instance().CanSkipAD());
  EXPECT_FALSE(game::MyAdManager::Instance().showBanner);
  Seconds(0.35);
  ASSERT_TRUE(Driver().Click(std::string(kWait) + "/btnClose").ok);
  Seconds(0.35);
  EXPECT_FALSE(Active(kLimit + "/BG/btnBuy"));
  EXPECT_FALSE(Active(kLimit + "/BG/txtDesc"));
  // Seven days are 7 * 24 = 168 hours. The 0.7 s of frames run since the purchase take nothing
  // off, because the countdown follows Clock() and not the frames.
  EXPECT_EQ(Text(kLimit + "/BG/txtTime"), "current valid time:\n168:00:00");
  // Both steps are needed: Advance moves the time the countdown is measured against, and Seconds
  // runs the frames in which the label is refreshed. One second off 168:00:00 gives 167:59:59.
  Clock().Advance(1.0);
  Seconds(1.05);
  EXPECT_EQ(Text(kLimit + "/BG/txtTime"), "current valid time:\n167:59:59");
  // A day later the offer is bought again: seven days from now, not eight.
  Clock().Advance(86400.0);
  // Bought through the manager, since the shop hides the buy button while the period runs. Of the
  // first 604800 s, 86401 have passed and 518399 are left; adding a new period to them would give
  // 1123199 instead of 604800.
  MyIAPManager::Instance().Purchase("oilnoads7");
  EXPECT_EQ(game::NotAdsMgr::Instance().GetLimitTime(), 7 * 86400);
}

TEST_F(IAPTest, ThePermanentRemovalHidesTheWholeAdRemovalGroup) {
  Mode(IAPType::Purchase);
  OpenShop();
  ScrollDown();
  // Seen active first, because the check at the end would also pass if the path were wrong.
  ASSERT_TRUE(Active(std::string(kGroups) + "/NoAds"));
  ASSERT_TRUE(Driver().Click(std::string(kGroups) + "/NoAds/plane/noadsplus/BG/btnBuy").ok);
  EXPECT_EQ(game::MyAdManager::Instance().removeADType, game::RemoveADType::Plus);
  EXPECT_FALSE(Active(std::string(kGroups) + "/NoAds"));
}

TEST_F(IAPTest, AVideoPaysForAPackFliesFirstThenAdds) {
  Mode(IAPType::Video);
  OpenShop();
  EXPECT_TRUE(Active(Pack(0) + "/BG/btnBuy/imgAD"));
  // Starts at -1, a balance that cannot be confused with the expected 0, so a flight that never
  // came fails the check below.
  double atFlight = -1;
  // Reads the balance at the moment the flight is announced, which the fixture's own record in
  // flights does not keep.
  struct Probe {
    double* at;
    void On(const game::Objs&) { *at = game::CurrencyMgr::Instance().Diamond(); }
  } probe{&atFlight};
  game::Send::RegisterMsg(game::SendType::ShowFlyCoin, game::BroadcastCallBack(&probe, &Probe::On));
  SetVideoResult(0);
  ASSERT_TRUE(Driver().Click(Pack(0) + "/BG/btnBuy").ok);
  // The adapter's answer is posted to the dispatcher, and AdFrames drains that before each frame;
  // plain Frames is not what delivers it here.
  AdFrames(3);
  // The probe lives on this test's stack, so it has to be unregistered before the test returns.
  game::Send::UnregisterMsg(game::SendType::ShowFlyCoin, game::BroadcastCallBack(&probe, &Probe::On));
  // The balance is still 0 when the flight starts and 200 afterwards. A purchase with money goes
  // the other way round: credit first, flight on closing.
  EXPECT_EQ(atFlight, 0);
  EXPECT_EQ(Diamonds(), 200);
  EXPECT_FALSE(Active(kWait));
  // A video closed early pays nothing.
  SetVideoResult(1);
  ASSERT_TRUE(Driver().Click(Pack(0) + "/BG/btnBuy").ok);
  AdFrames(3);
  EXPECT_EQ(Diamonds(), 200);
}

TEST_F(IAPTest, TheStoresBadAnswersGrantOnceOrNothing) {
  Mode(IAPType::Purchase);
  // A product the catalogue does not have: logged, nothing opened or granted.
  {
    eng::LogCapture log;
    MyIAPManager::Instance().Purchase("oiliap99");
    EXPECT_TRUE(log.ContainsSubstring(eng::LogLevel::Warning, "oiliap99"));
  }
  EXPECT_FALSE(Active(kWait));
  EXPECT_EQ(MyIAPManager::Instance().OpenTransactions(), 0u);

  // Twice, and after the window was closed: granted once.
  HeldStore& store = Held();
  bool told = false, result = false;
  // The callback writes to locals by reference, so it must not be called after this test ends. Two
  // flags are kept because result alone cannot tell "told false" from "not told yet".
  MyIAPManager::Instance().Purchase("oiliap1", [&](bool ok) { told = true, result = ok; });
  Seconds(5.4);
  EXPECT_EQ(Text(std::string(kWait) + "/txtDesc"), "Waiting...");
  EXPECT_EQ(Text(std::string(kWait) + "/btnClose/Text"), "Close");
  ASSERT_TRUE(Driver().Click(std::string(kWait) + "/btnClose").ok);
  // Closing the window reports failure to the caller without waiting for the store, yet the
  // transaction stays open: the first late success below still pays 200 and the second finds
  // nothing left to pay.
  EXPECT_TRUE(told);
  EXPECT_FALSE(result);
  store.answer(store.last, PurchaseOutcome::Success);
  store.answer(store.last, PurchaseOutcome::Success);
  EXPECT_EQ(Diamonds(), 200);

  // A cancel shows the failure and grants nothing; a late success of the
  // cancelled transaction is ignored.
  MyIAPManager::Instance().Purchase("oiliap2");
  Seconds(0.35);
  // HeldStore now holds the second purchase's id and callback, so this answers "oiliap2" and not
  // the transaction settled above.
  store.answer(store.last, PurchaseOutcome::Cancel);
  EXPECT_EQ(Text(std::string(kWait) + "/txtDesc"), "Purchase Fail");
  store.answer(store.last, PurchaseOutcome::Success);
  EXPECT_EQ(Diamonds(), 200);
  EXPECT_EQ(MyIAPManager::Instance().OpenTransactions(), 0u);
}

TEST_F(IAPTest, TheRestoreButtonWaitsThenOffersClose) {
  Mode(IAPType::Purchase);
  OpenShop();
  ScrollDown();
  ASSERT_TRUE(Driver().Click(std::string(kGroups) + "/Restore/btnRestore").ok);
  Seconds(0.35);
  EXPECT_EQ(Text(std::string(kWait) + "/txtDesc"), "Waiting...");
  // Unlike a purchase that has been answered, a restore shows no button at first; it appears only
  // after the delay, so the player is not held in the window.
  EXPECT_FALSE(Active(std::string(kWait) + "/btnClose"));
  Seconds(5.0);
  EXPECT_TRUE(Active(std::string(kWait) + "/btnClose"));
  EXPECT_EQ(Text(std::string(kWait) + "/btnClose/Text"), "Close");
}

TEST_F(IAPTest, TheOfferWindowShowsPricesClosesOnARemovalAndPaysASecondOfIncome) {
  Mode(IAPType::Purchase);
  // An income of 40 per second makes the reward easy to see: one second's worth raises the cash by
  // exactly 40.
  game::FactoryMgr::Instance().FactorysPerSecondIncome = 40;
  game::WindowMgr::Instance().OpenWindow<game::NotAdsWindow>();
  Seconds(0.35);
  const std::string plane = "Win_NotAdsWindow/Root/BG/plane";
  EXPECT_EQ(Text(plane + "/limitnotads/BG/btnBuy/txtCount"), "$4.99");
  EXPECT_EQ(Text(plane + "/noadsplus/BG/btnBuy/txtCount"), "$9.99");
  // Read before the click, so that the check measures only what the removal and the closing of the
  // offer window add.
  const double cash = game::CurrencyMgr::Instance().Gold();
  ASSERT_TRUE(Driver().Click(plane + "/noadsplus/BG/btnBuy").ok);
  Seconds(0.4);
  EXPECT_FALSE(Active("Win_NotAdsWindow/Root"));
  EXPECT_EQ(game::CurrencyMgr::Instance().Gold(), cash + 40);
}

}  // namespace
