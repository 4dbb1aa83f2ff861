#pragma once
// The base of the game's windows: T is the window class itself. Instance()
// asks the window manager for the window named after T (creating it, inactive
// and closed, on first use) and caches it; it never opens the window.
// Base lets a family of windows share behaviour below the wrapper (the
// message tips); it must derive from BaseWindow.
#include <type_traits>

#include "engine/core/type_name.h"
#include "ui/base_window.h"
#include "ui/window_mgr.h"

namespace game {

template <class T, class Base = BaseWindow>
class BaseWindowWrapper : public Base {
  static_assert(std::is_base_of_v<BaseWindow, Base>);

 public:
  // nullptr when the window cannot be made (its template is missing).
  static T* Instance() {
    if (T* cached = instance_.Get()) return cached;
    T* window = dynamic_cast<T*>(WindowMgr::Instance().GetWindow(eng::TypeName<T>()));
    instance_ = window ? eng::MakeWeak(*window) : eng::WeakRef<T>();
    return window;
  }

 private:
  // Weak, so a window destroyed with its scene (tests) is made again.
  static inline eng::WeakRef<T> instance_;
};

}  // namespace game
