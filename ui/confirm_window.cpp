#include "ui/confirm_window.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "refdata/tool_mgr.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {
constexpr std::string_view kName = "ConfirmWindow";
}  // namespace

void ConfirmWindow::Ask(std::string_view key, const Objs& args, std::function<void()> onConfirm) {
  if (!onConfirm) return;
  ConfirmWindow* w = Instance();
  if (!w) {
    onConfirm();
    return;
  }
  // A question still up is dropped: only the latest one can be answered.
  w->onConfirm_ = std::move(onConfirm);
  Util::SetTextFormat(w->txtDes, key, args);
  WindowMgr::Instance().OpenWindow<ConfirmWindow>();
}

void ConfirmWindow::InitCtrl() {
  eng::GameObject* root = &Owner();
  txtDes = FindCtrl<eng::Text>(root, kName, "Root/BG/txtDes");
  btnOK = FindCtrl<eng::Button>(root, kName, "Root/BG/btnOK");
  btnCancel = FindCtrl<eng::Button>(root, kName, "Root/BG/btnCancel");
  btnClose = FindCtrl<eng::Button>(root, kName, "Root/btnClose");
  auto self = eng::MakeWeak(*this);
  Util::AddListener(btnOK, [self] {
    if (ConfirmWindow* w = self.Get()) w->OnOKClick();
  });
  for (eng::Button* no : {btnCancel, btnClose})
    Util::AddListener(no, [self] {
      if (ConfirmWindow* w = self.Get()) w->OnCancelClick();
    });
}

void ConfirmWindow::OnOKClick() {
  if (!hasOpen || !onConfirm_) return;
  // Taken before it runs: a second tap during the close does nothing, and
  // the action may ask a new question of its own.
  std::function<void()> act = std::move(onConfirm_);
  onConfirm_ = nullptr;
  WindowMgr::Instance().CloseWindow<ConfirmWindow>();
  act();
}

void ConfirmWindow::OnCancelClick() {
  onConfirm_ = nullptr;
  if (hasOpen) WindowMgr::Instance().CloseWindow<ConfirmWindow>();
}

// However it closes (a cross, a script, a reset), the question is gone.
void ConfirmWindow::OnPreClose() { onConfirm_ = nullptr; }

void ConfirmDiamondSpend(double diamonds, bool confirmed, std::function<void()> spend) {
  if (confirmed) {
    spend();
    return;
  }
  ConfirmWindow::Ask("Spend {0} diamonds?", {ToolMgr::Instance().ACNum(diamonds)}, std::move(spend));
}

}  // namespace game
