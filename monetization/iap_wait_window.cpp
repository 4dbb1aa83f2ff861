/*
 * Shows the state of a running purchase and hands its outcome to the caller when the player closes
 * the window. ShowWindow stores the callback, messages from the purchase manager change the text
 * and isSuccess, and OnCloseClick passes isSuccess on. A delayed routine runs beside this and only
 * makes the close button available if no result has come by then.
 */
#include "monetization/iap_wait_window.h"

#include <any>

#include "core/co_delegator.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {
constexpr std::string_view kName = "IAPWaitWindow";
constexpr std::string_view kPendingText =
    "Transaction submitted and waiting for processing, the reward will be get a few minutes after payment";
}  // namespace

// Without a window instance the callback is dropped uncalled. Otherwise it replaces one still
// stored from before.
void IAPWaitWindow::ShowWindow(std::function<void(bool)> callback) {
  IAPWaitWindow* window = Instance();
  if (!window) return;
  window->successCallBack = std::move(callback);
  WindowMgr::Instance().OpenWindow<IAPWaitWindow>();
}

void IAPWaitWindow::InitCtrl() {
  eng::GameObject* root = &Owner();
  txtDesc = FindCtrl<eng::Text>(root, kName, "BG/txtDesc");
  txtBtn = FindCtrl<eng::Text>(root, kName, "BG/btnClose/Text");
  btnClose = FindCtrl<eng::Button>(root, kName, "BG/btnClose");
  Util::AddListener(btnClose, [self = eng::MakeWeak(*this)] {
    if (self) self->OnCloseClick();
  });
}

void IAPWaitWindow::OnPreOpen() {
  Util::SetText(txtDesc, "Waiting...");
  // Closing before any result therefore reports false.
  isSuccess = false;
  if (btnClose) Util::SetActiveExpand(&btnClose->Owner(), false);
}

void IAPWaitWindow::OnOpen() {
  // A delay left from an earlier opening would show the button too soon.
  StopDelay();
  coDelay = CoDelegator::Start(DelayClose(eng::MakeWeak(*this)));
}

void IAPWaitWindow::OnClose() { StopDelay(); }

eng::Routine IAPWaitWindow::DelayClose(eng::WeakRef<IAPWaitWindow> self) {
  co_await eng::WaitSeconds{kCloseDelay};
  IAPWaitWindow* w = self.Get();
  if (!w) co_return;
  // The routine is about to end, so its handle is cleared and StopDelay will not try to stop it
  // later.
  w->coDelay = {};
  Util::SetText(w->txtBtn, "Close");
  if (w->btnClose) Util::SetActiveExpand(&w->btnClose->Owner(), true);
}

void IAPWaitWindow::InitMsg() {
  Send::RegisterMsg(SendType::PurchasePending, {this, &IAPWaitWindow::OnPending});
  Send::RegisterMsg(SendType::PurchaseSuccess, {this, &IAPWaitWindow::OnSuccess});
  Send::RegisterMsg(SendType::PurchaseFail, {this, &IAPWaitWindow::OnFail});
  Send::RegisterMsg(SendType::PurchaseRestoreResult, {this, &IAPWaitWindow::OnRestore});
}

void IAPWaitWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::PurchasePending, {this, &IAPWaitWindow::OnPending});
  Send::UnregisterMsg(SendType::PurchaseSuccess, {this, &IAPWaitWindow::OnSuccess});
  Send::UnregisterMsg(SendType::PurchaseFail, {this, &IAPWaitWindow::OnFail});
  Send::UnregisterMsg(SendType::PurchaseRestoreResult, {this, &IAPWaitWindow::OnRestore});
}

void IAPWaitWindow::StopDelay() {
  if (coDelay.Valid()) CoDelegator::Stop(coDelay);
  coDelay = {};
}

// The delay must be stopped here, or it would later replace "OK" with "Close".
void IAPWaitWindow::ShowResult(std::string_view desc) {
  Util::SetText(txtDesc, desc);
  Util::SetText(txtBtn, "OK");
  StopDelay();
  if (btnClose) Util::SetActiveExpand(&btnClose->Owner(), true);
}

// Pending is not final: isSuccess is left alone, and a later success or failure message still
// replaces the text.
void IAPWaitWindow::OnPending(const Objs&) { ShowResult(kPendingText); }

void IAPWaitWindow::IAPCallback(bool ok) {
  isSuccess = ok;
  ShowResult(ok ? "Purchase Success" : "Purchase Fail");
}

void IAPWaitWindow::OnRestore(const Objs& objs) {
  // The pointer form of any_cast gives null for another type and does not throw, so an empty or
  // mistyped message reads as a failed restore.
  const bool* ok = objs.empty() ? nullptr : std::any_cast<bool>(&objs[0]);
  ShowResult(ok && *ok ? "Restore Success" : "Restore Fail");
}

void IAPWaitWindow::ShowClose() {
  Util::SetText(txtBtn, "OK");
  StopDelay();
  if (btnClose) Util::SetActiveExpand(&btnClose->Owner(), true);
}

void IAPWaitWindow::OnCloseClick() {
  // Taken out first: the callback may start another purchase.
  std::function<void(bool)> callback = std::move(successCallBack);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly to keep a
  // second click from calling it again.
  successCallBack = nullptr;
  if (callback) callback(isSuccess);
  WindowMgr::Instance().CloseWindow<IAPWaitWindow>();
}

}  // namespace game
