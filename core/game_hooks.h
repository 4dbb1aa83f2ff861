#pragma once
// The few calls the core runtime makes into subsystems built above it (the
// windows, the economy, the ad layer). The composition root (app/) fills them
// in; one left empty means that subsystem is not part of this build, and the
// call is skipped. docs/architecture.md lists them.
#include <functional>
#include <string_view>

#include "engine/core/routine.h"

namespace game {

struct GameHooks {
  // Window manager: close a window group, open a window by name.
  std::function<void(int group)> closeGroupWindow;
  std::function<void(std::string_view window)> openWindow;
  // Offline earnings: pause (true) or resume (false) the offline accounting.
  std::function<void(bool pause)> offlinePause;
  // Purchases: prepare the product data when play starts.
  std::function<void()> iapInitData;
  // Economy: the total income per second of all factories.
  std::function<double()> factorysPerSecondIncome;
  // Free-reward counters: the daily reset.
  std::function<void()> resetRewardPlusCount;

  static GameHooks& Get();
};

}  // namespace game
