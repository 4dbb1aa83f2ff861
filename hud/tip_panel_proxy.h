#pragma once
// The tip column of the top panel: one button per tip on screen. A press
// opens the tip's window (a gift, a golden product or a guide) and the
// button forgets its tip; the window hands the tip back to its group.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/send.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace game {

class TipInfo;
class TipPanelProxy;

class TipBtnView {
 public:
  eng::GameObject* go = nullptr;
  TipInfo* tipInfo = nullptr;
  bool isShow = false;
  eng::Button* btnTip = nullptr;
  eng::Image* imgIcon = nullptr;
  int32_t factoryID = 0;
  TipPanelProxy* tipPanel = nullptr;

  void Init(eng::GameObject* button, TipPanelProxy* panel);
  // Shows the tip's button at the end of the column.
  void Show(TipInfo* tip);
  void Hide();
  void OnClick();

 private:
  // The icon's sprite name, set only when it differs.
  std::string icon_;
};

class TipPanelProxy : public BusReceiver {
 public:
  eng::RectTransform* rectTr = nullptr;
  eng::GridLayoutGroup* gridLayout = nullptr;
  // The hidden button template "tip".
  eng::GameObject* tipTemplate = nullptr;
  std::vector<std::unique_ptr<TipBtnView>> viewList;
  int32_t activeCount = -1;

  void Init(eng::GameObject* item);
  void OpenPanel();
  void ClosePanel();
  // Hides every button; their tips go back to their groups.
  void ClearAll();
  // The column's height for the shown buttons.
  void RefreshLayout();
  int32_t ShownCount() const;

 private:
  void OnShowTip(const Objs& objs);
};

}  // namespace game
