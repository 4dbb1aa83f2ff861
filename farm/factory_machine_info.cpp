/*
 * Holds one farm animal's level, upgrade price and product pulse, and writes the level and start
 * time to saved keys whenever they change. The animal owns its upgrade lines, and each line points
 * back to it for the level cap, grind rate and farm. An upgrade pays first, then stores the level,
 * and only then refreshes the values derived from it: the pulse length and the farm's income.
 */
#include "farm/factory_machine_info.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "economy/currency_mgr.h"
#include "economy/economy_keys.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "farm/farm_info.h"
#include "farm/farm_keys.h"

namespace game {
namespace {

int64_t NowSeconds() { return eng::GetClock().UtcNow().UnixMicros() / 1'000'000; }

// The pulse quickens by 0.0375 s a level; it never drops below a quarter
// second, however high a table lets the level go.
constexpr float kMinProductTime = 0.25f;

}  // namespace

// Reads the farm, Index and MaxLv through owner, so the animal must have set those before it
// builds its lines.
FarmAnimalUpgradeInfo::FarmAnimalUpgradeInfo(FactoryMachineInfo* owner, FarmAnimalUpgradeType kind)
    : animalInfo(owner), type(kind) {
  const FarmInfo& farm = *owner->farmInfo;
  const int32_t saved = LoadKey(keys::FarmAnimalLv, farm.farmID, owner->Index(), eng::ToString(kind));
  const int32_t top = kind == FarmAnimalUpgradeType::Lv ? owner->MaxLv() : 10;
  // Out-of-range levels are held in range here; the saved text stays as it
  // is until the level next changes.
  m_lv = std::clamp(saved, 0, top);
  if (m_lv != saved)
    eng::LogWarning(fmt::format("Farm {0} animal {1}: saved level {2} read as {3}", farm.farmID, owner->Index(),
                                saved, m_lv));
}

// Stores the value unclamped and leaves pulse time and farm income alone; the caller refreshes
// them.
void FarmAnimalUpgradeInfo::SetLv(int32_t value) {
  m_lv = value;
  StoreKey(keys::FarmAnimalLv, value, animalInfo->farmInfo->farmID, animalInfo->Index(), eng::ToString(type));
}

double FarmAnimalUpgradeInfo::GetCost() const {
  return static_cast<double>(animalInfo->GrindRate() * 2 + static_cast<float>(m_lv));
}

bool FarmAnimalUpgradeInfo::CanUpgrade() const { return CurrencyMgr::Instance().Diamond() >= GetCost(); }

bool FarmAnimalUpgradeInfo::IsMax() const {
  if (type == FarmAnimalUpgradeType::Lv) return m_lv >= animalInfo->MaxLv();
  return m_lv >= 10;
}

// The balance is not tested here, so CanUpgrade has to be asked before a paid call.
void FarmAnimalUpgradeInfo::Upgrade(bool isFree) {
  // A late advert reward may arrive after the top was reached another way.
  if (IsMax()) return;
  FactoryMachineInfo& animal = *animalInfo;
  if (!isFree) {
    auto& currency = CurrencyMgr::Instance();
    // Must run before SetLv, as the price follows the current level: GrindRate 1.5 at level 3
    // costs 6.
    currency.SetDiamond(currency.Diamond() - GetCost());
  }
  const int32_t farmID = animal.farmInfo->farmID;
  if (m_lv == 0) {
    if (animal.LastTime() == 0) {
      animal.SetLastTime(NowSeconds());
      Send::SendMsg(SendType::FactoryMachineUpgrade, {farmID, animal.Index()});
    }
  } else {
    animal.SetLastTime(NowSeconds());
  }
  SetLv(m_lv + 1);
  // Restarts the mark on reaching level 1 even if an older time was stored, which the level-0
  // branch leaves alone.
  if (m_lv == 1) animal.SetLastTime(NowSeconds());
  animal.RefreshProductTime();
  animal.farmInfo->RefreshIncome();
  Send::SendMsg(SendType::FactoryMachineUpgrade, {farmID, animal.Index()});
}

std::string FarmAnimalUpgradeInfo::GetName() const { return type == FarmAnimalUpgradeType::Lv ? "Income" : ""; }

std::string FarmAnimalUpgradeInfo::GetDesc() const {
  return type == FarmAnimalUpgradeType::Lv ? fmt::format("Income +{0}", GetProfit()) : "";
}

std::string FarmAnimalUpgradeInfo::GetProfit() const {
  if (type != FarmAnimalUpgradeType::Lv) return "";
  const double percent = static_cast<double>(static_cast<float>(m_lv) * 0.1f) * 100.0;
  // Rounding drops the float noise of 0.1f: level 3 comes to slightly over 30 and is shown as 30.
  return fmt::format("{0}%", std::nearbyint(percent));
}

FactoryMachineInfo::FactoryMachineInfo(const RefFactoryMachine* row, FarmInfo* owner)
    : refMachine(row), farmInfo(owner) {
  maxLv_ = row->MaxLv;
  if (maxLv_ < 1) {
    eng::LogWarning(fmt::format("Farm machine {0}: MaxLv {1} read as 1", row->Index, row->MaxLv));
    maxLv_ = 1;
  }
  grindRate_ = row->GrindRate;
  if (!std::isfinite(grindRate_) || grindRate_ < 0) {
    eng::LogWarning(fmt::format("Farm machine {0}: GrindRate {1} read as 0", row->Index, row->GrindRate));
    grindRate_ = 0;
  }
  // The cap and grind rate are settled by now; the lines clamp their saved levels against MaxLv.
  for (FarmAnimalUpgradeType kind : kFarmAnimalUpgradeTypes)
    upgradeDic[kind] = std::make_unique<FarmAnimalUpgradeInfo>(this, kind);
  lvUpgrade = upgradeDic.at(FarmAnimalUpgradeType::Lv).get();
  m_lastTime = std::max<int64_t>(0, LoadKey(keys::FarmAnimalLastTime, owner->farmID, row->Index));
  // Needs lvUpgrade, since Lv() reads through it.
  RefreshProductTime();
  pulseArgs_.reserve(1);
}

void FactoryMachineInfo::SetLastTime(int64_t value) {
  m_lastTime = value;
  StoreKey(keys::FarmAnimalLastTime, value, farmInfo->farmID, Index());
}

void FactoryMachineInfo::RefreshProductTime() {
  // Level 20 gives 1.25 s; the floor takes over from level 47.
  productTime = std::max(kMinProductTime, 2.0f - 0.0375f * static_cast<float>(Lv()));
}

// An owned animal is never locked. Animal 1 needs tube level 2; animals 2 to 5 need twice their
// index and the previous animal owned, so animal 3 needs tube level 6 and animal 2 at level 1. A
// missing tube counts as level 0.
bool FactoryMachineInfo::IsLock() const {
  if (Lv() >= 1) return false;
  const FarmDecorationInfo* tube = farmInfo->GetDecorationInfo(FarmDecorationType::Tube);
  const int32_t tubeLv = tube != nullptr ? tube->Lv() : 0;
  const int32_t index = Index();
  if (index == 1) return tubeLv < 2;
  if (index >= 2 && index <= 5) return tubeLv < index * 2 || farmInfo->AnimalLv(index - 1) == 0;
  return false;
}

void FactoryMachineInfo::Update(float deltaTime) {
  if (Lv() < 1) return;
  productTimer += deltaTime;
  if (productTimer < productTime) return;
  // Time past the pulse is dropped, so a long frame sends one product, not several.
  productTimer = 0;
  // Kept between pulses: a small value needs no heap.
  pulseArgs_.clear();
  pulseArgs_.emplace_back(Index());
  Send::SendMsg(SendType::CreateFarmProduct, pulseArgs_);
}

void FactoryMachineInfo::ResetAll() {
  for (auto& [kind, upgrade] : upgradeDic) upgrade->SetLv(0);
  SetLastTime(0);
  productTimer = 0;
  // Comes after the levels are zeroed, so the pulse returns to 2 s.
  RefreshProductTime();
}

}  // namespace game
