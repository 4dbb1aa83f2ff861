/*
 * Shows the gain over a floor for a limited time. SetData fills the text, activates the object and
 * starts the timer; the timer calls ClearData, which recycles the object and tells the floor view
 * through HideEarn. OnDestroy also tells the view, but does not recycle.
 */
#include "scene/fx_earn_proxy.h"

#include <fmt/format.h>

#include "economy/boost_mgr.h"
#include "engine/anim/animator.h"
#include "engine/motion/transform_tweens.h"
#include "engine/motion/tween_manager.h"
#include "engine/render/render_components.h"
#include "engine/scene/component_registry.h"
#include "refdata/object_pool.h"
#include "refdata/tool_mgr.h"
#include "scene/base_floor_view.h"
#include "scene/camera_view_mgr.h"

namespace game {

// Takes the first text found while going through the children in order; without one the pop-up
// shows no text.
void FxEarnProxy::Awake() {
  animEarn = Owner().GetComponent<eng::Animator>();
  for (eng::GameObject* child : Owner().Children()) {
    txtEarn = child->GetComponentInChildren<eng::TextMesh>(true);
    if (txtEarn != nullptr) break;
  }
}

void FxEarnProxy::OnDestroy() {
  lifeTW.Kill();
  if (FloorView != nullptr) FloorView->HideEarn(this);
  FloorView = nullptr;
}

void FxEarnProxy::SetData(double gain, BaseFloorView* _floorView) {
  if (txtEarn != nullptr) txtEarn->GetTransform().SetEulerAngles(CameraViewMgr::Instance().GetCameraDir());
  FloorView = _floorView;
  State = ItemState::InUse;
  if (animEarn != nullptr) animEarn->Restart();
  if (txtEarn != nullptr) {
    const std::string amount = ToolMgr::Instance().ACNumToRound(gain, 3);
    const float mul = BoostMgr::Instance().TotalMul;
    // With a multiple of 2 the second line reads x2; at 1 or below there is none.
    txtEarn->text = mul > 1 ? fmt::format("+{}\nx{}", amount, mul) : fmt::format("+{}", amount);
  }
  Owner().SetActive(true);
  // A reused proxy may still have a timer running, which would end the new showing early.
  lifeTW.Kill();
  lifeTW = eng::GetTweens().DelayedCall(LIFE_TIME, [this] { ClearData(); });
  lifeTW.SetLink(eng::LinkTo(GetTransform()));
}

void FxEarnProxy::ClearData() {
  lifeTW.Kill();
  State = ItemState::None;
  BaseFloorView* view = FloorView;
  // Emptied before HideEarn runs, so a nested ClearData finds no view to tell again.
  FloorView = nullptr;
  ObjectPool::Instance().Recycle(&Owner(), false);
  if (view != nullptr) view->HideEarn(this);
}

void RegisterFxEarnProxy() { eng::RegisterComponent<FxEarnProxy>("FxEarnProxy"); }

}  // namespace game
