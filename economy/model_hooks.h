#pragma once
// The calls the economy makes into subsystems beside or above it: the
// achievement bonus (goals, which itself builds on the economy), the no-ads
// push counter (free-reward counters), the two windows the model opens and
// its one call into the factory scene.
// The composition root (app/) fills them; an empty one means that subsystem
// is not part of this build and the call is skipped. docs/architecture.md
// lists them.
#include <cstdint>
#include <functional>

#include "core/singleton.h"

namespace game {

class ModelHooks : public Singleton<ModelHooks> {
 public:
  // Achievements: the bonus of one world (0 when it has none).
  std::function<float(int32_t worldID)> achievementProfit;
  // Free-reward counters: one more step towards offering ad removal.
  std::function<void()> notAdsPush;
  // Windows: the offline earnings offer for off seconds of absence.
  std::function<void(int64_t off)> openOfflineWindow;
  // Windows: the rating prompt.
  std::function<void()> openRateWindow;
  // The factory scene: a product of the factory on screen has arrived
  // (FactoryViewMgr.AddOil fills the truck in front of the factory).
  std::function<void()> addOil;
};

}  // namespace game
