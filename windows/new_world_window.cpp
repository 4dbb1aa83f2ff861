/*
 * Shows how many factories of the current world are complete and opens the way onward when all
 * counted ones are. Refresh recomputes everything from FactoryMgr, before each opening and on
 * either registered message. It also sets the locked overlay, which OnEnterClick later reads as
 * its gate.
 */
#include "windows/new_world_window.h"

#include <algorithm>

#include "economy/factory_mgr.h"
#include "engine/scene/template_library.h"
#include "ui/util_ui.h"
#include "ui/window_ctrl.h"

namespace game {

namespace {
constexpr std::string_view kName = "NewWorldWindow";
}  // namespace

void NewWorldWindow::InitCtrl() {
  eng::GameObject& root = Owner();
  txtDes = FindCtrl<eng::Text>(&root, kName, "Root/TopBG/Text");
  btnEnter = FindCtrl<eng::Button>(&root, kName, "Root/TopBG/btnEnter");
  goLocked = FindCtrlObject(&root, kName, "Root/TopBG/btnEnter/unactive");
  // This first element is the template that Point clones, so without it no points are drawn.
  if (eng::GameObject* point = FindCtrlObject(&root, kName, "Root/TopBG/point/pointBg")) points.push_back(point);
  Util::AddListener(btnEnter, [self = eng::MakeWeak(*this)] {
    if (NewWorldWindow* w = self.Get()) w->OnEnterClick();
  });
}

void NewWorldWindow::InitMsg() {
  Send::RegisterMsg(SendType::RefreshNewWorld, BroadcastCallBack(this, &NewWorldWindow::OnRefresh));
  Send::RegisterMsg(SendType::LangChange, BroadcastCallBack(this, &NewWorldWindow::OnRefresh));
}

void NewWorldWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::RefreshNewWorld, BroadcastCallBack(this, &NewWorldWindow::OnRefresh));
  Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack(this, &NewWorldWindow::OnRefresh));
}

// Grows the list on demand: with one point present, index 3 adds three copies. Returns nullptr if
// there is no template or a clone fails, so callers must check.
eng::GameObject* NewWorldWindow::Point(int32_t index) {
  if (points.empty()) return nullptr;
  while (static_cast<int32_t>(points.size()) <= index) {
    eng::GameObject* copy = eng::Clone(*points.front(), points.front()->GetTransform().Parent());
    if (!copy) return nullptr;
    points.push_back(copy);
  }
  return points[static_cast<size_t>(index)];
}

void NewWorldWindow::Refresh() {
  FactoryMgr& factories = FactoryMgr::Instance();
  const int32_t count = std::clamp(factories.GetPointCount(), 0, kMaxPoints);
  // A world with no factories must not count as complete, hence the start value.
  bool all = count > 0;
  for (int32_t i = 0; i < count; ++i) {
    const bool complete = factories.IsFactoryInfoComplete(i);
    // The loop goes on after an incomplete factory, because the later points still need drawing.
    all = all && complete;
    if (eng::GameObject* point = Point(i)) {
      Util::SetActiveExpand(point, true);
      Util::SetActiveExpand(point->Find("On"), complete);
    }
  }
  // Hides points left from a larger world: after 6 points, a count of 4 hides indices 4 and 5.
  for (size_t i = static_cast<size_t>(count); i < points.size(); ++i) Util::SetActiveExpand(points[i], false);
  pointCount_ = count;
  canEnter_ = all;
  // The line breaks are passed as arguments, which keeps them out of the text key.
  Util::SetTextFormat(txtDes, "COMPLETE {0} FACTORIES{1}TO ENTER{2}NEW WORLD!", {count, std::string("\n"), std::string("\n")});
  Util::SetActiveExpand(goLocked, !canEnter_);
}

// Without an overlay object in the template, canEnter_ decides instead.
void NewWorldWindow::OnEnterClick() {
  // The locked overlay is the rule: only a hidden one lets the player in.
  if (goLocked ? goLocked->ActiveSelf() : !canEnter_) return;
  Send::SendMsg(SendType::HidePortal);
  FactoryMgr::Instance().EnterNextWorld();
  WindowMgr::Instance().CloseWindow<NewWorldWindow>();
}

}  // namespace game
