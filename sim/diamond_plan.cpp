#include "sim/diamond_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "economy/boost_mgr.h"
#include "economy/ceo_mgr.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "economy/offline_mgr.h"
#include "farm/farm_mgr.h"
#include "goals/shop_mgr.h"
#include "refdata/ref_upgrades.h"

namespace game {
namespace {

double Income() {
  const double income = FactoryMgr::Instance().FactorysPerSecondIncome;
  return std::isfinite(income) && income > 0 ? income : 0;
}

// Income-seconds one level of this CEO brings: its profit skills over the
// lasting horizon and, for a player who leaves, its away skills over the
// returns counted (a longer absence pays the welcome-back offer and the
// cash boxes' share of it; a richer one the boxes' share).
// The absence the game counts now and the cash boxes' share of the offer,
// the same for every CEO.
struct AwayTerms {
  double counted = 0;
  double boxShare = 0;
  float rewardMul = 0;  // float, as the offline manager keeps it
};

AwayTerms AwayTermsNow() {
  const auto& offline = OfflineMgr::Instance();
  return {offline.maxOffTime + 60.0 * CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayTime),
          offline.GetOffTimeRewardMul(), offline.rewardMul};
}

double LevelValue(const CEOInfo& ceo, bool leaves, const AwayTerms& away) {
  const double counted = away.counted;
  const double boxShare = away.boxShare;
  double value = 0;
  for (const RefCEOSkill* skill : ceo.skillList) {
    if (skill == nullptr || !(skill->Add > 0)) continue;
    switch (skill->CEOSkillType) {
      case CEOSkillType::Profits: value += skill->Add * DiamondPlan::kLastingSeconds; break;
      case CEOSkillType::AwayTime:
        if (leaves) value += 60.0 * skill->Add * (1 + boxShare) * DiamondPlan::kReturnsCounted;
        break;
      case CEOSkillType::AwayProfit:
        if (leaves) value += away.rewardMul * skill->Add * counted * DiamondPlan::kReturnsCounted;
        break;
      default: break;  // cheaper floors and shorter waits are not counted
    }
  }
  return std::isfinite(value) && value > 0 ? value : 0;
}

void AddShopOptions(double playLeft, std::vector<DiamondOption>& out) {
  auto& shop = ShopMgr::Instance();
  for (ShopItemInfo& item : shop.itemInfoDic[ItemType::TimeWarp]) {
    if (item.refShop == nullptr || item.refShop->UnLockType != UnLockType::Diamond || item.TimeWarpCash() <= 0) continue;
    DiamondOption o;
    o.kind = DiamondKind::TimeWarp;
    o.item = &item;
    o.price = o.total = item.refShop->Param;
    o.value = item.refShop->Value;
    out.push_back(o);
  }
  auto& boosts = BoostMgr::Instance();
  for (ShopItemInfo& item : shop.itemInfoDic[ItemType::Boost]) {
    if (item.refShop == nullptr || item.refShop->UnLockType != UnLockType::Diamond) continue;
    const BoostInfo* boost = boosts.GetInfo(item.refShop->Value);
    if (boost == nullptr || boost->refBoost == nullptr) continue;
    // One of a kind at a time: another would only lengthen the running one.
    const BoostTimer* timer = boosts.GetTimer(boost->refBoost->BoostType);
    if (timer != nullptr && timer->inUse) continue;
    DiamondOption o;
    o.kind = DiamondKind::Boost;
    o.item = &item;
    o.price = o.total = item.refShop->Param;
    o.value = std::max(0.0f, boost->refBoost->Multiple - 1) *
              std::min(static_cast<double>(boost->refBoost->Time), std::max(0.0, playLeft));
    out.push_back(o);
  }
}

void AddCeoOptions(bool leaves, std::vector<DiamondOption>& out) {
  auto& ceos = CEOMgr::Instance();
  double weights = 0, weighted = 0;
  const AwayTerms away = AwayTermsNow();
  for (const auto& ceo : ceos.infoList) {
    if (ceo->Lv() < 1) {
      // A hire draws among the CEOs not yet hired, by their weights.
      const double w = std::max(0, ceo->refCEO->Probability);
      weights += w;
      weighted += w * LevelValue(*ceo, leaves, away);
      continue;
    }
    if (ceo->IsMax()) continue;
    DiamondOption o;
    o.kind = DiamondKind::CeoLevel;
    o.ceo = ceo.get();
    o.price = o.total = ceo->GetCost();
    o.value = LevelValue(*ceo, leaves, away);
    out.push_back(o);
  }
  if (weights > 0 && ceos.HireCount() > 0) {
    DiamondOption o;
    o.kind = DiamondKind::CeoHire;
    o.price = o.total = ceos.GetHireCost(0);
    o.value = weighted / weights;
    out.push_back(o);
  }
}

// The first of the pieces (oil tank, then tube levels) still missing below
// tube level `need`, and the diamonds for all of them.
FarmDecorationInfo* MissingPiece(FarmInfo& farm, int32_t need, double& cost) {
  cost = 0;
  FarmDecorationInfo* first = nullptr;
  FarmDecorationInfo* tank = farm.GetDecorationInfo(FarmDecorationType::OilTank);
  FarmDecorationInfo* tube = farm.GetDecorationInfo(FarmDecorationType::Tube);
  if (tube == nullptr || tube->Lv() >= need) return nullptr;
  if (tank != nullptr && tank->Lv() < 1) {
    first = tank;
    cost += tank->GetCost();
  }
  for (int32_t lv = tube->Lv(); lv < need && lv < FarmDecorationInfo::kTubeTop; ++lv) cost += lv == 0 ? 2 : 2.0 * lv;
  return first != nullptr ? first : tube;
}

void AddFarmOptions(std::vector<DiamondOption>& out) {
  FarmInfo* farm = FarmMgr::Instance().GetFramInfo(1);
  const double income = Income();
  if (farm == nullptr || income <= 0) return;
  const double now = farm->GetTotalIncome();
  const double tenth = std::round(income / 10);
  const double next = now > 0 && tenth <= now * FarmInfo::kIncomeStep ? now * FarmInfo::kIncomeStep : tenth;
  // The farm pays its income every productTime seconds; the first animal
  // also starts its diamond clock.
  double value = std::max(0.0, next - now) / std::max(1, farm->productTime) / income * DiamondPlan::kLastingSeconds;
  if (now <= 0)
    value += DiamondPlan::kLastingSeconds / (FarmInfo::kRewardDiamondTime + farm->productTime) * DiamondPlan::DiamondWorth();
  for (auto& [index, animal] : farm->animalDic) {
    if (animal->IsMax()) continue;
    DiamondOption o;
    o.animal = animal.get();
    o.value = value;
    o.kind = DiamondKind::FarmAnimal;
    o.price = o.total = animal->GetCost();
    if (animal->Lv() == 0) {
      // The tube line opens the animals: two pieces for the first, two more
      // for each after it, which also needs the one before it.
      if (index >= 2 && index <= 5 && farm->AnimalLv(index - 1) == 0) continue;
      const int32_t need = index == 1 ? 2 : index <= 5 ? 2 * index : 0;
      double pieces = 0;
      if (FarmDecorationInfo* piece = MissingPiece(*farm, need, pieces)) {
        o.kind = DiamondKind::FarmPiece;
        o.piece = piece;
        o.price = piece->GetCost();
        o.total += pieces;
      } else if (animal->IsLock()) {
        continue;
      }
    }
    out.push_back(o);
  }
}

// Most worth per diamond first, equal ones in the order they were added: the
// order std::stable_sort gives, by insertion in place (a few dozen options,
// and no buffer to take from the heap every second).
void SortByWorth(std::vector<DiamondOption>& options) {
  for (size_t i = 1; i < options.size(); ++i) {
    const double worth = options[i].PerDiamond();
    if (!(worth > options[i - 1].PerDiamond())) continue;
    const DiamondOption moving = options[i];
    size_t j = i;
    for (; j > 0 && worth > options[j - 1].PerDiamond(); --j) options[j] = options[j - 1];
    options[j] = moving;
  }
}

}  // namespace

