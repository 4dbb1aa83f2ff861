#pragma once
// The prestige offer of one floor: the floor starts again at level 1 and
// earns four times as much for good, for a rewarded advertisement
// ("Prestige"). The floor panel's reset button opens it with its floor.
#include "core/send.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "ui/base_window_wrapper.h"

namespace game {

class FloorInfo;

class ResetFloorWindow : public BaseWindowWrapper<ResetFloorWindow>, public BusReceiver {
 public:
  eng::Text* txtCurStage = nullptr;
  eng::Text* txtNextStage = nullptr;
  eng::Text* txtProfit = nullptr;
  eng::Image* imgIcon = nullptr;
  eng::Button* btnAD = nullptr;
  eng::Button* btnClose = nullptr;

  // Opens the offer for floor (nothing without a floor).
  static void OpenWindow(FloorInfo* floor);

  FloorInfo* Floor() const { return floor_; }
  void SetFloor(FloorInfo* floor);
  void Refresh();
  void OnADClick();

  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;
  void OnClose() override;

 private:
  // A prestige elsewhere or a language switch.
  void OnPrestige(const Objs&) { Refresh(); }

  FloorInfo* floor_ = nullptr;
  uint32_t openSerial_ = 0;
};

}  // namespace game
