/*
 * Manages the floor views of one factory and slides the whole factory in and out of sight. The
 * view owns its floor views for as long as it lives; floorViewDic holds those now tied to a floor
 * id, and floorViewList those free for reuse. Hiding a floor or clearing the factory moves views
 * from the first to the second, and TakeRecycled hands them out again. Refresh calls reach floors
 * through the ids in FactoryInfo and pass over floors that have no view.
 */
#include "scene/base_factory_view.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/motion/transform_tweens.h"
#include "scene/base_floor_view.h"
#include "scene/camera_property_proxy.h"

namespace game {

BaseFactoryView::BaseFactoryView(eng::GameObject& go)
    : ItemGO(&go), Trans(&go.GetTransform()), factoryUI(go.Find("FactoryUI")) {
  FloorParent = Trans->Find("Floors");
  if (eng::Transform* camera = Trans->Find("Camera")) cameraProperty = camera->Owner().GetComponent<CameraPropertyProxy>();
  if (!FloorParent) LogTemplateFault("no child \"Floors\"");
  // Reached both when the "Camera" child is missing and when it lacks the component. Construction
  // goes on after either fault.
  if (!cameraProperty) LogTemplateFault("no CameraPropertyProxy at \"Camera\"");
}

// The hide tween's completion captures this, so it must not outlive the view.
BaseFactoryView::~BaseFactoryView() { moveTW.Kill(); }

void BaseFactoryView::LogTemplateFault(std::string_view what) {
  const std::string line = "Factory template " + ItemGO->Name() + ": " + std::string(what);
  // Each distinct message is logged once per factory view.
  if (std::find(loggedFaults_.begin(), loggedFaults_.end(), line) != loggedFaults_.end()) return;
  loggedFaults_.push_back(line);
  eng::LogError(line);
}

BaseFloorView* BaseFactoryView::Adopt(std::unique_ptr<BaseFloorView> view) {
  // The vector may move its unique_ptrs as it grows, but the views stay where they are, so raw
  // pointers to them remain valid.
  builtFloorViews_.push_back(std::move(view));
  return builtFloorViews_.back().get();
}

// Does not look for an earlier entry with the same id; lookups would keep returning the first one.
void BaseFactoryView::RegisterFloorView(int32_t floorID, BaseFloorView* view) { floorViewDic.emplace_back(floorID, view); }

BaseFloorView* BaseFactoryView::TakeRecycled(game::FactoryType type) {
  for (auto it = floorViewList.begin(); it != floorViewList.end(); ++it) {
    BaseFloorView* v = *it;
    // A free view is reused only for its own animal type, and only if it no longer holds a
    // FloorInfo.
    if (v->FloorInfo == nullptr && v->AnimalType == type) {
      floorViewList.erase(it);
      return v;
    }
  }
  return nullptr;
}

void BaseFactoryView::ClearData() {
  moveTW.Kill();
  State = ItemState::None;
  factoryUI.ClearData();
  // The search keeps a view from entering the free list twice, where it could be handed out for
  // two floors.
  for (auto& [id, view] : floorViewDic)
    if (std::find(floorViewList.begin(), floorViewList.end(), view) == floorViewList.end()) floorViewList.push_back(view);
  floorViewDic.clear();
  // Covers views hidden earlier as well, so a view's ClearData must bear being called again.
  for (BaseFloorView* view : floorViewList) view->ClearData();
  ItemGO->SetActive(false);
}

void BaseFactoryView::Update(float /*deltaTime*/) {
  factoryUI.Update();
  for (auto& [id, view] : floorViewDic)
    if (view->State == ItemState::InUse) view->Update();
}

void BaseFactoryView::RefreshFloor() {
  factoryUI.RefreshUI();
  if (!FactoryInfo) return;
  for (const auto& [id, floor] : FactoryInfo->floorDic)
    if (floor->State == FloorState::Unlock)
      if (BaseFloorView* view = GetFloorViewWithID(id)) view->Refresh();
  RefreshIncome();
}

void BaseFactoryView::ShowUpgradeEffect(int32_t floorId) {
  if (BaseFloorView* view = GetFloorViewWithID(floorId)) view->ShowUpgradeEffect();
}

void BaseFactoryView::RefreshUI() {
  factoryUI.RefreshUI();
  for (auto& [id, view] : floorViewDic) view->RefreshUI();
}

BaseFloorView* BaseFactoryView::GetFloorViewWithInfo(const game::FloorInfo* floorInfo) {
  if (!floorInfo) return nullptr;
  return GetFloorViewWithID(floorInfo->FloorID());
}

void BaseFactoryView::RefreshAllFloorIncome() {
  if (!FactoryInfo) return;
  for (const auto& [id, floor] : FactoryInfo->floorDic)
    if (floor->State == FloorState::Unlock)
      if (BaseFloorView* view = GetFloorViewWithID(id)) view->RefreshIncome();
}

BaseFloorView* BaseFactoryView::GetFloorViewWithID(int32_t floorID) {
  for (auto& [id, view] : floorViewDic)
    if (id == floorID) return view;
  return nullptr;
}

void BaseFactoryView::HideFloorView(int32_t FloorID) {
  for (auto it = floorViewDic.begin(); it != floorViewDic.end(); ++it) {
    if (it->first != FloorID) continue;
    BaseFloorView* view = it->second;
    view->ClearData();
    floorViewList.push_back(view);
    floorViewDic.erase(it);
    // Erasing invalidates the iterator, so the loop must end here.
    return;
  }
}

void BaseFactoryView::Show(bool anim, bool right, std::function<void()> _action) {
  if (!anim) {
    moveTW.Kill();
    Trans->SetPosition(glm::vec3(0.0f));
    return;
  }
  // A hide may still be running, and its completion would clear the view that is being shown.
  moveTW.Kill();
  Trans->SetPosition(glm::vec3(right ? offsetPosX : -offsetPosX, 0.0f, 0.0f));
  moveTW = eng::DoLocalMoveX(*Trans, 0.0f, time);
  moveTW.SetEase(eng::Ease::OutQuad).OnComplete(std::move(_action));
}

void BaseFactoryView::HideFactoryView(bool anim, bool right) {
  if (!anim) {
    ClearData();
    return;
  }
  moveTW.Kill();
  // With the same right flag, Show and this move in the same direction: for true, the new factory
  // comes in from +offsetPosX while the old one leaves towards -offsetPosX.
  moveTW = eng::DoLocalMoveX(*Trans, right ? -offsetPosX : offsetPosX, time);
  moveTW.SetEase(eng::Ease::OutQuad).OnComplete([this] { ClearData(); });
}

void BaseFactoryView::RefreshUnlock() {
  if (!FactoryInfo) return;
  // Comes before the views' refresh, so that floor states read there are already the new ones.
  FactoryInfo->RefreshFloorState();
  for (auto& [id, view] : floorViewDic) view->RefreshUnlock();
}

}  // namespace game
