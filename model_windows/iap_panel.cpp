/*
 * Shows the store's products in the shop and passes buy clicks to MyIAPManager::Purchase. The pack
 * panel takes its rows from ShopGroupView and gives each row a copy of its product once, while the
 * ad-removal panel works on fixed views that Init must bind first. What is visible follows
 * iapType, removeADType and NotAdsMgr, which are read again at each refresh, so a change there
 * shows only after the next one. Between refreshes m_Update keeps the remaining time current.
 */
#include "model_windows/iap_panel.h"

#include <fmt/format.h>

#include "core/send.h"
#include "core/vector3.h"
#include "economy/currency_mgr.h"
#include "goals/not_ads_mgr.h"
#include "monetization/my_ad_manager.h"
#include "monetization/my_iap_manager.h"
#include "refdata/tool_mgr.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

// For example 3725 seconds give 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "1:02:05".
std::string LimitTimeText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// ---- diamond packs ----

void IAPView::SetIAPData(const IAPData& data) {
  iapData = data;
  Util::SetSprite(imgIcon, data.iconStr, "UI", false);
  Util::SetActiveExpand(ItemGO, true);
}

void IAPView::Refresh() {
  if (!iapData) return;
  Util::SetText(txtTitle, ToolMgr::Instance().ACNum(iapData->rewardNum, false, 3));
  Util::SetText(txtCost, iapData->desc);
  const IAPType mode = MyIAPManager::iapType;
  if (txtCost) Util::SetActiveExpand(&txtCost->Owner(), mode == IAPType::Purchase);
  // A pack paid with a video shows the video mark on its empty button.
  Util::SetActiveExpand(useAD, mode == IAPType::Video);
}

namespace {
// The row is null when it was destroyed before the store answered; then nothing flies.
void FlyDiamonds(const eng::GameObject* row) {
  if (!row) return;
  const glm::vec3 at = row->GetTransform().Position();
  Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, Vector3{at.x, at.y, at.z}, IAPView::kFlyDiamonds});
}
}  // namespace

void IAPView::OnClick() {
  if (!iapData) return;
  // The row, not the view: the shop (and its views) may be gone when a late
  // store result arrives.
  auto row = ItemGO ? eng::MakeWeak(*ItemGO) : eng::WeakRef<eng::GameObject>();
  MyIAPManager::Instance().Purchase(iapData->id, [row](bool ok) {
    if (ok) FlyDiamonds(row.Get());
  });
}

void IAPView::Callback(bool ok) {
  if (ok) FlyDiamonds(ItemGO);
}

void IAPPanel::RefreshList() {
  if (MyIAPManager::iapType == IAPType::None) {
    Util::SetActiveExpand(ItemGO, false);
    return;
  }
  Util::SetActiveExpand(ItemGO, true);
  Util::SetText(txtTitle, "Diamonds");
  // Rows are numbered by list index, not by pack. With the first diamond pack at index 2, Row
  // makes views 0 to 2, and views 0 and 1 stay without iapData, which Refresh and OnClick check
  // for.
  const std::vector<IAPData>& list = MyIAPManager::IAPList;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].rewardType != "Diamond") continue;
    const bool made = i < viewList.size();
    // The cast holds because the maker passed here creates nothing but IAPView rows for this
    // panel.
    auto* view = static_cast<IAPView*>(
        Row(i, [] { return std::unique_ptr<GroupItemView>(std::make_unique<IAPView>()); }));
    // Without a template or a clone the later rows would fail too, so the loop ends.
    if (!view) break;
    if (!made || !view->iapData) view->SetIAPData(list[i]);
    view->Refresh();
  }
}

// ---- ad removal ----

void NoAdsView::Bind(eng::GameObject* _go) {
  // The listener keeps the address of this view, so the view must not move or die while the button
  // can still be clicked. The views are plain members of NoAdsPanel, so the same goes for the
  // panel after Init.
  go = _go;
  txtDesc = Util::GetChildControl<eng::Text>(go, "BG/txtDesc");
  txtCost = Util::GetChildControl<eng::Text>(go, "BG/btnBuy/txtCount");
  btnBuy = Util::GetChildControl<eng::Button>(go, "BG/btnBuy");
  Util::AddListener(btnBuy, [this] { OnClick(); });
}

