#pragma once
// One farm decoration: the oil tank (levels 0 and 1) or the tube line
// (0 ... 10). Buying them opens the animals.
#include <cstdint>

#include "farm/farm_types.h"

namespace game {

class FarmInfo;

class FarmDecorationInfo {
 public:
  static constexpr int32_t kOilTankTop = 1;
  static constexpr int32_t kTubeTop = 10;

  FarmDecorationInfo(FarmInfo* owner, FarmDecorationType kind);

  int32_t Lv() const { return m_lv; }
  // Stored under "Farm_{farm}_Decoration_{kind}".
  void SetLv(int32_t value);
  // Diamonds: the oil tank is free; a tube piece costs 2 at level 0 and
  // 2 x level above it.
  double GetCost() const;
  bool CanUpgrade() const;
  bool IsMax() const;
  // Pays (unless free), raises the level, sends FarmDecorationUpgrade. At the
  // top it does nothing.
  void LvUp(bool isFree);
  // Whether the offer of level showLv is unavailable now.
  bool IsLock(int32_t showLv) const;
  int32_t TopLv() const { return type == FarmDecorationType::OilTank ? kOilTankTop : kTubeTop; }

  FarmInfo* farmInfo;
  FarmDecorationType type;
  int32_t m_lv = 0;
};

}  // namespace game
