#pragma once
// The view of one factory on screen, built once over the factory's root
// object (from the pool, folder "Factory") and kept for the whole run. It
// owns the floor views it builds; floor views in use sit in floorViewDic
// (keyed by the floor's global id), cleared ones wait in floorViewList for a
// floor of the same type. The view on screen slides in and out along x.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "economy/factory_info.h"
#include "economy/product_info.h"
#include "engine/motion/tween.h"
#include "engine/scene/game_object.h"
#include "scene/factory_ui.h"

namespace game {

class BaseFloorView;
class CameraPropertyProxy;

class BaseFactoryView {
 public:
  // The floor step handed to a well or bend floor view (downwards per floor).
  static constexpr float FLOOR_HEIGHT = -1.5f;

  explicit BaseFactoryView(eng::GameObject& go);
  virtual ~BaseFactoryView();
  BaseFactoryView(const BaseFactoryView&) = delete;
  BaseFactoryView& operator=(const BaseFactoryView&) = delete;

  virtual void SetData(game::FactoryInfo* _factoryInfo, bool showAnim, bool isRight, std::function<void()> action) = 0;
  virtual void ClearData();
  virtual void Update(float deltaTime);
  virtual void RefreshSpeed() {}
  virtual void RefreshFloor();
  virtual void ShowUpgradeEffect(int32_t floorId);
  virtual void RefreshUI();
  virtual void RefreshCollectCoin() {}
  virtual void RefreshIncome() {}
  virtual BaseFloorView* GetFloorViewWithInfo(const game::FloorInfo* floorInfo);
  virtual void RefreshAllFloorIncome();
  virtual BaseFloorView* GetFloorViewWithID(int32_t floorID);
  virtual void CreateFloorView(bool isUnlock, bool isRight) = 0;
  virtual void HideFloorView(int32_t FloorID);
  virtual void Show(bool anim, bool right, std::function<void()> _action);
  virtual void HideFactoryView(bool anim, bool right);
  virtual void RefreshUnlock();
  // The ground cubes belong to the digging; nothing to show without them.
  virtual void RefreshGround(bool /*isAnim*/) {}
  virtual void CollectOil() {}
  virtual void AddOil() {}
  // Where the dig heap stands once its move for the completed dig level is
  // done (world space); false without a heap. The dig panel sits above it.
  virtual bool DigGroundTarget(glm::vec3& /*world*/) const { return false; }
  // A special worker is digging here (the dig panel then offers no hire).
  virtual bool HasSPWorker() const { return false; }

  // Floor views ever built for this factory (in use or recycled).
  size_t BuiltFloorViewCount() const { return builtFloorViews_.size(); }
  const std::vector<std::pair<int32_t, BaseFloorView*>>& FloorViews() const { return floorViewDic; }

  eng::GameObject* ItemGO = nullptr;
  eng::Transform* Trans = nullptr;
  game::FactoryInfo* FactoryInfo = nullptr;
  ItemState State = ItemState::None;
  eng::Transform* FloorParent = nullptr;
  float offsetPosX = 25;
  float time = 0.25f;
  eng::Tween moveTW;
  // In use, by RefFloor.FloorID, in the order they were registered.
  std::vector<std::pair<int32_t, BaseFloorView*>> floorViewDic;
  // Cleared views waiting for a floor of their type.
  std::vector<BaseFloorView*> floorViewList;
  CameraPropertyProxy* cameraProperty = nullptr;
  // The dig panel over the child "FactoryUI".
  game::FactoryUI factoryUI;

 protected:
  void RegisterFloorView(int32_t floorID, BaseFloorView* view);
  // The first recycled view with no floor whose type is type, taken out of
  // floorViewList; nullptr when there is none.
  BaseFloorView* TakeRecycled(game::FactoryType type);
  // Keeps a newly built floor view alive for the factory view's life.
  BaseFloorView* Adopt(std::unique_ptr<BaseFloorView> view);
  // Logs a fault of this factory's template once per kind of fault.
  void LogTemplateFault(std::string_view what);

 private:
  std::vector<std::unique_ptr<BaseFloorView>> builtFloorViews_;
  std::vector<std::string> loggedFaults_;
};

}  // namespace game
