#pragma once
// The research window: one list per research kind (common in cash, epic in
// diamonds). A row shows the line's icon, name and description, the effect
// of one level and the total bought, a level bar, the price button and,
// for a common line the player cannot afford, a free level for watching an
// advertisement ("FreeUpgrade"). Balances and research changes refresh the
// rows while the window is open; closing asks for an interstitial.
#include <cstdint>
#include <vector>

#include "core/send.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "refdata/ref_enums.h"
#include "ui/base_window_wrapper.h"

namespace game {

class UpgradeInfo;

// The controls of one row and what the last refresh found.
struct UpgradeItemView {
  eng::GameObject* go = nullptr;
  eng::Image* icon = nullptr;
  eng::Text* txtName = nullptr;
  eng::Text* txtDesc = nullptr;
  eng::Text* txtEffect = nullptr;
  eng::Text* txtTotal = nullptr;
  eng::Image* barFill = nullptr;
  eng::Text* barLabel = nullptr;
  eng::Button* btnBuy = nullptr;
  eng::Image* buyIcon = nullptr;
  eng::Text* buyLabel = nullptr;
  eng::Button* btnFree = nullptr;
  // The research line's table key.
  int32_t index = 0;
  // Its buttons' listeners are added.
  bool wired = false;
  bool canUpgrade = false;
  bool canFree = false;
};

class UpgradeWindow : public BaseWindowWrapper<UpgradeWindow> {
 public:
  UpgradeType curType = UpgradeType::Common;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  // Shows the list of that kind from its top.
  void ShowType(UpgradeType type);
  // Re-reads every shown row (levels, prices, balances).
  void RefreshRows();
  // Re-evaluates only what the balances decide (buy and free buttons); no
  // texts change, so a balance that moves every frame costs no allocation.
  void RefreshAffordable();
  // The rows in use, in list order.
  size_t RowCount() const { return shown_; }
  const UpgradeItemView& Row(size_t i) const { return pool_[i]; }
  // The row buttons' actions.
  void OnBuy(int32_t index);
  void OnFree(int32_t index);

 private:
  void GoldChange(const Objs& objs);
  void DiamondChange(const Objs& objs);
  void UpgradeRefresh(const Objs& objs);
  void OnLangChange(const Objs& objs);
  UpgradeItemView BindRow(eng::GameObject* go, bool logMissing) const;
  // The i-th made row, made from the template when there are fewer.
  UpgradeItemView* RowAt(size_t i);
  void ShowRow(UpgradeItemView& row, const UpgradeInfo& info) const;
  void ShowAffordable(UpgradeItemView& row, const UpgradeInfo& info) const;
  void ShowTabs() const;

  eng::Button* btnClose_ = nullptr;
  eng::Button* btnCommon_ = nullptr;
  eng::Button* btnEpic_ = nullptr;
  eng::Image* commonFace_ = nullptr;
  eng::Image* epicFace_ = nullptr;
  eng::ScrollRect* scroll_ = nullptr;
  eng::GameObject* rowTemplate_ = nullptr;
  // Every row made so far; the first shown_ are in use, the rest hidden.
  std::vector<UpgradeItemView> pool_;
  size_t shown_ = 0;
  // The player said yes to a diamond (epic) line in this opening.
  bool spendConfirmed_ = false;
};

// Finds the research line with that table key, or nullptr.
UpgradeInfo* FindUpgrade(int32_t index);

}  // namespace game
