#pragma once
// The lucky wheel. One sector view per child of the wheel, sector i of n at
// -360/n x i degrees (clockwise from the top, where the pointer stands).
// The spin button asks for a rewarded video ("Spin", capped per day); the
// reward draws a sector by weight and turns the wheel three full turns plus
// the way to that sector in 3 s, then pays it and flies its coins. While the
// wheel turns, the spin and close buttons do nothing; closing asks for an
// interstitial.
#include <cstdint>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "ui/base_window_wrapper.h"

namespace game {

class SpinInfo;

struct SpinView {
  eng::GameObject* ItemGO = nullptr;
  eng::Image* imgIcon = nullptr;
  eng::Text* txtCount = nullptr;
  eng::Text* txtRate = nullptr;
  SpinInfo* spinInfo = nullptr;
  float angle = 0.0f;

  void SetData(SpinInfo* info, float _angle);
  void Clear();
};

class SpinWindow : public BaseWindowWrapper<SpinWindow> {
 public:
  static constexpr float kSpinSeconds = 3.0f;
  static constexpr float kFullTurns = 1080.0f;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnClose() override;

  void RefreshList();
  void OnSpinClick();
  // The reward action: draws the sector and starts the turn.
  void StartSpin();
  void OnCloseClick();
  bool Spinning() const { return tweener.IsActive(); }
  // The wheel's angle, degrees (z).
  float WheelAngle() const;
  const std::vector<SpinView>& Views() const { return viewList; }
  // The sector of the last turn (0 before the first).
  int32_t LastIndex() const { return lastIndex_; }

  eng::Tween tweener;
  eng::Button* btnSpin = nullptr;
  eng::Button* btnClose = nullptr;
  eng::GameObject* spinParent = nullptr;
  std::vector<SpinView> viewList;

 private:
  void OnSpinDone(int32_t index);

  int32_t lastIndex_ = 0;
  // A close asked for an interstitial once the window is closed.
  bool interAfterClose_ = false;
};

}  // namespace game
