#pragma once
// One travelling product on screen. It has no timer of its own: every frame
// it is placed from the model's Progress, so it stays in step with the model
// whatever the game speed. A Ball follows the floor's path; an OilTank moves
// on the straight line from startPoint to targetPoint.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "economy/product_info.h"
#include "engine/motion/tween.h"
#include "engine/scene/game_object.h"
#include "refdata/ref_enums.h"

namespace eng {
class Spline;
}

namespace game {

class ProductView {
 public:
  ProductView(eng::GameObject& go, ProductType productType);
  ~ProductView();
  ProductView(const ProductView&) = delete;
  ProductView& operator=(const ProductView&) = delete;

  // Path travel (Ball).
  void SetData(game::ProductInfo* productInfo, eng::Spline* path);
  // Straight travel (OilTank): from start to target, resting at endPoint.
  void SetData(game::ProductInfo* productInfo, eng::Transform* start, eng::Transform* target,
               const glm::vec3& endPoint);
  void ClearData();
  void Refresh();
  void Update();
  void SetPos();
  void Complete() { ClearData(); }
  // Child i (from 0) is shown exactly when lv = i + 1; false when there is
  // no child for lv (nothing shows).
  bool SetBallLv(int32_t lv);
  bool HasLook(int32_t lv) const { return lv >= 1 && static_cast<size_t>(lv) <= ballList.size(); }

  eng::GameObject* ItemGO = nullptr;
  eng::Transform* Trans = nullptr;
  std::string SID;
  game::FloorInfo* FloorInfo = nullptr;
  game::ProductInfo* ProductInfo = nullptr;
  ItemState State = ItemState::None;
  game::ProductType ProductType{};
  std::vector<eng::GameObject*> ballList;
  eng::Tween scaleTW;
  eng::Spline* path = nullptr;
  float length = 0;
  eng::Transform* startPoint = nullptr;
  eng::Transform* targetPoint = nullptr;
  glm::vec3 endPos{0.0f};

 private:
  void Begin(game::ProductInfo* productInfo);
  eng::WeakRef<eng::GameObject> self_;
};

}  // namespace game
