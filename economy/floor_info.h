#pragma once
// One production line of a factory: level, prestige, lock state, the
// multipliers that apply to it, and the cached figures that drive the game —
// seconds per product, cash per product, and the prices of the next unlock or
// level. The factory ticks it every frame of play.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/objs.h"
#include "economy/production_clock.h"
#include "economy/travel_clock.h"
#include "engine/core/enum_reflect.h"
#include "refdata/ref_economy.h"
#include "refdata/ref_enums.h"

namespace game {

class FactoryInfo;
class ProductInfo;

FACTORY_ENUM(FloorState, Lock = 0, Unlock = 1, WaitUnlock = 2)
FACTORY_ENUM(FloorDir, Right = 0, Left = 1)

class FloorInfo {
 public:
  static constexpr float BASE_SPEED = 0.55f;
  static constexpr int32_t BASE_DATA_MUL = 2;
  static constexpr int32_t BASE_GAIN = 10;
  static constexpr int32_t DISTANCE = 2;
  static constexpr int32_t BASE_LEVEL_GAIN = 7;
  static constexpr int32_t STEP_MUL = 5;
  static constexpr int32_t INCOME_BOOST_MUL = 3;
  static constexpr int32_t INCOME_NORMAL_MUL = 1;
  static constexpr int32_t MAX_FLOOR_COUNT = 10;
  static constexpr int32_t REFRESH_TIME = 1;
  static constexpr int32_t NEW_BALANCE_MUL = 3;
  static constexpr int32_t LAST_STEP_Level = 15;

  FloorInfo(game::FactoryInfo* _factoryInfo, const game::RefFloor* _refFloor);
  FloorInfo(const FloorInfo&) = delete;
  FloorInfo& operator=(const FloorInfo&) = delete;

  // Level 0 while locked, 1 after unlocking, at most 25; stored.
  int32_t Level() const { return m_level; }
  void SetLevel(int32_t value);
  // Start of the unlock wait (Unix seconds), 0 when none started; stored.
  int64_t UnlockTime() const { return m_unlockTime; }
  void SetUnlockTime(int64_t value);
  int32_t PrestigeLv() const { return m_prestigeLv; }
  void SetPrestigeLv(int32_t value);

  // Per frame of play; speedMul is 3 during the speed boost, else 1. Most
  // floors of a young factory are locked: they return here, without a call.
  // While the production clock runs, a frame before the next product or
  // arrival under the same step and production time only counts the frame.
  // A factory asleep first catches up with its floors' frames.
  void Update(float speedMul, float deltaTime) {
    WakeFactory();
    Walk(speedMul, deltaTime);
  }
  // Production runs only while true; views set it through here (the field
  // must not be written while the factory sleeps).
  void SetViewFinish(bool value) {
    WakeFactory();
    if (!value) StopProductionClock();
    isViewFinish = value;
  }
  void Produce();
  // A product added or changed from outside the floor's own production
  // leaves the floor's products to their own timers until it has arrived.
  void AddProductInfo(ProductInfo* product);
  void RemoveProductInfo(ProductInfo* product);
  void ProductChangedOutside();
  // The travelled time of a product this floor sent out in frame launch,
  // while the travel clock runs; false when the products keep their own.
  bool ClockedTravel(int64_t launch, float& t) const {
    if (!travelClock_.Running()) return false;
    t = travelClock_.TimeAfter(Walks() - launch);
    return true;
  }
  // A product has arrived: its gain goes to the factory's cash box.
  void AddCoin();

  double GetPerSecondIncome() const;
  double GetUnlockCost() const;
  double GetUpgradeCost() const;
  // The price of the step from level to level + 1 (GetUpgradeCost at the
  // current level); lets a panel price several levels ahead.
  double GetUpgradeCostAt(int32_t level) const;
  // The level cap of the floor's factory.
  int32_t GetMaxLevel() const;
  bool CanUnlock() const;
  bool CanUpgrade() const;
  bool IsFreeCost() const;
  bool IsMax() const;
  bool IsPrestigeMax() const;
  bool IsFreeFloor() const;

  // skipTime is not used; it is kept for the panel's call.
  bool TryUnlock(bool skipTime, bool _isAdUnlock);
  bool TryUpgrade();
  bool TrySkipUnlockTime(UnLockType unLockType);
  bool CanSkipUnlockTime() const;
  double GetSkipUnlockTimeCost() const;
  float GetUnlockTimeProgress() const;
  // One level up; the step from 0 to 1 is the unlock.
  void UpgradeSuccess();
  void PrestigeUpgrade();
  // 4^lv; 0 means the current prestige level.
  double GetPrestigeProfit(int32_t _lv) const;
  // World reset.
  void Reset();

  // Re-reads the research and achievement multipliers, then RefreshData.
  void RefreshProfit();
  // Recomputes the cached prestige factor, production time, gain and wait.
  void RefreshData();
  // Lock -> WaitUnlock once the digging has reached this floor.
  void RefreshFloorState(bool sendmsg);

