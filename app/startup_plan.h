#pragma once
#include <string>

#include "core/launch.h"

namespace game {

// The start-up order of every manager and the per-frame steps: the one list
// each subsystem adds its line to.
LaunchPlan MakeStartupPlan();

// The purchase mode to use instead of the platform settings' (empty: the
// settings decide); read when play starts.
void SetIAPTypeOverride(std::string type);

}  // namespace game
