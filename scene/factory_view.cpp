/*
 * Drives a well or bend factory on screen: floors, tube, shaft, layered ground with its dig heap,
 * and the oil truck. The constructor looks parts up by path and tolerates missing ones, so later
 * methods test their pointers first. SetData binds the model and builds what is shown, and the
 * Refresh methods read that model again. Filling the truck runs on a timer stepped by Update,
 * driving it off on a tween sequence, and inCollectOil keeps the two apart. FactoryView_3 changes
 * only how floors are chosen, made and kept, and the path of the heap.
 */
#include "scene/factory_view.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/motion/spline.h"
#include "engine/motion/transform_tweens.h"
#include "refdata/object_pool.h"
#include "scene/base_floor_view.h"
#include "scene/floor_view.h"

namespace game {

namespace {

template <class T>
T* ComponentAt(eng::Transform& root, std::string_view path) {
  eng::Transform* t = root.Find(path);
  return t ? t->Owner().GetComponent<T>() : nullptr;
}

eng::GameObject* ObjectAt(eng::Transform& root, std::string_view path) {
  eng::Transform* t = root.Find(path);
  return t ? &t->Owner() : nullptr;
}

}  // namespace

FactoryView::FactoryView(eng::GameObject& go) : BaseFactoryView(go), factoryCollectUI(ObjectAt(*Trans, "collectUI")) {
  if (eng::Transform* tubes = Trans->Find("main tube")) {
    // Missing numbers are skipped and the list closes up: with 1, 2 and 4 present, tube 4 sits at
    // index 2.
    for (int i = 1; i <= 10; ++i)
      if (eng::Transform* tube = tubes->Find(std::to_string(i))) tubeList.push_back(&tube->Owner());
  }
  elevator = ObjectAt(*Trans, "Elevators");
  trLadder = ObjectAt(*Trans, "ladder");
  truck = Trans->Find("factory/Truck_1A");
  truckOil = Trans->Find("factory/Truck_1A/oil");
  downEffectPoint = Trans->Find("factory/Truck_1A/oil/oilEffectDownPoint");
  animOil = ComponentAt<eng::Animator>(*Trans, "factory/Truck_1A/flow/flow");
  psOilUp = ComponentAt<eng::ParticleSystem>(*Trans, "factory/Truck_1A/flow/OilEffectUp");
  psOilDown = ComponentAt<eng::ParticleSystem>(*Trans, "factory/Truck_1A/flow/OilEffectDown");
  if (animOil) animOil->Owner().SetActive(false);
  // RefreshGround takes a layer's position in this list as its depth, twenty levels each, so the
  // order of the children matters.
  if (eng::Transform* ground = Trans->Find("ground")) {
    for (eng::GameObject* layer : ground->Owner().Children())
      if (auto* proxy = layer->GetComponent<GroundMoveProxy>()) groundList.push_back(proxy);
  }
  digGround = ComponentAt<DigGroundMoveProxy>(*Trans, "Dig/dig");
  if (!digGround) LogTemplateFault("no DigGroundMoveProxy at \"Dig/dig\": nothing to dig");
}

// The sequence's callbacks capture this, so it must not outlive the view.
FactoryView::~FactoryView() { collectTW.Kill(); }

void FactoryView::SetData(game::FactoryInfo* _factoryInfo, bool showAnim, bool isRight, std::function<void()> action) {
  FactoryInfo = _factoryInfo;
  State = ItemState::InUse;
  CreateFloorView(false, false);
  Show(showAnim, isRight, std::move(action));
  if (digGround) digGround->SetData(this, DigPath());
  RefreshGround(false);
  factoryUI.SetData(this);
  factoryCollectUI.SetData(this);
  ItemGO->SetActive(true);
  // Both ends get the current fraction, 6 of 30 giving 0.2, so oil already loaded is shown without
  // replaying a fill.
  fillFrom = fillTo = static_cast<float>(oilCount) / static_cast<float>(maxOilCount);
  SetTruckFill(fillTo);
  RefreshElevator(false);
}

void FactoryView::ClearData() {
  factoryCollectUI.ClearData();
  BaseFactoryView::ClearData();
  ResetTruck();
}

void FactoryView::Update(float deltaTime) {
  BaseFactoryView::Update(deltaTime);
  StepTruckOil(deltaTime);
}

void FactoryView::RefreshIncome() { factoryCollectUI.RefreshIncome(); }

void FactoryView::RefreshCollectCoin() { factoryCollectUI.RefreshCoin(); }

bool FactoryView::ShowsFloor(const game::FloorInfo& floor) const { return floor.State != FloorState::Lock; }

// Floors that already have a view only pass through KeepFloorView; the others take a recycled view
// of their type before a new one is made. A floor whose view cannot be made is skipped and the
// rest still appear.
void FactoryView::CreateFloorView(bool /*isUnlock*/, bool /*isRight*/) {
  if (!FactoryInfo) return;
  for (const auto& [id, floor] : FactoryInfo->floorDic) {
    if (!ShowsFloor(*floor)) continue;
    if (BaseFloorView* existing = GetFloorViewWithID(id)) {
      KeepFloorView(*existing);
      continue;
    }
    BaseFloorView* view = TakeRecycled(floor->FactoryType);
    if (!view) view = MakeFloorView(*floor);
    if (!view) continue;
    RegisterFloorView(id, view);
    view->SetData(floor.get(), FLOOR_HEIGHT, false, false);
  }
  RefreshTube();
}

// Takes the template for the floor's direction from the pool. A name that failed once is
// remembered, so later builds neither ask for it nor log it again.
BaseFloorView* FactoryView::MakeFloorView(game::FloorInfo& floor) {
  if (!FloorParent) return nullptr;
  const std::string name = "Floor_Tube_" + eng::ToString(floor.GetFloorDir());
  if (std::find(missingFloorTemplates_.begin(), missingFloorTemplates_.end(), name) != missingFloorTemplates_.end())
    return nullptr;
  eng::GameObject* go = ObjectPool::Instance().Get("Floor", name, FloorParent, false);
  if (!go) {
    missingFloorTemplates_.push_back(name);
    LogTemplateFault("floor template Floor/" + name + " is missing: floor " + std::to_string(floor.FloorID()) +
                     " is not drawn");
    return nullptr;
  }
  return Adopt(std::make_unique<FloorView>(*go, floor.FactoryType));
}

// The floor object already stands under FloorParent and is wrapped in place, so its name carries
// the floor id as well as the direction.
BaseFloorView* FactoryView_3::MakeFloorView(game::FloorInfo& floor) {
  if (!FloorParent) return nullptr;
  const std::string name = "Floor_Tube_" + eng::ToString(floor.GetFloorDir()) + "_" + std::to_string(floor.GetFloorID());
  eng::Transform* placed = FloorParent->Find(name);
  if (!placed) {
    LogTemplateFault("no floor object Floors/" + name + ": floor " + std::to_string(floor.FloorID()) + " is not drawn");
    return nullptr;
  }
  return Adopt(std::make_unique<FloorView_3>(placed->Owner(), floor.FactoryType));
}

// Bend floors have views while locked too; their unlock display follows the state.
void FactoryView_3::KeepFloorView(BaseFloorView& view) { view.RefreshUnlock(); }

void FactoryView::RefreshTube() {
  if (!FactoryInfo) return;
  size_t unlocked = 0;
  for (const auto& [id, floor] : FactoryInfo->floorDic) unlocked += floor->State == FloorState::Unlock;
  for (size_t i = 0; i < tubeList.size(); ++i) tubeList[i]->SetActive(i < unlocked);
}

void FactoryView::RefreshUnlock() {
  BaseFactoryView::RefreshUnlock();
  RefreshElevator(true);
}

void FactoryView::RefreshElevator(bool checkWorkers) {
  if (!FactoryInfo) return;
  const game::FloorInfo* next = FactoryInfo->GetLastFloor(false);
  const bool inUse = next == nullptr || next->GetFloorID() > 3;
  if (elevator) elevator->SetActive(inUse);
  // The ladder is the opposite of the elevator's own active flag; without an elevator object it
  // falls back to the inUse test.
  if (trLadder) trLadder->SetActive(elevator ? !elevator->ActiveSelf() : !inUse);
  // The workers waiting at the shaft are re-routed once they come with it.
  (void)checkWorkers;
}

void FactoryView::RefreshGround(bool isAnim) {
  if (!FactoryInfo) return;
  const int32_t saved = FactoryInfo->DigCompleteLevel();
  // A saved level outside the dig's range is shown as the nearest end of it
  // (the save itself is the model's and stays as it is).
  const int32_t level = std::clamp(saved, 0, 100);
  if (level != saved)
    LogTemplateFault("completed dig level " + std::to_string(saved) + " is outside 0..100; shown as " +
                     std::to_string(level));
  // Level 47 gives k = 2: layers 0 and 1 are hidden, layer 2 moves to 7 and the deeper ones stay
  // shown, unmoved. Level 100 gives k = 5, past the end of a five-layer list, so no layer is left
  // and the heap is hidden too.
  const size_t k = static_cast<size_t>(level / 20);
  for (size_t i = 0; i < groundList.size(); ++i) {
    groundList[i]->Owner().SetActive(i >= k);
    if (i == k) groundList[i]->Move(level - 20 * static_cast<int32_t>(k), isAnim);
  }
  if (!digGround) return;
  if (k < groundList.size()) {
    digGround->Move(level, isAnim);
    const int32_t count = FactoryInfo->DigGroundCount();
    if (count == 0 || count > 24) digGround->ResetGround();
  } else {
    digGround->Hide();
  }
}

Cube* FactoryView::GetCanDigGround() { return digGround ? digGround->GetCanDigGround() : nullptr; }

void FactoryView::DigGround(int32_t index) {
  if (digGround) digGround->DigGround(index);
}

// Clamps the level as RefreshGround does, so the target matches the heap shown. When it returns
// false, world is left untouched.
bool FactoryView::DigGroundTarget(glm::vec3& world) const {
  if (!digGround || !FactoryInfo) return false;
  const glm::vec3 local = digGround->TargetLocal(std::clamp(FactoryInfo->DigCompleteLevel(), 0, 100));
  const eng::Transform* parent = digGround->GetTransform().Parent();
  world = parent ? parent->TransformPoint(local) : local;
  return true;
}

eng::Spline* FactoryView_3::DigPath() const {
  eng::Transform* t = Trans->Find("Dig/Path");
  return t ? t->Owner().GetComponent<eng::Spline>() : nullptr;
}

float FactoryView::TruckFill() const { return truckOil ? truckOil->LocalScale().y : fillTo; }

void FactoryView::SetTruckFill(float fill) {
  if (!truckOil) return;
  glm::vec3 s = truckOil->LocalScale();
  s.y = fill;
  truckOil->SetLocalScale(s);
}

// The fill after an accepted AddOil plays on the view's own timer: the
// height rises linearly over addOilInterval, the upward spray stops after
// 1.5 s, the downward flow starts after 0.5 s and stops with the fill.
void FactoryView::StepTruckOil(float deltaTime) {
  // A timer at or past addOilInterval means idle, which is also its initial state; AddOil starts a
  // fill by setting it to 0.
  if (addOilTimer >= addOilInterval) return;
  const float before = addOilTimer;
  addOilTimer += deltaTime;
  // Going from 3 to 4 of 30, t is 0.5 after 2.25 s and the height about 0.117. The cap stops a
  // long last frame from overshooting.
  const float t = std::min(addOilTimer / addOilInterval, 1.0f);
  if (!inCollectOil) SetTruckFill(fillFrom + (fillTo - fillFrom) * t);
  if (psOilDown && downEffectPoint) psOilDown->GetTransform().SetPosition(downEffectPoint->Position());
  // Comparing the time before and after the step fires each cue once per fill, however long the
  // frame is.
  if (before < 0.5f && addOilTimer >= 0.5f && psOilDown) psOilDown->Play();
  if (before < 1.5f && addOilTimer >= 1.5f && psOilUp) psOilUp->Stop();
  if (addOilTimer >= addOilInterval && psOilDown) psOilDown->Stop();
}

void FactoryView::AddOil() {
  // Requests during a fill, with a full truck or during a collect are dropped, not queued.
  if (addOilTimer < addOilInterval || oilCount >= maxOilCount || inCollectOil) return;
  if (animOil) animOil->Owner().SetActive(true);
  addOilTimer = 0;
  oilCount += 1;
  fillFrom = TruckFill();
  fillTo = static_cast<float>(oilCount) / static_cast<float>(maxOilCount);
  if (psOilDown && downEffectPoint) psOilDown->GetTransform().SetPosition(downEffectPoint->Position());
  if (animOil) animOil->SetTrigger("Play");
  if (psOilUp) psOilUp->Play();
}

void FactoryView::CollectOil() {
  if (inCollectOil || oilCount <= 0) return;
  inCollectOil = true;
  // Freezes the fill at the height now visible. StepTruckOil leaves the height alone while
  // inCollectOil is set, so only the sequence scales the oil.
  fillFrom = fillTo = TruckFill();
  if (!truck) {
    // Nothing to drive: the truck is emptied at once.
    SetTruckFill(0);
    inCollectOil = false;
    oilCount = 0;
    return;
  }
  collectTW.Kill();
  collectTW = eng::GetTweens().NewSequence();
  // Three seconds out to x = -10, a jump to x = 10, then three seconds back to x = -1.3, so the
  // truck drives in one direction throughout.
  collectTW.Append(eng::DoLocalMove(*truck, TRUCK_AWAY, 3.0f).SetEase(eng::Ease::Linear));
  collectTW.AppendCallback([this] { truck->SetLocalPosition(TRUCK_RETURN); });
  if (truckOil)
    collectTW.Append(eng::DoScaleY(*truckOil, 0.0f, 0.1f).SetEase(eng::Ease::Linear))
        .Join(eng::DoLocalMove(*truck, TRUCK_HOME, 3.0f).SetEase(eng::Ease::Linear));
  else
    collectTW.Append(eng::DoLocalMove(*truck, TRUCK_HOME, 3.0f).SetEase(eng::Ease::Linear));
  collectTW.AppendCallback([this] {
    inCollectOil = false;
    oilCount = 0;
    fillFrom = fillTo = 0;
  });
}

void FactoryView::ResetTruck() {
  // The callback that clears inCollectOil goes with the sequence, so the flag is cleared by hand
  // below; left set, it would block AddOil and CollectOil.
  collectTW.Kill();
  if (truck) {
    eng::DoKill(*truck);
    truck->SetLocalPosition(TRUCK_HOME);
  }
  if (truckOil) eng::DoKill(*truckOil);
  if (psOilUp) psOilUp->Stop();
  if (psOilDown) psOilDown->Stop();
  inCollectOil = false;
}

}  // namespace game
