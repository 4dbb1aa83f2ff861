#pragma once
// Finding a window's controls: a control the template lacks is logged once,
// "<window>: no control <path>", and the window works on without it (every
// Util helper ignores nullptr). Windows look their controls up once, in
// InitCtrl, so each missing path is named once per window.
#include <fmt/format.h>

#include <string_view>

#include "engine/core/log.h"
#include "ui/util_ui.h"

namespace game {

template <class T>
T* FindCtrl(eng::GameObject* root, std::string_view window, std::string_view path) {
  T* ctrl = Util::GetChildControl<T>(root, path);
  if (!ctrl) eng::LogWarning(fmt::format("{0}: no control {1}", window, path));
  return ctrl;
}

// The object at the path (no component needed), logged the same way.
inline eng::GameObject* FindCtrlObject(eng::GameObject* root, std::string_view window, std::string_view path) {
  eng::GameObject* go = root ? root->Find(path) : nullptr;
  if (!go) eng::LogWarning(fmt::format("{0}: no control {1}", window, path));
  return go;
}

}  // namespace game
