/*
 * Prices, sells and describes one research line. The level is the only changing state: it is
 * loaded from the save on construction, written back on each change, and cost, profit and progress
 * are worked out from it on demand. Common prices also depend on the current factory and on the
 * research discount summed by UpgradeMgr, so they can change while the level does not.
 */
#include "economy/upgrade_info.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "core/number_format.h"
#include "core/send.h"
#include "economy/currency_mgr.h"
#include "economy/economy_keys.h"
#include "economy/factory_info.h"
#include "economy/factory_mgr.h"
#include "economy/upgrade_mgr.h"
#include "refdata/ref_language.h"

namespace game {

UpgradeInfo::UpgradeInfo(const RefUpgrade* _refUpgrade) : refUpgrade(_refUpgrade) { InitData(); }

void UpgradeInfo::InitData() {
  const std::string key = keys::UpgradeLv.Name(refUpgrade->Index);
  // The present level is the default, so a line without a saved value stays at 0 when constructed.
  m_Lv = LocalSave::GetInt(key, m_Lv);
}

void UpgradeInfo::SetLv(int32_t value) {
  m_Lv = value;
  StoreKey(keys::UpgradeLv, value, refUpgrade->Index);
}

float UpgradeInfo::GetLvProgress() const {
  // A line with no levels to buy counts as full, which also avoids dividing by zero.
  if (refUpgrade->Max <= 0) return 1;
  return static_cast<float>(m_Lv) / static_cast<float>(refUpgrade->Max);
}

bool UpgradeInfo::CanUpgrade() const {
  if (m_Lv >= refUpgrade->Max) return false;
  const auto& currency = CurrencyMgr::Instance();
  switch (refUpgrade->UpgradeType) {
    case UpgradeType::Epic:
      return GetCost() <= currency.Diamond();
    case UpgradeType::Common:
      return GetCost() <= currency.Gold();
  }
  return false;
}

double UpgradeInfo::GetCost() const {
  switch (refUpgrade->UpgradeType) {
    case UpgradeType::Epic:
      // Linear in the level: GrindRate 5 and BaseCost 10 cost 25 at level 3.
      return refUpgrade->GrindRate * static_cast<float>(m_Lv) + static_cast<float>(refUpgrade->BaseCost);
    case UpgradeType::Common:
      return GetCommonCost();
  }
  return 0;
}

double UpgradeInfo::GetCommonCost() const {
  // The price rises tenfold at each whole step of e and linearly in between,
  // and by ten powers per factory for later worlds.
  const game::RefWorld* world = game::RefWorld::GetRef(refUpgrade->WorldID);
  // Without its world row the price is unknown: never affordable, never free.
  if (world == nullptr) return std::numeric_limits<double>::infinity();
  // The floor limit comes from the factory on screen, not from the line's own world; 10 stands in
  // when that factory is not found.
  const auto* current = FactoryMgr::Instance().FactoryDic().Find(FactoryMgr::Instance().CurFactoryID());
  const int32_t floorLimit = current != nullptr ? (*current)->MAX_FLOOR_COUNT : 10;
  const float research = UpgradeMgr::Instance().GetProfit(ProfitType::ResearchCost);
  // Uses the level about to be bought. GrindRate 0.5 at level 4 gives e = 2 * 0.5 * 5 * 0.43 =
  // 2.15, so the price is 100 * 1.15 = 115 times BaseCost before the world factor and discount. A
  // StartFactory of 1 makes the world factor 1; 3 with a limit of 10 makes it 10^20.
  const float e = 2 * (refUpgrade->GrindRate * (static_cast<float>(m_Lv + 1) * 0.43f));
  const float whole = std::trunc(e);
  const float fraction = e - whole;
  return std::pow(10.0, floorLimit * (world->StartFactory - 1)) * std::pow(10.0, static_cast<double>(whole)) *
         refUpgrade->BaseCost * (1.0 + fraction) * (1.0 - research);
}

float UpgradeInfo::GetProfit(int32_t _lv) const {
  // Since 0 selects the current level, the profit of level 0 can't be asked for on a line already
  // bought.
  return refUpgrade->Profit * static_cast<float>(_lv == 0 ? m_Lv : _lv);
}

std::string UpgradeInfo::GetProfitStr(int32_t _lv) const {
  const float v = GetProfit(_lv);
  switch (refUpgrade->ProfitType) {
    case ProfitType::ConveyorSpeed:
    case ProfitType::ProductPrice:
    case ProfitType::Efficiency:
    case ProfitType::Revenue:
    case ProfitType::GoldProduct:
    case ProfitType::FreeCash:
      return fmt::format("+{0}", FormatNumberSingle(v, "0.0%"));
    case ProfitType::AutoCollectTime:
    case ProfitType::BoostTime:
      return fmt::format("+{0} {1}", FormatDefault(v), RefLanguage::GetValue("min"));
    // Shown with a minus because this effect lowers prices.
    case ProfitType::ResearchCost:
      return fmt::format("-{0}", FormatNumberSingle(v, "0.0%"));
  }
  return "";
}

void UpgradeInfo::Upgrade(bool isFree) {
  // Payment comes before the level rises, as GetCost reads the level and would otherwise charge
  // for the next one. The message goes last so that listeners see the new level.
  if (!isFree) {
    auto& currency = CurrencyMgr::Instance();
    if (refUpgrade->UpgradeType == UpgradeType::Epic)
      currency.SetDiamond(currency.Diamond() - GetCost());
    else if (refUpgrade->UpgradeType == UpgradeType::Common)
      currency.MinusCoin(GetCost());
  }
  SetLv(m_Lv + 1);
  Send::SendMsg(SendType::ResearchRefresh);
}

bool UpgradeInfo::IsUnLock() const {
  return refUpgrade->WorldID == 0 || refUpgrade->WorldID == FactoryMgr::Instance().CurWorldID();
}

// Gives 1 for a line that applies here and has levels left but can't be paid for now, else 0.
int32_t UpgradeInfo::CanFreeUpgradeCount() const { return IsUnLock() && !IsMax() && !CanUpgrade() ? 1 : 0; }

}  // namespace game
