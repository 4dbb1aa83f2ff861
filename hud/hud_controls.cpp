/*
 * Logs a missing control; the static set remembers each window and path pair, so a repeat returns
 * before the log.
 */
#include "hud/hud_controls.h"

#include <set>
#include <string>

#include "engine/core/log.h"

namespace game::hud {

void ReportMissing(std::string_view window, std::string_view path) {
  static std::set<std::string, std::less<>> reported;
  std::string key = std::string(window) + "/" + std::string(path);
  if (!reported.insert(key).second) return;
  eng::LogError("HUD control missing: " + key);
}

}  // namespace game::hud
