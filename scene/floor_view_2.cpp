/*
 * Runs one well: its unlock sequence, the fade from drill to pump, and the barrels that its
 * products become. SetData binds a floor and either starts the sequence or jumps to the pumping
 * state; Tick then drives StepSequence, ShowPump and the flights, in that order. AddBarrel puts
 * each barrel both in productUseList, which lasts until GetOil or a change of floor, and in
 * drops_, which lasts only for the hop. Since drops_ points at the same views, LandAll has to run
 * before the barrels are cleared, recycled or handed over.
 */
#include "scene/floor_view_2.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/send.h"
#include "economy/factory_mgr.h"
#include "economy/floor_info.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/log.h"
#include "engine/motion/transform_tweens.h"
#include "engine/render/render_components.h"
#include "refdata/object_pool.h"
#include "scene/dig_proxy.h"
#include "scene/factory_view_2.h"
#include "scene/floor_ui.h"
#include "scene/fx_earn_proxy.h"
#include "scene/product_view.h"

namespace game {

namespace {

// Wells beyond the fifth sit further down the road, from the seventh a little more.
constexpr glm::vec3 kFarShift{0.0f, 0.0f, 3.5f};
// Added on top of kFarShift: index 5 is shifted by 3.5 in z, index 6 by 4.0.
constexpr glm::vec3 kFarShift2{0.0f, 0.0f, 0.5f};
constexpr float kEarnJitter = 0.25f;
constexpr float kDrillAlpha = 0.7f;
// Drill renderers at or below this alpha are switched off instead of faded further.
constexpr float kDrillGone = 0.1f;
// From this alpha on a pump renderer snaps to exactly 1, the value ShowPump waits for.
constexpr float kPumpFull = 0.9f;
// Replaces the conveyor's speed while the boost is open; it equals a conveyor multiple of 3.
constexpr float kBoostAnimSpeed = 3.6f;
constexpr float kAnimSpeedPerConveyor = 1.2f;
constexpr int32_t kStepAnimLevel = 4;
const glm::vec3 kBarrelLift{0.0f, 0.5f, 0.0f};
constexpr size_t kBarrelRoom = 128;

template <class T>
T* ComponentAt(eng::GameObject& root, std::string_view path) {
  eng::GameObject* o = root.Find(path);
  return o != nullptr ? o->GetComponent<T>() : nullptr;
}

}  // namespace

FloorView_2::FloorView_2(eng::GameObject& go, FactoryType animalType) : BaseFloorView(go, animalType) {
  addHeigh = kFarShift;
  // Room for a few layers of barrels and their hops up front.
  productUseList.reserve(kBarrelRoom);
  productDic.reserve(kBarrelRoom / 8);
  drops_.reserve(kBarrelRoom / 8);
  if (eng::GameObject* r = go.Find("Root")) root = &r->GetTransform();
  animEarn = go.Find("Root/coinCount");
  if (eng::GameObject* p = go.Find("Root/Products")) {
    productsTR = &p->GetTransform();
    for (eng::GameObject* child : p->Children()) targetList.push_back(&child->GetTransform());
  }
  if (eng::GameObject* p = go.Find("CarPoint")) carPoint = &p->GetTransform();
  if (eng::GameObject* p = go.Find("Root/StartPoint")) startPoint = &p->GetTransform();
  if (eng::GameObject* p = go.Find("Root/TargetPoint")) targetPoint = &p->GetTransform();
  if (eng::GameObject* p = go.Find("Root/oil area")) dropArea = &p->GetTransform();
  if (eng::GameObject* road = go.Find("Root/road"))
    for (eng::GameObject* child : road->Children())
      if (child->Name().find("level") != std::string::npos) stepModelList.push_back(&child->GetTransform());
  anim = ComponentAt<eng::Animator>(go, "Root/road/level01");
  drilling = go.Find("Root/road/level01/drilling");
  if (drilling != nullptr) {
    drillingAnim = drilling->GetComponent<eng::Animator>();
    if (!drilling->Children().empty()) {
      drillHead = &drilling->Children().front()->GetTransform();
      // The rest position is read before any sequence moves the head, so every depth is measured
      // from the same point.
      drillHeadRest = drillHead->LocalPosition();
      animRotate = drillHead->Owner().GetComponent<eng::Animator>();
      drillSpin = drillHead->Owner().GetComponent<RotateProxy>();
    }
    drilling->GetComponentsInChildren(drillingRender, true);
  }
  pump = go.Find("Root/road/level01/pump");
  if (pump != nullptr) {
    pumpAnim = pump->GetComponent<eng::Animator>();
    pump->GetComponentsInChildren(pumpRender, true);
  }
  splashFX = ComponentAt<eng::ParticleSystem>(go, "Root/splash");
  oilFX = ComponentAt<eng::ParticleSystem>(go, "Root/Oil");
  go.GetComponentsInChildren(spinners_, true);
  if (eng::GameObject* p = go.Find("upgrade")) {
    panel = p;
    // Kept as the goal of the pop, which starts from scale zero.
    panelScale = p->GetTransform().LocalScale();
    floorUI_ = std::make_unique<FloorUI>(*p);
  }
}

// The pop tween must not go on running after its view is gone.
FloorView_2::~FloorView_2() { panelTW.Kill(); }

// Odd indices stand offsetX to the side. With heigh 2, index 1 is at x 1.9 and z 16.4; index 6 is
// at x -0.5 and z 14.4 + 4.0 + 12 = 30.4.
glm::vec3 FloorView_2::FloorPosition(int32_t index, float heigh) {
  glm::vec3 p = spawnPos;
  if (index % 2 != 0) p.x += offsetX;
  if (index > 4) p += kFarShift;
  if (index > 5) p += kFarShift2;
  p.z += static_cast<float>(index) * heigh;
  return p;
}

// The whole-number division gives the layer: barrels 0 to 19 rest at slot height, and barrel 45 is
// in layer 2, 0.3156 higher.
glm::vec3 FloorView_2::BarrelRest(const glm::vec3& slot, int32_t n) {
  return slot + glm::vec3(0.0f, offsetY * static_cast<float>(n / maxFloorOilCount), 0.0f);
}

void FloorView_2::SetData(game::FloorInfo* floorInfo, float heigh, bool isUnlock, bool /*isRight*/) {
  // Barrels kept through ClearData are reused only if the same floor comes back; for another floor
  // they go to the pool first.
  if (floorInfo != barrelFloor_) DropKeptBarrels();
  barrelFloor_ = floorInfo;
  FloorInfo = floorInfo;
  if (floorUI_) floorUI_->SetData(this);
  if (animEarn) animEarn->SetActive(false);
  if (floorInfo != nullptr) Trans->SetLocalPosition(FloorPosition(floorInfo->GetFloorIndex(), heigh));
  StartDelayedRefresh();
  State = ItemState::InUse;
  ItemGO->SetActive(true);
  RefreshProductView();
  RefreshUnlock();
  if (isUnlock) {
    StartUnlockSequence();
  } else if (floorInfo != nullptr && floorInfo->State == FloorState::Unlock) {
    // A well that already pumps is shown pumping: no sequence, no announcement.
    EndSequence();
    panelTW.Kill();
    if (panel != nullptr) {
      panel->SetActive(true);
      panel->GetTransform().SetLocalScale(panelScale);
    }
    if (factoryView_2 != nullptr) factoryView_2->OnFloorUnlock(floorInfo->GetFloorID());
    ShowPumping();
    for (size_t i = 0; i < targetList.size(); ++i)
      if (static_cast<int32_t>(i) < floorInfo->GetNum) targetList[i]->Owner().SetActive(true);
  }
  // Barrels kept from an earlier showing were hidden by ClearData and have to be switched on
  // again.
  for (ProductView* view : productUseList)
    if (view->ItemGO != nullptr) view->ItemGO->SetActive(true);
}

// Jumps to the state that ShowPump reaches at the end of its fade, but sends no ShowNewFloor
// message.
void FloorView_2::ShowPumping() {
  if (drilling != nullptr) drilling->SetActive(false);
  if (pump != nullptr) pump->SetActive(true);
  SetAlpha(pumpRender, 1.0f);
  if (FloorInfo != nullptr) FloorInfo->SetViewFinish(true);
  if (pumpAnim != nullptr) pumpAnim->Play("Pump");
  if (oilFX != nullptr) oilFX->Play();
}

void FloorView_2::ClearData() {
  EndSequence();
  panelTW.Kill();
  if (panel != nullptr) panel->GetTransform().SetLocalScale(panelScale);
  if (floorUI_) floorUI_->ClearData();
  // Ends the flights while their views still hold their products, since the loop below clears
  // those views.
  LandAll();
  productDic.clear();
  // The barrels stay with the view (hidden) until the car takes them.
  for (ProductView* view : productUseList) {
    view->ClearData();
    if (view->ItemGO != nullptr) view->ItemGO->SetActive(false);
  }
  while (!earnProxyList.empty()) {
    FxEarnProxy* proxy = earnProxyList.back();
    // The proxy leaves the list before its ClearData, because that calls back into HideEarn on
    // this view.
    earnProxyList.pop_back();
    proxy->ClearData();
  }
  StopDelayedRefresh();
  FloorInfo = nullptr;
  State = ItemState::None;
  Trans->SetLocalPosition(glm::vec3(0.0f));
  ItemGO->SetActive(false);
}

// Gives the barrels back to the pool. Objects already being destroyed are left out, and the
// flights end first because they point at these views.
void FloorView_2::DropKeptBarrels() {
  LandAll();
  for (ProductView* view : productUseList) {
    view->ClearData();
    if (view->ItemGO != nullptr && !view->ItemGO->Destroying()) ObjectPool::Instance().Recycle(view->ItemGO, true);
  }
  productUseList.clear();
  productDic.clear();
}

void FloorView_2::Refresh() {
  RefreshUI();
  RefreshAnimSpeed();
  ShowStepModel();
}

// Steps count from 1: step 2 shows stepModelList[1], and a step outside the list hides every
// model.
void FloorView_2::ShowStepModel() {
  if (FloorInfo == nullptr) return;
  const int32_t step = FloorInfo->GetShowStep();
  for (size_t i = 0; i < stepModelList.size(); ++i)
    stepModelList[i]->Owner().SetActive(step == static_cast<int32_t>(i) + 1);
}

// Needs a level above 4 and a step model with an animator; otherwise the drill and road speeds
// stay unchanged too. A ConveyorSpeedMul of 1.5 gives 1.8, while an open boost gives 3.6 whatever
// the multiple.
void FloorView_2::RefreshAnimSpeed() {
  if (FloorInfo == nullptr) return;
  eng::Animator* animal = nullptr;
  const int32_t step = FloorInfo->GetShowStep();
  if (FloorInfo->Level() > kStepAnimLevel && step >= 1 && static_cast<size_t>(step) <= stepModelList.size())
    animal = stepModelList[static_cast<size_t>(step - 1)]->Owner().GetComponent<eng::Animator>();
  const FactoryMgr& f = FactoryMgr::Instance();
  const float speed = f.BoostOpen ? kBoostAnimSpeed : FloorInfo->ConveyorSpeedMul * kAnimSpeedPerConveyor;
  // A speed from the tables that is not a positive number leaves the clips as they are.
  if (animal == nullptr || !std::isfinite(speed) || speed <= 0) return;
  animal->speed = speed;
  if (drillingAnim != nullptr) drillingAnim->speed = speed;
  if (anim != nullptr) anim->speed = speed;
}

void FloorView_2::RefreshUnlock() {
  const bool unlocked = FloorInfo != nullptr && FloorInfo->State == FloorState::Unlock;
  if (root != nullptr) {
    // The active flag from before the change tells a fresh unlock from a repeated refresh, so
    // calling this again does not restart the sequence.
    const bool was = root->Owner().ActiveSelf();
    root->Owner().SetActive(unlocked);
    if (!was && unlocked) {
      FloorInfo->SetViewFinish(false);
      StartUnlockSequence();
    }
  }
  if (floorUI_) floorUI_->RefreshUnlock();
}

// May be called in the middle of a sequence: phase, time, alphas and visibility are all set back
// to the start. The view counts as unfinished until the pump has faded in.
void FloorView_2::StartUnlockSequence() {
  if (FloorInfo != nullptr) FloorInfo->SetViewFinish(false);
  isDrillFinish = false;
  if (drilling != nullptr) drilling->SetActive(true);
  SetAlpha(drillingRender, 1.0f);
  if (animRotate != nullptr) animRotate->SetEnabled(true);
  if (drillSpin != nullptr) drillSpin->SetEnabled(true);
  if (pump != nullptr) pump->SetActive(false);
  if (panel != nullptr) panel->SetActive(false);
  if (anim != nullptr) anim->Play("Show");
  phase_ = Phase::Show;
  phaseTime_ = 0;
}

// Depth runs from 0 at rest to 1 at the bottom; 0.5 puts the head 0.225 below rest. Working from
// the rest position keeps rounding from adding up over frames.
void FloorView_2::PlaceDrillHead(float depth) {
  if (drillHead != nullptr) drillHead->SetLocalPosition(drillHeadRest - glm::vec3(0.0f, DRILL_DEPTH * depth, 0.0f));
}

// Drops the sequence without its ending: nothing is announced, and the panel and pump are left to
// the caller.
void FloorView_2::EndSequence() {
  PlaceDrillHead(0);
  phase_ = Phase::None;
  phaseTime_ = 0;
  isDrillFinish = false;
}

// Each phase passes its surplus time on, and the checks follow one another, so a long frame can
// cross several phases. A first step of 1.25 s ends Show and leaves 0.25 s of drilling, a depth of
// about 0.083; one of 5 s finishes all three phases.
void FloorView_2::StepSequence(float dt) {
  if (phase_ == Phase::None) return;
  phaseTime_ += dt;
  if (phase_ == Phase::Show && phaseTime_ >= SHOW_TIME) {
    phaseTime_ -= SHOW_TIME;
    phase_ = Phase::DrillDown;
    if (drillingAnim != nullptr) drillingAnim->Play("DrillingDown");
  }
  if (phase_ == Phase::DrillDown && phaseTime_ >= DRILL_DOWN_TIME) {
    phaseTime_ -= DRILL_DOWN_TIME;
    phase_ = Phase::DrillUp;
    // The head stops turning on its way up; the pumps' wheels keep going.
    if (animRotate != nullptr) animRotate->SetEnabled(false);
    if (drillSpin != nullptr) drillSpin->SetEnabled(false);
    if (drillingAnim != nullptr) drillingAnim->Play("DrillingUp");
  }
  // The head goes down through the rock, then comes back up.
  if (phase_ == Phase::DrillDown) PlaceDrillHead(std::min(phaseTime_ / DRILL_DOWN_TIME, 1.0f));
  // The way up mirrors the way down: after 0.25 s the depth is back to 0.75.
  if (phase_ == Phase::DrillUp) PlaceDrillHead(std::max(1.0f - phaseTime_ / DRILL_UP_TIME, 0.0f));
  if (phase_ == Phase::DrillUp && phaseTime_ >= DRILL_UP_TIME) {
    PlaceDrillHead(0);
    phase_ = Phase::None;
    phaseTime_ = 0;
    // The drill turns see-through and the pump fades in over it.
    SetAlpha(drillingRender, kDrillAlpha);
    // Alpha 0 only sets the colour; SetAlpha switches no renderer on for it.
    SetAlpha(pumpRender, 0.0f);
    if (pump != nullptr) pump->SetActive(true);
    // Hands over to ShowPump, which Tick calls right after this, so the fade begins in the same
    // frame.
    isDrillFinish = true;
    if (panel != nullptr) {
      panel->SetActive(true);
      panelTW.Kill();
      panel->GetTransform().SetLocalScale(glm::vec3(0.0f));
      panelTW = eng::DoScale(panel->GetTransform(), panelScale, PANEL_POP_TIME);
    }
  }
}

// A visible alpha also switches the renderer's object on, which undoes the switching off in
// ShowPump when a sequence is played again.
void FloorView_2::SetAlpha(std::vector<eng::ShapeRenderer*>& renderers, float alpha) {
  for (eng::ShapeRenderer* r : renderers) {
    r->color.a = alpha;
    if (alpha > 0) r->Owner().SetActive(true);
  }
}

void FloorView_2::ShowPump(float dt) {
  if (!isDrillFinish) return;
  for (eng::ShapeRenderer* r : drillingRender) {
    if (r->color.a > kDrillGone)
      r->color.a -= transSpeed * dt;
    else
      r->Owner().SetActive(false);
  }
  for (eng::ShapeRenderer* r : pumpRender) {
    if (r->color.a < kPumpFull)
      r->color.a = std::min(r->color.a + transSpeed * dt, 1.0f);
    else
      r->color.a = 1.0f;
  }
  // The pump renderers start from the same alpha and change by the same step, so the first speaks
  // for all. With no pump renderers the fade ends at once.
  if (!pumpRender.empty() && pumpRender.front()->color.a != 1.0f) return;
  if (drilling != nullptr) drilling->SetActive(false);
  if (pumpAnim != nullptr) pumpAnim->Play("Pump");
  // Cleared so that the finish and its message happen once per sequence.
  isDrillFinish = false;
  if (FloorInfo != nullptr) {
    FloorInfo->SetViewFinish(true);
    Send::SendMsg(SendType::ShowNewFloor, {FloorInfo});
  }
  if (oilFX != nullptr) oilFX->Play();
}

void FloorView_2::Tick(float dt) {
  // A bad frame time counts as zero, so it cannot run the phases backwards or spoil the alphas.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  StepSequence(dt);
  ShowPump(dt);
  for (size_t i = 0; i < drops_.size();) {
    if (!drops_[i].flight.Step(dt)) {
      ++i;
      continue;
    }
    drops_[i].view->Complete();
    // The last flight fills the gap and i stays put, so the moved flight still gets its step in
    // this frame.
    drops_[i] = drops_.back();
    drops_.pop_back();
  }
  // Only the spinning parts wait for visibility; the sequence and the flights go on while the
  // object is hidden.
  if (ItemGO->ActiveInHierarchy())
    for (RotateProxy* r : spinners_) r->Step(dt);
}

// Puts every barrel in the air down at once and completes its view, just as a flight that ends in
// Tick does.
void FloorView_2::LandAll() {
  for (Drop& d : drops_) {
    d.flight.Land();
    d.view->Complete();
  }
  drops_.clear();
}

// Needs FloorInfo to be set. Returns null if the pool has no such barrel, which is logged only
// once per view.
ProductView* FloorView_2::TakeBarrel(game::ProductInfo& product) {
  const std::string name = fmt::format("{0}_{1}", eng::ToString(product.ProductType), FloorInfo->GetProductID());
  eng::Transform* parent = productsTR != nullptr ? productsTR : Trans;
  eng::GameObject* go = ObjectPool::Instance().Get("Product", name, parent, false);
  if (go == nullptr) {
    if (!loggedNoBarrel_) eng::LogError("Barrel template Product/" + name + " is missing: " + ItemGO->Name());
    loggedNoBarrel_ = true;
    return nullptr;
  }
  // A pooled barrel comes back with the wrapper it had.
  for (const auto& view : productViews_)
    if (view->ItemGO == go) {
      view->ProductType = product.ProductType;
      return view.get();
    }
  productViews_.push_back(std::make_unique<ProductView>(*go, product.ProductType));
  return productViews_.back().get();
}

// Can be called repeatedly: a product that already has a view is skipped, so only newly started
// ones get a barrel.
void FloorView_2::RefreshProductView() {
  if (FloorInfo == nullptr) return;
  for (game::ProductInfo* product : FloorInfo->productInfoList)
    if (product->State != ItemState::None && ViewOf(product) == nullptr) AddBarrel(*product);
}

// GetNum is the number of barrels already placed and picks the next place. With 20 slots and
// GetNum 23 the barrel goes over slot 3 in layer 1, 0.1578 higher. Without slots it stacks over
// the origin.
void FloorView_2::AddBarrel(game::ProductInfo& product) {
  ProductView* view = TakeBarrel(product);
  if (view == nullptr) return;
  if (startPoint != nullptr) view->Trans->SetPosition(startPoint->Position());
  productUseList.push_back(view);
  productDic.emplace_back(&product, view);
  const int32_t n = std::max(FloorInfo->GetNum, 0);
  // Slots past the twentieth are ignored, so that the slot wraps at the same count at which the
  // layer rises.
  const size_t slots = std::min(targetList.size(), static_cast<size_t>(maxFloorOilCount));
  const glm::vec3 slot = slots > 0 ? targetList[static_cast<size_t>(n) % slots]->LocalPosition() : glm::vec3(0.0f);
  const glm::vec3 rest = BarrelRest(slot, n);
  view->SetData(&product, startPoint, targetPoint, rest);
  if (splashFX != nullptr) splashFX->Play();
  drops_.push_back({BarrelFlight::Start(*view->Trans, rest, kBarrelLift, BARREL_FLY_TIME, true), view});
  FloorInfo->GetNum = n + 1;
}

// Only the link from product to view goes; the barrel itself stays in productUseList. An unknown
// product is ignored.
void FloorView_2::ProductComplete(game::ProductInfo* productInfo) {
  auto it = std::find_if(productDic.begin(), productDic.end(),
                         [productInfo](const auto& entry) { return entry.first == productInfo; });
  if (it != productDic.end()) productDic.erase(it);
}

// Flights are landed first, so none still points at a barrel that has been handed over. The list
// and the count are passed on before they are reset, and the next barrel then starts again at slot
// 0.
void FloorView_2::GetOil() {
  if (FloorInfo == nullptr) return;
  LandAll();
  if (factoryView_2 != nullptr) factoryView_2->GetOil(productUseList, FloorInfo->GetNum, FloorInfo->FloorID());
  FloorInfo->GetNum = 0;
  productUseList.clear();
  productWaitList.clear();
}

void FloorView_2::ShowEarn(double gain) { SpawnEarn(gain, kEarnJitter, false); }

}  // namespace game
