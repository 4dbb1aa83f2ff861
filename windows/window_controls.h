#pragma once
// Finding a window's child controls. A template without a control the window
// reads logs "<window>: no control <path>" once (windows read their controls
// once, in InitCtrl) and the window works without it: every use of a control
// checks it, and the Util helpers ignore an absent element.
#include <string_view>

#include "engine/scene/game_object.h"

namespace game {

void LogMissingControl(std::string_view window, std::string_view path);

template <class T>
T* FindControl(eng::GameObject& root, std::string_view window, std::string_view path) {
  eng::GameObject* child = root.Find(path);
  T* control = child ? child->GetComponent<T>() : nullptr;
  if (!control) LogMissingControl(window, path);
  return control;
}

// The object itself (a row or overlay without a component of its own).
eng::GameObject* FindChild(eng::GameObject& root, std::string_view window, std::string_view path);

}  // namespace game
