/*
 * Draws the sign-in calendar from SignMgr's list and passes claims back to it. RefreshList walks
 * that list and asks ViewAt for a card per entry; cards are kept between refreshes, and shown_
 * says how many of them are in use. A click on a card reaches OnClaim, which refreshes the cards
 * and then lets coins fly only if the manager's day has moved.
 */
#include "model_windows/sign_window.h"

#include "core/vector3.h"
#include "economy/currency_mgr.h"
#include "goals/sign_mgr.h"
#include "refdata/tool_mgr.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {

constexpr std::string_view kName = "SignWindow";
constexpr std::string_view kDayName = "SignWindow Day";
constexpr int32_t kCashCoins = 20;

template <class T>
T* DayCtrl(eng::GameObject* go, std::string_view path, bool log) {
  return log ? FindCtrl<T>(go, kDayName, path) : Util::GetChildControl<T>(go, path);
}

// The card's controls; the template's are checked (and logged) once.
SignItemView BindDay(eng::GameObject* go, bool log) {
  SignItemView view;
  view.signGo = go;
  view.imgGet = log ? FindCtrlObject(go, kDayName, "imgGet") : go->Find("imgGet");
  view.btnCanGet = DayCtrl<eng::Button>(go, "btnCanGet", log);
  view.btnLock = DayCtrl<eng::Button>(go, "btnLock", log);
  view.txtDay = DayCtrl<eng::Text>(go, "txtDay", log);
  view.txtReward = DayCtrl<eng::Text>(go, "txtReward", log);
  view.imgIcon = DayCtrl<eng::Image>(go, "Icon", log);
  return view;
}

}  // namespace

// An entry without a table row shows day 0, a reward of 0 and the coin icon. Each of the three
// state objects is compared with one state, so at most one is on: with CanSign the claim button
// shows, and the mark and the lock are hidden.
void SignItemView::SetData(const SignInfo& info) {
  day = info.refSign ? info.refSign->Day : 0;
  Util::SetTextFormat(txtDay, "Day {0}", {day});
  Util::SetText(txtReward, ToolMgr::Instance().ACNum(info.refSign ? info.refSign->RewardNum : 0, false, 3));
  const bool diamonds = info.refSign && info.refSign->RewardType == RewardType::Diamond;
  Util::SetSprite(imgIcon, diamonds ? "diamond" : "coin_02", "UI");
  Util::SetActiveExpand(imgGet, info.signState == SignState::Signed);
  Util::SetActiveExpand(btnCanGet ? &btnCanGet->Owner() : nullptr, info.signState == SignState::CanSign);
  Util::SetActiveExpand(btnLock ? &btnLock->Owner() : nullptr, info.signState == SignState::SignLock);
}

void SignWindow::InitCtrl() {
  eng::GameObject* root = &Owner();
  btnClose = FindCtrl<eng::Button>(root, kName, "Root/BG/btnClose");
  transListParent = FindCtrlObject(root, kName, "Root/BG/panelDay");
  dayTemplate_ = FindCtrlObject(root, kName, "Root/BG/panelDay/Day");
  if (dayTemplate_) {
    dayTemplate_->SetActive(false);
    // The template itself is never shown: its view only checks the paths.
    BindDay(dayTemplate_, true);
  }
  Util::AddListener(btnClose, [] { WindowMgr::Instance().CloseWindow<SignWindow>(); });
}

void SignWindow::OnPreOpen() { RefreshList(); }

void SignWindow::InitMsg() { Send::RegisterMsg(SendType::SignDayChange, {this, &SignWindow::OnSignDayChange}); }

void SignWindow::ClearMsg() { Send::UnregisterMsg(SendType::SignDayChange, {this, &SignWindow::OnSignDayChange}); }

// Gives card i, adding it if needed, or null when none can be made. Use the pointer at once: the
// views live in a vector, and its growth may move them.
SignItemView* SignWindow::ViewAt(size_t i) {
  SignItemView* view =
      GrowRows(signProxyList, dayTemplate_, i, "Day", [](eng::GameObject* go) { return BindDay(go, false); });
  if (!view) return nullptr;
  // Cards are reused, so the listener is added once; a second one would claim twice per click. It
  // captures the index and reads the day at click time, so the card claims the day it shows now,
  // and an index past shown_ is ignored.
  if (!view->wired) {
    auto self = eng::MakeWeak(*this);
    Util::AddListener(view->btnCanGet, [self, i] {
      if (self && i < self->shown_) self->OnClaim(self->signProxyList[i].day);
    });
    view->wired = true;
  }
  return view;
}

void SignWindow::RefreshList() {
  SignMgr& mgr = SignMgr::Instance();
  // The manager's list is brought up to date before it is read. With 7 entries and 10 cards left
  // from before, cards 0 to 6 are filled, 7 to 9 are hidden and shown_ becomes 7.
  mgr.RefreshList();
  size_t n = 0;
  for (const SignInfo& info : mgr.signInfoList) {
    SignItemView* view = ViewAt(n);
    if (!view) break;
    view->SetData(info);
    Util::SetActiveExpand(view->signGo, true);
    ++n;
  }
  for (size_t i = n; i < signProxyList.size(); ++i) Util::SetActiveExpand(signProxyList[i].signGo, false);
  shown_ = n;
}

void SignWindow::OnClaim(int32_t day) {
  SignMgr& mgr = SignMgr::Instance();
  // Success is judged by comparing the sign day before and after TrySign: if it was 3 and is still
  // 3, the claim was refused and no coins fly.
  const int32_t before = mgr.SignDay();
  mgr.TrySign(day);
  // A refused claim (the date moved on while the window stayed open) shows
  // the calendar as it is now.
  RefreshList();
  const SignInfo* info = mgr.GetSignInfo(day);
  if (mgr.SignDay() == before || !info || !info->refSign) return;
  // Cash flies twenty coins, diamonds one icon each (the bar caps the count).
  const bool diamonds = info->refSign->RewardType == RewardType::Diamond;
  const CurrencyType kind = diamonds ? CurrencyType::Diamond : CurrencyType::Cash;
  // A reward of 50 diamonds asks for 50 icons, while cash asks for 20 whatever its amount.
  const int32_t count = diamonds ? info->refSign->RewardNum : kCashCoins;
  for (size_t i = 0; i < shown_; ++i) {
    // The coins start from the card that shows the claimed day; without such a card no flight is
    // sent.
    if (signProxyList[i].day != day || !signProxyList[i].signGo) continue;
    const glm::vec3 at = signProxyList[i].signGo->GetTransform().Position();
    Send::SendMsg(SendType::ShowFlyCoin, {kind, Vector3{at.x, at.y, at.z}, count});
  }
}

}  // namespace game
