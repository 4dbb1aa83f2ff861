#pragma once
// The farm's enumerations, shared by the model and the farm scene.
#include "engine/core/enum_reflect.h"

namespace game {

FACTORY_ENUM(FarmAnimalUpgradeType, Lv = 0)
FACTORY_ENUM(FarmDecorationType, OilTank = 0, Tube = 1)

inline constexpr FarmDecorationType kFarmDecorationTypes[] = {FarmDecorationType::OilTank, FarmDecorationType::Tube};
inline constexpr FarmAnimalUpgradeType kFarmAnimalUpgradeTypes[] = {FarmAnimalUpgradeType::Lv};

}  // namespace game
