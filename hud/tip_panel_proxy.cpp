/*
 * Shows incoming tips as a column of reusable buttons. OnShowTip takes a hidden button or clones
 * the template, and the button then holds the tip until a press or ClearAll. OnClick hides the
 * button first and then passes the tip on according to its type. Whatever shows or hides a button
 * has to call RefreshLayout afterwards, since the column's height follows the number shown.
 */
#include "hud/tip_panel_proxy.h"

#include <string>

#include "economy/factory_mgr.h"
#include "engine/scene/template_library.h"
#include "goals/tip_gift.h"
#include "ui/window_ctrl.h"
#include "model_windows/tip_windows.h"
#include "ui/util_ui.h"

namespace game {

namespace {
constexpr std::string_view kName = "MainWindow/Root/Top/LeftPanel/Tip";
// More buttons than the two groups can show at once is a fault upstream;
// the column does not grow past it.
constexpr size_t kMaxButtons = 8;
}  // namespace

void TipBtnView::Init(eng::GameObject* button, TipPanelProxy* panel) {
  go = button;
  tipPanel = panel;
  btnTip = FindCtrl<eng::Button>(button, kName, "BtnInformation");
  imgIcon = FindCtrl<eng::Image>(button, kName, "BtnInformation/Image");
  // The listener captures a bare this, so the view must keep its address; the panel therefore
  // stores views through unique_ptr, which stay put when the vector grows.
  Util::AddListener(btnTip, [this] { OnClick(); });
}

void TipBtnView::Show(TipInfo* tip) {
  tipInfo = tip;
  isShow = true;
  // The factory is fixed when the tip appears; OnClick passes this ID to GoldItemWindow even if
  // the current factory has changed since.
  factoryID = FactoryMgr::Instance().CurFactoryID();
  const std::string icon = tip->GetIconStr(true, factoryID);
  if (icon != icon_) {
    Util::SetSprite(imgIcon, icon, "UI");
    icon_ = icon;
  }
  if (go) {
    go->GetTransform().SetAsLastSibling();
    go->SetActive(true);
  }
}

void TipBtnView::Hide() {
  tipInfo = nullptr;
  isShow = false;
  if (go) go->SetActive(false);
}

void TipBtnView::OnClick() {
  // Hide clears tipInfo, so the pointer is kept here first. Clearing it also means that ClearAll
  // does not recycle a tip that was already passed on.
  TipInfo* tip = tipInfo;
  if (!tip) return;
  Hide();
  switch (tip->tipType) {
    case TipType::Gift: {
      auto* gift = dynamic_cast<TipGiftInfo*>(tip);
      if (gift && gift->GiftType() == TipGiftType::GoldProduct) GoldItemWindow::OpenWindow(tip, factoryID);
      else TipGiftWindow::OpenWindow(tip);
      break;
    }
    case TipType::Guide:
      TipGuideWindow::SetData(tip);
      tip->Click();
      break;
    default:
      // News tips are not offered; one that arrives goes straight back.
      tip->Recycle();
      break;
  }
  if (tipPanel) tipPanel->RefreshLayout();
}

void TipPanelProxy::Init(eng::GameObject* item) {
  rectTr = item ? item->GetComponent<eng::RectTransform>() : nullptr;
  gridLayout = item ? item->GetComponent<eng::GridLayoutGroup>() : nullptr;
  tipTemplate = FindCtrlObject(item, kName, "tip");
  if (tipTemplate) {
    tipTemplate->SetActive(false);
    // The template itself serves as the first button; clones are made only when no existing button
    // is hidden, and the first of them is named "tip1".
    viewList.push_back(std::make_unique<TipBtnView>());
    viewList.back()->Init(tipTemplate, this);
  }
  RefreshLayout();
}

void TipPanelProxy::OpenPanel() { Send::RegisterMsg(SendType::ShowTip, {this, &TipPanelProxy::OnShowTip}); }

void TipPanelProxy::ClosePanel() { Send::UnregisterMsg(SendType::ShowTip, {this, &TipPanelProxy::OnShowTip}); }

void TipPanelProxy::OnShowTip(const Objs& objs) {
  const auto* tip = Arg<TipInfo*>(objs, 0);
  if (!tip || !*tip || !tipTemplate) return;
  TipBtnView* view = nullptr;
  for (auto it = viewList.rbegin(); it != viewList.rend() && !view; ++it)
    if (!(*it)->isShow) view = it->get();
  if (!view) {
    // With eight buttons shown, a ninth tip is handed back rather than queued.
    if (viewList.size() >= kMaxButtons) {
      (*tip)->Recycle();
      return;
    }
    eng::GameObject* clone = eng::Clone(*tipTemplate, tipTemplate->GetTransform().Parent());
    if (!clone) return;
    clone->SetName("tip" + std::to_string(viewList.size()));
    viewList.push_back(std::make_unique<TipBtnView>());
    view = viewList.back().get();
    view->Init(clone, this);
  }
  view->Show(*tip);
  RefreshLayout();
}

void TipPanelProxy::ClearAll() {
  for (auto& view : viewList) {
    // Recycle has to come before Hide, which clears the tip pointer.
    if (view->isShow && view->tipInfo) view->tipInfo->Recycle();
    view->Hide();
  }
  RefreshLayout();
}

int32_t TipPanelProxy::ShownCount() const {
  int32_t n = 0;
  for (const auto& view : viewList) n += view->isShow ? 1 : 0;
  return n;
}

void TipPanelProxy::RefreshLayout() {
  const int32_t shown = ShownCount();
  // An unchanged count skips the resize; the initial -1 lets the first call through even with
  // nothing shown.
  if (shown == activeCount || !rectTr) return;
  activeCount = shown;
  float row = 0;
  if (gridLayout) row = gridLayout->cellSize.y + gridLayout->spacing.y;
  rectTr->SetSizeDelta(glm::vec2(rectTr->SizeDelta().x, row * static_cast<float>(shown)));
}

}  // namespace game
