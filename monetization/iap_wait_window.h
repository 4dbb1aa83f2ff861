#pragma once
// The modal window that follows a purchase: "Waiting..." until the store's
// result, which it shows with an "OK" button. Five seconds of game time after
// opening it offers "Close" in any case. Closing tells the purchase's caller
// whether it succeeded, once.
#include <functional>

#include "core/send.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "ui/base_window_wrapper.h"

namespace game {

class IAPWaitWindow : public BaseWindowWrapper<IAPWaitWindow> {
 public:
  static constexpr float kCloseDelay = 5.0f;

  // Remembers callback (may be empty) and opens the window.
  static void ShowWindow(std::function<void(bool)> callback = {});

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;

  void IAPCallback(bool ok);
  void ShowClose();
  void OnCloseClick();

  eng::Text* txtDesc = nullptr;
  eng::Text* txtBtn = nullptr;
  eng::Button* btnClose = nullptr;
  bool isSuccess = false;
  std::function<void(bool)> successCallBack;
  eng::RoutineHandle coDelay;

 private:
  void OnPending(const Objs&);
  void OnSuccess(const Objs&) { IAPCallback(true); }
  void OnFail(const Objs&) { IAPCallback(false); }
  void OnRestore(const Objs& objs);
  // Shows a result: the description, "OK", the close button.
  void ShowResult(std::string_view desc);
  void StopDelay();
  static eng::Routine DelayClose(eng::WeakRef<IAPWaitWindow> self);
};

}  // namespace game
