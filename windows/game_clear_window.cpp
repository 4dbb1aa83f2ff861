/*
 * Wires two buttons: one resets the world through FactoryMgr and then closes the window, the other
 * just closes it.
 */
#include "windows/game_clear_window.h"

#include "economy/factory_mgr.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {
constexpr std::string_view kName = "GameClearWindow";
}  // namespace

void GameClearWindow::InitCtrl() {
  eng::GameObject& root = Owner();
  // The object path ends in btnHire although the field is btnGo; the lookup goes by the path.
  btnGo = FindCtrl<eng::Button>(&root, kName, "Root/BG/btnHire");
  btnClose = FindCtrl<eng::Button>(&root, kName, "Root/btnClose");
  auto self = eng::MakeWeak(*this);
  // The listener holds a weak reference, so a click after the window is gone does nothing.
  Util::AddListener(btnGo, [self] {
    if (GameClearWindow* w = self.Get()) w->OnGoClick();
  });
  Util::AddListener(btnClose, [self] {
    if (self) WindowMgr::Instance().CloseWindow<GameClearWindow>();
  });
}

void GameClearWindow::OnGoClick() {
  // One reset per opening, however fast the taps come.
  if (!hasOpen) return;
  FactoryMgr::Instance().ResetWorld();
  WindowMgr::Instance().CloseWindow<GameClearWindow>();
}

}  // namespace game
