#pragma once
// One factory: its ten floors, its own cash box into which the floors earn,
// its pool of products, its tanker and its dig state (how far down it has
// been dug, and so which floor may be unlocked next).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/save_key.h"
#include "economy/floor_info.h"
#include "economy/product_info.h"
#include "economy/tanker_info.h"
#include "engine/store/pref_store.h"
#include "refdata/ordered_map.h"
#include "refdata/ref_economy.h"

namespace game {

class FactoryInfo {
 public:
  static constexpr int32_t MAX_FLOOR_LEVEL = 25;

  // Reads the saved cash box and dig state and builds the floors in the
  // order of refFloorList (the floor table's order).
  FactoryInfo(int32_t _factoryID, const std::vector<const RefFloor*>& refFloorList, game::FactoryType type);
  FactoryInfo(const FactoryInfo&) = delete;
  FactoryInfo& operator=(const FactoryInfo&) = delete;

  // The cash box: whole numbers; FactoryCoinChange [FactoryID] for the
  // factory on screen. Stored only by SaveData.
  double Coin() const { return m_coin; }
  void SetCoin(double value);
  int32_t SID() const { return m_sid; }
  void SetSID(int32_t value);
  // The dig values are stored whenever they are set.
  float DigProgress() const { return m_dig_progress; }
  void SetDigProgress(float value);
  float AddDigProgress() const { return m_add_dig_progress; }
  void SetAddDigProgress(float value);
  int32_t DigLevel() const { return m_dig_level; }
  void SetDigLevel(int32_t value);
  int32_t DigCompleteLevel() const { return m_dig_complete_level; }
  void SetDigCompleteLevel(int32_t value);
  int32_t DigGroundCount() const { return m_dig_ground_count; }
  void SetDigGroundCount(int32_t value);
  int32_t MaxFloorLevel() const { return MAX_FLOOR_LEVEL; }

  // Every frame of play. While every open floor runs on its production
  // clock and the tanker waits, the factory sleeps through the frames before
  // the next product or arrival under the same step: it only counts them.
  void Update(float speedMul, float deltaTime);
  // Frames the factory has slept through since its last walk.
  int64_t SleptFrames() const { return slept_; }
  // Hands the slept frames to the floors; the next frame is walked again.
  // Whatever changes a floor or reads its frame count wakes the factory first.
  void Wake() {
    if (asleep_) WakeUp();
    touched_ = true;
  }
  // Wake for a change that can only put the next arrival later (a product
  // leaving its floor's list).
  void CatchUp() {
    if (asleep_) WakeUp();
  }
  // gain times the total boost multiple.
  void AddCoin(double gain);
  // The cash box goes to the global cash.
  void CollectCoin();
  void SaveData();
  // The stored name of one of this factory's keys: "Factory_" + the key's
  // name + FactoryID.
  ShortText GetSaveKey(std::string_view key) const;
  bool IsCurrntChooseFactory() const;
  FloorInfo* GetFloorInfoFromID(int32_t floorID) const;
  // isUnlock: the last unlocked floor; otherwise the next floor to unlock.
  FloorInfo* GetLastFloor(bool isUnlock) const;
  std::vector<FloorInfo*> GetAllFloor(bool isUnlock) const;
  // The first idle product of the pool, or a new one.
  ProductInfo* GetProductInfo();
  // A pooled product went back to the pool.
  void ProductIdle(size_t poolIndex);
  void RefreshSecondIncome();
  void RefreshProfit();
  void RefreshFloorData();
  void RefreshFloorState();
  // Offline earnings for offTime seconds.
  void OffTimeGain(int64_t offTime);
  bool IsUnlock() const;
  bool IsCompleted() const;
  // World reset of this factory.
  void ResetAll();
  int32_t GetCanUpgradeCount() const;
  TankerInfo& GetTankerInfo() { return *tankerInfo; }

  // Digging, in tenths of a floor.
  double GetDigCost() const;
  bool CanDig() const;
  void Dig();
  bool IsDigMax() const { return m_dig_level >= 100; }
  bool IsDigComplete() const { return m_dig_complete_level >= 100; }
  std::string GetTipStr() const;
  // A worker removed one ground cube; isAD: the special worker, which does
  // not wear the gauge down.
  void DigGround(bool isAD);
  bool IsWaitUnlockFloor(int32_t id) const;

  int32_t FactoryID = 0;
  int32_t MAX_FLOOR_COUNT = 10;
  double FloorsPerSecondIncome = 0;
  game::FactoryType FactoryType{};
  OrderedMap<int32_t, std::unique_ptr<FloorInfo>> floorDic;
  std::vector<std::unique_ptr<ProductInfo>> totalProductList;
  std::unique_ptr<TankerInfo> tankerInfo;
  int32_t maxGroundCount = 25;

 private:
  // The keys written most often (the cash box on every save, the dig gauge
  // as workers dig), named once for this factory.
  eng::PrefKey coinKey_;
  eng::PrefKey digProgressKey_;
  eng::PrefKey digGroundCountKey_;

  template <class T>
  T Load(const SaveKey<T>& key) const;
  template <class T>
  void Store(const SaveKey<T>& key, T value) const;
  void DigWell();
  void DigOil();
  void SendDigProgressChange() const;
  void WakeUp();
  // Sleeps after a walk when nothing is due in the next frame.
  void TrySleep(float speedMul, float deltaTime);
  // The walk of the frame the sleep ended for.
  void WalkDue(float speedMul, float deltaTime);
  // Sleeps while the tanker stands still (its own test for it): frames is
  // the count until the first floor is due; the frames before it are slept.
  void Sleep(float speedMul, float deltaTime, int64_t frames);

  // The sleep: its step, the frames slept and the frames until something is due.
  bool asleep_ = false;
  float sleepMul_ = 0;
  float sleepDelta_ = 0;
  int64_t slept_ = 0;
  int64_t sleepFor_ = 0;
  // Set by every Wake: a floor or the tanker changed from outside.
  bool touched_ = false;

  // Every product of totalProductList before this index is in use.
  size_t idleFrom_ = 0;
  double m_coin = 0;
  int32_t m_sid = 0;
  float m_dig_progress = 0;
  float m_add_dig_progress = 0;
  int32_t m_dig_level = 10;
  int32_t m_dig_complete_level = 10;
  int32_t m_dig_ground_count = 0;
};

}  // namespace game
