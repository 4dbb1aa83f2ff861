#include "hud/ceo_panel_btn_view.h"

#include "economy/ceo_info.h"
#include "model_windows/ceo_window.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {
constexpr std::string_view kName = "MainWindow/Root/Top/LeftPanel/CEO button";
}  // namespace

void CEOPanelBtnView::Init(eng::GameObject* item, const CEOInfo* ceo) {
  info = ceo;
  btnClick = FindCtrl<eng::Button>(item, kName, "BtnCeo");
  imgIcon = FindCtrl<eng::Image>(item, kName, "BtnCeo/Image");
  if (btnClick) {
    btnClick->onClick.RemoveAllListeners();
    // The tap finds the CEO again by its key: the list behind info may be
    // rebuilt (a world reset) while the button stays.
    const int32_t index = ceo && ceo->refCEO ? ceo->refCEO->Index : -1;
    Util::AddListener(btnClick, [index] { OnClick(index); });
  }
  Refresh();
}

void CEOPanelBtnView::Refresh() {
  if (info) Util::SetSprite(imgIcon, info->GetCEOIcon(), "UI");
}

void CEOPanelBtnView::OnClick(int32_t index) {
  const CEOInfo* hired = FindCEO(index);
  if (hired && hired->Lv() >= 1) CEOUpgradeWindow::OpenFor(index);
}

}  // namespace game
