#pragma once
#include "core/launch.h"

namespace game {

// The start-up order of every manager and the per-frame steps: the one list
// each subsystem adds its line to.
LaunchPlan MakeStartupPlan();

}  // namespace game
