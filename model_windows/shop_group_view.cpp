/*
 * Builds the shop's item groups from rows cloned off one hidden template. RefreshList calls
 * ShowItems, which gets views from Row, hands each an item of ShopMgr through SetData and clears
 * the spare ones. A click runs from the button to the view's virtual OnClick and on to TryBuy.
 * Init must run first, since without a template no row is made. Views hold plain pointers to the
 * items, so these must stay where they are in itemInfoDic until RefreshList sets the pointers
 * again.
 */
#include "model_windows/shop_group_view.h"

#include <fmt/format.h>

#include "core/number_format.h"
#include "core/vector3.h"
#include "economy/boost_mgr.h"
#include "economy/currency_mgr.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "goals/shop_mgr.h"
#include "model_windows/ceo_window.h"
#include "refdata/tool_mgr.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {

constexpr std::string_view kRowName = "ShopWindow Row";
// The number of coins sent flying, not the cash earned.
constexpr int32_t kCashCoins = 20;

}  // namespace

// ---- rows ----

void GroupItemView::Bind(eng::GameObject* go) {
  ItemGO = go;
  Trans = go ? &go->GetTransform() : nullptr;
  txtTitle = Util::GetChildControl<eng::Text>(go, "BG/txtCount");
  imgIcon = Util::GetChildControl<eng::Image>(go, "BG/bg/icon (1)");
  txtMul = Util::GetChildControl<eng::Text>(go, "BG/bg/txtMul");
  button = Util::GetChildControl<eng::Button>(go, "BG/btnBuy");
  txtCost = Util::GetChildControl<eng::Text>(go, "BG/btnBuy/txtCount");
  useAD = go ? go->Find("BG/btnBuy/imgAD") : nullptr;
  coin = go ? go->Find("BG/coin") : nullptr;
  // The video mark starts hidden; IAPView::Refresh turns it on for packs paid with a video.
  Util::SetActiveExpand(useAD, false);
}

void GroupItemView::Clear() {
  // A null info is what marks a row as unused: TryBuy refuses it and RefreshRows skips it.
  info = nullptr;
  Util::SetActiveExpand(ItemGO, false);
}

bool GroupItemView::TryBuy() {
  if (!info || !info->refShop) return false;
  if (info->CanUnLock()) {
    info->UnLock();
    return true;
  }
  // The notice covers just the diamond case: a price of 50 with 30 diamonds in hand shows it,
  // while an item refused for another reason gives false silently.
  if (info->refShop->UnLockType == UnLockType::Diamond &&
      info->refShop->Param > CurrencyMgr::Instance().Diamond())
    ShowNotMuchDiamonds();
  return false;
}

void GroupItemView::OnClick() { TryBuy(); }

void TimeWarpView::SetData(ShopItemInfo* item) {
  info = item;
  Refresh();
}

void TimeWarpView::Refresh() {
  if (!info || !info->refShop) return;
  Util::SetText(txtMul, info->refShop->Desc);
  // The cash is worked out at each refresh, so RefreshRows is enough to bring the amount up to
  // date.
  Util::SetText(txtTitle, ToolMgr::Instance().ACNum(info->TimeWarpCash(), false, 3));
  Util::SetText(txtCost, fmt::format("{0}", info->refShop->Param));
  Util::SetSprite(imgIcon, "icon_hourglass", "UI");
  Util::SetActiveExpand(coin, true);
}

void TimeWarpView::OnClick() {
  // The coins fly only after a purchase that went through.
  if (!TryBuy() || !Trans) return;
  const glm::vec3 at = Trans->Position();
  Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, Vector3{at.x, at.y, at.z}, kCashCoins});
}

void BoostView::SetData(ShopItemInfo* item) {
  info = item;
  boostInfo = item && item->refShop ? BoostMgr::Instance().GetInfo(item->refShop->Value) : nullptr;
  Util::SetActiveExpand(coin, false);
  // A shop item without a matching boost leaves blank texts, and they stay blank because Refresh
  // returns early while boostInfo is null.
  if (!boostInfo) {
    eng::LogError("BoostInfo is null!");
    Util::SetText(txtMul, "");
    Util::SetText(txtTitle, "");
    return;
  }
  Refresh();
}

