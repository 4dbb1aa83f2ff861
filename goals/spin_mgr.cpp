/*
 * Loads the wheel's sectors, draws one in proportion to its weight, and works out and pays its
 * reward. Init must run after the spin table is loaded and before a draw, as it fills infoList and
 * totalProbability, which the draw and the lookup use. GetSpinIndex yields a sector index,
 * GetSpinInfo finds the entry for it, and GetReward on that entry pays.
 */
#include "goals/spin_mgr.h"

#include <fmt/format.h>

#include <limits>

#include "core/number_format.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace game {

double SpinInfo::GetRewardValue() const {
  if (!refSpin) return 0;
  switch (refSpin->RewardType) {
    case RewardType::Coin:
      // An income of 20 a second and a Value of 600 give 12000.
      return FactoryMgr::Instance().FactorysPerSecondIncome * refSpin->Value;
    case RewardType::Item:
      return 1;
    case RewardType::Diamond:
      return refSpin->Value;
  }
  return 0;
}

void SpinInfo::GetReward() const {
  if (!refSpin) return;
  // A negative amount in the table would charge the player: it pays nothing.
  const double value = GetRewardValue();
  if (value <= 0) return;
  // An Item sector is worth 1 but has no branch here, so nothing is paid for it.
  if (refSpin->RewardType == RewardType::Coin) CurrencyMgr::Instance().AddCoin(value);
  else if (refSpin->RewardType == RewardType::Diamond) CurrencyMgr::Instance().AddDiamond(value);
}

std::string SpinInfo::GetRateString() const { return FormatComposite("{0:0.00}%", {rate * 100.0f}); }

void SpinMgr::Init() {
  infoList.clear();
  totalProbability = 0;
  // Each weight is compared with the room left below this limit, so the total is never raised past
  // it.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  for (const auto& [index, row] : RefSpin::cacheMap) {
    SpinInfo& info = infoList.emplace_back(row.get());
    if (row->Probability <= 0) {
      eng::LogError(fmt::format("spin sector {0}: weight {1} is not positive, never drawn", row->Index,
                                row->Probability));
    } else if (row->Probability > kMax - totalProbability) {
      // The draw is a 32-bit number.
      eng::LogError(fmt::format("spin sector {0}: the weights add up beyond {1}, never drawn", row->Index, kMax));
    } else {
      info.weight = row->Probability;
      totalProbability += info.weight;
    }
  }
  if (!infoList.empty() && totalProbability <= 0) eng::LogError("spin weights add up to 0: the wheel pays nothing");
  // A second pass, since the rates need the final total: 30 of 100 gives 0.3, shown as 30.00%.
  for (SpinInfo& info : infoList)
    info.rate = totalProbability > 0 ? static_cast<float>(info.weight) / static_cast<float>(totalProbability) : 0.0f;
}

int32_t SpinMgr::GetSpinIndex() const {
  // Index 0 stands for no sector drawn.
  if (totalProbability <= 0) return 0;
  return IndexForRoll(eng::GetRandom().RangeInclusive(1, totalProbability));
}

// Weights 10, 30 and 60 give running sums of 10, 40 and 100: roll 10 takes the first sector, 11 to
// 40 the second, 41 to 100 the third.
int32_t SpinMgr::IndexForRoll(int64_t r) const {
  if (r < 1 || r > totalProbability) return 0;
  int64_t sum = 0;
  for (const SpinInfo& info : infoList) {
    if (info.weight <= 0) continue;
    sum += info.weight;
    if (sum >= r) return info.refSpin->Index;
  }
  return 0;
}

SpinInfo* SpinMgr::GetSpinInfo(int32_t index) {
  for (SpinInfo& info : infoList)
    if (info.refSpin && info.refSpin->Index == index) return &info;
  return nullptr;
}

}  // namespace game
