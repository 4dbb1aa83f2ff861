/*
 * Keeps the countdown rows for auto-collect and boost, and wires the CEO button. OpenPanel takes
 * the running state from FactoryMgr, and from then on bus messages switch the rows through SetRow,
 * while Update rewrites the texts of shown rows at an interval. A change of a row's visibility
 * must be followed by RefreshLayout, which counts the shown rows and sizes the column.
 */
#include "hud/time_panel_proxy.h"

#include "economy/factory_mgr.h"
#include "engine/ui/rect_transform.h"
#include "ui/window_ctrl.h"
#include "refdata/tool_mgr.h"
#include "ui/util_ui.h"
#include "ui/window_mgr.h"

namespace game {

namespace {
constexpr std::string_view kName = "MainWindow/Root/Top/LeftPanel";
}  // namespace

void TimeProgressView::Init(eng::GameObject* row, FlyRewardType type) {
  go = row;
  FLyType = type;
  imgIcon = FindCtrl<eng::Image>(row, kName, "Icon");
  txtTime = FindCtrl<eng::Text>(row, kName, "Text");
  SetShow(false);
}

void TimeProgressView::SetShow(bool show) {
  IsShow = show;
  Util::SetActiveExpand(go, show);
  // Fills the text at once; otherwise a row that reappears would show its old time until the next
  // interval.
  if (show) Refresh();
}

void TimeProgressView::Refresh() {
  if (!txtTime) return;
  const FactoryMgr& mgr = FactoryMgr::Instance();
  const int32_t seconds = FLyType == FlyRewardType::Boost ? mgr.GetBoostTime() : mgr.GetCollectTime();
  txtTime->SetText(ToolMgr::Instance().GetTimeDesc(static_cast<float>(seconds)));
}

void TimePanelProxy::Init(eng::GameObject* item) {
  rectTr = item ? item->GetComponent<eng::RectTransform>() : nullptr;
  gridLayout = item ? item->GetComponent<eng::GridLayoutGroup>() : nullptr;
  // The slots are fixed: SetRow and OpenPanel rely on auto-collect at 0 and boost at 1.
  viewList[0].Init(FindCtrlObject(item, kName, "AutoCollect"), FlyRewardType::AutoCollect);
  viewList[1].Init(FindCtrlObject(item, kName, "Boost"), FlyRewardType::Boost);
  if (item) item->SetActive(false);
  // activeCount starts at -1, so this first call runs through even with no rows shown and sets the
  // height to 0.
  RefreshLayout();
}

void TimePanelProxy::OpenPanel() {
  Send::RegisterMsg(SendType::AutoCollectOpen, {this, &TimePanelProxy::OnAutoCollectOpen});
  Send::RegisterMsg(SendType::SpeedBoostOpen, {this, &TimePanelProxy::OnSpeedBoostOpen});
  // Power-ups that already run (a resumed game) show at once.
  const FactoryMgr& mgr = FactoryMgr::Instance();
  viewList[0].SetShow(mgr.AutoCollect);
  viewList[1].SetShow(mgr.BoostOpen);
  RefreshLayout();
}

void TimePanelProxy::ClosePanel() {
  Send::UnregisterMsg(SendType::AutoCollectOpen, {this, &TimePanelProxy::OnAutoCollectOpen});
  Send::UnregisterMsg(SendType::SpeedBoostOpen, {this, &TimePanelProxy::OnSpeedBoostOpen});
}

void TimePanelProxy::Update(float deltaTime) {
  if (!rectTr || !rectTr->Owner().ActiveInHierarchy()) return;
  curTime += deltaTime;
  if (curTime < refreshTime) return;
  // The surplus is dropped rather than carried over: with frames of 0.4 seconds the texts refresh
  // every 1.2 seconds.
  curTime = 0;
  RefreshTexts();
}

void TimePanelProxy::RefreshTexts() {
  for (TimeProgressView& view : viewList)
    if (view.IsShow) view.Refresh();
}

void TimePanelProxy::RefreshLayout() {
  int32_t shown = 0;
  for (const TimeProgressView& view : viewList) shown += view.IsShow ? 1 : 0;
  if (shown == activeCount) return;
  activeCount = shown;
  if (rectTr) {
    Util::SetActiveExpand(&rectTr->Owner(), shown > 0);
    // A row takes the cell height plus the spacing: 60 plus 10 with two rows shown gives 140.
    // Without a grid the height becomes 0.
    const float row = gridLayout ? gridLayout->cellSize.y + gridLayout->spacing.y : 0.0f;
    rectTr->SetSizeDelta(glm::vec2(rectTr->SizeDelta().x, row * static_cast<float>(shown)));
  }
}

void TimePanelProxy::SetRow(FlyRewardType type, const Objs& objs) {
  // A missing or mistyped argument counts as closed and hides the row.
  const auto* open = Arg<bool>(objs, 0);
  viewList[type == FlyRewardType::Boost ? 1 : 0].SetShow(open && *open);
  RefreshLayout();
}

void TimePanelProxy::OnAutoCollectOpen(const Objs& objs) { SetRow(FlyRewardType::AutoCollect, objs); }

void TimePanelProxy::OnSpeedBoostOpen(const Objs& objs) { SetRow(FlyRewardType::Boost, objs); }

void CEOPanelProxy::Init(eng::GameObject* item) {
  rectTr = item ? item->GetComponent<eng::RectTransform>() : nullptr;
  btnCEO = FindCtrl<eng::Button>(item, kName, "Ceo00/BtnCeo");
  btnTemplate = FindCtrlObject(item, kName, "Ceo00 (1)");
  if (btnTemplate) btnTemplate->SetActive(false);
  gridLayout = item ? item->GetComponent<eng::GridLayoutGroup>() : nullptr;
  Util::AddListener(btnCEO, [] { WindowMgr::Instance().OpenWindow("CEOWindow"); });
}

}  // namespace game