void BoostView::Refresh() {
  if (!info || !info->refShop || !boostInfo || !boostInfo->refBoost) return;
  const RefBoost& boost = *boostInfo->refBoost;
  Util::SetText(txtMul, fmt::format("x{0}", FormatDefault(boost.Multiple)));
  Util::SetText(txtTitle, info->refShop->Desc);
  Util::SetText(txtCost, fmt::format("{0}", info->refShop->Param));
  Util::SetSprite(imgIcon, boost.IconStr, "UI");
  Util::SetActiveExpand(coin, false);
}

// ---- groups ----

void ShopGroupView::Init(eng::GameObject* go, std::string_view window) {
  ItemGO = go;
  if (!go) return;
  txtTitle = FindCtrl<eng::Text>(go, window, "title/Text");
  itemTemplate = FindCtrlObject(go, window, "plane/item");
  if (!itemTemplate) return;
  itemTemplate->SetActive(false);
  // The template's paths are checked once; the clones are bound quietly.
  for (std::string_view path : {"BG/txtCount", "BG/bg/icon (1)", "BG/bg/txtMul", "BG/btnBuy", "BG/btnBuy/txtCount"})
    FindCtrlObject(itemTemplate, kRowName, path);
}

GroupItemView* ShopGroupView::Row(size_t i, std::unique_ptr<GroupItemView> (*make)()) {
  if (!itemTemplate) return nullptr;
  // Makes all rows up to i, so Row(2) on an empty group creates item0, item1 and item2. The maker
  // is a plain function pointer, so a lambda passed for it cannot capture anything.
  while (viewList.size() <= i) {
    eng::GameObject* go = eng::Clone(*itemTemplate, itemTemplate->GetTransform().Parent());
    if (!go) return nullptr;
    go->SetName(fmt::format("item{0}", viewList.size()));
    std::unique_ptr<GroupItemView> view = make();
    // Bind has to come before the listener, as it is what finds the button.
    view->Bind(go);
    // The raw pointer stays good when viewList grows: the vector moves the unique_ptr, not the
    // view it owns.
    GroupItemView* raw = view.get();
    Util::AddListener(view->button, [raw] { raw->OnClick(); });
    viewList.push_back(std::move(view));
  }
  return viewList[i].get();
}

// Defined in this source file, so it can be used with the view types instantiated here; a group
// elsewhere calls Row itself, as IAPPanel does.
template <class View>
void ShopGroupView::ShowItems(ItemType type) {
  std::vector<ShopItemInfo>& items = ShopMgr::Instance().itemInfoDic[type];
  size_t n = 0;
  for (ShopItemInfo& item : items) {
    GroupItemView* view = Row(n, [] { return std::unique_ptr<GroupItemView>(std::make_unique<View>()); });
    if (!view) break;
    Util::SetActiveExpand(view->ItemGO, true);
    view->SetData(&item);
    ++n;
  }
  // Spare rows are kept for reuse: with five rows and three items, rows 3 and 4 are cleared and
  // hidden.
  for (size_t i = n; i < viewList.size(); ++i) viewList[i]->Clear();
}

// Goes by info, so rows that hold their data elsewhere, such as IAPView with its iapData, are not
// refreshed here.
void ShopGroupView::RefreshRows() {
  for (auto& view : viewList)
    if (view->info) view->Refresh();
}

void TimeWarpGroup::RefreshList() {
  Util::SetText(txtTitle, "Time Warp");
  ShowItems<TimeWarpView>(ItemType::TimeWarp);
}

void BoostGroup::RefreshList() {
  Util::SetText(txtTitle, "Boosts");
  ShowItems<BoostView>(ItemType::Boost);
}

}  // namespace game
