#pragma once
// The special worker's offer, opened by the dig panel's hire button: the
// advert button plays the rewarded video "SPWorker"; when it is watched to
// the end the special worker joins the factory on screen and the window
// closes. The scene is above this library, so the hire goes through
// hireAction, filled by the composition root.
#include <cstdint>
#include <functional>

#include "engine/ui/button.h"
#include "ui/base_window_wrapper.h"

namespace game {

class CharWindow : public BaseWindowWrapper<CharWindow> {
 public:
  // Adds the special worker to the factory view on screen.
  static inline std::function<void()> hireAction;

  eng::Button* btnCollect = nullptr;
  eng::Button* btnClose = nullptr;

  void InitCtrl() override;
  void OnOpen() override;
  void OnCollectClick();

 private:
  // Bumped on every opening: a video that ends after the window was closed
  // and opened again grants nothing to the new opening.
  uint32_t openSerial_ = 0;
};

}  // namespace game
