#pragma once
// One product on its way from its floor to the cash box. Pooled per
// factory: idle objects are reused before new ones are made.
#include <string>

#include "engine/core/enum_reflect.h"
#include "refdata/ref_enums.h"

namespace game {

class FloorInfo;

FACTORY_ENUM(ItemState, None = 0, InUse = 1)

class ProductInfo {
 public:
  explicit ProductInfo(std::string _sid) : SID(std::move(_sid)) {}
  ProductInfo(const ProductInfo&) = delete;
  ProductInfo& operator=(const ProductInfo&) = delete;

  // Binds the product to a floor and starts its travel.
  void SetData(game::FloorInfo* _floorInfo);
  // speedMul: the floor's conveyor research times the speed boost. Runs
  // for every product in flight every frame, so the travel is inline and
  // only the arrival is a call.
  void Update(float speedMul, float deltaTime) {
    if (State == ItemState::None || FloorInfo == nullptr) return;
    curTime += deltaTime * speedMul;
    Progress = curTime / productMoveTime;
    // The same test as Progress < 1 (a correctly rounded quotient of two
    // positive floats reaches 1 exactly when the dividend reaches the
    // divisor), without waiting for the division.
    if (curTime < productMoveTime) return;
    Arrive();
  }
  // Back to the pool.
  void ClearData();
  bool IsComplete() const { return Progress >= 1; }

  std::string SID;
 private:
  // The floor's gain to the cash box, the arrival's message, back to the pool.
  void Arrive();

 public:
  ItemState State = ItemState::None;
  game::FloorInfo* FloorInfo = nullptr;
  // Travelled fraction; keeps its last value while idle.
  float Progress = 0;
  game::ProductType ProductType{};
  float curTime = 0;
  float productMoveTime = 3;
};

}  // namespace game
