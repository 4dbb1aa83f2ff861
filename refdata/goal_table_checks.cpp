// Checks of the mission and tip tables: rows the game would never offer or
// never let the player finish, and rewards out of scale with the shop.
#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "refdata/ref_goals.h"
#include "refdata/table_check_context.h"

namespace game::check {

namespace {

constexpr int32_t kFloorsPerFactory = 10;

// The cheapest diamond price of the shop, INT_MAX without one.
int32_t CheapestShopPrice() {
  int32_t cheapest = INT_MAX;
  for (const auto& [key, item] : RefShop::cacheMap)
    if (item->UnLockType == UnLockType::Diamond && item->Param > 0) cheapest = std::min(cheapest, item->Param);
  return cheapest;
}

// Where the row's progress record would come from: the kinds that only
// advance generated missions keep none, and the record of a kind is keyed
// by the factory for ReachFloor only.
std::string RecordProblem(const RefMission& m) {
  switch (m.MissionType) {
    case MissionType::Null: return "has no kind and is never offered";
    case MissionType::PlayTime:
    case MissionType::Earn:
    case MissionType::Spend:
      return fmt::format("kind {0} keeps no record, so the row can never be collected", eng::ToString(m.MissionType));
    case MissionType::ReachFloor:
      if (m.FactorId == 0) return "ReachFloor needs the factory in FactorId";
      if (m.Condition > kFloorsPerFactory)
        return fmt::format("Condition {0} is above the {1} floors of a factory", m.Condition, kFloorsPerFactory);
      return {};
    default:
      if (m.FactorId != 0)
        return fmt::format("{0} counts every factory, so FactorId must be 0", eng::ToString(m.MissionType));
      return {};
  }
}

void CheckMissions(CheckContext& ctx) {
  const int32_t cheapest = CheapestShopPrice();
  for (const auto& [key, m] : RefMission::cacheMap) {
    if (m->MissionId <= 0) ctx.AddAt(*m, fmt::format("mission {0}: MissionId must be above 0", m->MissionId));
    if (m->Condition <= 0)
      ctx.AddAt(*m, fmt::format("mission {0}: Condition {1} must be above 0", m->MissionId, m->Condition));
    const std::string record = RecordProblem(*m);
    if (!record.empty()) ctx.AddAt(*m, fmt::format("mission {0}: {1}", m->MissionId, record));
    if (m->RewardType != RewardType::Diamond)
      ctx.AddAt(*m, fmt::format("mission {0}: missions pay diamonds, not {1}", m->MissionId,
                                eng::ToString(m->RewardType)));
    // Each reward is worth having, and no mission buys more than two of the
    // cheapest shop item: diamonds stay something to save for.
    if (m->RewardValue < 1)
      ctx.AddAt(*m, fmt::format("mission {0}: RewardValue {1} must be at least 1", m->MissionId, m->RewardValue));
    else if (cheapest != INT_MAX && m->RewardValue > 2 * cheapest)
      ctx.AddAt(*m, fmt::format("mission {0}: RewardValue {1} is more than twice the cheapest shop price {2}",
                                m->MissionId, m->RewardValue, cheapest));
  }
}

void CheckTips(CheckContext& ctx) {
  bool cash = false;
  for (const auto& [key, g] : RefTipGift::cacheMap) cash = cash || g->TipGiftType == TipGiftType::Cash;
  if (!RefTipGift::cacheMap.empty() && !cash)
    ctx.AddAt(*RefTipGift::cacheMap.begin()->second, "no Cash gift: the first gift is always cash, so none is offered");
  for (const auto& [key, g] : RefTipGuide::cacheMap) {
    if (!std::isfinite(g->Time) || g->Time < 0)
      ctx.AddAt(*g, fmt::format("guide {0}: Time must be 0 or more seconds", g->Index));
    if (g->IconStr.empty()) ctx.AddAt(*g, fmt::format("guide {0}: IconStr is empty", g->Index));
  }
}

}  // namespace

void CheckGoalTables(CheckContext& ctx) {
  CheckMissions(ctx);
  CheckTips(ctx);
}

}  // namespace game::check
