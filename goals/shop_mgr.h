#pragma once
// The shop's catalogue: time warps (an instant payout of hours of income)
// and boosts (started at once), bought for diamonds. Both are consumable:
// buying one changes no state, so it can be bought again at once. Items of
// other kinds stay unlocked once bought (stored flags).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/send.h"
#include "core/singleton.h"
#include "goals/retention_keys.h"
#include "refdata/ref_enums.h"
#include "refdata/ref_goals.h"

namespace game {

FACTORY_ENUM(ShopItemState, InUse = 0, CanUse = 1, Lock = 2)

class ShopItemInfo {
 public:
  static constexpr std::string_view UNLOCK_KEY = "UnLockItemId";
  static constexpr std::string_view NEW_ITEM_KEY = "NewItemId";

  explicit ShopItemInfo(const RefShop* _refShop);

  // Whether the player can have it now (the price or the condition); never
  // for a row that cannot be granted (a negative price, a boost row that
  // names no boost, a time warp that would pay nothing).
  bool CanUnLock() const;
  // Charges its price and grants it; the caller checked CanUnLock.
  void UnLock();
  void Refresh();
  std::string GetDesc() const;
  std::string GetProgress() const;
  bool HasNewItem() const;
  // Asks the shop for it (TryUnLockItem [id]) when locked and affordable.
  void TryUnLockItem() const;
  // The cash a time warp pays now.
  double TimeWarpCash() const;

  const RefShop* refShop = nullptr;
  ShopItemState itemState = ShopItemState::Lock;

 private:
  bool CanGrant() const;
};

class ShopMgr : public Singleton<ShopMgr> {
 public:
  static constexpr std::string_view USE_ITEM_ID = keys::UseItemID.name;

  // The catalogue, then the task and unlock messages.
  void Init();
  void InitList();
  void Clear();

  // That kind's items in table order (empty when none).
  const std::vector<ShopItemInfo>& GetTypeList(ItemType type) const;
  ShopItemInfo* GetItemInfo(int32_t itemId);
  // Grants the item after checking it; logs why not.
  void TryUnLockItem(int32_t itemId);

  int32_t UseItemId() const;
  // Stores it, then UseItemChange [id].
  void SetUseItemId(int32_t id);

  std::map<ItemType, std::vector<ShopItemInfo>> itemInfoDic;

 private:
  void OnTaskComplete(const Objs& _objs);
  void OnUnLockItem(const Objs& _objs);
};

}  // namespace game