double DiamondPlan::DiamondWorth() {
  double best = 0;
  if (Income() <= 0) return 0;
  for (const ShopItemInfo& item : ShopMgr::Instance().GetTypeList(ItemType::TimeWarp))
    if (item.refShop != nullptr && item.refShop->UnLockType == UnLockType::Diamond && item.refShop->Param > 0)
      best = std::max(best, static_cast<double>(item.refShop->Value) / item.refShop->Param);
  return best;
}

std::vector<DiamondOption> DiamondPlan::Options(double playLeft, bool leaves) {
  std::vector<DiamondOption> out;
  Options(playLeft, leaves, out);
  return out;
}

void DiamondPlan::Options(double playLeft, bool leaves, std::vector<DiamondOption>& out) {
  out.clear();
  if (Income() <= 0) return;
  AddShopOptions(playLeft, out);
  AddCeoOptions(leaves, out);
  AddFarmOptions(out);
  out.erase(std::remove_if(out.begin(), out.end(),
                           [](const DiamondOption& o) { return !(o.total > 0) || !(o.value > 0) || !std::isfinite(o.value); }),
            out.end());
  SortByWorth(out);
}

std::optional<DiamondOption> DiamondPlan::Choose(const std::vector<DiamondOption>& options, double diamondsPerSecond) {
  const double diamonds = CurrencyMgr::Instance().Diamond();
  const double reach = diamonds + std::max(0.0, diamondsPerSecond) * kPatienceSeconds;
  for (const DiamondOption& o : options) {
    if (o.total > reach) continue;  // too far off to save for
    if (o.total <= diamonds && o.price <= diamonds) return o;
    return std::nullopt;  // saving for it
  }
  return std::nullopt;
}

bool DiamondPlan::Buy(const DiamondOption& o) {
  const double before = CurrencyMgr::Instance().Diamond();
  const int32_t pieceLv = o.piece != nullptr ? o.piece->Lv() : 0;
  switch (o.kind) {
    case DiamondKind::TimeWarp:
    case DiamondKind::Boost:
      if (o.item == nullptr || o.item->refShop == nullptr) return false;
      ShopMgr::Instance().TryUnLockItem(o.item->refShop->ItemId);
      break;
    case DiamondKind::CeoHire: CEOMgr::Instance().RandomHire(false); break;
    case DiamondKind::CeoLevel:
      if (o.ceo != nullptr) o.ceo->Upgrade(false);
      break;
    case DiamondKind::FarmPiece:
      if (o.piece != nullptr && o.piece->CanUpgrade() && !o.piece->IsMax()) o.piece->LvUp(false);
      break;
    case DiamondKind::FarmAnimal:
      if (o.animal != nullptr && o.animal->CanUpgrade() && !o.animal->IsLock()) o.animal->Upgrade(false);
      break;
  }
  // The oil tank is free: its level is the sign it was bought.
  if (o.kind == DiamondKind::FarmPiece) return o.piece != nullptr && o.piece->Lv() > pieceLv;
  return CurrencyMgr::Instance().Diamond() < before;
}

}  // namespace game
