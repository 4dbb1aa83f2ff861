/*
 * Drives the panel for digging a factory deeper: cost, progress, digger icons, the hire button and
 * the next floor's unlock wait. The constructor finds the controls and hooks up the buttons;
 * SetData binds a view and its model, and RefreshUI then picks the last floor and redraws the
 * parts or hides the panel. Update keeps the countdown running and goes back to RefreshUI when the
 * wait ends. The dig and skip handlers act on the bound model, so ClearData leaves them nothing to
 * act on.
 */
#include "scene/factory_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/number_format.h"
#include "core/time_mgr.h"
#include "economy/factory_info.h"
#include "economy/floor_info.h"
#include "engine/core/log.h"
#include "engine/motion/component_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "monetization/my_ad_manager.h"
#include "refdata/tool_mgr.h"
#include "scene/base_factory_view.h"
#include "ui/msg_tip_window.h"
#include "ui/util_ui.h"
#include "ui/window_mgr.h"

namespace game {

namespace {

constexpr int32_t kMaxDiggers = 5;
constexpr float kFifth = 0.2f;
// The oil field's panel rides along the row of wells.
constexpr float kOilPanelY = 60;
constexpr float kOilStepZ = 32;
constexpr float kOilCentreZ = 400;
constexpr float kMinuteToSecond = 60;

eng::GameObject* ObjectOf(eng::Component* c) { return c != nullptr ? &c->Owner() : nullptr; }

void ShowTip(std::string_view key) {
  if (ZemMsgTipWindow* tip = ZemMsgTipWindow::Instance()) tip->ShowTip(key, {});
}

}  // namespace

// Each fifth begun brings one more digger, up to five: 0.5 is 2.5 fifths and gives 3, a full 1
// gives 5. Zero, negative and NaN give 0.
int32_t DigCrowdSize(float digProgress) {
  if (!(digProgress > 0)) return 0;
  // Single precision, as the gauge is kept: 0.6f / 0.2f is 3.
  const float fifths = std::min(digProgress / kFifth, static_cast<float>(kMaxDiggers));
  return std::min(static_cast<int32_t>(fifths) + 1, kMaxDiggers);
}

FactoryUI::FactoryUI(eng::GameObject* go) : ItemGO(go) {
  const ToolMgr& tool = ToolMgr::Instance();
  colorUnlock_ = tool.HexToColor(COLOR_UNLOCK);
  colorLock_ = tool.HexToColor(COLOR_LOCK);
  if (!go) return;
  self_ = eng::MakeWeak(*go);
  Lock = go->Find("Lock");
  txtCost = Util::GetChildControl<eng::Text>(go, "Lock/btndig/txtmoney");
  btnUnlock = Util::GetChildControl<eng::Button>(go, "Lock/btndig");
  imgUnlock = Util::GetChildControl<eng::Image>(go, "Lock/btndig");
  goFill = go->Find("Lock/fillbg");
  imgFill = Util::GetChildControl<eng::Image>(go, "Lock/fillbg/fill");
  txtFill = Util::GetChildControl<eng::Text>(go, "Lock/fillbg/txtFill");
  // The icon is a slot's first child; a slot without children is skipped, so icon numbers follow
  // the filled slots.
  if (eng::GameObject* icons = go->Find("Lock/fillbg/charicon"))
    for (eng::GameObject* slot : icons->Children())
      if (!slot->Children().empty()) imgWorkerList.push_back(slot->Children().front());
  btnSPWroker = Util::GetChildControl<eng::Button>(go, "Lock/btnFree");
  goUnlockWait = go->Find("Lock/unlockWait");
  txtUnlockTime = Util::GetChildControl<eng::Text>(go, "Lock/unlockWait/txtTime");
  btnSkipDiamond = Util::GetChildControl<eng::Button>(go, "Lock/unlockWait/btnDiamond");
  txtSkipCost = Util::GetChildControl<eng::Text>(go, "Lock/unlockWait/btnDiamond/txtCost");
  btnSkipAD = Util::GetChildControl<eng::Button>(go, "Lock/unlockWait/btnAD");
  AddListener(btnUnlock, &FactoryUI::OnUnlockClick);
  AddListener(btnSPWroker, &FactoryUI::OnBtnSPWorkerClick);
  AddListener(btnSkipDiamond, &FactoryUI::OnSkipDiamondClick);
  AddListener(btnSkipAD, &FactoryUI::OnSkipADClick);
  if (Lock) Lock->SetActive(false);
}

FactoryUI::~FactoryUI() {
  fillTW.Kill();
  // The buttons go with the panel's object; only a living panel still holds them.
  if (self_.Get() == nullptr) return;
  for (const auto& [button, id] : listeners_) Util::RemoveListener(button, id);
}

// The lambda holds this, which is why the ids are kept in listeners_ for the destructor to take
// the listeners off again.
void FactoryUI::AddListener(eng::Button* button, void (FactoryUI::*handler)()) {
  if (button) listeners_.push_back({button, Util::AddListener(button, [this, handler] { (this->*handler)(); })});
}

void FactoryUI::SetData(BaseFactoryView* _factoryView) {
  FactoryView = _factoryView;
  FactoryInfo = _factoryView ? _factoryView->FactoryInfo : nullptr;
  const bool oil = FactoryInfo && FactoryInfo->FactoryType == game::FactoryType::Oil;
  // The digger icons sit under the fill bar, so the oil field's panel goes without both.
  Util::SetActiveExpand(goFill, !oil);
  if (ItemGO) ItemGO->SetActive(true);
  RefreshUI();
}

void FactoryUI::ClearData() {
  fillTW.Kill();
  Hide();
  FactoryView = nullptr;
  FactoryInfo = nullptr;
  FloorInfo = nullptr;
}

void FactoryUI::Hide() {
  if (Lock) Lock->SetActive(false);
}

void FactoryUI::RefreshUI() {
  if (!FactoryInfo) {
    eng::LogError("FactoryInfo is null!");
    Hide();
    return;
  }
  // Renewed on each refresh, before the unlock wait below reads it.
  FloorInfo = FactoryInfo->GetLastFloor(false);
  if (!FloorInfo || FactoryInfo->IsDigComplete()) {
    Hide();
    return;
  }
  if (Lock) Lock->SetActive(true);
  PlaceLock();
  RefreshCost();
  RefreshProgress();
  if (imgUnlock) imgUnlock->SetColor(FactoryInfo->CanDig() ? colorUnlock_ : colorLock_);
  RefreshWorkerIcon();
  const bool upright = FactoryInfo->FactoryType != game::FactoryType::Oil;
  Util::SetActiveExpand(ObjectOf(btnSPWroker), upright && FactoryView && !FactoryView->HasSPWorker());
  RefreshUnlockWait();
}

void FactoryUI::PlaceLock() {
  if (!Lock || !FactoryView) return;
  eng::Transform& lock = Lock->GetTransform();
  if (FactoryInfo->FactoryType == game::FactoryType::Oil) {
    const int32_t level = FactoryInfo->DigCompleteLevel();
    // Level 49 lies at 49 * 32 = 1568; from level 50 on the extra 400 applies, so level 50 lies at
    // 2000.
    const float z = kOilStepZ * static_cast<float>(level) + (level >= 50 ? kOilCentreZ : 0.0f);
    lock.SetLocalPosition({0.0f, kOilPanelY, z});
    return;
  }
  glm::vec3 heap;
  if (!FactoryView->DigGroundTarget(heap)) return;
  // The heap's point is in world space and the panel's position in its parent's, so the raised
  // point is converted first; only its height is used.
  heap.y += HEAP_RAISE;
  const eng::Transform* space = lock.Parent();
  const float h = space ? space->InverseTransformPoint(heap).y : heap.y;
  lock.SetLocalPosition({0.0f, h, 0.0f});
}

void FactoryUI::RefreshCost() {
  std::string cost;
  if (FactoryInfo->IsDigMax()) {
    cost = "Max";
  } else {
    const double c = FactoryInfo->GetDigCost();
    cost = c <= 0 ? std::string("Free") : ToolMgr::Instance().ACNum(c, false, 3);
  }
  Util::SetText(txtCost, cost);
}

void FactoryUI::RefreshProgress() {
  const float p = FactoryInfo->DigProgress();
  if (imgFill) {
    // A fill still running is ended first, or two tweens would pull at the same bar. The bar is
    // limited to 0 to 1; the text shows p as it is.
    fillTW.Kill();
    fillTW = eng::DoFillAmount(*imgFill, std::clamp(p, 0.0f, 1.0f), FILL_TIME);
  }
  if (txtFill) txtFill->SetText(FormatNumberSingle(p, "0.0%"));
}

void FactoryUI::RefreshWorkerIcon() {
  const int32_t n = FactoryInfo ? DigCrowdSize(FactoryInfo->DigProgress()) : 0;
  for (size_t i = 0; i < imgWorkerList.size(); ++i) imgWorkerList[i]->SetActive(static_cast<int32_t>(i) < n);
}

int32_t FactoryUI::ShownWorkerIcons() const {
  int32_t n = 0;
  for (const eng::GameObject* icon : imgWorkerList) n += icon->ActiveSelf() ? 1 : 0;
  return n;
}

void FactoryUI::OnUnlockClick() { Dig(); }

void FactoryUI::Dig() {
  if (!FactoryInfo) return;
  if (FactoryInfo->CanDig())
    FactoryInfo->Dig();
  else
    ShowTip(FactoryInfo->GetTipStr());
}

void FactoryUI::OnBtnSPWorkerClick() { WindowMgr::Instance().OpenWindow(HIRE_WINDOW); }

// ---- The unlock wait of the next floor ----------------------------------------

bool FactoryUI::IsWaiting() const {
  // An unlock time below 1 counts as no wait, and so does a finished progress, even if State still
  // says WaitUnlock.
  return FloorInfo && FloorInfo->State == FloorState::WaitUnlock && FloorInfo->UnlockTime() >= 1 &&
         FloorInfo->GetUnlockTimeProgress() < 1;
}

void FactoryUI::RefreshUnlockWait() {
  const bool waiting = IsWaiting();
  Util::SetActiveExpand(goUnlockWait, waiting);
  // No countdown value is -1, so the Update below writes the text even if the seconds equal the
  // last ones shown.
  shownSeconds_ = -1;
  if (!waiting) return;
  if (txtSkipCost) txtSkipCost->SetText(ToolMgr::Instance().ACNum(FloorInfo->GetSkipUnlockTimeCost(), false, 3));
  Update();
}

void FactoryUI::Update() {
  if (!goUnlockWait || !goUnlockWait->ActiveSelf() || !FloorInfo) return;
  if (!IsWaiting()) {
    // The wait is over: the floor's own unlock button takes over.
    RefreshUI();
    return;
  }
  const double left = (1.0 - FloorInfo->GetUnlockTimeProgress()) * FloorInfo->TotalUnlockTime * kMinuteToSecond;
  // TotalUnlockTime is in minutes: 90 with half the progress done leaves 2700 s, shown as
  // 00:45:00. Rounding up keeps 00:00:00 off the display while time is left, and the cap of 359999
  // s is 99:59:59, the most two hour digits can hold.
  const int64_t seconds = static_cast<int64_t>(std::ceil(std::clamp(left, 0.0, 359999.0)));
  // Frames within the same second stop here and format no text.
  if (seconds == shownSeconds_ || !txtUnlockTime) return;
  shownSeconds_ = seconds;
  const auto end = fmt::format_to_n(timeBuf_.data(), timeBuf_.size() - 1, "{:02}:{:02}:{:02}", seconds / 3600,
                                    seconds / 60 % 60, seconds % 60);
  *end.out = '\0';
  if (txtUnlockTime->GetText() != timeBuf_.data()) txtUnlockTime->SetText(timeBuf_.data());
}

void FactoryUI::OnSkipDiamondClick() {
  // The wait can end between the last redraw and the click, so it is checked again.
  if (!IsWaiting()) return;
  if (!FloorInfo->CanSkipUnlockTime()) {
    ShowTip("Not much diamonds");
    return;
  }
  FloorInfo->TrySkipUnlockTime(UnLockType::Diamond);
  RefreshUI();
}

void FactoryUI::OnSkipADClick() {
  if (!IsWaiting()) return;
  game::FloorInfo* floor = FloorInfo;
  // The floor is captured instead of this, so the reward goes to the floor that was waiting at the
  // click, even if the panel has since been bound to another. The panel is not redrawn here;
  // Update does that once it sees the wait ended.
  MyAdManager::Instance().ShowRewardAD(SKIP_AD, [floor] { floor->TrySkipUnlockTime(UnLockType::AD); });
}

}  // namespace game
