#pragma once
// The end of the last world: the player may start the whole game over.
// The window is the confirmation; closing it keeps everything.
#include "engine/ui/button.h"
#include "ui/base_window_wrapper.h"

namespace game {

class GameClearWindow : public BaseWindowWrapper<GameClearWindow> {
 public:
  eng::Button* btnGo = nullptr;
  eng::Button* btnClose = nullptr;

  void OnGoClick();
  void InitCtrl() override;
};

}  // namespace game
