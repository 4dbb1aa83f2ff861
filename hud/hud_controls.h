#pragma once
// Finding a HUD window's controls by path: a control the template lacks is
// logged once ("HUD control missing: <window>/<path>") and the window goes on
// without it (every caller checks for nullptr).
#include <any>
#include <string_view>

#include "core/send.h"
#include "engine/scene/game_object.h"

namespace game::hud {

// Logs the missing path once per window name and path for the process.
void ReportMissing(std::string_view window, std::string_view path);

template <class T>
T* Control(eng::GameObject* root, std::string_view window, std::string_view path) {
  eng::GameObject* child = root ? root->Find(path) : nullptr;
  T* found = child ? child->GetComponent<T>() : nullptr;
  if (!found) ReportMissing(window, path);
  return found;
}

inline eng::GameObject* Child(eng::GameObject* root, std::string_view window, std::string_view path) {
  eng::GameObject* child = root ? root->Find(path) : nullptr;
  if (!child) ReportMissing(window, path);
  return child;
}

// The argument at index of type T, or nullptr when absent or of another type.
template <class T>
const T* Arg(const Objs& objs, size_t index) {
  return index < objs.size() ? std::any_cast<T>(&objs[index]) : nullptr;
}

}  // namespace game::hud
