#pragma once
// The achievements window: the rows of the current world and of the later
// worlds up to 102, each with its reward, its goal, the count and a bar, and
// the collect button (greyed until the goal is reached) or the completed
// mark. Collecting shows the completion panel with the reward; its OK button
// hides the panel, the close button closes the window, and both then ask
// for an interstitial.
#include <cstdint>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "ui/base_window_wrapper.h"

namespace game {

class AchievementData;

// The row of the achievement table with that key, or nullptr.
AchievementData* FindAchievement(int32_t index);

struct AchievementItemView {
  eng::GameObject* go = nullptr;
  eng::Text* txtReward = nullptr;
  eng::Text* txtDesc = nullptr;
  eng::Text* txtProgress = nullptr;
  eng::Image* barFill = nullptr;
  eng::Button* btnCollect = nullptr;
  eng::GameObject* gray = nullptr;
  eng::GameObject* done = nullptr;
  int32_t index = 0;
  // Its buttons' listeners are added.
  bool wired = false;
};

class AchievementWindow : public BaseWindowWrapper<AchievementWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void Tick(float deltaTime) override;

  // Rebuilds the rows from the model.
  void Refresh();
  void OnCollect(int32_t index);
  void OnOK();
  bool PanelShown() const;
  size_t RowCount() const { return shown_; }
  const AchievementItemView& Row(size_t i) const { return pool_[i]; }

 private:
  AchievementItemView* RowAt(size_t i);
  void ShowRow(AchievementItemView& row, const AchievementData& data) const;

  eng::Button* btnClose_ = nullptr;
  eng::ScrollRect* scroll_ = nullptr;
  eng::GameObject* panel_ = nullptr;
  eng::Text* panelTip_ = nullptr;
  eng::Button* btnOK_ = nullptr;
  eng::GameObject* rowTemplate_ = nullptr;
  std::vector<AchievementItemView> pool_;
  size_t shown_ = 0;
  // Frames until the list scrolls to its top (after its layout settled).
  int scrollTopIn_ = 0;
};

}  // namespace game
