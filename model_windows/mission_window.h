#pragma once
// The missions window: one row per slot that holds a mission, with its
// description, progress bar, diamond reward and collect button (locked until
// the target is reached). A collected row slides out to the right; the
// list is rebuilt when the slide ends and the slot's new mission slides in
// from the left. The close button waits for a running slide.
#include <cstdint>
#include <vector>

#include "core/send.h"
#include "engine/motion/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "ui/base_window_wrapper.h"

namespace game {

class MissionInfo;

struct MissionItemView {
  eng::GameObject* go = nullptr;
  eng::RectTransform* bg = nullptr;
  eng::Text* txtDesc = nullptr;
  eng::Text* txtReward = nullptr;
  eng::Text* txtProgress = nullptr;
  eng::Image* barFill = nullptr;
  eng::Button* btnCollect = nullptr;
  eng::GameObject* lock = nullptr;
  // The slot shown, -1 for none.
  int32_t slot = -1;
  eng::Tween slide;
  bool wired = false;
};

class MissionWindow : public BaseWindowWrapper<MissionWindow>, public BusReceiver {
 public:
  // The distance a row slides, reference pixels, and its time.
  static constexpr float kSlide = 750.0f;
  static constexpr float kSlideTime = 0.5f;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnPreClose() override;
  void InitMsg() override;
  void ClearMsg() override;

  void Refresh();
  void OnCollect(size_t row);
  void OnCloseClick();
  // A slide is running: refreshes and the close button wait.
  bool Blocked() const { return blocked_; }
  size_t RowCount() const { return shown_; }
  const MissionItemView& Row(size_t i) const { return pool_[i]; }

 private:
  MissionItemView* RowAt(size_t i);
  void ShowRow(MissionItemView& row, const MissionInfo& info) const;
  void OnMissionComplete(const Objs& objs);
  void OnMissionValueChange(const Objs& objs);
  void SlideIn(int32_t slot);
  void StopSlides();

  eng::Button* btnClose_ = nullptr;
  eng::GameObject* rowTemplate_ = nullptr;
  std::vector<MissionItemView> pool_;
  size_t shown_ = 0;
  bool blocked_ = false;
};

}  // namespace game
