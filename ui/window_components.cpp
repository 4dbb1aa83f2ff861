/*
 * Gives the component registry the names of the window classes and overlay screens, along with the
 * fields a template may set. The public function runs these registrations once, and later calls
 * leave the registry alone.
 */
#include "ui/window_components.h"

#include "engine/scene/component_registry.h"
#include "ui/confirm_window.h"
#include "ui/lang_proxy.h"
#include "ui/loading_window.h"
#include "ui/log_view.h"
#include "ui/msg_tip_window.h"
#include "ui/privacy_policy.h"
#include "ui/rate_window.h"
#include "ui/ui_root_two_d.h"
#include "ui/window_info.h"
#include "ui/zem_graphic_raycaster.h"

namespace game {

namespace {

void RegisterAll() {
  RegisterViewComponents();
  // The string passed to Field is the key tied to that member, so renaming it here must go
  // together with the templates that use it.
  eng::RegisterComponent<WindowInfo>("WindowInfo")
      .Field("windowType", &WindowInfo::windowType)
      .Field("openAnimType", &WindowInfo::openAnimType)
      .Field("closeAnimType", &WindowInfo::closeAnimType)
      .Field("animTime", &WindowInfo::animTime)
      .Field("closeOnEmpty", &WindowInfo::closeOnEmpty)
      .Field("mask", &WindowInfo::mask)
      .Field("showAd", &WindowInfo::showAd)
      .Field("defaultPos", &WindowInfo::defaultPos)
      .Field("openPos", &WindowInfo::openPos)
      .Field("group", &WindowInfo::group);
  eng::RegisterComponent<UIRootTwoD>("UIRootTwoD");
  eng::RegisterComponent<ZemGraphicRaycaster>("ZemGraphicRaycaster");
  eng::RegisterComponent<LoadingWindow>("LoadingWindow");
  eng::RegisterComponent<RateWindow>("RateWindow");
  eng::RegisterComponent<MsgTipWindow>("MsgTipWindow");
  eng::RegisterComponent<ZemMsgTipWindow>("ZemMsgTipWindow");
  eng::RegisterComponent<ConfirmWindow>("ConfirmWindow");
  // The SDK overlay's screens.
  eng::RegisterComponent<PrivacyPolicy>("PrivacyPolicy");
  eng::RegisterComponent<AgreementPage>("AgreementPage");
  eng::RegisterComponent<LogView>("LogView").Field("rowHeight", &LogView::rowHeight);
  eng::RegisterComponent<SetLogText>("SetLogText");
}

}  // namespace

void RegisterWindowComponents() {
  // A function-local static is initialised once, even with several callers at the same time, so
  // RegisterAll runs on the first call only. The comma expression drops its void result and yields
  // the true that done stores.
  static const bool done = (RegisterAll(), true);
  (void)done;
}

}  // namespace game
