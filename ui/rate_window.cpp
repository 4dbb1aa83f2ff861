/*
 * Looks up the two answer buttons and gives them one shared handler that closes the window.
 */
#include "ui/rate_window.h"

#include "ui/util_ui.h"

namespace game {

void RateWindow::InitCtrl() {
  btnYes = Util::GetChildControl<eng::Button>(&Owner(), "Root/BG/btnYes");
  btnNo = Util::GetChildControl<eng::Button>(&Owner(), "Root/BG/btnNo");
  // Held weakly, so the handler does nothing once the window has gone.
  auto close = [self = eng::MakeWeak(*this)] {
    if (self) WindowMgr::Instance().CloseWindow<RateWindow>();
  };
  Util::AddListener(btnYes, close);
  Util::AddListener(btnNo, close);
}

}  // namespace game
