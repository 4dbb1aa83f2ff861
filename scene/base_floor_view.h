#pragma once
// The base of every floor view: one production floor of the factory on
// screen, built over the floor's scene object. The factory view builds,
// feeds and recycles floor views; a recycled view has no FloorInfo and waits
// for a floor of the same AnimalType.
//
// Views only follow the model: product views are placed from each product's
// Progress every frame, and the only model calls are the panel's Try*
// actions.
#include <glm/vec3.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "economy/floor_info.h"
#include "economy/product_info.h"
#include "engine/core/routine.h"
#include "engine/motion/tween.h"
#include "engine/scene/game_object.h"
#include "refdata/ref_enums.h"

namespace eng {
class Spline;
}

namespace game {

class FloorUI;
class FxEarnProxy;
class ProductView;

class BaseFloorView {
 public:
  BaseFloorView(eng::GameObject& go, FactoryType animalType);
  virtual ~BaseFloorView();
  BaseFloorView(const BaseFloorView&) = delete;
  BaseFloorView& operator=(const BaseFloorView&) = delete;

  // heigh: the floor step of the factory type (-1.5 for Well and Bend).
  virtual void SetData(game::FloorInfo* floorInfo, float heigh, bool isUnlock, bool isRight);
  virtual void ClearData();
  // Per frame: places the product views from the model's Progress.
  virtual void Update();
  virtual void Refresh();
  virtual void RefreshUI();
  virtual void RefreshIncome();
  virtual void ShowStepModel();
  // Attaches a product view to every live product that has none (ProductInfoChange).
  virtual void RefreshProductView();
  // The model reports an arrival (ProductMoveComplete).
  virtual void ProductComplete(game::ProductInfo* productInfo);
  // A coin pop-up for a sale (FloorEarnCoin).
  virtual void ShowEarn(double gain);
  virtual void HideEarn(FxEarnProxy* proxy);
  virtual void RefreshUnlock();
  virtual void ShowUpgradeEffect();

  eng::GameObject* ItemGO = nullptr;
  eng::Transform* Trans = nullptr;
  FactoryType AnimalType{};
  game::FloorInfo* FloorInfo = nullptr;
  ItemState State = ItemState::None;

  // Extra offset per floor beyond the fourth.
  glm::vec3 addHeigh{0.0f, -0.6f, 0.0f};

  // Read-only looks for the factory view and tests.
  FloorUI* GetFloorUI() const { return floorUI_.get(); }
  const std::vector<ProductView*>& ProductUseList() const { return productUseList; }
  const std::vector<ProductView*>& ProductWaitList() const { return productWaitList; }
  const std::vector<FxEarnProxy*>& EarnProxyList() const { return earnProxyList; }
  ProductView* ViewOf(const game::ProductInfo* product) const;
  eng::Transform* Root() const { return root; }

 protected:
  // The product view to reuse or a new one over a pooled "Product/Ball";
  // nullptr when the pool has no such template.
  ProductView* TakeProductView(game::ProductInfo* product);
  // The path products follow, or nullptr (the floor's template lacks it).
  virtual eng::Spline* ProductPath() const { return nullptr; }
  // Runs Refresh one frame after SetData.
  void StartDelayedRefresh();
  void StopDelayedRefresh();
  // Shows or hides root; with pop, a change to shown pops it in.
  void ApplyRootActive(bool active, bool pop);
  // Logs once per floor view when a product lacks the look of a step.
  void ReportLook(bool hasLook, int32_t step);
  // Drops every product view and pop-up (ClearData's common part).
  void ReleaseViews();
  // A coin pop-up at the earn marker shifted in x by up to jitter either
  // way; resetScale puts the pop-up at scale 1 first.
  void SpawnEarn(double gain, float jitter, bool resetScale);

  std::unique_ptr<FloorUI> floorUI_;
  eng::Transform* productsTR = nullptr;
  eng::GameObject* animEarn = nullptr;
  std::vector<eng::Transform*> stepModelList;
  std::vector<FxEarnProxy*> earnProxyList;
  // The product views in use by product; a floor has a handful, so a flat
  // list (whose room is kept) serves without allocating per product.
  std::vector<std::pair<const game::ProductInfo*, ProductView*>> productDic;
  std::vector<ProductView*> productUseList;
  std::vector<ProductView*> productWaitList;
  // Every product view this floor made; the lists above point into it.
  std::vector<std::unique_ptr<ProductView>> productViews_;
  eng::Transform* root = nullptr;
  eng::RoutineHandle refreshRoutine_{};
  eng::Tween popTW;
  // A missing look or path is logged once per floor view.
  bool loggedNoLook_ = false;
  bool loggedNoPath_ = false;
};

}  // namespace game