void NoAdsView::Refresh() {
  if (!iapData) return;
  const RemoveADType removed = MyAdManager::Instance().removeADType;
  const std::string& reward = iapData->rewardType;
  // The "NoAds" offer goes away after any permanent removal, the other two only once Plus is
  // owned.
  bool hidden = false;
  if (reward == "NoAds") hidden = removed != RemoveADType::None;
  if (reward == "NoAdsPlus" || reward == "NoAdsLimit7") hidden = removed == RemoveADType::Plus;
  Util::SetActiveExpand(go, !hidden);
  // While ads can be skipped, the seven-day offer gives up its description and buy button;
  // RefreshLimitTime shows the time text under the same condition.
  if (reward == "NoAdsLimit7") {
    const bool running = NotAdsMgr::Instance().CanSkipAD();
    if (txtDesc) Util::SetActiveExpand(&txtDesc->Owner(), !running);
    if (btnBuy) Util::SetActiveExpand(&btnBuy->Owner(), !running);
  }
  Util::SetText(txtCost, iapData->desc);
}

void NoAdsView::OnClick() {
  // No result callback is passed, so the view itself changes only at its next refresh.
  if (iapData) MyIAPManager::Instance().Purchase(iapData->id);
}

void NoAdsPanel::Init(eng::GameObject* _go, std::string_view window) {
  go = _go;
  if (!go) return;
  noAdsView.Bind(FindCtrlObject(go, window, "plane/noads"));
  noAdsPlusView.Bind(FindCtrlObject(go, window, "plane/noadsplus"));
  limitNotAdsView.Bind(FindCtrlObject(go, window, "plane/limitnotads"));
  txtLimitTime = FindCtrl<eng::Text>(go, window, "plane/limitnotads/BG/txtTime");
  // No product removes only the interstitials: that offer never shows.
  Util::SetActiveExpand(noAdsView.go, false);
}

void NoAdsPanel::Refresh() {
  if (MyAdManager::Instance().removeADType == RemoveADType::Plus || MyIAPManager::iapType != IAPType::Purchase) {
    Util::SetActiveExpand(go, false);
    return;
  }
  Util::SetActiveExpand(go, true);
  // The data is copied anew each time, so both views follow the list. Other reward types are
  // passed over.
  for (const IAPData& data : MyIAPManager::IAPList) {
    if (data.rewardType == "NoAdsPlus") {
      noAdsPlusView.SetData(data);
      noAdsPlusView.Refresh();
    } else if (data.rewardType == "NoAdsLimit7") {
      limitNotAdsView.SetData(data);
      limitNotAdsView.Refresh();
    }
  }
  RefreshLimitTime();
}

void NoAdsPanel::RefreshLimitTime() {
  NotAdsMgr& notAds = NotAdsMgr::Instance();
  const int64_t s = notAds.GetLimitTime();
  // A negative time leaves the old text in place; whether the text is visible depends on CanSkipAD
  // alone.
  if (s >= 0) Util::SetTextFormat(txtLimitTime, "current valid time:{0}{1}", {std::string("\n"), LimitTimeText(s)});
  if (txtLimitTime) Util::SetActiveExpand(&txtLimitTime->Owner(), notAds.CanSkipAD());
}

// Updates the period's offer and time without deciding again whether the whole panel shows. Before
// the first full Refresh has set its data, the offer view does nothing.
void NoAdsPanel::RefreshLimit() {
  limitNotAdsView.Refresh();
  RefreshLimitTime();
}

void NoAdsPanel::m_Update(float deltaTime) {
  if (!NotAdsMgr::Instance().CanSkipAD()) return;
  // Frame times add up to refreshTime: with frames of 0.4 s the text is renewed on the third, at
  // 1.2 s. Dropping the extra 0.2 s does no harm, as the remaining time is read fresh from
  // NotAdsMgr.
  curTime += deltaTime;
  if (curTime < refreshTime) return;
  curTime = 0.0f;
  RefreshLimitTime();
}

}  // namespace game
