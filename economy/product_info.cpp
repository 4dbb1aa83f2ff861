#include "economy/product_info.h"

#include "core/send.h"
#include "economy/factory_info.h"
#include "economy/floor_info.h"
#include "economy/model_hooks.h"

namespace game {

void ProductInfo::SetData(game::FloorInfo* _floorInfo) {
  if (FloorInfo != nullptr) FloorInfo->ProductChangedOutside();
  FloorInfo = _floorInfo;
  curTime = 0;
  progress_ = 0;
  launch_ = -1;
  ProductType = FloorInfo->RefFloor->ProductType;
  productMoveTime = MoveTimeOf(ProductType);
  State = ItemState::InUse;
}

void ProductInfo::Update(float speedMul, float deltaTime) {
  if (State == ItemState::None || FloorInfo == nullptr) return;
  // Its floor's clock no longer tells this product's way.
  FloorInfo->ProductChangedOutside();
  Step(deltaTime * speedMul);
}

float ProductInfo::Progress() const {
  if (FloorInfo != nullptr && launch_ >= 0 && State == ItemState::InUse) {
    float t = 0;
    if (FloorInfo->ClockedTravel(launch_, t)) return t / productMoveTime;
  }
  return progress_;
}

void ProductInfo::SetProgress(float progress) {
  if (FloorInfo != nullptr) FloorInfo->ProductChangedOutside();
  SetTravelled(progress > 0 ? progress * productMoveTime : 0.0f);
}

void ProductInfo::Arrive() {
  curTime = 0;
  game::FloorInfo* floor = FloorInfo;
  floor->AddCoin();
  // Built only when someone listens (the views do; the simulator has none).
  // The id text goes by pointer (TextArg): a copy would be a heap string.
  if (Send::HasListeners(SendType::ProductMoveComplete)) {
    const std::string* sid = &SID;
    Send::SendMsg(SendType::ProductMoveComplete, {floor->FloorID(), sid, this});
  }
  if (auto& addOil = ModelHooks::Instance().addOil)
    if (floor->IsCurrentFactory()) addOil();
  ClearData();
}

void ProductInfo::ClearData() {
  if (FloorInfo != nullptr) FloorInfo->RemoveProductInfo(this);
  FloorInfo = nullptr;
  State = ItemState::None;
  if (pool_ != nullptr) pool_->ProductIdle(poolIndex_);
}

}  // namespace game
