/*
 * Looks up window children by path and logs each failed lookup.
 */
#include "windows/window_controls.h"

#include <string>

#include "engine/core/log.h"

namespace game {

void LogMissingControl(std::string_view window, std::string_view path) {
  eng::LogError(std::string(window) + ": no control " + std::string(path));
}

eng::GameObject* FindChild(eng::GameObject& root, std::string_view window, std::string_view path) {
  eng::GameObject* child = root.Find(path);
  // A miss is logged and null is still returned, so callers must check.
  if (!child) LogMissingControl(window, path);
  return child;
}

}  // namespace game
