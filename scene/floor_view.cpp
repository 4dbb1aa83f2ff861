/*
 * Shows one factory floor: the constructors look up the scene children, and SetData attaches the
 * model, places or reveals the object, then refreshes products and lock state. FloorView works out
 * its position from the floor's index, while FloorView_3 leaves its object where the scene put it
 * and only switches it on or off. Both share BindFloor on the way in, and both stop the pop tween
 * on the way out in ClearData. Children that are not found stay null, so each use of them is
 * guarded.
 */
#include "scene/floor_view.h"

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/motion/spline.h"
#include "scene/floor_ui.h"

namespace game {

namespace {

// Floors from the fifth on follow addHeigh; the fifth sits a little lower still.
constexpr int32_t FIRST_OFFSET_INDEX = 4;
constexpr float TOP_OFFSET = 0.5f;
constexpr float FIFTH_DROP = 0.3f;

}  // namespace

// Looks the children up once; later calls work on the kept pointers.
FloorView::FloorView(eng::GameObject& go, FactoryType animalType) : BaseFloorView(go, animalType) {
  if (eng::GameObject* r = go.Find("Root")) root = &r->GetTransform();
  animEarn = go.Find("Root/coinCount");
  if (eng::GameObject* p = go.Find("Root/Products")) productsTR = &p->GetTransform();
  if (eng::GameObject* p = go.Find("Root/Path")) path = p->GetComponent<eng::Spline>();
  if (eng::GameObject* p = go.Find("HealOnce02")) psUpgrade = p->GetComponent<eng::ParticleSystem>();
  if (eng::GameObject* line = go.Find("Root/line")) {
    animUpgrade = line->GetComponent<eng::Animator>();
    for (eng::GameObject* child : line->Children())
      if (child->Name().find("tube") != std::string::npos) stepModelList.push_back(&child->GetTransform());
  }
  if (eng::GameObject* panel = go.Find("upgrade")) floorUI_ = std::make_unique<FloorUI>(*panel);
}

// With heigh 2, index 4 gives 4 * 2 + 0.5 - 0.3 = 8.2. Index 6 gives 12.5 plus twice addHeigh,
// because the extra step counts from index 4.
glm::vec3 FloorView::FloorPosition(int32_t index, float heigh, const glm::vec3& addHeigh) {
  const float y = static_cast<float>(index) * heigh + TOP_OFFSET;
  if (index < FIRST_OFFSET_INDEX) return {0.0f, y, 0.0f};
  const float n = static_cast<float>(index - FIRST_OFFSET_INDEX);
  glm::vec3 pos{addHeigh.x * n, y + addHeigh.y * n, addHeigh.z * n};
  if (index == FIRST_OFFSET_INDEX) pos.y -= FIFTH_DROP;
  return pos;
}

// Accepts a null floor, which hides the content. Placement, State and activation are left to the
// callers.
void FloorView::BindFloor(game::FloorInfo* floorInfo) {
  FloorInfo = floorInfo;
  if (floorUI_) floorUI_->SetData(this);
  if (animEarn) animEarn->SetActive(false);
  // A floor that is already unlocked when shown shows its content at once;
  // only a change to unlocked afterwards pops it in.
  ApplyRootActive(floorInfo != nullptr && floorInfo->State == FloorState::Unlock, false);
}

void FloorView::SetData(game::FloorInfo* floorInfo, float heigh, bool /*isUnlock*/, bool /*isRight*/) {
  BindFloor(floorInfo);
  if (floorInfo != nullptr) Trans->SetLocalPosition(FloorPosition(floorInfo->GetFloorIndex(), heigh, addHeigh));
  StartDelayedRefresh();
  State = ItemState::InUse;
  ItemGO->SetActive(true);
  RefreshProductView();
  RefreshUnlock();
}

void FloorView::ClearData() {
  // The tween is stopped before the scale is reset, or it could go on scaling root afterwards.
  popTW.Kill();
  if (root) root->SetLocalScale(glm::vec3(1.0f));
  BaseFloorView::ClearData();
  Trans->SetLocalPosition(glm::vec3(0.0f));
}

void FloorView::ShowUpgradeEffect() {
  if (psUpgrade) psUpgrade->Play();
  if (animUpgrade) animUpgrade->SetTrigger("Act");
}

FloorView_3::FloorView_3(eng::GameObject& go, FactoryType animalType) : FloorView(go, animalType) {}

void FloorView_3::SetData(game::FloorInfo* floorInfo, float /*heigh*/, bool /*isUnlock*/, bool /*isRight*/) {
  BindFloor(floorInfo);
  ItemGO->SetActive(floorInfo != nullptr && floorInfo->State != FloorState::Lock);
  StartDelayedRefresh();
  State = ItemState::InUse;
  RefreshProductView();
  RefreshUnlock();
}

void FloorView_3::ClearData() {
  popTW.Kill();
  if (root) root->SetLocalScale(glm::vec3(1.0f));
  BaseFloorView::ClearData();
}

// The whole object follows the lock state here: any state but Lock shows it, and a missing floor
// hides it.
void FloorView_3::RefreshUnlock() {
  ItemGO->SetActive(FloorInfo != nullptr && FloorInfo->State != FloorState::Lock);
  BaseFloorView::RefreshUnlock();
}

}  // namespace game
