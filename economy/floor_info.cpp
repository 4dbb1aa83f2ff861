#include "economy/floor_info.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "core/send.h"
#include "core/time_mgr.h"
#include "economy/currency_mgr.h"
#include "economy/economy_keys.h"
#include "economy/factory_info.h"
#include "economy/factory_mgr.h"
#include "economy/model_hooks.h"
#include "economy/product_info.h"
#include "engine/core/log.h"

namespace game {

FloorInfo::FloorInfo(game::FactoryInfo* _factoryInfo, const game::RefFloor* _refFloor)
    : RefFloor(_refFloor), FactoryInfo(_factoryInfo) {
  m_level = LoadKey(keys::FLOOR_LEVEL, SaveKeyOf(keys::FLOOR_LEVEL.name));
  m_prestigeLv = LoadKey(keys::FLOOR_PRESTIGE_LEVEL, SaveKeyOf(keys::FLOOR_PRESTIGE_LEVEL.name));
  m_unlockTime = LoadKey(keys::FLOOR_UNLOCK_TIME, SaveKeyOf(keys::FLOOR_UNLOCK_TIME.name));
  State = m_level > 0 ? FloorState::Unlock : FloorState::Lock;
  // A locked oil floor waits for its view to finish the drilling show.
  isViewFinish = m_level > 0 || RefFloor->FactoryType == game::FactoryType::Well ||
                 RefFloor->FactoryType == game::FactoryType::Bend;
  FactoryType = RefFloor->FactoryType;
  CurStepLevel = m_level % STEP_MUL + 1;
  RefreshProfit();
}

std::string FloorInfo::SaveKeyOf(std::string_view key) const {
  return fmt::format("{0}_{1}_{2}", key, RefFloor->FloorID, RefFloor->Factory);
}

void FloorInfo::SetLevel(int32_t value) {
  WakeFactory();
  m_level = value;
  CurStepLevel = m_level % STEP_MUL + 1;
  StoreKey(keys::FLOOR_LEVEL, SaveKeyOf(keys::FLOOR_LEVEL.name), m_level);
}

void FloorInfo::SetUnlockTime(int64_t value) {
  m_unlockTime = value;
  StoreKey(keys::FLOOR_UNLOCK_TIME, SaveKeyOf(keys::FLOOR_UNLOCK_TIME.name), m_unlockTime);
}

void FloorInfo::SetPrestigeLv(int32_t value) {
  m_prestigeLv = value;
  StoreKey(keys::FLOOR_PRESTIGE_LEVEL, SaveKeyOf(keys::FLOOR_PRESTIGE_LEVEL.name), m_prestigeLv);
}

bool FloorInfo::IsCurrentFactory() const { return FactoryInfo != nullptr && FactoryInfo->IsCurrntChooseFactory(); }

void FloorInfo::Frame(float speedMul, float deltaTime) {
  if (speedMul == steadyMul_ && deltaTime == steadyDelta_) {
    if (steadyFrames_ < std::numeric_limits<int32_t>::max()) ++steadyFrames_;
  } else {
    steadyMul_ = speedMul;
    steadyDelta_ = deltaTime;
    steadyFrames_ = 0;
  }
  if (productionClock_.Running()) {
    const bool same = speedMul == clockMul_ && deltaTime == clockDelta_ && productTime == productionClock_.Target() &&
                      ConveyorSpeedMul == clockConveyor_;
    if (same && walks_ + 1 < productionClock_.DueFrame()) {
      // Only the oldest product can be due: Advance's walk on the travel
      // clock, with the production timer left to the clock.
      ++walks_;
      if (!productInfoList.empty() && walks_ - productInfoList.front()->launch_ >= travelClock_.ArrivalFrames())
        WalkOnClock();
      if (productionClock_.Running()) dueWalk_ = std::min(productionClock_.DueFrame(), NextArrival());
      return;
    }
    if (same) {
      // The frame of the product: the timer as it stands before its step.
      curTime = productionClock_.BeforeDue();
      productionClock_.Stop();
      dueWalk_ = 0;
    } else {
      StopProductionClock();
    }
  }
  Advance(speedMul, deltaTime);
  TryStartProductionClock(speedMul, deltaTime);
}

int64_t FloorInfo::Walks() const {
  // Only the floors on the production clock sit out the factory's sleep.
  if (FactoryInfo == nullptr || !productionClock_.Running()) return walks_;
  return walks_ + FactoryInfo->SleptFrames();
}

void FloorInfo::WakeFactory() {
  if (FactoryInfo != nullptr) FactoryInfo->Wake();
}

int64_t FloorInfo::NextArrival() const {
  if (productInfoList.empty()) return std::numeric_limits<int64_t>::max();
  return productInfoList.front()->launch_ + travelClock_.ArrivalFrames();
}

void FloorInfo::TryStartProductionClock(float speedMul, float deltaTime) {
  // Only a steady frame: uneven frames (the game's own) keep adding the
  // timer every frame, so the clock is never summed just to be stopped.
  constexpr int32_t STEADY_FRAMES = 8;
  if (steadyFrames_ < STEADY_FRAMES || !travelClock_.Running()) return;
  if (State != FloorState::Unlock || !isViewFinish) return;
  if (!productionClock_.Start(curTime, deltaTime * speedMul, productTime, walks_)) return;
  clockMul_ = speedMul;
  clockDelta_ = deltaTime;
  clockConveyor_ = ConveyorSpeedMul;
  dueWalk_ = std::min(productionClock_.DueFrame(), NextArrival());
}

void FloorInfo::StopProductionClock() {
  if (!productionClock_.Running()) return;
  curTime = productionClock_.TimeAt(walks_);
  productionClock_.Stop();
  dueWalk_ = 0;
}

void FloorInfo::Advance(float speedMul, float deltaTime) {
  CutDown(deltaTime, speedMul, productTime);
  // The products' step, as each product's own timer takes it.
  const float step = deltaTime * (ConveyorSpeedMul * speedMul);
  if (step != lastStep_) {
    if (travelClock_.Running()) StopClock();
    lastStep_ = step;
    stepSince_ = std::max(stepSince_, walks_);
  }
  ++walks_;
  if (travelClock_.Running()) {
    // Most frames deliver nothing: the oldest product is not due yet.
    if (!productInfoList.empty() && walks_ - productInfoList.front()->launch_ >= travelClock_.ArrivalFrames())
      WalkOnClock();
    return;
  }
  WalkOwnTimers(step);
  TryStartClock(step);
}

void FloorInfo::WalkOwnTimers(float step) {
  // An arrival removes its own product from the list while it is walked:
  // the next one then moves into its place, so the walk stays there. Every
  // product that was travelling is advanced exactly once, without copying
  // the list every frame.
  size_t i = 0;
  while (i < productInfoList.size()) {
    ProductInfo* product = productInfoList[i];
    const size_t before = productInfoList.size();
    if (product->State != ItemState::None && product->FloorInfo != nullptr) product->Step(step);
    if (i < productInfoList.size() && productInfoList[i] == product) {
      ++i;
    } else if (productInfoList.size() + 1 != before) {
      // Something else changed the list meanwhile: finish on a copy of what
      // is left, as the old walk did.
      FinishOnCopy(i, product, step);
      return;
    }
  }
}

void FloorInfo::WalkOnClock() {
  // The products are in the order they were sent out and all travel alike:
  // only the oldest can be due (two at once only if sent out in one frame).
  const int64_t due = travelClock_.ArrivalFrames();
  while (!productInfoList.empty()) {
    ProductInfo* oldest = productInfoList.front();
    const int64_t frames = walks_ - oldest->launch_;
    if (frames < due) return;
    oldest->SetTravelled(travelClock_.TimeAfter(frames));
    oldest->Arrive();
    if (!travelClock_.Running()) {
      // The delivery changed the floor's products from outside: the clock
      // has handed every product its time for this frame, so what is left
      // only has to deliver what is due.
      FinishOnCopy(0, oldest, 0.0f);
      return;
    }
    if (!productInfoList.empty() && productInfoList.front() == oldest) return;
  }
}

void FloorInfo::TryStartClock(float step) {
  // Only a steady step: uneven frames would start the clock just to stop it
  // on the next frame.
  constexpr int64_t STEADY_WALKS = 8;
  if (walks_ - stepSince_ < STEADY_WALKS) return;
  // The oldest product is the first in the list.
  if (!productInfoList.empty() && productInfoList.front()->launch_ < stepSince_) return;
  const float moveTime = ProductInfo::MoveTimeOf(RefFloor->ProductType);
  if (!travelClock_.Start(step, moveTime)) {
    // A way too long to keep: try again under another step.
    stepSince_ = walks_ + 1;
    lastStep_ = step;
    return;
  }
  for (const ProductInfo* product : productInfoList) {
    if (product->State == ItemState::InUse && product->FloorInfo == this && product->productMoveTime == moveTime &&
        product->curTime == travelClock_.TimeAfter(walks_ - product->launch_))
      continue;
    // Not a product the clock can tell: its own timers until it is gone.
    travelClock_.Stop();
    stepSince_ = walks_ + 1;
    return;
  }
}

void FloorInfo::StopClock() {
  for (ProductInfo* product : productInfoList)
    if (product->launch_ >= 0) product->SetTravelled(travelClock_.TimeAfter(walks_ - product->launch_));
  travelClock_.Stop();
}

void FloorInfo::ProductChangedOutside() {
  WakeFactory();
  // The products now move every frame, so the floor has to be walked.
  StopProductionClock();
  if (travelClock_.Running()) StopClock();
  // Every product in flight now keeps its own timer until it has arrived.
  stepSince_ = walks_ + 1;
}

void FloorInfo::FinishOnCopy(size_t from, const ProductInfo* done, float step) {
  updateSnapshot_.clear();
  for (size_t k = from; k < productInfoList.size(); ++k)
    if (productInfoList[k] != done) updateSnapshot_.push_back(productInfoList[k]);
  for (ProductInfo* product : updateSnapshot_)
    if (product->State != ItemState::None && product->FloorInfo != nullptr) product->Step(step);
}

void FloorInfo::CutDown(float deltaTime, float mul, float target) {
  curTime += deltaTime * mul;
  if (curTime < target) return;
  // The excess is dropped: at most one product starts per frame.
  curTime = 0;
  Produce();
}

void FloorInfo::Produce() {
  if (FactoryInfo == nullptr) {
    eng::LogError("Factory Info is null!");
    return;
  }
  ProductInfo* product = FactoryInfo->GetProductInfo();
  product->SetData(this);
  product->launch_ = walks_;
  AddToList(product);
  if (!Send::HasListeners(SendType::AddAchievement)) return;
  // One report per product. Its arguments are the same every time (the
  // listeners get them read-only): boxed once, so producing neither
  // allocates nor re-boxes them.
  if (produceArgs_.empty()) produceArgs_ = {AchievementType::Product, RefFloor->ProductID, 1};
  Send::SendMsg(SendType::AddAchievement, produceArgs_);
}

void FloorInfo::AddProductInfo(ProductInfo* product) {
  ProductChangedOutside();
  AddToList(product);
}

void FloorInfo::AddToList(ProductInfo* product) {
  if (std::find(productInfoList.begin(), productInfoList.end(), product) != productInfoList.end()) return;
  productInfoList.push_back(product);
  if (Send::HasListeners(SendType::ProductInfoChange) && IsCurrentFactory())
    Send::SendMsg(SendType::ProductInfoChange, {RefFloor->FloorID});
}

void FloorInfo::RemoveProductInfo(ProductInfo* product) {
  if (FactoryInfo != nullptr) FactoryInfo->CatchUp();
  auto it = std::find(productInfoList.begin(), productInfoList.end(), product);
  if (it == productInfoList.end()) return;
  if (travelClock_.Running() && product->launch_ >= 0)
    product->SetTravelled(travelClock_.TimeAfter(walks_ - product->launch_));
  productInfoList.erase(it);
  if (Send::HasListeners(SendType::ProductInfoChange) && IsCurrentFactory())
    Send::SendMsg(SendType::ProductInfoChange, {RefFloor->FloorID});
}

void FloorInfo::AddCoin() {
  if (FactoryInfo == nullptr) {
    eng::LogError("Factory Info is null!");
    return;
  }
  FactoryInfo->AddCoin(gain);
  if (Send::HasListeners(SendType::FloorEarnCoin) && IsCurrentFactory())
    Send::SendMsg(SendType::FloorEarnCoin, {RefFloor->FloorID, gain});
}

bool FloorInfo::TryUnlock(bool /*skipTime*/, bool _isAdUnlock) {
  if (!CanUnlock() || State == FloorState::Unlock) return false;
  IsAdUnlock = _isAdUnlock;
  CurrencyMgr::Instance().MinusCoin(GetUnlockCost());
  UpgradeSuccess();
  // The content loader keeps no cache, so there are no unreferenced assets
  // to release after the unlock presentation.
  if (IsCurrentFactory()) Send::SendMsg(SendType::FloorUnlock);
  return true;
}

bool FloorInfo::TryUpgrade() {
  if (!CanUpgrade() || State != FloorState::Unlock) return false;
  CurrencyMgr::Instance().MinusCoin(GetUpgradeCost());
  UpgradeSuccess();
  return true;
}

bool FloorInfo::TrySkipUnlockTime(UnLockType unLockType) {
  if (m_unlockTime < 1) return false;
  if (unLockType == UnLockType::Diamond) {
    if (!CanSkipUnlockTime()) return false;
    auto& currency = CurrencyMgr::Instance();
    currency.SetDiamond(currency.Diamond() - GetSkipUnlockTimeCost());
  }
  if (IsFreeFloor()) {
    WakeFactory();
    State = FloorState::Unlock;
    const bool upgraded = TryUpgrade();
    if ((unLockType == UnLockType::AD || unLockType == UnLockType::Diamond) && upgraded)
      Send::SendMsg(SendType::FloorUnlock);
    return true;
  }
  SetUnlockTime(TimeMgr::GetTimeStamp(true) - static_cast<int64_t>(TotalUnlockTime * minuteToSecond));
  Send::SendMsg(SendType::FloorUpgrade, {RefFloor->Factory, RefFloor->FloorID});
  return true;
}

void FloorInfo::UpgradeSuccess() {
  WakeFactory();
  State = FloorState::Unlock;
  SetLevel(m_level + 1);
  RefreshData();
  if (FactoryInfo != nullptr) FactoryInfo->RefreshSecondIncome();
  Send::SendMsg(SendType::TrySetTotalSecondIncome);
  if (IsCurrentFactory()) Send::SendMsg(SendType::FloorUpgrade, {RefFloor->Factory, RefFloor->FloorID});
  if (m_level == 1) SendUnlockMessages();
  CheckShowRate();
}

void FloorInfo::SendUnlockMessages() {
  const int32_t p = GetFloorID();
  const int32_t factoryID = RefFloor->Factory;
  Send::SendMsg(SendType::UnlockFloorSuccess, {RefFloor->FloorID, State});
  if (p == 1)
    Send::SendMsg(SendType::MissionValueAdd,
                  {MissionType::UnlockFactory, static_cast<double>(factoryID), factoryID});
  Send::SendMsg(SendType::ShowNewFloor, {this});
  Send::SendMsg(SendType::MissionValueAdd,
                {MissionType::ReachFloorAny, static_cast<double>(RefFloor->FloorID), 0});
  Send::SendMsg(SendType::MissionValueAdd, {MissionType::ReachFloor, static_cast<double>(p), factoryID});
  if (p % 2 == 1 && (p >= 3 || factoryID >= 2)) {
    if (auto& push = ModelHooks::Instance().notAdsPush) push();
  }
}

void FloorInfo::CheckShowRate() {
  // Every level-up of the first factory's first floors while floor 2 is
  // still locked and this floor has never been prestiged; the rating manager
  // picks the level it waits for.
  if (FactoryInfo == nullptr) return;
  const game::FloorInfo* second = FactoryInfo->GetFloorInfoFromID(2);
  if (second == nullptr || m_prestigeLv != 0 || FactoryInfo->FactoryID != 1 || second->Level() != 0) return;
  Send::SendMsg(SendType::ShowRate, {RefFloor->FloorID, m_level});
}

void FloorInfo::PrestigeUpgrade() {
  // Only an unlocked floor below its prestige limit: a locked floor would
  // otherwise end at level 1 without producing, and the limit would be passed.
  if (State != FloorState::Unlock || IsPrestigeMax()) {
    eng::LogWarning(fmt::format("PrestigeUpgrade refused for floor {0}", RefFloor->FloorID));
    return;
  }
  SetPrestigeLv(m_prestigeLv + 1);
  SetLevel(1);
  RefreshData();
  if (FactoryInfo != nullptr) FactoryInfo->RefreshSecondIncome();
  FactoryMgr::Instance().RefreshTotalPerSecondIncome();
  Send::SendMsg(SendType::FloorPrestigeUpgrade);
}

void FloorInfo::Reset() {
  WakeFactory();
  // Locked: the floor is no longer walked.
  StopProductionClock();
  SetLevel(0);
  SetPrestigeLv(0);
  SetUnlockTime(0);
  State = FloorState::Lock;
  FactoryType = RefFloor->FactoryType;
  CurStepLevel = 1;
  // achieveProfit keeps its value: the achievement bonus never decreases.
  RefreshProfit();
}

void FloorInfo::RefreshFloorState(bool sendmsg) {
  if (State != FloorState::Lock || FactoryInfo == nullptr) return;
  if (!FactoryInfo->IsWaitUnlockFloor(GetFloorID())) return;
  WakeFactory();
  State = FloorState::WaitUnlock;
  if (sendmsg) Send::SendMsg(SendType::FloorStateChange);
}

}  // namespace game
