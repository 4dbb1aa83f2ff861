#pragma once
// One product on its way from its floor to the cash box. Pooled per
// factory: idle objects are reused before new ones are made.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/enum_reflect.h"
#include "refdata/ref_enums.h"

namespace game {

class FactoryInfo;
class FloorInfo;

FACTORY_ENUM(ItemState, None = 0, InUse = 1)

class ProductInfo {
 public:
  explicit ProductInfo(std::string _sid) : SID(std::move(_sid)) {}
  ProductInfo(const ProductInfo&) = delete;
  ProductInfo& operator=(const ProductInfo&) = delete;

  // Seconds a product of the kind takes from its floor to the cash box at
  // speed 1.
  static float MoveTimeOf(game::ProductType type) { return type == game::ProductType::Ball ? 3.0f : 1.0f; }

  // Binds the product to a floor and starts its travel.
  void SetData(game::FloorInfo* _floorInfo);
  // Moves this product alone by one frame; speedMul: the floor's conveyor
  // research times the speed boost. The floor's own frame moves all its
  // products together on its travel clock.
  void Update(float speedMul, float deltaTime);
  // Back to the pool.
  void ClearData();
  bool IsComplete() const { return Progress() >= 1; }
  // Travelled fraction; keeps its last value while idle.
  float Progress() const;
  // Puts the product at a fraction of its way, as if it had travelled that
  // far (a negative fraction: back at the start).
  void SetProgress(float progress);

  std::string SID;

 private:
  friend class FloorInfo;
  // One frame's step of the product's own timer: the arrival once the
  // travelled time reaches productMoveTime.
  void Step(float step) {
    curTime += step;
    progress_ = curTime / productMoveTime;
    // The same test as progress_ < 1 (a correctly rounded quotient of two
    // positive floats reaches 1 exactly when the dividend reaches the
    // divisor), without waiting for the division.
    if (curTime < productMoveTime) return;
    Arrive();
  }
  // The travelled time, taken over from the floor's clock when it stops.
  void SetTravelled(float t) {
    curTime = t;
    progress_ = curTime / productMoveTime;
  }
  // The floor's gain to the cash box, the arrival's message, back to the pool.
  void Arrive();

  float curTime = 0;
  float progress_ = 0;
  // The floor's frame count when the floor sent the product out; -1 when
  // it was started from outside the floor's production.
  int64_t launch_ = -1;
  // The factory pool holding the product and its place there (told when
  // the product goes back to the pool).
  friend class FactoryInfo;
  game::FactoryInfo* pool_ = nullptr;
  size_t poolIndex_ = 0;

 public:
  ItemState State = ItemState::None;
  game::FloorInfo* FloorInfo = nullptr;
  game::ProductType ProductType{};
  float productMoveTime = 3;
};

}  // namespace game
