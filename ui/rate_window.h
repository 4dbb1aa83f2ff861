#pragma once
// The rating prompt, opened when the first floor of the first factory
// reaches the listed level. Both answers only close it.
#include "engine/ui/button.h"
#include "ui/base_window_wrapper.h"

namespace game {

class RateWindow : public BaseWindowWrapper<RateWindow> {
 public:
  eng::Button* btnYes = nullptr;
  eng::Button* btnNo = nullptr;

  void InitCtrl() override;
};

}  // namespace game
