/*
 * Turns a watched reward video into one call of hireAction. InitCtrl wires the buttons through
 * weak references, OnOpen numbers the opening, and OnCollectClick hands that number to the video's
 * callback, which compares it before acting.
 */
#include "windows/char_window.h"

#include <string>

#include "monetization/my_ad_manager.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {
constexpr std::string_view kName = "CharWindow";
}  // namespace

void CharWindow::InitCtrl() {
  eng::GameObject* root = &Owner();
  btnCollect = FindCtrl<eng::Button>(root, kName, "Root/BG/btnCollect");
  btnClose = FindCtrl<eng::Button>(root, kName, "Root/BG/btnClose");
  auto self = eng::MakeWeak(*this);
  Util::AddListener(btnCollect, [self] {
    if (CharWindow* w = self.Get()) w->OnCollectClick();
  });
  Util::AddListener(btnClose, [self] {
    if (self) WindowMgr::Instance().CloseWindow<CharWindow>();
  });
}

void CharWindow::OnOpen() { ++openSerial_; }

void CharWindow::OnCollectClick() {
  if (!hasOpen) return;
  const uint32_t serial = openSerial_;
  MyAdManager::Instance().ShowRewardAD(std::string(eng::ToString(AdType::SPWorker)), [self = eng::MakeWeak(*this), serial] {
    CharWindow* w = self.Get();
    // A video started in opening 3 that ends in opening 4 stops here, since 3 != 4.
    if (!w || w->openSerial_ != serial || !w->hasOpen) return;
    // With no hireAction set, the window still closes.
    if (hireAction) hireAction();
    WindowMgr::Instance().CloseWindow<CharWindow>();
  });
}

}  // namespace game
