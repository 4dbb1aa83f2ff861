/*
 * Keeps the product catalogue and turns a purchase into its reward. Purchase takes either the
 * store or a rewarded video, and both ways meet in PurchaseSuccess, which grants by the product's
 * rewardType and then broadcasts. Store purchases wait in open_ under a transaction number until a
 * final result removes them, so each is granted at most once. The store service takes its latency
 * and outcome when first used, so ApplySettings has to run before that.
 */
#include "monetization/my_iap_manager.h"

#include <fmt/format.h>

#include "core/send.h"
#include "economy/currency_mgr.h"
#include "engine/core/log.h"
#include "goals/not_ads_mgr.h"
#include "monetization/iap_wait_window.h"
#include "monetization/my_ad_manager.h"
#include "sdk/platform_config.h"

namespace game {

namespace {
constexpr int32_t kMaxLatencyMs = 60000;
constexpr double kLimitDays = 7.0;
}  // namespace

MyIAPManager::MyIAPManager() = default;

MyIAPManager::~MyIAPManager() {
  iapType = IAPType::None;
  IAPList.clear();
  latencyMs_ = 1500;
  outcome_ = PurchaseOutcome::Success;
}

void MyIAPManager::ApplySettings(const PlatformConfig& config, std::string_view typeOverride) {
  // A non-empty override wins over the configured type.
  const std::string_view name = typeOverride.empty() ? std::string_view(config.IAPType) : typeOverride;
  IAPType type = IAPType::None;
  if (!eng::TryParse(name, type) || !eng::IsDefined(type)) {
    eng::LogWarning(fmt::format("IAPType \"{}\" is not None, Purchase or Video: nothing is sold", name));
    type = IAPType::None;
  }
  iapType = type;
  // A value out of range becomes 0 and is not clamped to the nearest limit: 1500 stays 1500, while
  // -1 and 60001 both give 0.
  latencyMs_ = config.PurchaseLatencyMs >= 0 && config.PurchaseLatencyMs <= kMaxLatencyMs ? config.PurchaseLatencyMs : 0;
  PurchaseOutcome outcome = PurchaseOutcome::Success;
  if (!eng::TryParse(config.PurchaseOutcome, outcome)) {
    eng::LogWarning(fmt::format("PurchaseOutcome \"{}\" is unknown: the simulated store fails", config.PurchaseOutcome));
    // Falls back to Fail, not to the initial Success, so a misspelt setting grants nothing.
    outcome = PurchaseOutcome::Fail;
  }
  outcome_ = outcome;
}

void MyIAPManager::InitData() {
  // Filled once; later calls keep the list as it is.
  if (!IAPList.empty()) return;
  using P = IAPProductType;
  IAPList = {
      {"oiliap1", P::Consumable, 1.99f, "$1.99", "Diamond", 200, "diamond_13"},
      {"oiliap2", P::Consumable, 4.99f, "$4.99", "Diamond", 550, "diamond_14"},
      {"oiliap3", P::Consumable, 9.99f, "$9.99 ", "Diamond", 1150, "diamond_15"},
      {"oiliap4", P::Consumable, 19.99f, "$19.99", "Diamond", 2400, "diamond_16"},
      {"oiliap5", P::Consumable, 49.99f, "$49.99 ", "Diamond", 6000, "diamond_17"},
      {"oiliap6", P::Consumable, 99.99f, "$99.99 ", "Diamond", 13000, "diamond_18"},
      {"oilnoadsplus", P::NonConsumable, 9.99f, "$9.99", "NoAdsPlus", 1, "ads06"},
      {"oilnoads7", P::Consumable, 4.99f, "$4.99", "NoAdsLimit7", 1, "ads06"},
  };
}

// Returns a copy of the first match, so the result does not depend on the list afterwards.
std::optional<IAPData> MyIAPManager::GetIAPData(const std::string& id) const {
  for (const IAPData& data : IAPList)
    if (data.id == id) return data;
  return std::nullopt;
}

// Created on first use, with milliseconds turned into seconds: 1500 gives 1.5. Settings applied
// later do not reach a service that already exists.
PurchaseService& MyIAPManager::Service() {
  if (!service_)
    service_ = std::make_unique<SimulatedPurchaseService>(static_cast<float>(latencyMs_) / 1000.0f, outcome_);
  return *service_;
}

// An unknown product ends here without the callback being called.
void MyIAPManager::Purchase(const std::string& productID, std::function<void(bool)> callback) {
  if (!GetIAPData(productID)) {
    eng::LogWarning(fmt::format("Purchase: no product \"{}\" in the catalogue, nothing granted", productID));
    return;
  }
  if (iapType == IAPType::Purchase) {
    BuyFromStore(productID, std::move(callback));
    return;
  }
  // On this way the callback hears true before the reward is granted, so it must not count on the
  // new balance. If the video fails it is not called.
  MyAdManager::Instance().ShowRewardAD("Purchase", [productID, callback = std::move(callback)] {
    if (callback) callback(true);
    MyIAPManager::Instance().PurchaseSuccess(productID);
  });
}

void MyIAPManager::BuyFromStore(const std::string& productID, std::function<void(bool)> callback) {
  // Pending purchases stay in open_ and count towards this limit too.
  if (open_.size() >= kMaxOpenTransactions) {
    eng::LogWarning("Purchase: too many purchases wait for the store, try again later");
    return;
  }
  // The window is opened and the transaction recorded before Buy, so that even an immediate answer
  // finds both; OnStoreResult ignores a number it does not know.
  IAPWaitWindow::ShowWindow(std::move(callback));
  const int64_t transaction = ++nextTransaction_;
  open_.emplace(transaction, productID);
  Service().Buy(transaction, productID, [](int64_t t, PurchaseOutcome outcome) {
    MyIAPManager::Instance().OnStoreResult(t, outcome);
  });
}

void MyIAPManager::OnStoreResult(int64_t transaction, PurchaseOutcome outcome) {
  auto it = open_.find(transaction);
  if (it == open_.end()) {
    eng::LogInfo(fmt::format("Purchase: transaction {} is settled, its result {} is ignored", transaction,
                             eng::ToString(outcome)));
    return;
  }
  // Copied because the erase below destroys the string in the map.
  const std::string productID = it->second;
  // The entry stays open: transaction 4 may report Pending, then Success, which grants and removes
  // it; a second Success is then ignored.
  if (outcome == PurchaseOutcome::Pending) {
    OnPurchasePendingEvent(productID);
    return;
  }
  // Removed before the reward is given, so a repeated result arriving meanwhile finds nothing to
  // grant.
  open_.erase(it);
  if (outcome == PurchaseOutcome::Success)
    PurchaseSuccess(productID);
  else
    OnPurchaseFailedEvent(productID);
}

void MyIAPManager::PurchaseSuccess(const std::string& productID) {
  // The reward comes first, so listeners to the message already see the new state.
  OnPurchaseRewardUserEvent(GetIAPData(productID));
  Send::SendMsg(SendType::PurchaseSuccess, {productID});
}

// A reward name that matches no branch grants nothing.
void MyIAPManager::OnPurchaseRewardUserEvent(const std::optional<IAPData>& data) {
  if (!data) return;
  const std::string& reward = data->rewardType;
  if (reward == "NoAds") {
    RemoveAD(static_cast<int32_t>(RemoveADType::Inter));
  } else if (reward == "NoAdsPlus") {
    RemoveAD(static_cast<int32_t>(RemoveADType::Plus));
  } else if (reward == "NoAdsLimit7") {
    NotAdsMgr::Instance().SetLimit(kLimitDays);
    // Needed here because this reward does not pass through RemoveAds, which hides the banner
    // itself.
    MyAdManager::Instance().HideBannerAD();
    Send::SendMsg(SendType::RemoveAd, {});
  } else if (reward == "Diamond") {
    eng::LogInfo(fmt::format("Try Add Diamond {}", data->rewardNum));
    CurrencyMgr::Instance().AddDiamond(data->rewardNum);
  }
}

void MyIAPManager::RemoveAD(int32_t type) {
  eng::LogInfo("Try Remove AD");
  MyAdManager::Instance().RemoveAds(type);
  // Sent even when RemoveAds changes nothing, as when Plus is already owned.
  Send::SendMsg(SendType::RemoveAd, {});
}

void MyIAPManager::OnPurchaseStateChangeEvent() { Send::SendMsg(SendType::RefreshPurchView, {}); }
void MyIAPManager::OnPurchasePendingEvent(const std::string& productID) {
  Send::SendMsg(SendType::PurchasePending, {productID});
}
// Only broadcasts; the reward is granted in PurchaseSuccess.
void MyIAPManager::OnPurchaseSuccessEvent(const std::string& productID) {
  Send::SendMsg(SendType::PurchaseSuccess, {productID});
}
void MyIAPManager::OnPurchaseFailedEvent(const std::string& productID) {
  Send::SendMsg(SendType::PurchaseFail, {productID});
}
void MyIAPManager::OnPurchaseRestoreResultEvent(bool ok) { Send::SendMsg(SendType::PurchaseRestoreResult, {ok}); }

}  // namespace game
