#pragma once
// The calls the goal systems make into layers above them (the ad manager and
// the windows). The composition root (app/) fills them; an empty one means
// that subsystem is not part of this build, and the call is skipped or
// answers false. docs/architecture.md lists them.
#include <functional>

#include <string_view>

#include "core/send.h"
#include "core/singleton.h"

namespace game {

class GoalsHooks : public Singleton<GoalsHooks> {
 public:
  // Ad manager: every advertisement was removed by purchase (Plus).
  std::function<bool()> isRemoveADPlus;
  // Windows: offer the no-ads purchase.
  std::function<void()> openNotAdsWindow;
  // Windows: the one-line notice (the shop's "Get {0} Cash!").
  std::function<void(std::string_view, const Objs&)> showMsgTip;
};

}  // namespace game
