/*
 * Drives a window between its closed and open states. DoOpen puts the object in its resting pose,
 * runs the hooks, activates it and starts the opening animation; DoClose drops the message
 * handlers and starts the closing one. Both paths end in OnOpenDone or OnCloseDone, reached when
 * tweener completes or directly when nothing was started. hasOpen flips at the start of each path,
 * so it tells what was last asked for, not whether an animation has finished. Awake must have run
 * before a fade, which needs the canvasGroup it fetches.
 */
#include "ui/base_window.h"

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/motion/component_tweens.h"
#include "engine/motion/transform_tweens.h"
#include "engine/scene/template_library.h"
#include "refdata/local_asset_mgr.h"
#include "sdk/platform_manager.h"
#include "ui/mask_item_view.h"
#include "ui/util_ui.h"
#include "ui/window_mgr.h"

namespace game {

namespace {

// Opening and closing moments of windows that ask for it are ad placements.
void ReportToAdLayer(const char* placement) { PlatformManager::Instance().showAd(placement); }

}  // namespace

WindowInfo& BaseWindow::windowInfo() {
  if (!m_windowInfo) m_windowInfo = &Owner().AddMissingComponent<WindowInfo>();
  return *m_windowInfo;
}

// typeid on *this gives the most derived class, so a call from this base still yields the name of
// the concrete window.
std::string BaseWindow::WindowName() const { return eng::UnqualifiedTypeName(typeid(*this)); }

void BaseWindow::CloseWindow() { WindowMgr::Instance().CloseWindow(WindowName()); }

void BaseWindow::Awake() {
  AddClose();
  InitCtrl();
  canvasGroup = &Owner().AddMissingComponent<eng::CanvasGroup>();
}

void BaseWindow::OnDestroy() {
  // Never during play (windows live for the run), but a scene torn down
  // under an open window must not leave its handlers on the bus.
  if (hasOpen) ClearMsg();
  KillAnims();
}

// ---- opening ----

void BaseWindow::DoOpen() {
  if (hasOpen) return;
  // Set before the hooks run, so a hook that asks to open again returns at the guard above.
  hasOpen = true;
  ResetWindow();
  OnPreOpen();
  InitMsg();
  Owner().SetActive(true);
  PlayOpenAnim();
  AddMask();
}

void BaseWindow::ResetWindow() {
  eng::Transform& t = GetTransform();
  t.SetLocalPosition(windowInfo().openPos);
  t.SetLocalScale(glm::vec3(1.0f));
  if (canvasGroup) canvasGroup->alpha = 1.0f;
}

eng::Tween BaseWindow::Unscaled(eng::Tween tween) {
  tween.SetUnscaled();
  return tween;
}

void BaseWindow::KillAnims() {
  tweener.Kill();
  alphaTweener_.Kill();
}

// The callers look only at tweener afterwards, so a type that animates must leave its main tween
// there. ScaleAndAlpha opening, for example, puts scale 0 to 1 in tweener and alpha 0 to 1 in
// alphaTweener_, both lasting animTime; closing sends both to 0.
void BaseWindow::StartAnim(OpenAnimType type, bool opening) {
  using enum OpenAnimType;
  WindowInfo& info = windowInfo();
  eng::Transform& t = GetTransform();
  const float time = info.animTime;
  const bool scales = type == Scale || type == ScaleAndAlpha;
  const bool fades = type == Alpha || type == ScaleAndAlpha;
  if (type == Position) {
    t.SetLocalPosition(opening ? info.defaultPos : info.openPos);
    tweener = Unscaled(eng::DoLocalMove(t, opening ? info.openPos : info.defaultPos, time));
  }
  // Opening starts from nothing; closing starts from where the window is.
  if (opening && scales) t.SetLocalScale(glm::vec3(0.0f));
  if (opening && fades) canvasGroup->alpha = 0.0f;
  const float to = opening ? 1.0f : 0.0f;
  if (scales) tweener = Unscaled(eng::DoScale(t, to, time).SetEase(opening ? eng::Ease::OutBack : eng::Ease::InBack));
  if (fades) (scales ? alphaTweener_ : tweener) = Unscaled(eng::DoFade(*canvasGroup, to, time));
  if (type == Custom) eng::LogError("未实现");
}

void BaseWindow::PlayOpenAnim() {
  KillAnims();
  StartAnim(windowInfo().openAnimType, true);
  // Types that start no tween, Custom among them, finish here; otherwise OnOpen would not run for
  // them.
  if (!tweener) {
    OnOpenDone();
    return;
  }
  tweener.OnComplete([self = eng::MakeWeak(*this)] {
    if (BaseWindow* w = self.Get()) w->OnOpenDone();
  });
}

void BaseWindow::OnOpenDone() {
  if (windowInfo().showAd) ReportToAdLayer("func_open");
  OnOpen();
}

void BaseWindow::AddMask() {
  if (!windowInfo().mask) return;
  // A window reopened while still closing may hold its earlier mask, which is cleared before a new
  // one is taken.
  ReleaseMask();
  mask = WindowMgr::Instance().GetMaskView(GetTransform());
}

void BaseWindow::ReleaseMask() {
  if (!mask) return;
  mask->ClearData();
  mask = nullptr;
}

void BaseWindow::AddClose() {
  // A non-null emptyClose also stops a repeated call from making a second button.
  if (!windowInfo().closeOnEmpty || emptyClose) return;
  AssetOpt asset = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
  eng::GameObject* go = asset ? eng::Instantiate(asset->logicalPath, &GetTransform()) : nullptr;
  if (!go) return;
  go->SetLayer(Owner().Layer());
  go->SetName("EmptyClose");
  go->GetTransform().SetAsFirstSibling();
  emptyClose = go;
  if (auto* button = go->GetComponent<eng::Button>()) {
    button->onClick.RemoveAllListeners();
    Util::AddListener(button, [self = eng::MakeWeak(*this)] {
      if (BaseWindow* w = self.Get()) w->CloseWindow();
    });
  }
}

// ---- closing ----

void BaseWindow::DoClose(bool animate) {
  if (!hasOpen) return;
  hasOpen = false;
  ClearMsg();
  OnPreClose();
  if (animate)
    PlayCloseAnim();
  else
    OnCloseDone();
}

void BaseWindow::PlayCloseAnim() {
  KillAnims();
  StartAnim(windowInfo().closeAnimType, false);
  if (!tweener) {
    OnCloseDone();
    return;
  }
  tweener.OnComplete([self = eng::MakeWeak(*this)] {
    if (BaseWindow* w = self.Get()) w->OnCloseDone();
  });
}

void BaseWindow::OnCloseDone() {
  ReleaseMask();
  Owner().SetActive(false);
  if (windowInfo().showAd) ReportToAdLayer("func_close");
  // The mask has been given back and the object is already inactive when this hook runs.
  OnClose();
}

}  // namespace game
