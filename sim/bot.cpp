#include "sim/bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "economy/ceo_mgr.h"
#include "economy/currency_mgr.h"
#include "economy/factory_info.h"
#include "economy/factory_mgr.h"
#include "economy/floor_info.h"
#include "economy/upgrade_mgr.h"
#include "refdata/ref_economy.h"

namespace game {
namespace {

struct StrategyNameRow {
  Strategy strategy;
  std::string_view name;
};
constexpr StrategyNameRow kStrategies[] = {
    {Strategy::Greedy, "greedy"}, {Strategy::UnlockFirst, "unlock-first"}, {Strategy::Casual, "casual"}};

float SpeedOf(int32_t level) {
  const RefProduct* row = RefProduct::GetRef(level);
  return row != nullptr && row->Speed > 0 ? row->Speed : FloorInfo::BASE_SPEED;
}

double Rate(const FloorInfo& floor) { return floor.productTime > 0 ? floor.gain / floor.productTime : 0; }

// The income one more level brings: the gain grows with the level factor
// 7(L - 1) + 10 and the production time shrinks with the level's speed.
double UpgradeDelta(const FloorInfo& floor) {
  const int32_t level = floor.Level();
  const double now = Rate(floor);
  const double factor = (7.0 * level + 10) / (7.0 * (level - 1) + 10);
  const double faster = static_cast<double>(SpeedOf(level + 1)) / SpeedOf(level);
  return now * factor * faster - now;
}

// The level-1 income of a floor that is not open yet, from its own
// multipliers (research, achievements and CEOs are refreshed on every floor).
double LevelOneRate(const FloorInfo& floor) {
  const double ceo = 1.0 + CEOMgr::Instance().GetTypeAddition(CEOSkillType::Profits);
  const double gain = std::pow(10.0, floor.FloorID() - 1) * FloorInfo::BASE_GAIN * FloorInfo::BASE_DATA_MUL * ceo *
                      floor.productPriceMul * floor.revenueMul * floor.achieveProfit;
  const double time = FloorInfo::DISTANCE / (static_cast<double>(SpeedOf(1)) * floor.efficiencyMul);
  return time > 0 ? gain / time : 0;
}

bool IsBuy(const BotOption& o) { return !o.blocked && o.kind != ActionKind::Wait; }

// Lowest score first, equal scores in the order they were added: the order
// std::stable_sort gives, by insertion in place (a few dozen options, and no
// buffer to take from the heap on every call).
void SortByScore(std::vector<BotOption>& options) {
  for (size_t i = 1; i < options.size(); ++i) {
    if (!(options[i].score < options[i - 1].score)) continue;
    BotOption moving = options[i];
    size_t j = i;
    for (; j > 0 && moving.score < options[j - 1].score; --j) options[j] = options[j - 1];
    options[j] = moving;
  }
}

}  // namespace

std::optional<Strategy> ParseStrategy(std::string_view name) {
  for (const auto& row : kStrategies)
    if (row.name == name) return row.strategy;
  return std::nullopt;
}

std::string_view StrategyName(Strategy strategy) {
  for (const auto& row : kStrategies)
    if (row.strategy == strategy) return row.name;
  return "?";
}

std::string StrategyList() {
  std::string list;
  for (const auto& row : kStrategies) {
    if (!list.empty()) list += ", ";
    list += row.name;
  }
  return list;
}

double Bot::WorldIncome() {
  const auto& mgr = FactoryMgr::Instance();
  if (mgr.RefWorld == nullptr) return mgr.FactorysPerSecondIncome;
  double sum = 0;
  for (int32_t id = mgr.RefWorld->StartFactory; id <= mgr.RefWorld->EndFactory; ++id)
    if (const FactoryInfo* f = mgr.GetFacotryInfoFromID(id)) sum += f->FloorsPerSecondIncome;
  return sum;
}

const std::vector<BotOption>& Bot::Options() const {
  std::vector<BotOption>& out = options_;
  out.clear();
  const auto& mgr = FactoryMgr::Instance();
  const double cash = CurrencyMgr::Instance().Gold();
  const double income = WorldIncome();
  if (mgr.RefWorld != nullptr) {
    const FactoryInfo* previous = nullptr;
    for (int32_t id = mgr.RefWorld->StartFactory; id <= mgr.RefWorld->EndFactory; ++id) {
      FactoryInfo* factory = mgr.GetFacotryInfoFromID(id);
      if (factory == nullptr) continue;
      // The next factory is reached only once this one's first floor is open.
      if (previous != nullptr && !previous->IsUnlock()) break;
      AddFactoryOptions(*factory, out);
      previous = factory;
    }
  }
  AddResearchOptions(income, out);
  // Waiting to afford the whole step counts as well as earning it back.
  const double perSecond = std::max(income, 1e-9);
  for (auto& o : out) o.score += std::max(0.0, std::max(o.total, o.price) - cash) / perSecond;
  SortByScore(out);
  return out;
}

void Bot::AddFactoryOptions(FactoryInfo& factory, std::vector<BotOption>& out) const {
  for (const auto& [id, floor] : factory.floorDic) {
    if (floor->State != FloorState::Unlock || floor->IsMax()) continue;
    const double delta = UpgradeDelta(*floor);
    if (!(delta > 0)) continue;
    BotOption o;
    o.kind = ActionKind::Upgrade;
    o.floor = floor.get();
    o.factory = &factory;
    o.price = floor->GetUpgradeCost();
    o.score = o.price / delta;
    out.push_back(o);
  }
  FloorInfo* next = factory.GetLastFloor(false);
  if (next == nullptr) return;
  const double value = kFloorValue * LevelOneRate(*next);
  const double unlock = next->GetUnlockCost();
  const int32_t need = 10 * next->GetFloorID();
  BotOption o;
  o.floor = next;
  o.factory = &factory;
  if (next->State == FloorState::WaitUnlock || next->IsFreeCost()) {
    o.kind = ActionKind::Unlock;
    o.price = unlock;
    o.score = value > 0 ? unlock / value : std::numeric_limits<double>::infinity();
  } else if (factory.DigLevel() < need && !factory.IsDigMax()) {
    const double press = factory.GetDigCost();
    const double total = (need - factory.DigLevel()) * press + unlock;
    o.kind = ActionKind::Dig;
    o.price = press;
    o.total = total;
    o.score = value > 0 ? total / value : std::numeric_limits<double>::infinity();
    // A full gauge takes no press; leaving a factory whose diggers are at
    // work stops them, so digging elsewhere waits (oil digs finish at once).
    const FactoryInfo* screen = FactoryMgr::Instance().GetCurrentFactory();
    const bool busy = factory.FactoryType != FactoryType::Oil && screen != nullptr && screen != &factory &&
                      screen->FactoryType != FactoryType::Oil && screen->DigProgress() > 0 && !screen->IsDigComplete();
    o.blocked = factory.DigProgress() >= 1 || busy;
  } else {
    o.kind = ActionKind::Wait;  // the diggers are still at work
    o.blocked = true;
    o.score = value > 0 ? unlock / value : std::numeric_limits<double>::infinity();
  }
  out.push_back(o);
}

void Bot::AddResearchOptions(double income, std::vector<BotOption>& out) const {
  const auto& upgrades = UpgradeMgr::Instance();
  double lead = 0;
  {
    const auto& mgr = FactoryMgr::Instance();
    if (mgr.RefWorld != nullptr)
      for (int32_t id = mgr.RefWorld->StartFactory; id <= mgr.RefWorld->EndFactory; ++id)
        if (const FactoryInfo* f = mgr.GetFacotryInfoFromID(id))
          for (const auto& [fid, floor] : f->floorDic)
            if (floor->State == FloorState::Unlock && floor->GetFloorID() <= 3) lead += Rate(*floor);
  }
  // The research's present multiples, summed once per kind the score needs
  // (each sum walks every research).
  const ProfitType scored[] = {ProfitType::ProductPrice, ProfitType::Revenue, ProfitType::Efficiency};
  float profit[3] = {};
  bool summed[3] = {};
  auto sumOf = [&](size_t k) {
    if (!summed[k]) profit[k] = upgrades.GetProfit(scored[k]);
    summed[k] = true;
    return 1.0 + profit[k];
  };
  upgrades.GetTypeList(UpgradeType::Common, research_);
  for (UpgradeInfo* u : research_) {
    if (!u->IsUnLock() || u->IsMax()) continue;
    const ProfitType type = u->refUpgrade->ProfitType;
    const double step = u->refUpgrade->Profit;
    double delta = 0;
    if (type == ProfitType::ProductPrice)
      delta = income * step / sumOf(0);
    else if (type == ProfitType::Revenue)
      delta = lead * step / sumOf(1);
    else if (type == ProfitType::Efficiency)
      delta = lead * step / sumOf(2);
    BotOption o;
    o.kind = ActionKind::Research;
    o.research = u;
    o.price = u->GetCost();
    if (delta > 0) {
      o.score = o.price / delta;
    } else if (o.price <= kUtilitySeconds * income) {
      o.score = 0;
    } else {
      continue;
    }
    out.push_back(o);
  }
}

bool Bot::AnythingAffordable(const std::vector<BotOption>& options) {
  const double cash = CurrencyMgr::Instance().Gold();
  for (const auto& o : options)
    if (IsBuy(o) && o.price <= cash) return true;
  return false;
}

std::optional<BotOption> Bot::Choose(const std::vector<BotOption>& options) const {
  const double cash = CurrencyMgr::Instance().Gold();
  if (strategy_ == Strategy::UnlockFirst) {
    // The way down first: save for the next dig or unlock while one can be
    // pressed; level floors only while the diggers are busy.
    for (const auto& o : options) {
      if (!IsBuy(o) || (o.kind != ActionKind::Dig && o.kind != ActionKind::Unlock)) continue;
      if (o.price <= cash) return o;
      return std::nullopt;
    }
  }
  // The soonest payback; while it is not affordable the bot saves for it.
  for (const auto& o : options) {
    if (!IsBuy(o)) continue;
    if (o.price <= cash) return o;
    return std::nullopt;
  }
  return std::nullopt;
}

void Bot::Buy(const BotOption& o) {
  auto& mgr = FactoryMgr::Instance();
  switch (o.kind) {
    case ActionKind::Upgrade: o.floor->TryUpgrade(); break;
    case ActionKind::Unlock:
      if (o.floor->TryUnlock(false, false)) {
        // The oil floor's view plays its unlock show, then lets it produce.
        o.floor->isViewFinish = true;
        mgr.RefreshTotalPerSecondIncome();
      }
      break;
    case ActionKind::Dig:
      // Digging is done on screen: the workers belong to the factory's view.
      if (mgr.CurFactoryID() != o.factory->FactoryID) mgr.SetCurFactoryID(o.factory->FactoryID);
      o.factory->Dig();
      // An oil factory's seal shrinks at once; at its end the view refreshes
      // the floors' states.
      if (o.factory->FactoryType == FactoryType::Oil) o.factory->RefreshFloorState();
      break;
    case ActionKind::Research:
      if (o.research->CanUpgrade()) o.research->Upgrade(false);
      break;
    case ActionKind::Wait: break;
  }
}

void Bot::RefreshDigger() {
  FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
  const bool digging = factory != nullptr && factory->FactoryType != FactoryType::Oil && !factory->IsDigComplete() &&
                       factory->DigProgress() > 0;
  if (factory != digger_ || !digging) cubeAcc_ = 0;
  digger_ = digging ? factory : nullptr;
}

void Bot::WatchDiggers() {
  auto& mgr = FactoryMgr::Instance();
  const auto needsDiggers = [](const FactoryInfo* f) {
    return f != nullptr && f->FactoryType != FactoryType::Oil && !f->IsDigComplete() && f->DigProgress() > 0 &&
           f->GetLastFloor(false) != nullptr;
  };
  if (needsDiggers(mgr.GetCurrentFactory()) || mgr.RefWorld == nullptr) return;
  for (int32_t id = mgr.RefWorld->StartFactory; id <= mgr.RefWorld->EndFactory; ++id) {
    if (!needsDiggers(mgr.GetFacotryInfoFromID(id))) continue;
    mgr.SetCurFactoryID(id);
    return;
  }
}

void Bot::Dig(float dt) {
  FactoryInfo* factory = digger_;
  if (factory == nullptr) return;
  if (factory->IsDigComplete() || !(factory->DigProgress() > 0)) {
    RefreshDigger();
    return;
  }
  // One digger per 0.2 of progress (the first as soon as there is any), five at most.
  const float progress = factory->DigProgress();
  const int32_t workers = std::min(5, static_cast<int32_t>(progress / 0.2f) + 1);
  cubeAcc_ += dt * workers / kSecondsPerCube;
  while (cubeAcc_ >= 1 && factory->DigProgress() > 0 && !factory->IsDigComplete()) {
    cubeAcc_ -= 1;
    factory->DigGround(false);
  }
}

}  // namespace game
