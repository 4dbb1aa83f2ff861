#include "ui/msg_tip_window.h"

#include "core/co_delegator.h"
#include "engine/motion/component_tweens.h"
#include "engine/motion/transform_tweens.h"
#include "ui/util_ui.h"
#include "ui/window_mgr.h"

namespace game {

void MsgTipBase::InitCtrl() {
  eng::GameObject* root = &Owner();
  txtTitle = Util::GetChildControl<eng::Text>(root, "Root/imgBG/txtTitle");
  m_anim = Util::GetChildControl<eng::Animator>(root, "Root/imgBG");
  btnClose = Util::GetChildControl<eng::Button>(root, "Root/btnClose");
  rootGroup_ = Util::GetChildControl<eng::CanvasGroup>(root, "Root");
  Util::AddListener(btnClose, [self = eng::MakeWeak(*this)] {
    if (MsgTipBase* w = self.Get()) w->OnCloseClick();
  });
}

void MsgTipBase::ShowTip(std::string_view key, const Objs& args) {
  Util::SetTextFormat(txtTitle, key, args);
  WindowMgr::Instance().OpenWindow(WindowName());
}

bool MsgTipBase::DelayPending() const { return coDelay.Valid() && eng::IsRoutineRunning(coDelay); }

void MsgTipBase::OnPreOpen() {
  curTime = 0;
  fade_.Kill();
  if (rootGroup_) rootGroup_->alpha = 1.0f;
  // A small pop of the notice itself; the window opens at once, so OnOpen
  // (which cancels a pending close) cannot land after an early tap.
  if (eng::Transform* root = GetTransform().Find("Root")) {
    pop_.Kill();
    root->SetLocalScale(glm::vec3(0.85f));
    pop_ = eng::DoScale(*root, 1.0f, 0.2f).SetEase(eng::Ease::OutBack).SetUnscaled();
  }
}

void MsgTipBase::OnOpen() {
  if (m_anim) m_anim->Restart();
  CancelDelay();
}

void MsgTipBase::Tick(float deltaTime) {
  if (DelayPending()) return;
  curTime += deltaTime;
  if (curTime < closeTime) return;
  curTime = 0;
  if (m_anim) m_anim->SetTrigger("Close");
  FadeOut();
  coDelay = CoDelegator::Start(DelayClose(eng::MakeWeak(*this)));
}

void MsgTipBase::OnCloseClick() {
  if (!DelayPending()) curTime = closeTime;
}

eng::Routine MsgTipBase::DelayClose(eng::WeakRef<MsgTipBase> self) {
  co_await eng::WaitSeconds{kDelayClose};
  MsgTipBase* w = self.Get();
  if (!w) co_return;
  w->coDelay = {};
  w->CloseWindow();
}

void MsgTipBase::CancelDelay() {
  if (coDelay.Valid()) CoDelegator::Stop(coDelay);
  coDelay = {};
  fade_.Kill();
  if (rootGroup_) rootGroup_->alpha = 1.0f;
}

void MsgTipBase::FadeOut() {
  // The animator only names the state; the notice's look follows it here,
  // over the same game time as the delayed close.
  if (!rootGroup_) return;
  fade_.Kill();
  fade_ = eng::DoFade(*rootGroup_, 0.0f, kDelayClose);
}

}  // namespace game
