#pragma once
// The premium products and what buying one gives: diamonds, the permanent
// ad removal (Plus) or the seven-day no-ads period. The purchase mode comes
// from the platform settings at start-up and nothing changes it afterwards.
// In the Purchase mode the store (PurchaseService) answers each transaction;
// a transaction is settled by its first result, so a store that reports
// twice, or after the wait window was closed, grants once. In the Video mode
// a watched rewarded video ("Purchase") grants the product.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "monetization/iap_data.h"
#include "monetization/purchase_service.h"

namespace game {

struct PlatformConfig;

class MyIAPManager : public Singleton<MyIAPManager> {
 public:
  // Open transactions kept at most; a store that never answers cannot grow
  // the list without bound.
  static constexpr size_t kMaxOpenTransactions = 32;

  static inline IAPType iapType = IAPType::None;
  static inline std::vector<IAPData> IAPList;

  MyIAPManager();
  // The statics belong to one game: a reset (tests, shutdown) empties them.
  ~MyIAPManager();

  // Reads the purchase mode and the simulated store's settings; an unknown
  // mode is logged and leaves None. typeOverride, when not empty, replaces
  // the settings' mode (an operator's command line).
  static void ApplySettings(const PlatformConfig& config, std::string_view typeOverride = {});

  // Fills the catalogue once; a second call keeps the list as it is.
  void InitData();
  void Init() { InitData(); }
  void InitIAP() { InitData(); }

  const std::vector<IAPData>& GetIAPList() const { return IAPList; }
  // The first product with the id, or none.
  std::optional<IAPData> GetIAPData(const std::string& id) const;

  // Buys a product; callback (may be empty) hears whether it was granted.
  // An id the catalogue does not have is logged and grants nothing.
  void Purchase(const std::string& productID, std::function<void(bool)> callback = {});
  // Grants the product and reports the success.
  void PurchaseSuccess(const std::string& productID);
  void OnPurchaseRewardUserEvent(const std::optional<IAPData>& data);
  void RemoveAD(int32_t type);

  // The store's reports, forwarded to the message bus.
  void OnPurchaseStateChangeEvent();
  void OnPurchasePendingEvent(const std::string& productID);
  void OnPurchaseSuccessEvent(const std::string& productID);
  void OnPurchaseFailedEvent(const std::string& productID);
  void OnPurchaseRestoreResultEvent(bool ok);

  // Nothing to do for the simulated store: the owned ad removal is kept by
  // the ad manager.
  void RestorePurchase() {}
  void CheckIAPInit() {}
  void InitEvent() {}

  // The store: the simulated one unless a build or a test gives another.
  void SetPurchaseService(std::unique_ptr<PurchaseService> service) { service_ = std::move(service); }
  PurchaseService& Service();
  // One result of the store for a transaction; results of a settled or
  // unknown transaction are logged and ignored.
  void OnStoreResult(int64_t transaction, PurchaseOutcome outcome);
  size_t OpenTransactions() const { return open_.size(); }

 private:
  void BuyFromStore(const std::string& productID, std::function<void(bool)> callback);

  std::unique_ptr<PurchaseService> service_;
  std::map<int64_t, std::string> open_;
  int64_t nextTransaction_ = 0;
  static inline int32_t latencyMs_ = 1500;
  static inline PurchaseOutcome outcome_ = PurchaseOutcome::Success;
};

}  // namespace game
