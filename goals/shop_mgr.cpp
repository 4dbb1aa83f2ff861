/*
 * Builds the catalogue from the shop table, grouped by item type, and runs purchases over the
 * message bus. An item that is locked and obtainable sends TryUnLockItem with its id; ShopMgr
 * receives it, finds the entry, checks CanUnLock again and calls UnLock, which charges, grants and
 * sends UnLockItemSuccess. TaskComplete messages lead to UnLock as well, for the items tied to
 * that task. Unlock flags and the item in use are kept in the save, and itemState is a copy of
 * them that Refresh brings up to date. The table must be loaded before Init, because the entries
 * point at its rows.
 */
#include "goals/shop_mgr.h"

#include <fmt/format.h>

#include "core/local_save.h"
#include "core/number_format.h"
#include "economy/boost_mgr.h"
#include "economy/bus_args.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "engine/core/log.h"
#include "goals/goals_hooks.h"
#include "refdata/ref_language.h"
#include "refdata/tool_mgr.h"

namespace game {

namespace {

void ShowTip(std::string_view key, const Objs& args) {
  if (auto& tip = GoalsHooks::Instance().showMsgTip) tip(key, args);
}

// Tasks are not part of this game: no task row is loaded, so a task item
// never unlocks.
const RefTask* FindTask(int32_t taskId) {
  const auto* row = RefTask::cacheMap.Find(taskId);
  if (!row) eng::LogError(fmt::format("taskinfo is null:{0}", taskId));
  return row ? row->get() : nullptr;
}

bool TaskComplete(int32_t taskId) {
  // The row is looked up first, so a completion flag left in the save for an unknown task does not
  // count.
  if (!FindTask(taskId)) return false;
  return LocalSave::GetInt(fmt::format("TaskComplete{0}", taskId)) == 1;
}

// Only the current value is coloured: 50 of 100 shows a red 50 followed by a plain /100.
std::string Colored(bool ok, double value, int64_t target) {
  return fmt::format("<color={0}>{1}</color>/{2}", ok ? "#00FF00" : "#FF0000", FormatDefault(value), target);
}

// Gives GetTypeList something lasting to return a reference to when a type has no items.
const std::vector<ShopItemInfo> kNoItems;

}  // namespace

// Refresh asks ShopMgr for the item in use, which is read from the save and not from the
// catalogue, so it can run while InitList is still filling the lists.
ShopItemInfo::ShopItemInfo(const RefShop* _refShop) : refShop(_refShop) { Refresh(); }

void ShopItemInfo::Refresh() {
  if (!refShop) return;
  const bool unlocked = LocalSave::GetBool(keys::UnLockItemId.Name(refShop->ItemId), keys::UnLockItemId.absent);
  itemState = unlocked ? ShopItemState::CanUse : ShopItemState::Lock;
  // Comes last because being in use overrides both states above.
  if (ShopMgr::Instance().UseItemId() == refShop->ItemId) itemState = ShopItemState::InUse;
}

double ShopItemInfo::TimeWarpCash() const {
  // Value counts seconds here: an income of 50 a second and a Value of 3600 pay 180000.
  return refShop ? FactoryMgr::Instance().FactorysPerSecondIncome * refShop->Value : 0.0;
}

bool ShopItemInfo::CanGrant() const {
  if (!refShop) return false;
  // A negative price would pass the balance test in CanUnLock, and a diamond price of -5 would add
  // 5 when subtracted. For the other unlock types Param is no price, so it is not tested.
  if (refShop->Param < 0 && (refShop->UnLockType == UnLockType::Gold || refShop->UnLockType == UnLockType::Diamond)) {
    eng::LogError(fmt::format("shop item {0}: price {1} is negative", refShop->ItemId, refShop->Param));
    return false;
  }
  if (refShop->ItemType == ItemType::Boost && !BoostMgr::Instance().GetInfo(refShop->Value)) {
    eng::LogError("BoostInfo is null!");
    return false;
  }
  // Diamonds for nothing: before the first income, or a row without seconds.
  if (refShop->ItemType == ItemType::TimeWarp && TimeWarpCash() <= 0) return false;
  return true;
}

bool ShopItemInfo::CanUnLock() const {
  if (!CanGrant()) return false;
  switch (refShop->UnLockType) {
    case UnLockType::None:
      return true;
    case UnLockType::Gold:
      // Gold is a threshold to hold, not a payment: UnLock deducts diamonds alone.
      return refShop->Param <= CurrencyMgr::Instance().Gold();
    case UnLockType::Task:
      return TaskComplete(refShop->Param);
    case UnLockType::Diamond:
      return refShop->Param <= CurrencyMgr::Instance().Diamond();
    default:
      eng::LogError("not define type:" + eng::ToString(refShop->UnLockType));
      return false;
  }
}

void ShopItemInfo::UnLock() {
  if (!refShop) return;
  CurrencyMgr& currency = CurrencyMgr::Instance();
  // The balance is not tested again here, so CanUnLock must have passed just before or the
  // diamonds could go below zero.
  if (refShop->UnLockType == UnLockType::Diamond) currency.SetDiamond(currency.Diamond() - refShop->Param);
  switch (refShop->ItemType) {
    case ItemType::Boost:
      BoostMgr::Instance().AddBoost(refShop->Value, true, true);
      ShowTip("Get {0} Boost!", {RefLanguage::GetValue(refShop->Desc)});
      break;
    case ItemType::TimeWarp: {
      // Worked out once, so the tip names the same sum that was paid.
      const double cash = TimeWarpCash();
      currency.AddCoin(cash);
      ShowTip("Get {0} Cash!", {ToolMgr::Instance().ACNum(cash, false, 3)});
      break;
    }
    default:
      LocalSave::SetBool(keys::UnLockItemId.Name(refShop->ItemId), true);
      // Brings itemState up to date before the message below carries it. The two consumable kinds
      // skip this and send their state unchanged.
      Refresh();
      break;
  }
  Send::SendMsg(SendType::UnLockItemSuccess, {itemState});
}

std::string ShopItemInfo::GetDesc() const {
  if (!refShop) return {};
  switch (refShop->UnLockType) {
    case UnLockType::None:
      return refShop->Desc;
    case UnLockType::Gold:
      return FormatComposite(refShop->Desc, {refShop->Param});
    case UnLockType::Task: {
      const RefTask* task = FindTask(refShop->Param);
      // Without the task's row there is no condition to fill in, so the text stays empty.
      return task ? FormatComposite(refShop->Desc, {task->Condition}) : std::string();
    }
    case UnLockType::Diamond:
      return {};
    default:
      eng::LogError("not define type:" + eng::ToString(refShop->UnLockType));
      return {};
  }
}

std::string ShopItemInfo::GetProgress() const {
  if (!refShop) return {};
  switch (refShop->UnLockType) {
    case UnLockType::None:
      return {};
    case UnLockType::Gold: {
      const double cash = CurrencyMgr::Instance().Gold();
      return Colored(refShop->Param <= cash, cash, refShop->Param);
    }
    case UnLockType::Task: {
      const RefTask* task = FindTask(refShop->Param);
      if (!task) return {};
      const int32_t value = LocalSave::GetInt(task->TaskType);
      return Colored(value >= task->Condition, value, task->Condition);
    }
    default:
      eng::LogError("not define type:" + eng::ToString(refShop->UnLockType));
      return {};
  }
}

bool ShopItemInfo::HasNewItem() const {
  if (!refShop || itemState != ShopItemState::CanUse) return false;
  // An item with no stored mark counts as new, so a freshly unlocked one shows as new until false
  // is saved for it.
  return LocalSave::GetBool(keys::NewItemId.Name(refShop->ItemId), keys::NewItemId.absent);
}

void ShopItemInfo::TryUnLockItem() const {
  // UnLock stores no flag for boosts and time warps, so they still count as Lock and can be asked
  // for again.
  if (refShop && itemState == ShopItemState::Lock && CanUnLock())
    Send::SendMsg(SendType::TryUnLockItem, {refShop->ItemId});
}

void ShopMgr::Init() {
  InitList();
  // Drops the handlers of an earlier Init, so that running it twice does not register them twice.
  Clear();
  Send::RegisterMsg(SendType::TaskComplete, BroadcastCallBack(this, &ShopMgr::OnTaskComplete));
  Send::RegisterMsg(SendType::TryUnLockItem, BroadcastCallBack(this, &ShopMgr::OnUnLockItem));
}

void ShopMgr::InitList() {
  // Destroys the old entries: pointers from GetItemInfo and references to list elements must not
  // be kept across this call.
  itemInfoDic.clear();
  for (const auto& [id, row] : RefShop::cacheMap) itemInfoDic[row->ItemType].emplace_back(row.get());
}

void ShopMgr::Clear() {
  Send::UnregisterMsg(SendType::TaskComplete, BroadcastCallBack(this, &ShopMgr::OnTaskComplete));
  Send::UnregisterMsg(SendType::TryUnLockItem, BroadcastCallBack(this, &ShopMgr::OnUnLockItem));
}

const std::vector<ShopItemInfo>& ShopMgr::GetTypeList(ItemType type) const {
  auto it = itemInfoDic.find(type);
  return it != itemInfoDic.end() ? it->second : kNoItems;
}

ShopItemInfo* ShopMgr::GetItemInfo(int32_t itemId) {
  const RefShop* row = RefShop::GetRef(itemId);
  if (!row) return nullptr;
  auto it = itemInfoDic.find(row->ItemType);
  if (it == itemInfoDic.end()) return nullptr;
  // Entries are matched by row address, so the catalogue has to be rebuilt if the table's rows are
  // ever replaced.
  for (ShopItemInfo& info : it->second)
    if (info.refShop == row) return &info;
  return nullptr;
}

void ShopMgr::TryUnLockItem(int32_t itemId) {
  ShopItemInfo* info = GetItemInfo(itemId);
  if (!info) {
    eng::LogError(fmt::format("iteminfo is null:{0}", itemId));
    return;
  }
  // Checked again at the moment of purchase, since the balance may have changed after the message
  // was sent.
  if (!info->CanUnLock()) {
    eng::LogError(fmt::format("Condition is Fail:{0}", itemId));
    return;
  }
  info->UnLock();
}

int32_t ShopMgr::UseItemId() const { return LocalSave::Get(keys::UseItemID); }

void ShopMgr::SetUseItemId(int32_t id) {
  LocalSave::Set(keys::UseItemID, id);
  Send::SendMsg(SendType::UseItemChange, {id});
}

void ShopMgr::OnTaskComplete(const Objs& _objs) {
  int32_t taskId = 0;
  if (!ReadArg(_objs, 0, taskId, "ShopMgr.OnTaskComplete")) return;
  // The type is compared as well as Param, because Param is a price in other rows: finishing task
  // 5 must not hand out an item costing 5 diamonds.
  for (auto& [type, list] : itemInfoDic)
    for (ShopItemInfo& info : list)
      if (info.refShop->UnLockType == UnLockType::Task && info.refShop->Param == taskId) info.UnLock();
}

void ShopMgr::OnUnLockItem(const Objs& _objs) {
  int32_t itemId = 0;
  if (ReadArg(_objs, 0, itemId, "ShopMgr.OnUnLockItem")) TryUnLockItem(itemId);
}

}  // namespace game
