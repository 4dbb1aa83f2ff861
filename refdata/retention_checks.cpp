// The tables of the spin wheel, the daily sign-in and the shop: every row
// can be paid, and no reward outweighs the income it is measured in.
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "refdata/ref_economy.h"
#include "refdata/ref_goals.h"
#include "refdata/table_check_context.h"

namespace game::check {
namespace {

// The wheel's template has this many sectors.
constexpr size_t kWheelSectors = 8;
// A spin's expected worth, in seconds of income, stays within an hour:
// ten spins a day must not outpace playing.
constexpr double kMaxSpinSeconds = 3600;

// Seconds of income one diamond buys through the cheapest-per-hour time
// warp; 0 without time warps.
double SecondsPerDiamond() {
  double best = 0;
  for (const auto& [id, item] : RefShop::cacheMap)
    if (item->ItemType == ItemType::TimeWarp && item->UnLockType == UnLockType::Diamond && item->Param > 0)
      best = std::max(best, static_cast<double>(item->Value) / item->Param);
  return best;
}

void CheckSpin(CheckContext& ctx) {
  if (RefSpin::cacheMap.empty()) return;
  if (RefSpin::cacheMap.size() != kWheelSectors)
    ctx.Add("spin", 0, fmt::format("the wheel has {0} sectors, the table {1} rows", kWheelSectors,
                                   RefSpin::cacheMap.size()));
  int64_t total = 0;
  double worth = 0;
  const double perDiamond = SecondsPerDiamond();
  for (const auto& [key, s] : RefSpin::cacheMap) {
    if (s->Probability < 1)
      ctx.AddAt(*s, fmt::format("spin sector {0}: weight {1} must be at least 1", s->Index, s->Probability));
    if (s->Value < 1) ctx.AddAt(*s, fmt::format("spin sector {0}: Value {1} pays nothing", s->Index, s->Value));
    if (s->RewardType == RewardType::Item)
      ctx.AddAt(*s, fmt::format("spin sector {0}: an Item sector pays nothing", s->Index));
    const int64_t w = std::max(0, s->Probability);
    total += w;
    worth += static_cast<double>(w) * (s->RewardType == RewardType::Coin      ? s->Value
                                       : s->RewardType == RewardType::Diamond ? s->Value * perDiamond
                                                                              : 0.0);
  }
  if (total > std::numeric_limits<int32_t>::max())
    ctx.Add("spin", 0, fmt::format("the weights add up to {0}, beyond the draw's range", total));
  if (total > 0 && worth / static_cast<double>(total) > kMaxSpinSeconds)
    ctx.Add("spin", 0,
            fmt::format("a spin is worth {0:.0f} s of income on average, more than {1:.0f} s",
                        worth / static_cast<double>(total), kMaxSpinSeconds));
}

void CheckSign(CheckContext& ctx) {
  int32_t expected = 1;
  std::map<RewardType, int32_t> lastOfKind;
  for (const auto& [key, s] : RefSign::cacheMap) {
    if (s->Day != expected)
      ctx.AddAt(*s, fmt::format("sign day {0}: the days must count 1, 2, 3 ... (expected {1})", s->Day, expected));
    if (s->RewardType == RewardType::Item)
      ctx.AddAt(*s, fmt::format("sign day {0}: an Item day pays nothing", s->Day));
    if (s->RewardNum < 1) ctx.AddAt(*s, fmt::format("sign day {0}: RewardNum {1} pays nothing", s->Day, s->RewardNum));
    // A later day of the same kind never pays less.
    auto& last = lastOfKind[s->RewardType];
    if (s->RewardNum < last)
      ctx.AddAt(*s, fmt::format("sign day {0}: {1} is less than an earlier day of its kind", s->Day, s->RewardNum));
    last = std::max(last, s->RewardNum);
    ++expected;
  }
}

void CheckShop(CheckContext& ctx) {
  double lastPerHour = 0;
  int32_t lastSeconds = 0;
  for (const auto& [key, item] : RefShop::cacheMap) {
    if (item->UnLockType == UnLockType::Task || item->UnLockType == UnLockType::AD ||
        item->UnLockType == UnLockType::None)
      ctx.AddAt(*item, fmt::format("shop item {0}: {1} items cannot be bought in this game", item->ItemId,
                                   eng::ToString(item->UnLockType)));
    else if (item->Param < 1)
      ctx.AddAt(*item, fmt::format("shop item {0}: price {1} must be at least 1", item->ItemId, item->Param));
    if (item->ItemType != ItemType::TimeWarp) continue;
    if (item->Value < 1) {
      ctx.AddAt(*item, fmt::format("time warp {0}: Value {1} pays nothing", item->ItemId, item->Value));
      continue;
    }
    // Longer warps come later in the table and cost fewer diamonds an hour.
    const double perHour = item->Param * 3600.0 / item->Value;
    if (lastSeconds > 0 && (item->Value <= lastSeconds || perHour > lastPerHour))
      ctx.AddAt(*item, fmt::format("time warp {0}: a longer warp must come later and cost less an hour", item->ItemId));
    lastSeconds = item->Value;
    lastPerHour = perHour;
  }
}

}  // namespace

void CheckRetention(CheckContext& ctx) {
  CheckSpin(ctx);
  CheckSign(ctx);
  CheckShop(ctx);
}

}  // namespace game::check
