#pragma once
// The persistent host of the game's routines. Routines started here survive
// window and scene changes because the host's object is persistent.
#include <string>
#include <string_view>

#include "core/singleton_mono.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace game {

class CoDelegator : public SingletonMonoBehavior<CoDelegator> {
 public:
  static eng::RoutineHandle Start(eng::Routine routine, std::string name = {}) {
    return Instance().host_.Start(std::move(routine), std::move(name));
  }
  static void Stop(eng::RoutineHandle handle) { Instance().host_.Stop(handle); }
  static void Stop(std::string_view name) { Instance().host_.Stop(name); }
  static bool IsRunning(eng::RoutineHandle handle) { return Instance().host_.IsRunning(handle); }

  // The frame loop's routine phase.
  void Tick(const eng::Time& time) { host_.Tick(time.FrameCount(), time.Delta(), time.UnscaledDelta()); }
  eng::RoutineHost& Host() { return host_; }

 private:
  eng::RoutineHost host_;
};

}  // namespace game
