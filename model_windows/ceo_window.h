#pragma once
// The CEO windows. CEOWindow shows every CEO as a card (a hired one in
// colour with its level, a locked one as a dark silhouette) and the hire
// button, shown while someone is left to hire: "Free" for the first hire,
// else its diamond price. A tap on a hired card opens CEOUpgradeWindow, the
// detail of one CEO: portrait, description, skill lines, the level button
// (its diamond price, "Max" at the highest level) and, while the next level
// is not affordable, a free level for watching an advertisement
// ("FreeCeoUpgrade"). Closing CEOWindow asks for an interstitial.
#include <cstdint>
#include <string>
#include <vector>

#include "core/send.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "ui/base_window_wrapper.h"

namespace game {

class CEOInfo;

// The CEO with that table key, or nullptr.
CEOInfo* FindCEO(int32_t index);
// The skill lines of a CEO's card, one per skill, joined by line feeds.
std::string CEOSkillText(const CEOInfo& info);
// Diamonds are short: the one-line notice.
void ShowNotMuchDiamonds();

struct CEOCardView {
  eng::GameObject* go = nullptr;
  eng::Button* button = nullptr;
  eng::Image* icon = nullptr;
  eng::Text* txtName = nullptr;
  eng::Text* txtLv = nullptr;
  int32_t index = 0;
  // Its buttons' listeners are added.
  bool wired = false;
};

class CEOWindow : public BaseWindowWrapper<CEOWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  void Refresh();
  void OnHire();
  void OnCard(int32_t index);
  size_t CardCount() const { return shown_; }
  const CEOCardView& Card(size_t i) const { return pool_[i]; }

 private:
  void OnDiamondChange(const Objs& objs);
  void OnCEOUpgrade(const Objs& objs);
  CEOCardView* CardAt(size_t i);
  void RefreshHire();

  eng::Button* btnClose_ = nullptr;
  eng::Button* btnHire_ = nullptr;
  eng::Text* hireLabel_ = nullptr;
  eng::Image* hireIcon_ = nullptr;
  eng::GameObject* cardTemplate_ = nullptr;
  std::vector<CEOCardView> pool_;
  size_t shown_ = 0;
  // The player said yes to a diamond hire in this opening.
  bool spendConfirmed_ = false;
};

class CEOUpgradeWindow : public BaseWindowWrapper<CEOUpgradeWindow> {
 public:
  // The CEO shown; set before opening (OpenFor).
  int32_t ceoIndex = 0;

  static void OpenFor(int32_t index);
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  void Refresh();
  void OnLevel();
  void OnFree();
  bool LevelAffordable() const { return canLevel_; }

 private:
  void OnDiamondChange(const Objs& objs);
  void OnCEOUpgrade(const Objs& objs);

  eng::Button* btnClose_ = nullptr;
  eng::Button* btnLevel_ = nullptr;
  eng::Button* btnFree_ = nullptr;
  eng::Image* levelIcon_ = nullptr;
  eng::Text* levelLabel_ = nullptr;
  eng::Image* icon_ = nullptr;
  eng::Text* txtName_ = nullptr;
  eng::Text* txtDesc_ = nullptr;
  eng::Text* txtLv_ = nullptr;
  eng::Text* txtSkills_ = nullptr;
  bool canLevel_ = false;
  // The player said yes to a diamond level in this opening.
  bool spendConfirmed_ = false;
};

}  // namespace game
