#pragma once
// The shop's item groups: a titled group of rows cloned from its hidden row
// template ("plane/item"), one row per item of its kind. Time warp rows show
// the cash the warp pays now and its length; boost rows the multiplier and
// the boost's length. A row's buy button buys when affordable, else tells
// "Not much diamonds".
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "refdata/ref_enums.h"

namespace game {

class BoostInfo;
class ShopItemInfo;

class GroupItemView {
 public:
  virtual ~GroupItemView() = default;
  // Binds the controls of a row object.
  void Bind(eng::GameObject* go);
  virtual void SetData(ShopItemInfo* item) { info = item; }
  virtual void Clear();
  virtual void Refresh() {}
  virtual void OnClick();

  eng::GameObject* ItemGO = nullptr;
  eng::Transform* Trans = nullptr;
  eng::Text* txtTitle = nullptr;
  eng::Image* imgIcon = nullptr;
  eng::Text* txtMul = nullptr;
  eng::Button* button = nullptr;
  eng::Text* txtCost = nullptr;
  eng::GameObject* useAD = nullptr;
  // The coin before a time warp's cash ("BG/coin"); boosts show none.
  eng::GameObject* coin = nullptr;
  ShopItemInfo* info = nullptr;

 protected:
  // Buys the item when it can be had; false when not (the notice is shown).
  bool TryBuy();
};

class TimeWarpView : public GroupItemView {
 public:
  void SetData(ShopItemInfo* item) override;
  void Refresh() override;
  void OnClick() override;
};

class BoostView : public GroupItemView {
 public:
  void SetData(ShopItemInfo* item) override;
  void Refresh() override;

  BoostInfo* boostInfo = nullptr;
};

class ShopGroupView {
 public:
  virtual ~ShopGroupView() = default;
  // Finds the title and the row template (hidden from now on).
  void Init(eng::GameObject* go, std::string_view window);
  virtual void RefreshList() {}
  virtual void SetData() {}
  virtual void ClearData() {}
  // Every row of the group that shows its item now.
  void RefreshRows();

  eng::GameObject* ItemGO = nullptr;
  eng::Text* txtTitle = nullptr;
  eng::GameObject* itemTemplate = nullptr;
  std::vector<std::unique_ptr<GroupItemView>> viewList;

 protected:
  // Shows one row per item of the kind, made from the template as needed.
  template <class View>
  void ShowItems(ItemType type);
  // Row i, cloned from the template (with its click bound) as needed.
  GroupItemView* Row(size_t i, std::unique_ptr<GroupItemView> (*make)());
};

class TimeWarpGroup : public ShopGroupView {
 public:
  void RefreshList() override;
};

class BoostGroup : public ShopGroupView {
 public:
  void RefreshList() override;
};

}  // namespace game
