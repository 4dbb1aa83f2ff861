#include "economy/product_info.h"

#include "core/send.h"
#include "economy/factory_info.h"
#include "economy/floor_info.h"
#include "economy/model_hooks.h"

namespace game {

void ProductInfo::SetData(game::FloorInfo* _floorInfo) {
  FloorInfo = _floorInfo;
  curTime = 0;
  Progress = 0;
  ProductType = FloorInfo->RefFloor->ProductType;
  productMoveTime = ProductType == game::ProductType::Ball ? 3.0f : 1.0f;
  State = ItemState::InUse;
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
  if (floor->IsCurrentFactory())
    if (auto& addOil = ModelHooks::Instance().addOil) addOil();
  ClearData();
}

void ProductInfo::ClearData() {
  if (FloorInfo != nullptr) FloorInfo->RemoveProductInfo(this);
  FloorInfo = nullptr;
  State = ItemState::None;
}

}  // namespace game
