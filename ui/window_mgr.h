#pragma once
// The window manager: creates each window the first time it is asked for,
// keeps it for the rest of the run, opens and closes it, stacks it under one
// of the four layer panels of the UI root, puts a shared dimming mask behind
// modal windows and keeps windows of one group mutually exclusive.
//
// Failure lines (errors):
//   "无法获得窗口{0}资源！"            no template "ui/Win_<name>"; the name is
//                                      remembered with no window
//   "预制上没有挂对应的脚本:<name>"    the template has no window component
//   "open window fail window is null <name>"  opening or closing a name
//                                      that has no window
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "engine/core/time.h"
#include "engine/core/type_name.h"
#include "engine/scene/game_object.h"
#include "ui/base_window.h"
#include "ui/mask_item_view.h"

namespace game {

class WindowMgr : public Singleton<WindowMgr> {
 public:
  // One requested window: empty when its template failed to load (the name
  // is remembered so the load is not tried again).
  struct Entry {
    eng::WeakRef<BaseWindow> window;
    bool failed = false;
  };
  // Every window ever requested, by name.
  std::map<std::string, Entry, std::less<>> allList;
  // Names of the open windows, in the order they were opened.
  std::vector<std::string> openList;
  // The pool of dimming masks.
  std::vector<std::shared_ptr<MaskItemView>> maskItemViewList;

  void Init() {}
  // Forgets every window, open name and mask; destroys nothing.
  void Clear();

  template <class T>
  void OpenWindow() {
    OpenWindow(eng::TypeName<T>());
  }
  template <class T>
  void CloseWindow() {
    CloseWindow(eng::TypeName<T>());
  }
  void OpenWindow(std::string_view name);
  void CloseWindow(std::string_view name);
  // Closes every open window whose group equals group.
  void CloseGroupWindow(int group);
  // The window, created (inactive, not open) on the first request; nullptr
  // when it cannot be made.
  BaseWindow* GetWindow(std::string_view name);
  BaseWindow* InstantiateWin(std::string_view name);
  // Parents the window under the panel of its windowType.
  void WinSetParent(BaseWindow& window);
  // A free mask from the pool (or a new one) placed behind the window.
  std::shared_ptr<MaskItemView> GetMaskView(eng::Transform& window);

  bool IsOpen(std::string_view name) const;

  // The frame step: ticks every window whose object is active.
  void Update(const eng::Time& time);

 private:
  std::vector<eng::WeakRef<BaseWindow>> ticking_;
};

}  // namespace game
