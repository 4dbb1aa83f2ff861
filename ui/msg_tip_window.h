#pragma once
// The self-closing one-line notices. MsgTipWindow and ZemMsgTipWindow behave
// the same; each is its own window with its own state, so a notice of one
// never cuts the other short.
//
//   MsgTipWindow::Instance()->ShowTip("Not much cash", {});
//
// A notice stays closeTime (1.5 s) after opening, then fires the animator's
// "Close" trigger, fades out and closes 0.5 s later (both in game time).
// Showing a notice while one is up only changes the text; the time already
// shown is not reset. The close button starts the closing on the next frame.
#include <string_view>

#include "core/send.h"
#include "engine/anim/animator.h"
#include "engine/core/routine.h"
#include "engine/motion/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "ui/base_window_wrapper.h"

namespace game {

class MsgTipBase : public BaseWindow {
 public:
  static constexpr float kDelayClose = 0.5f;

  eng::Text* txtTitle = nullptr;
  eng::Animator* m_anim = nullptr;
  eng::Button* btnClose = nullptr;
  float curTime = 0;
  float closeTime = 1.5f;
  // The pending delayed close; invalid when none is pending.
  eng::RoutineHandle coDelay;

  // The translation of key formatted with args, then the window opens.
  void ShowTip(std::string_view key, const Objs& args);
  bool DelayPending() const;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void Tick(float deltaTime) override;
  void OnCloseClick();

 private:
  static eng::Routine DelayClose(eng::WeakRef<MsgTipBase> self);
  void CancelDelay();
  void FadeOut();

  eng::CanvasGroup* rootGroup_ = nullptr;
  eng::Tween fade_;
  eng::Tween pop_;
};

class MsgTipWindow : public BaseWindowWrapper<MsgTipWindow, MsgTipBase> {};

class ZemMsgTipWindow : public BaseWindowWrapper<ZemMsgTipWindow, MsgTipBase> {
 public:
  // The notice "No Ad Ready!".
  void ShowNoAdTip() { ShowTip("No Ad Ready!", {}); }
};

}  // namespace game
