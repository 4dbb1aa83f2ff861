/*
 * Shows an oil field whose digging is drawn as a seal shrinking along z, with blocks matched to
 * the floors, a tanker and a car. RefreshGround only sets a new target from the completed dig
 * level; Update then slides the seal there, and on arrival StepSeal has the model refresh its
 * floor states. SetData instead puts the seal at its target at once, before the floors are built.
 * ClearData runs the dig planes to their end before the base clears. The floor views made here are
 * all FloorView_2, which the casts rely on.
 */
#include "scene/factory_view_2.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "economy/factory_mgr.h"
#include "engine/anim/particle_system.h"
#include "engine/core/log.h"
#include "engine/motion/spline.h"
#include "refdata/object_pool.h"
#include "scene/car_view.h"
#include "scene/dig_plane_proxy.h"
#include "scene/dig_proxy.h"
#include "scene/floor_view_2.h"
#include "scene/oil_tanker_view.h"

namespace game {

namespace {

constexpr int32_t kFirstDigLevel = 10;
constexpr int32_t kMiddleLevel = 50;
constexpr float kMiddleLift = 0.07f;
constexpr size_t kShortRouteFloors = 5;

// Falls back to 1 when the boost is closed, non-finite or not positive; a zero or negative factor
// would keep the seal from ever reaching its target.
float BoostMultiplier() {
  const FactoryMgr& f = FactoryMgr::Instance();
  return f.BoostOpen && std::isfinite(f.BoostMul) && f.BoostMul > 0 ? f.BoostMul : 1.0f;
}

}  // namespace

// Each level past 10 takes offsetScale off the z scale, so level 12 takes startScale plus two
// steps; from level 50 on, centerScale comes off as well.
float FactoryView_2::SealTarget(int32_t L) {
  return sealScale.z - startScale - offsetScale * static_cast<float>(L - kFirstDigLevel) -
         (L >= kMiddleLevel ? centerScale : 0.0f);
}

// The middle step is strict here: level 50 adds nothing extra, level 51 adds centerScale plus
// 0.07.
float FactoryView_2::DigPlaneZ(int32_t L) {
  return startScale + startZ + offsetScale * static_cast<float>(L - kFirstDigLevel) +
         (L > kMiddleLevel ? centerScale + kMiddleLift : 0.0f);
}

FactoryView_2::FactoryView_2(eng::GameObject& go) : BaseFactoryView(go) {
  tankerView = std::make_unique<OilTankerView>(Trans->Find("OilTank"));
  car = Trans->Find("Car");
  carView = std::make_unique<CarView>(car);
  spline = Trans->Find("Path");
  if (spline != nullptr)
    for (eng::GameObject* child : spline->Owner().Children())
      if (auto* s = child->GetComponent<eng::Spline>()) pathList.push_back(s);
  // ResetBlocks and OnFloorUnlock match a block to its floor by position in digList, so the order
  // of these children matters.
  block = Trans->Find("plane/Block");
  if (block != nullptr)
    for (eng::GameObject* child : block->Owner().Children())
      if (!child->Children().empty())
        if (auto* d = child->Children().front()->GetComponent<DigProxy>()) digList.push_back(d);
  seal = Trans->Find("plane/seal");
  if (eng::Transform* fx = Trans->Find("fx_stone")) psDigEffect = fx->Owner().GetComponent<eng::ParticleSystem>();
  if (car == nullptr) LogTemplateFault("no child \"Car\"");
  if (pathList.empty()) LogTemplateFault("no route under \"Path\"");
  if (seal == nullptr) LogTemplateFault("no child \"plane/seal\"");
  if (tankerView->trans == nullptr) LogTemplateFault("no child \"OilTank\"");
}

FactoryView_2::~FactoryView_2() = default;

int32_t FactoryView_2::DigLevelShown() {
  const int32_t L = FactoryInfo != nullptr ? FactoryInfo->DigCompleteLevel() : kFirstDigLevel;
  const int32_t clamped = std::clamp(L, 0, MAX_DIG_LEVEL);
  if (clamped != L && !loggedDigLevel_) {
    loggedDigLevel_ = true;
    eng::LogError(fmt::format("Factory {0}: dig level {1} is beyond the field's {2} levels; shown as {3}",
                              FactoryInfo->FactoryID, L, MAX_DIG_LEVEL, clamped));
  }
  return clamped;
}

void FactoryView_2::SetData(game::FactoryInfo* _factoryInfo, bool showAnim, bool isRight,
                            std::function<void()> action_) {
  FactoryInfo = _factoryInfo;
  if (FactoryInfo != nullptr && FactoryInfo->DigCompleteLevel() < FactoryInfo->DigLevel()) {
    // An oil field has no cubes to dig: what was bought is complete when shown.
    FactoryInfo->SetDigCompleteLevel(std::min(FactoryInfo->DigLevel(), MAX_DIG_LEVEL));
    // Floor states have to follow the new level before CreateFloorView reads them.
    FactoryInfo->RefreshFloorState();
  }
  State = ItemState::InUse;
  targetScale = SealTarget(DigLevelShown());
  SetSealAtTarget();
  ResetBlocks();
  CreateFloorView(false, isRight);
  factoryUI.SetData(this);
  if (FactoryInfo != nullptr) tankerView->SetData(&FactoryInfo->GetTankerInfo());
  Show(showAnim, isRight, std::move(action_));
  ItemGO->SetActive(true);
}

void FactoryView_2::ClearData() {
  FinishDigPlanes();
  changeSealScale = false;
  action = false;
  BaseFactoryView::ClearData();
}

// The car is given this view only after the base Show, or from its callback when animated. The
// parameter is not the bool member action, which StepSeal reads.
void FactoryView_2::Show(bool anim, bool right, std::function<void()> _action) {
  if (!anim) {
    BaseFactoryView::Show(false, right, {});
    carView->SetData(this);
    return;
  }
  BaseFactoryView::Show(true, right, [this, done = std::move(_action)] {
    if (done) done();
    carView->SetData(this);
  });
}

void FactoryView_2::Update(float deltaTime) {
  // An unusable frame time counts as zero, so a NaN cannot reach the seal's scale and nothing runs
  // backwards.
  if (!std::isfinite(deltaTime) || deltaTime < 0) deltaTime = 0;
  const float boost = BoostMultiplier();
  factoryUI.Update();
  for (auto& [id, view] : floorViewDic) {
    if (view->State != ItemState::InUse) continue;
    view->Update();
    static_cast<FloorView_2*>(view)->Tick(deltaTime);
  }
  tankerView->Update();
  carView->Update(boost, deltaTime);
  StepSeal(deltaTime, boost);
  for (DigProxy* d : digList) d->Step(deltaTime, boost);
  for (size_t i = 0; i < digPlanes_.size();) {
    if (digPlanes_[i]->Step(deltaTime)) {
      ++i;
    } else {
      // The last plane fills the gap and i stays put, so the moved plane still gets its step this
      // frame.
      digPlanes_[i] = digPlanes_.back();
      digPlanes_.pop_back();
    }
  }
}

void FactoryView_2::SetSealAtTarget() {
  if (seal == nullptr) return;
  glm::vec3 s = seal->LocalScale();
  s.z = targetScale;
  seal->SetLocalScale(s);
}

void FactoryView_2::StepSeal(float dt, float boostMul) {
  if (!changeSealScale || seal == nullptr) return;
  glm::vec3 s = seal->LocalScale();
  // With scale 1.00, target 0.95 and 0.02 per frame, the seal goes to 0.98, 0.96 and 0.94, and the
  // next frame snaps it to 0.95 and finishes. A target at or above the current scale is taken at
  // once.
  if (s.z > targetScale) {
    s.z -= scaleSpeed * dt * boostMul;
    seal->SetLocalScale(s);
    if (psDigEffect != nullptr) {
      glm::vec3 p = psDigEffect->GetTransform().Position();
      p.z = seal->TransformPoint(SEAL_EDGE).z + STONE_LIFT;
      psDigEffect->GetTransform().SetPosition(p);
    }
    return;
  }
  s.z = targetScale;
  seal->SetLocalScale(s);
  changeSealScale = false;
  if (action && FactoryInfo != nullptr) FactoryInfo->RefreshFloorState();
  action = false;
}

// isAnim decides only about the dig plane; the seal slides either way. A call during a slide moves
// the target and the seal carries on from where it is.
void FactoryView_2::RefreshGround(bool isAnim) {
  if (FactoryInfo == nullptr) return;
  const int32_t L = DigLevelShown();
  targetScale = SealTarget(L);
  changeSealScale = true;
  action = true;
  if (isAnim) PlayDigPlane(L);
}

void FactoryView_2::PlayDigPlane(int32_t L) {
  if (psDigEffect != nullptr) psDigEffect->Play();
  eng::GameObject* go = ObjectPool::Instance().Get("Particles", "DigPlane", Trans, false);
  if (go == nullptr) return;
  glm::vec3 p = go->GetTransform().LocalPosition();
  p.z = DigPlaneZ(L);
  go->GetTransform().SetLocalPosition(p);
  auto* proxy = go->GetComponent<DigPlaneProxy>();
  if (proxy == nullptr) {
    LogTemplateFault("Particles/DigPlane has no DigPlaneProxy");
    ObjectPool::Instance().Recycle(go, true);
    return;
  }
  proxy->Play();
  // A proxy listed twice would be stepped twice per frame, so one that is still listed is not
  // added again.
  if (std::find(digPlanes_.begin(), digPlanes_.end(), proxy) == digPlanes_.end()) digPlanes_.push_back(proxy);
}

// Uses the same end signal as Update, Step returning false, but with steps longer than RESET_WAIT.
// The loop relies on Step returning false eventually.
void FactoryView_2::FinishDigPlanes() {
  for (DigPlaneProxy* p : digPlanes_)
    while (p->Step(DigPlaneProxy::RESET_WAIT + 1.0f)) {
    }
  digPlanes_.clear();
}

// Pairs block i with the i-th entry of floorDic. Blocks of unlocked floors are left alone; those
// beyond the last floor are reset like locked ones.
void FactoryView_2::ResetBlocks() {
  if (FactoryInfo == nullptr) return;
  for (size_t i = 0; i < digList.size(); ++i) {
    const game::FloorInfo* floor =
        i < FactoryInfo->floorDic.size() ? FactoryInfo->floorDic.at_index(i).second.get() : nullptr;
    if (floor != nullptr && floor->State == FloorState::Unlock) continue;
    digList[i]->ResetBlock();
    digList[i]->Owner().SetActive(true);
  }
}

void FactoryView_2::CollectOil() {
  if (FactoryInfo != nullptr) FactoryInfo->GetTankerInfo().Leave();
}

void FactoryView_2::CreateFloorView(bool isUnlock, bool isRight) {
  if (!FactoryInfo) return;
  for (const auto& [id, floor] : FactoryInfo->floorDic) {
    if (floor->State == FloorState::Lock || GetFloorViewWithID(id) != nullptr) continue;
    BaseFloorView* view = TakeRecycled(floor->FactoryType);
    if (!view) view = MakeFloorView(*floor);
    if (!view) continue;
    RegisterFloorView(id, view);
    // A plain build puts the seal in place before the floor gets its data; with isUnlock it stays
    // at its current scale.
    if (!isUnlock) SetSealAtTarget();
    auto* oil = static_cast<FloorView_2*>(view);
    oil->factoryView_2 = this;
    oil->SetData(floor.get(), FLOOR_STEP, isUnlock, isRight);
  }
}

BaseFloorView* FactoryView_2::MakeFloorView(game::FloorInfo& floor) {
  if (!FloorParent) return nullptr;
  // Odd floors take the template ending in L, even ones the one ending in R.
  const std::string name = fmt::format("Floor_{0}_{1}", eng::ToString(floor.FactoryType),
                                       floor.FloorID() % 2 != 0 ? "L" : "R");
  if (std::find(missingFloorTemplates_.begin(), missingFloorTemplates_.end(), name) != missingFloorTemplates_.end())
    return nullptr;
  eng::GameObject* go = ObjectPool::Instance().Get("Floor", name, FloorParent, false);
  if (!go) {
    missingFloorTemplates_.push_back(name);
    LogTemplateFault("floor template Floor/" + name + " is missing: floor " + std::to_string(floor.FloorID()) +
                     " is not drawn");
    return nullptr;
  }
  // Views are only ever built for oil floors here, so the oil floor view is
  // what every entry of this factory's lists is.
  return Adopt(std::make_unique<FloorView_2>(*go, FactoryType::Oil));
}

// index counts from 1 by position in floorViewDic, not by floor id; 0, negatives and anything past
// the size give nullptr.
FloorView_2* FactoryView_2::GetFloorViewWithIndex(int32_t index) const {
  if (index <= 0 || static_cast<size_t>(index) > floorViewDic.size()) return nullptr;
  return static_cast<FloorView_2*>(floorViewDic[static_cast<size_t>(index - 1)].second);
}

// The count comes from FactoryMgr, not from this factory: up to 5 unlocked floors use the first
// route, 6 or more the second if there is one.
eng::Spline* FactoryView_2::GetSpline() const {
  if (pathList.empty()) return nullptr;
  const bool few = FactoryMgr::Instance().GetUnlcokFloorCount() <= static_cast<int32_t>(kShortRouteFloors);
  return few || pathList.size() < 2 ? pathList.front() : pathList[1];
}

void FactoryView_2::GetOil(const std::vector<ProductView*>& oilList, int32_t num, int32_t FloorID) {
  carView->GetOil(oilList, num, FloorID);
}

eng::Transform* FactoryView_2::GetCoverPos() const { return tankerView ? tankerView->GetCoverPos() : nullptr; }

TankerState FactoryView_2::GetTankerState() const {
  return FactoryInfo != nullptr ? FactoryInfo->GetTankerInfo().tankerState : TankerState::Start;
}

// index counts from 0 here. Only z is taken from the block's parent, or from the computed floor
// position when index is outside digList; x and y are fixed in this view's space before the point
// is turned into world space.
glm::vec3 FactoryView_2::GetTargetByIndex(int32_t index) const {
  glm::vec3 local{index % 2 != 0 ? TARGET_X_ODD : TARGET_X_EVEN, TARGET_Y, 0.0f};
  if (index >= 0 && static_cast<size_t>(index) < digList.size()) {
    eng::GameObject* parent = digList[static_cast<size_t>(index)]->Owner().Parent();
    if (parent != nullptr) local.z = Trans->InverseTransformPoint(parent->GetTransform().Position()).z;
  } else if (FloorParent != nullptr) {
    local.z = Trans->InverseTransformPoint(FloorParent->TransformPoint(FloorView_2::FloorPosition(index, FLOOR_STEP))).z;
  }
  return Trans->TransformPoint(local);
}

// index counts from 1, so 1 hides digList[0]. ResetBlocks shows a block again if its floor is not
// unlocked.
void FactoryView_2::OnFloorUnlock(int32_t index) {
  if (index >= 1 && static_cast<size_t>(index) <= digList.size())
    digList[static_cast<size_t>(index - 1)]->Owner().SetActive(false);
}

}  // namespace game
