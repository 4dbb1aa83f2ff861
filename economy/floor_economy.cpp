// The floor's figures: gain, production time, prices, waits and the display
// queries. Arithmetic is double except the single-precision steps of the
// tuning: the level factor, g x 3 + 1 and 0.1 of the unlock cost, and the
// unlock wait are floats, and so are the multipliers kept in float fields
// (research, achievement). The CEO factor 1 + c is formed in double from
// the float sum c.
#include <algorithm>
#include <cmath>

#include "core/time_mgr.h"
#include "economy/ceo_mgr.h"
#include "economy/currency_mgr.h"
#include "economy/factory_info.h"
#include "economy/factory_mgr.h"
#include "economy/floor_info.h"
#include "economy/model_hooks.h"
#include "economy/upgrade_mgr.h"

namespace game {
namespace {

float CeoAddition(CEOSkillType type) { return CEOMgr::Instance().GetTypeAddition(type); }
float Research(ProfitType type) { return UpgradeMgr::Instance().GetProfit(type); }

// Position 1..limit of a floor id within its factory.
int32_t PositionOf(int32_t floorID, int32_t limit) {
  const int32_t p = limit > 0 ? floorID % limit : 0;
  return p == 0 ? limit : p;
}

}  // namespace

int32_t FloorInfo::GetFloorID() const { return PositionOf(RefFloor->FloorID, 10); }

int32_t FloorInfo::GetFloorIndex() const {
  const int32_t limit = FactoryInfo != nullptr ? FactoryInfo->MAX_FLOOR_COUNT : MAX_FLOOR_COUNT;
  return (RefFloor->FloorID - 1) % limit;
}

bool FloorInfo::IsFreeFloor() const {
  const int32_t limit = FactoryInfo != nullptr ? FactoryInfo->MAX_FLOOR_COUNT : MAX_FLOOR_COUNT;
  return PositionOf(RefFloor->FloorID, limit) == 1;
}

FloorDir FloorInfo::GetFloorDir() const { return RefFloor->FloorID % 2 != 0 ? FloorDir::Right : FloorDir::Left; }

int32_t FloorInfo::GetProductID() const { return RefFloor->ProductID; }

void FloorInfo::RefreshProfit() {
  WakeFactory();
  const float conveyor = ConveyorSpeedMul;
  ConveyorSpeedMul = 1 + Research(ProfitType::ConveyorSpeed);
  // The products' step changes: the floor is walked again.
  if (ConveyorSpeedMul != conveyor) StopProductionClock();
  productPriceMul = 1 + Research(ProfitType::ProductPrice);
  const int32_t limit = FactoryInfo != nullptr ? FactoryInfo->MAX_FLOOR_COUNT : MAX_FLOOR_COUNT;
  const int32_t p = PositionOf(RefFloor->FloorID, limit);
  if (p >= 1 && p <= 3) {
    efficiencyMul = 1 + Research(ProfitType::Efficiency);
    revenueMul = 1 + Research(ProfitType::Revenue);
  }
  if (auto& profit = ModelHooks::Instance().achievementProfit) {
    const float a = profit(FactoryMgr::Instance().GetWorldID(RefFloor->Factory));
    if (a > achieveProfit) achieveProfit = a;
  }
  RefreshData();
}

void FloorInfo::RefreshData() {
  WakeFactory();
  CurPrestigeProfit = GetPrestigeProfit(0);
  if (m_level >= 1) {
    const game::RefProduct* row = game::RefProduct::GetRef(m_level);
    float speed = row != nullptr && row->Speed > 0 ? row->Speed : BASE_SPEED;
    // The Efficiency research makes the floor work faster.
    const float effective = speed * efficiencyMul;
    if (effective > 0) speed = effective;
    const float before = productTime;
    productTime = static_cast<float>(DISTANCE) / speed;
    // A new production time: the timer's sums so far stand, the product's
    // frame has to be found again.
    if (productTime != before) StopProductionClock();
  }
  gain = GetGain();
  TotalUnlockTime = GetUnlockTime();
}

double FloorInfo::GetGain() const {
  if (m_level <= 0) return 0;
  const float levelGain = static_cast<float>((m_level - 1) * BASE_LEVEL_GAIN + BASE_GAIN);
  const double ceo = 1.0 + CeoAddition(CEOSkillType::Profits);
  const double base = std::pow(static_cast<double>(BASE_GAIN), RefFloor->FloorID - 1) * levelGain * ceo * BASE_DATA_MUL;
  return base * productPriceMul * revenueMul * CurPrestigeProfit * achieveProfit;
}

float FloorInfo::GetUnlockTime() const {
  const CEOSkillType type = RefFloor->FloorID % 10 == 1 ? CEOSkillType::FactorTime : CEOSkillType::FloorTime;
  return RefFloor->UnlockTime * (1 + CeoAddition(type));
}

double FloorInfo::GetPrestigeProfit(int32_t _lv) const {
  const int32_t lv = _lv == 0 ? m_prestigeLv : _lv;
  return std::pow(4.0, lv);
}

double FloorInfo::GetPerSecondIncome() const {
  if (productTime == 0) return 0;
  const int32_t mul = FactoryMgr::Instance().BoostOpen ? INCOME_BOOST_MUL : INCOME_NORMAL_MUL;
  return gain / productTime * mul;
}

double FloorInfo::GetUpgradeCost() const { return GetUpgradeCostAt(m_level); }

double FloorInfo::GetUpgradeCostAt(int32_t level) const {
  const int32_t m = RefFloor->FloorID % 10;
  const CEOSkillType type = m >= 1 && m <= 5 ? CEOSkillType::UpgradePrice1 : CEOSkillType::UpgradePrice2;
  const double ceo = 1.0 + CeoAddition(type);
  return CurPrestigeProfit * std::pow(static_cast<double>(baseCost), RefFloor->FloorID) * 4 * RefFloor->GrindRate *
         NEW_BALANCE_MUL * level * ceo;
}

double FloorInfo::GetUnlockCost() const {
  if (IsFreeCost()) return 0;
  const game::RefFloor* previous = game::RefFloor::GetRef(RefFloor->FloorID - 1);
  if (previous == nullptr) return 0;
  const float grind = static_cast<float>(previous->GrindRate * NEW_BALANCE_MUL + 1);
  const double tenth = 0.1f;
  return std::pow(static_cast<double>(baseCost), RefFloor->FloorID + 1) * baseCostMul * grind * tenth;
}

bool FloorInfo::IsFreeCost() const {
  if (RefFloor->FloorID == 1) return true;
  const game::RefWorld* world = FactoryMgr::Instance().RefWorld;
  return GetFloorID() == 1 && world != nullptr && RefFloor->Factory == world->StartFactory;
}

float FloorInfo::GetUnlockTimeProgress() const {
  if (m_unlockTime <= 0) return 0;
  const double waitSeconds = static_cast<double>(TotalUnlockTime) * minuteToSecond;
  // A floor without a wait is ready at once (instead of dividing by zero).
  if (!(waitSeconds > 0)) return 1;
  const double elapsed = static_cast<double>(TimeMgr::GetTimeStamp(true)) - static_cast<double>(m_unlockTime);
  return static_cast<float>(std::clamp(elapsed / waitSeconds, 0.0, 1.0));
}

double FloorInfo::GetSkipUnlockTimeCost() const {
  const double left = static_cast<double>(TotalUnlockTime) * (1.0 - GetUnlockTimeProgress());
  // A wait read from a damaged table or save must not overflow the count.
  if (!(left >= 0)) return 5;
  return std::trunc(std::min(left, 1e15)) * 5 + 5;
}

bool FloorInfo::CanSkipUnlockTime() const { return CurrencyMgr::Instance().Diamond() >= GetSkipUnlockTimeCost(); }

bool FloorInfo::CanUnlock() const { return !IsMax() && GetUnlockCost() <= CurrencyMgr::Instance().Gold(); }

bool FloorInfo::CanUpgrade() const { return !IsMax() && GetUpgradeCost() <= CurrencyMgr::Instance().Gold(); }

int32_t FloorInfo::GetMaxLevel() const {
  return FactoryInfo != nullptr ? FactoryInfo->MaxFloorLevel() : game::FactoryInfo::MAX_FLOOR_LEVEL;
}

bool FloorInfo::IsMax() const { return m_level >= GetMaxLevel(); }

bool FloorInfo::IsPrestigeMax() const { return GetFloorID() <= m_prestigeLv; }

float FloorInfo::GetStepProgress() const {
  if (m_level <= LAST_STEP_Level) return static_cast<float>(CurStepLevel - 1) / STEP_MUL;
  return static_cast<float>(m_level - LAST_STEP_Level) / 10;
}

int32_t FloorInfo::GetShowStep() const {
  if (m_level <= LAST_STEP_Level) return m_level / STEP_MUL + 1;
  return (m_level - LAST_STEP_Level) / 10 + 4;
}

}  // namespace game