  // Position 1..10 in the factory.
  int32_t GetFloorID() const;
  // Zero-based index 0..9 in the factory.
  int32_t GetFloorIndex() const;
  FloorDir GetFloorDir() const;
  int32_t GetProductID() const;
  float GetStepProgress() const;
  int32_t GetShowStep() const;
  float ProductMoveTime() const { return 3.0f; }
  int32_t FloorID() const { return RefFloor->FloorID; }
  bool IsCurrentFactory() const;

  // A product count the oil floor view keeps on the floor; not stored.
  int32_t GetNum = 0;
  // Production runs only while true; the oil floor view holds it false while
  // its unlock presentation plays. Set it through SetViewFinish.
  bool isViewFinish = false;
  const game::RefFloor* RefFloor = nullptr;
  game::FactoryInfo* FactoryInfo = nullptr;
  int32_t CurStepLevel = 1;
  FloorState State = FloorState::Lock;
  game::FactoryType FactoryType{};
  // Length of the unlock wait in minutes.
  float TotalUnlockTime = 0;
  bool IsAdUnlock = false;
  std::vector<ProductInfo*> productInfoList;
  float achieveProfit = 1;
  double gain = 0;
  float productTime = 0;
  float minuteToSecond = 60;
  int32_t baseCost = 10;
  int32_t baseCostMul = 2;
  // The production timer: seconds since the last product.
  float CurTime() const { return productionClock_.Running() ? productionClock_.TimeAt(Walks()) : curTime; }
  double CurPrestigeProfit = 1;
  float ConveyorSpeedMul = 1;
  float productPriceMul = 1;
  // Shortens the production time of the floors it applies to.
  float efficiencyMul = 1;
  float revenueMul = 1;

 private:
  friend class game::FactoryInfo;
  // Update without waking the factory: the factory's own walk.
  void Walk(float speedMul, float deltaTime) {
    if (State != FloorState::Unlock || !isViewFinish) {
      if (productionClock_.Running()) StopProductionClock();
      return;
    }
    if (walks_ + 1 < dueWalk_ && speedMul == clockMul_ && deltaTime == clockDelta_ &&
        productTime == productionClock_.Target() && ConveyorSpeedMul == clockConveyor_) {
      ++walks_;
      return;
    }
    Frame(speedMul, deltaTime);
  }
  // The floor's frame count, with the frames its factory has sat out while
  // the production clock runs.
  int64_t Walks() const;
  void WakeFactory();
  // The stored name of one of this floor's keys: the key's name, FloorID
  // and Factory joined by "_".
  std::string SaveKeyOf(std::string_view key) const;
  // The production timer: frame time times mul, up to target; then one
  // product and the timer starts again from 0.
  void CutDown(float deltaTime, float mul, float target);
  // A frame of an open floor that cannot be sat out: on the production
  // clock when only an arrival is due, else Advance; then the clock starts
  // again if it can.
  void Frame(float speedMul, float deltaTime);
  // Update of an open floor: the production timer, then the products in flight.
  void Advance(float speedMul, float deltaTime);
  // The frame count at which the oldest product in flight arrives.
  int64_t NextArrival() const;
  // Starts the production clock after a steady run of frames while the
  // products are on the travel clock.
  void TryStartProductionClock(float speedMul, float deltaTime);
  // Writes the timer the clock told back into curTime and stops it.
  void StopProductionClock();
  // The products in flight on their own timers, each moved by step.
  void WalkOwnTimers(float step);
  // The products in flight on the travel clock: only the oldest can be due.
  void WalkOnClock();
  // The rest of a frame's walk over the products when a delivery changed the
  // list in some other way than the arrival removing itself.
  void FinishOnCopy(size_t from, const ProductInfo* done, float step);
  void AddToList(ProductInfo* product);
  // Hands every product in flight its travelled time and stops the clock.
  void StopClock();
  // Starts the clock once every product in flight has travelled under the
  // current step since it was sent out.
  void TryStartClock(float step);
  double GetGain() const;
  float GetUnlockTime() const;
  void SendUnlockMessages();
  void CheckShowRate();

  int32_t m_level = 0;
  int64_t m_unlockTime = 0;
  int32_t m_prestigeLv = 0;
  // The products' shared clock; walks_ counts the frames that moved products
  // (launch_ of a product is the count when it was sent out), lastStep_ is
  // the step of the last of them, and products sent out from frame
  // stepSince_ on have travelled under that step only.
  TravelClock travelClock_;
  int64_t walks_ = 0;
  float lastStep_ = -1;
  int64_t stepSince_ = 0;
  // The production timer while the production clock does not run.
  float curTime = 0;
  // The production clock and what it was started under: the boost multiple,
  // frame time and conveyor multiple; dueWalk_ is the frame count of the
  // next product or arrival (0 while the clock does not run). steadyFrames_
  // counts the frames in a row played at steadyMul_ and steadyDelta_.
  ProductionClock productionClock_;
  int64_t dueWalk_ = 0;
  float clockMul_ = 0;
  float clockDelta_ = 0;
  float clockConveyor_ = 0;
  float steadyMul_ = -1;
  float steadyDelta_ = -1;
  int32_t steadyFrames_ = 0;
  // Reused by FinishOnCopy so advancing products never allocates.
  std::vector<ProductInfo*> updateSnapshot_;
  // The product report's arguments, refilled for every product.
  Objs produceArgs_;
};

}  // namespace game
