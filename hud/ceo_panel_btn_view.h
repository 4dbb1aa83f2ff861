#pragma once
// One CEO's icon button in the top panel's CEO column: the CEO's icon, and a
// tap opens that CEO's detail (CEOUpgradeWindow). The column keeps the type
// but shows only its one CEOWindow button; nothing fills a list of these.
#include <cstdint>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace game {

class CEOInfo;

class CEOPanelBtnView {
 public:
  eng::Button* btnClick = nullptr;  // "BtnCeo"
  eng::Image* imgIcon = nullptr;    // "BtnCeo/Image"
  const CEOInfo* info = nullptr;

  // Binds the button object to a CEO: shows its icon and makes the tap open
  // that CEO (the button's earlier listeners go). A missing control is
  // named once.
  void Init(eng::GameObject* item, const CEOInfo* ceo);
  void Refresh();
  // Opens the detail of the CEO with that table key when the CEO is hired
  // (the detail has nothing to show for one who is not).
  static void OnClick(int32_t index);
};

}  // namespace game
