#include "ui/window_ctrl.h"

#include <set>
#include <string>
#include <utility>

#include "core/singleton.h"
#include "engine/core/log.h"

namespace game {
namespace {

// The gaps already named this run. Windows are built on the main thread; the
// set holds one entry per template gap, so it is as small as the content's
// defects.
class MissingCtrlLog : public Singleton<MissingCtrlLog> {
 public:
  bool FirstTime(std::string_view window, std::string_view path) {
    return reported_.emplace(std::string(window), std::string(path)).second;
  }

 private:
  std::set<std::pair<std::string, std::string>> reported_;
};

}  // namespace

void ReportMissingCtrl(std::string_view window, std::string_view path) {
  if (!MissingCtrlLog::Instance().FirstTime(window, path)) return;
  eng::LogWarning(fmt::format("{0}: no control {1}", window, path));
}

}  // namespace game
