#pragma once
// The left column's running timers (auto-collect and boost) and the CEO
// button of the top panel.
#include <array>
#include <string>
#include <vector>

#include "core/send.h"
#include "engine/core/enum_reflect.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "hud/ceo_panel_btn_view.h"

namespace game {

FACTORY_ENUM(FlyRewardType, Coin = 0, AutoCollect = 1, Boost = 2)

// One timer row: its icon and the remaining time.
class TimeProgressView {
 public:
  FlyRewardType FLyType = FlyRewardType::AutoCollect;
  bool IsShow = false;
  eng::GameObject* go = nullptr;
  eng::Image* imgIcon = nullptr;
  eng::Text* txtTime = nullptr;

  void Init(eng::GameObject* row, FlyRewardType type);
  void SetShow(bool show);
  // The remaining seconds of the row's power-up as a countdown.
  void Refresh();
};

class TimePanelProxy : public BusReceiver {
 public:
  static constexpr float kRefreshTime = 1.0f;

  eng::RectTransform* rectTr = nullptr;
  eng::GridLayoutGroup* gridLayout = nullptr;
  float curTime = 0;
  float refreshTime = kRefreshTime;
  std::array<TimeProgressView, 2> viewList;
  int32_t activeCount = -1;

  // The two rows "AutoCollect" and "Boost" under item; the column hidden.
  void Init(eng::GameObject* item);
  void OpenPanel();
  void ClosePanel();
  // Every refreshTime seconds of game time while the column shows.
  void Update(float deltaTime);
  void RefreshTexts();
  // The column's height for the shown rows, set only when their number changes.
  void RefreshLayout();

 private:
  void OnAutoCollectOpen(const Objs& objs);
  void OnSpeedBoostOpen(const Objs& objs);
  void SetRow(FlyRewardType type, const Objs& objs);
};

class CEOPanelProxy {
 public:
  eng::RectTransform* rectTr = nullptr;
  eng::Button* btnCEO = nullptr;
  // The per-CEO button template ("Ceo00 (1)"), kept hidden.
  eng::GameObject* btnTemplate = nullptr;
  // Per-CEO icon buttons made from the template; the column shows none.
  std::vector<CEOPanelBtnView> viewList;
  int32_t ceoCount = 0;
  eng::GridLayoutGroup* gridLayout = nullptr;

  void Init(eng::GameObject* item);
};

}  // namespace game
