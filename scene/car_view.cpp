/*
 * Runs the car's laps: a first wait, the drive from stop to stop, unloading at the end of the
 * path, and Restart. Update steps the barrel flights and the loading routine first, then handles
 * one lap state per call. GetOil halts the car by setting speed to 0, and StepLoading sets it
 * again when loading is done. productList holds the barrels still on the car, while getNum also
 * counts those flying to the tanker, so a loaded lap ends when the last of them arrives.
 */
#include "scene/car_view.h"

#include <algorithm>
#include <cmath>

#include "core/send.h"
#include "economy/factory_mgr.h"
#include "engine/motion/spline.h"
#include "refdata/object_pool.h"
#include "scene/factory_view_2.h"
#include "scene/floor_view_2.h"
#include "scene/product_view.h"

namespace game {

namespace {

constexpr float kMinLoadWait = 0.1f;
constexpr float kMinUnloadWait = 0.04f;
constexpr float kFlyOnTime = 1.0f;
constexpr float kFlyOffTime = 0.5f;
constexpr float kSettleTime = 1.0f;
constexpr float kBoostSettle = 0.25f;
constexpr size_t kFewFloors = 5;
const glm::vec3 kLift{0.0f, 1.0f, 0.0f};
constexpr size_t kRoom = 256;

// Also false for NaN, so a value that passes can be divided by and waited on.
bool Usable(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

// The pointer leads into a static array, so the car may keep it in indexList.
const int32_t* CarView::StopOrder(int32_t unlockedFloors, size_t& count) {
  if (unlockedFloors < static_cast<int32_t>(kFewFloors) + 1) {
    count = indexList1.size();
    return indexList1.data();
  }
  count = indexList2.size();
  return indexList2.data();
}

float CarView::LoadWait(size_t count, float maxGetTime) {
  if (!Usable(maxGetTime)) maxGetTime = 10;
  const float n = static_cast<float>(count);
  // 0.1 s is the longest wait: 50 barrels take 5 s, but 200 would take 20, so they get 10 / 200 =
  // 0.05 s each. A count of 0 never reaches the division.
  return n * kMinLoadWait > maxGetTime ? maxGetTime / n : kMinLoadWait;
}

float CarView::UnloadWait(size_t count, float maxWaitTime, float setWaitTime) {
  if (count == 0 || !Usable(maxWaitTime) || !Usable(setWaitTime)) return kMinUnloadWait;
  const float n = static_cast<float>(count);
  // With the defaults 50 barrels keep 0.04 s, while 200 would need 8 s and so get 4 / 200 = 0.02 s
  // each.
  return maxWaitTime < setWaitTime * n ? maxWaitTime / n : kMinUnloadWait;
}

CarView::CarView(eng::Transform* car) : trans(car) {
  // Room for a big lap up front, so a steady lap grows no list.
  productList.reserve(kRoom);
  loadQueue_.reserve(kRoom);
  flyDic_.reserve(kRoom / 4);
  unloadFlights_.reserve(kRoom / 4);
  if (trans == nullptr) return;
  pos = trans->Find("Pos");
  if (pos != nullptr)
    for (eng::GameObject* child : pos->Owner().Children()) carPosList.push_back(&child->GetTransform());
}

float CarView::BoostMul() const {
  const FactoryMgr& f = FactoryMgr::Instance();
  return f.BoostOpen && Usable(f.BoostMul) ? f.BoostMul : 1.0f;
}

int32_t CarView::NextStop() const { return curIndex < indexCount ? indexList[curIndex] : 0; }

void CarView::SetData(FactoryView_2* factoryView) {
  factoryView_2 = factoryView;
  if (factoryView_2 == nullptr || trans == nullptr) return;
  coverPos = factoryView_2->GetCoverPos();
  path = factoryView_2->GetSpline();
  indexList = StopOrder(FactoryMgr::Instance().GetUnlcokFloorCount(), indexCount);
  length = path != nullptr ? path->Length() : 0;
  // The distance is recovered from where the car stands, since the path may differ from the last
  // one.
  curDis = path != nullptr ? path->ClosestDistanceTo(trans->Position()) : 0;
  RefreshTarget();
  // A car parked at the start after a lap drives on; only the very first
  // start waits for the first well.
  speed = ((curDis <= 0 && isWait) || isGetOil) ? 0 : baseSpeed;
  // These flights get no more steps once the list is cleared, so they are landed first. Flights to
  // the tanker go on, because their end recycles the barrel and lowers getNum.
  for (BarrelFlight& f : flyDic_) f.Land();
  flyDic_.clear();
}

void CarView::RefreshTarget() {
  // Stops are numbered from 1 and the view's targets from 0. Past the last stop the target is the
  // end of the route.
  if (curIndex < indexCount && path != nullptr && factoryView_2 != nullptr)
    target = path->ClosestDistanceTo(factoryView_2->GetTargetByIndex(indexList[curIndex] - 1));
  else
    target = length;
}

void CarView::Update(float speedMul, float deltaTime) {
  if (!Usable(speedMul)) speedMul = 1;
  if (!std::isfinite(deltaTime) || deltaTime < 0) deltaTime = 0;
  // Stepped before the checks below, so barrels still land and loading still ends while the car is
  // inactive.
  StepFlights(deltaTime);
  StepLoading(deltaTime);
  if (trans == nullptr || !trans->Owner().ActiveInHierarchy() || path == nullptr || factoryView_2 == nullptr) return;
  if (isWait) {
    if (FactoryMgr::Instance().GetUnlcokFloorCount() < 1) return;
    // The boost shortens this wait too: at a multiplier of 2 the 10 s pass in 5.
    curTime += deltaTime * speedMul;
    if (curTime <= waitTime) return;
    curTime = 0;
    isWait = false;
    speed = baseSpeed * speedMul;
  }
  // At the end of the route an empty car begins its next lap at once; a loaded one stays where it
  // is and turns to unloading.
  if (curDis >= length && !isStartSet) {
    if (productList.empty()) {
      Restart();
      return;
    }
    isStartSet = true;
    curDis = 0;
    curIndex = 0;
    setWaitTime = UnloadWait(productList.size(), maxWaitTime, setWaitTime);
    return;
  }
  if (isStartSet) {
    curSetTime += deltaTime * speedMul;
    // Each wait that passed unloads one barrel, so the pace holds at any frame rate.
    while (isStartSet && curSetTime >= setWaitTime && !productList.empty()) {
      // At 0.04 s a barrel, a frame of 0.1 s unloads two and keeps 0.02 s for the next.
      curSetTime -= setWaitTime;
      MoveFinish();
      // Time without a waiting tanker is not saved up, or the next one would be filled in a burst.
      // The zero also ends the loop.
      if (factoryView_2->GetTankerState() != TankerState::Wait) curSetTime = 0;
    }
    return;
  }
  if (curDis < target) {
    // speed holds the multiplier from when it was last set, so speedMul is not applied here.
    curDis = std::min(curDis + deltaTime * speed, length);
    Place();
  }
  // Not an else, so a stop reached in this frame is served in it. A stop already behind curDis is
  // served without driving, at most one a frame.
  if (curDis >= target && curIndex < indexCount) {
    CheckOil();
    curIndex += 1;
    RefreshTarget();
  }
}

void CarView::Place() {
  trans->SetPosition(path->PointAtDistance(curDis));
  trans->SetRotation(path->RotationAtDistance(curDis));
}

void CarView::CheckOil() {
  if (factoryView_2 == nullptr || curIndex >= indexCount) return;
  targetFloorView = factoryView_2->GetFloorViewWithIndex(indexList[curIndex]);
  // With GetNum at 0 speed is left alone, so the car passes the well without halting.
  if (targetFloorView != nullptr && targetFloorView->FloorInfo != nullptr && targetFloorView->FloorInfo->GetNum > 0)
    targetFloorView->GetOil();
}

void CarView::GetOil(const std::vector<ProductView*>& oilList, int32_t /*num*/, int32_t /*FloorID*/) {
  isGetOil = true;
  // Barrels are taken from the back, so the last of the list goes first.
  loadQueue_.assign(oilList.begin(), oilList.end());
  loadWait_ = LoadWait(loadQueue_.size(), maxGetTime);
  for (BarrelFlight& f : flyDic_) f.Land();
  flyDic_.clear();
  speed = 0;
  loadTimer_ = 0;
  loadPhase_ = LoadPhase::Barrels;
  if (loadQueue_.empty()) {
    loadPhase_ = LoadPhase::Settle;
    return;
  }
  // The first barrel goes at once. Three barrels start at 0, 0.1 and 0.2 s, settling begins at 0.3
  // s, and without a boost the car drives on at about 1.55 s.
  TakeOn(*loadQueue_.back());
  loadQueue_.pop_back();
}

void CarView::StepLoading(float deltaTime) {
  if (loadPhase_ == LoadPhase::None) return;
  // Time left over passes into the next phase, so one long frame can run through several.
  loadTimer_ += deltaTime;
  while (loadPhase_ == LoadPhase::Barrels && loadTimer_ >= loadWait_) {
    loadTimer_ -= loadWait_;
    if (loadQueue_.empty()) {
      loadPhase_ = LoadPhase::Settle;
      break;
    }
    TakeOn(*loadQueue_.back());
    loadQueue_.pop_back();
  }
  if (loadPhase_ == LoadPhase::Settle && loadTimer_ >= kSettleTime) {
    loadTimer_ -= kSettleTime;
    loadPhase_ = LoadPhase::Boost;
  }
  if (loadPhase_ == LoadPhase::Boost) {
    const float mul = BoostMul();
    if (loadTimer_ < kBoostSettle / mul) return;
    speed = baseSpeed * mul;
    isGetOil = false;
    loadPhase_ = LoadPhase::None;
    loadTimer_ = 0;
  }
}

glm::vec3 CarView::SlotRest(int32_t slot) const {
  // With four slots barrel 9 goes to slot 1 on layer 9 / 4 = 2, which is 3.156 up. Without slots
  // the barrels pile up on the car itself.
  const auto slots = static_cast<int32_t>(std::max<size_t>(carPosList.size(), 1));
  return {0.0f, offsetY * 10 * static_cast<float>(slot / slots), 0.0f};
}

void CarView::TakeOn(ProductView& barrel) {
  // A barrel skipped here enters neither getNum nor productList, so the two stay in step.
  if (barrel.Trans == nullptr || barrel.ItemGO == nullptr || barrel.ItemGO->Destroying()) return;
  eng::Transform* slot = trans;
  if (!carPosList.empty()) slot = carPosList[static_cast<size_t>(getNum) % carPosList.size()];
  // Parented before the flight starts, since SlotRest gives a place relative to the slot.
  barrel.Trans->SetParent(slot, true);
  barrel.ItemGO->SetActive(true);
  BarrelFlight f = BarrelFlight::Start(*barrel.Trans, SlotRest(getNum), kLift, kFlyOnTime, true);
  f.slot = getNum;
  flyDic_.push_back(f);
  getNum += 1;
  productList.push_back(&barrel);
}

void CarView::MoveFinish() {
  if (productList.empty()) return;
  for (BarrelFlight& f : flyDic_) f.Land();
  flyDic_.clear();
  if (factoryView_2 == nullptr || factoryView_2->GetTankerState() != TankerState::Wait) return;
  // The last barrel taken leaves first, so the pile shrinks from the top. getNum falls later, when
  // the flight ends.
  ProductView* barrel = productList.back();
  productList.pop_back();
  if (barrel->Trans == nullptr) return;
  const glm::vec3 cover = coverPos != nullptr ? coverPos->Position() : barrel->Trans->Position();
  unloadFlights_.push_back(BarrelFlight::Start(*barrel->Trans, cover, kLift, kFlyOffTime, false));
}

void CarView::StepFlights(float deltaTime) {
  for (size_t i = 0; i < flyDic_.size();) {
    if (flyDic_[i].Step(deltaTime)) {
      // The last flight fills the gap, so i stays put to step the one moved in.
      flyDic_[i] = flyDic_.back();
      flyDic_.pop_back();
    } else {
      ++i;
    }
  }
  for (size_t i = 0; i < unloadFlights_.size();) {
    if (!unloadFlights_[i].Step(deltaTime)) {
      ++i;
      continue;
    }
    // Fetched before the entry is overwritten by the last flight.
    eng::GameObject& go = unloadFlights_[i].barrel->Owner();
    unloadFlights_[i] = unloadFlights_.back();
    unloadFlights_.pop_back();
    Send::SendMsg(SendType::GetOil);
    go.GetTransform().SetParent(nullptr, true);
    ObjectPool::Instance().Recycle(&go, true);
    const int32_t was = getNum;
    getNum -= 1;
    if (was <= 1) Restart();
  }
}

void CarView::Restart() {
  if (factoryView_2 != nullptr) path = factoryView_2->GetSpline();
  // The stop order is read here and in SetData, so a well opened on the way does not change the
  // running lap by itself.
  indexList = StopOrder(FactoryMgr::Instance().GetUnlcokFloorCount(), indexCount);
  curDis = 0;
  curIndex = 0;
  length = path != nullptr ? path->Length() : 0;
  RefreshTarget();
  productList.clear();
  getNum = 0;
  isStartSet = false;
}

}  // namespace game
