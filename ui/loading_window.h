#pragma once
// The loading cover: shown while the game starts (the Loading state) and
// during the switch to and from the farm. It has no controls and shows no
// progress figure; a turning gear says the game is busy.
#include "core/send.h"
#include "engine/motion/tween.h"
#include "ui/base_window_wrapper.h"

namespace game {

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
 public:
  // The last load progress heard (0 to 1), kept for whoever asks; the cover
  // itself does not show it.
  float progress = 0;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;

 private:
  void OnLoadingProgress(const Objs& objs);

  eng::Transform* spinner_ = nullptr;
  eng::Tween spin_;
};

}  // namespace game
