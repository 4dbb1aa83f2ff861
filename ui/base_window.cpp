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

void BaseWindow::PlayOpenAnim() {
  KillAnims();
  WindowInfo& info = windowInfo();
  eng::Transform& t = GetTransform();
  const float time = info.animTime;
  switch (info.openAnimType) {
    case OpenAnimType::None: break;
    case OpenAnimType::Position:
      t.SetLocalPosition(info.defaultPos);
      tweener = Unscaled(eng::DoLocalMove(t, info.openPos, time));
      break;
    case OpenAnimType::Scale:
      t.SetLocalScale(glm::vec3(0.0f));
      tweener = Unscaled(eng::DoScale(t, 1.0f, time).SetEase(eng::Ease::OutBack));
      break;
    case OpenAnimType::Alpha:
      canvasGroup->alpha = 0.0f;
      tweener = Unscaled(eng::DoFade(*canvasGroup, 1.0f, time));
      break;
    case OpenAnimType::ScaleAndAlpha:
      canvasGroup->alpha = 0.0f;
      t.SetLocalScale(glm::vec3(0.0f));
      tweener = Unscaled(eng::DoScale(t, 1.0f, time).SetEase(eng::Ease::OutBack));
      alphaTweener_ = Unscaled(eng::DoFade(*canvasGroup, 1.0f, time));
      break;
    case OpenAnimType::Custom: eng::LogError("未实现"); break;
  }
  if (tweener) {
    tweener.OnComplete([self = eng::MakeWeak(*this)] {
      if (BaseWindow* w = self.Get()) w->OnOpenDone();
    });
  } else {
    OnOpenDone();
  }
}

void BaseWindow::OnOpenDone() {
  if (windowInfo().showAd) ReportToAdLayer("func_open");
  OnOpen();
}

void BaseWindow::AddMask() {
  if (!windowInfo().mask) return;
  ReleaseMask();
  mask = WindowMgr::Instance().GetMaskView(GetTransform());
}

void BaseWindow::ReleaseMask() {
  if (!mask) return;
  mask->ClearData();
  mask = nullptr;
}

void BaseWindow::AddClose() {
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
  WindowInfo& info = windowInfo();
  eng::Transform& t = GetTransform();
  const float time = info.animTime;
  switch (info.closeAnimType) {
    case OpenAnimType::None: break;
    case OpenAnimType::Position:
      t.SetLocalPosition(info.openPos);
      tweener = Unscaled(eng::DoLocalMove(t, info.defaultPos, time));
      break;
    case OpenAnimType::Scale: tweener = Unscaled(eng::DoScale(t, 0.0f, time).SetEase(eng::Ease::InBack)); break;
    case OpenAnimType::Alpha: tweener = Unscaled(eng::DoFade(*canvasGroup, 0.0f, time)); break;
    case OpenAnimType::ScaleAndAlpha:
      tweener = Unscaled(eng::DoScale(t, 0.0f, time).SetEase(eng::Ease::InBack));
      alphaTweener_ = Unscaled(eng::DoFade(*canvasGroup, 0.0f, time));
      break;
    case OpenAnimType::Custom: eng::LogError("未实现"); break;
  }
  if (tweener) {
    tweener.OnComplete([self = eng::MakeWeak(*this)] {
      if (BaseWindow* w = self.Get()) w->OnCloseDone();
    });
  } else {
    OnCloseDone();
  }
}

void BaseWindow::OnCloseDone() {
  ReleaseMask();
  Owner().SetActive(false);
  if (windowInfo().showAd) ReportToAdLayer("func_close");
  OnClose();
}

}  // namespace game
