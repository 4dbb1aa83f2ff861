/*
 * Keeps one farm's pending rewards and income in step with the save. The constructor reads the
 * stored sums and builds the decorations, while the machines arrive later through InitMachine.
 * From then on m_Update runs two clocks, adds each payout to the pending sums and announces it
 * with ShowFarmEarn. Changes to the sums and the income go through private or public setters that
 * replace an unsound number with 0 before storing it, so the value in memory and the stored one
 * come from the same check.
 */
#include "farm/farm_info.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>

#include "core/local_save.h"
#include "core/short_text.h"
#include "core/util.h"
#include "economy/amount.h"
#include "economy/economy_keys.h"
#include "economy/factory_mgr.h"
#include "engine/core/log.h"
#include "farm/farm_keys.h"

namespace game {
namespace {

// A stored amount the farm may keep: a finite number of at least 0.
bool Sound(double value) { return std::isfinite(value) && value >= 0; }

}  // namespace

namespace {

// A reward's stored text: the shortest text that reads back as the same double.
void RewardText(double value, std::string& text) {
  // The back inserter appends, so whatever the buffer already holds has to go first.
  text.clear();
  fmt::format_to(std::back_inserter(text), "{}", value);
}

}  // namespace

FarmInfo::FarmInfo(int32_t id)
    : farmID(id),
      rewardCashKey_(keys::FarmRewardCash.Name(id)),
      rewardDiamondKey_(keys::FarmRewardDiamond.Name(id)) {
  m_rewardCash = ReadAmount("reward cash", keys::FarmRewardCash.Name(id));
  m_rewardDiamond = ReadAmount("reward diamonds", keys::FarmRewardDiamond.Name(id));
  // Rounded here as SetIncome does, so a fractional stored income cannot bring back a value the
  // setter would not have kept.
  m_income = RoundWhole(ReadAmount("income", keys::FarmIncomeCash.Name(id)));
  // Each decoration keeps a pointer back to this farm, so the farm must stay at one address;
  // FarmMgr holds it through a unique_ptr for that.
  for (FarmDecorationType kind : kFarmDecorationTypes)
    decorationDic[kind] = std::make_unique<FarmDecorationInfo>(this, kind);
  WarnUnknownDecorations();
  earnArgs_.reserve(2);
}

void FarmInfo::WarnUnknownDecorations() const {
  // A decoration key of a kind this game does not know (an older or newer
  // save) is left as it is and skipped.
  const std::string prefix = fmt::format("Farm_{0}_Decoration_", farmID);
  for (const std::string& key : LocalSave::KeysWithPrefix(prefix)) {
    FarmDecorationType kind{};
    // Only the part after the prefix is parsed, and the parsed kind is thrown away: the call
    // merely tests whether the name is known.
    if (!eng::TryParseName(std::string_view(key).substr(prefix.size()), kind))
      eng::LogWarning(fmt::format("Farm {0}: saved decoration \"{1}\" is of no known kind, skipped", farmID, key));
  }
}

double FarmInfo::ReadAmount(std::string_view what, const std::string& key) const {
  // A missing key is the normal state of a new farm and gives 0 without a warning. Text that is
  // present but does not parse, or parses to a negative or non-finite number, gives 0 with one.
  if (!LocalSave::HasKey(key)) return 0;
  const std::string text = LocalSave::GetString(key, "0");
  double value = 0;
  if (!Util::TryDoubleParse(text, value) || !Sound(value)) {
    eng::LogWarning(fmt::format("Farm {0} {1}: saved \"{2}\" read as 0", farmID, what, text));
    return 0;
  }
  return value;
}

void FarmInfo::InitMachine(const RefFactoryMachine* row) {
  if (animalDic.count(row->Index) != 0) {
    eng::LogWarning("Repeat type");
    return;
  }
  animalDic[row->Index] = std::make_unique<FactoryMachineInfo>(row, this);
  // Emptying the walk list makes its size differ from animalDic's, so the next m_Update rebuilds
  // it with the new machine.
  animalWalk_.clear();
}

void FarmInfo::m_Update(float deltaTime) {
  if (m_income > 0) {
    // The payout comes on the first update that finds the timer already at productTime, and the
    // timer then restarts at 0 without carrying the excess. With steps of 0.5 s, four updates
    // bring it to 2 and the fifth pays.
    if (curTimer < static_cast<float>(productTime)) {
      curTimer += deltaTime;
    } else {
      curTimer = 0;
      double diamond = 0;
      // A diamond is handed out only together with an income payout, so one that falls due between
      // payouts waits for the next.
      if (curDiamondTime >= rewardDiamondTime) {
        diamond = 1;
        curDiamondTime = 0;
      }
      SetRewardCash(m_rewardCash + m_income);
      SetRewardDiamond(m_rewardDiamond + diamond);
      // Kept between payouts: two doubles need no heap.
      earnArgs_.clear();
      // Cash first, diamonds second, both as double: FarmCtrl::OnShowFarmEarn reads them by
      // position and exact type.
      earnArgs_.emplace_back(m_income);
      earnArgs_.emplace_back(diamond);
      Send::SendMsg(SendType::ShowFarmEarn, earnArgs_);
    }
  }
  // Outside the income test, so this clock also runs while the farm earns nothing. It stops once
  // the limit is reached, so waiting longer does not save up a second diamond.
  if (curDiamondTime < rewardDiamondTime) curDiamondTime += deltaTime;
  if (animalWalk_.size() != animalDic.size()) {
    animalWalk_.clear();
    for (auto& [index, animal] : animalDic) animalWalk_.push_back(animal.get());
  }
  for (FactoryMachineInfo* animal : animalWalk_) animal->Update(deltaTime);
}

FactoryMachineInfo* FarmInfo::GetAnimalInfo(int32_t index) const {
  auto it = animalDic.find(index);
  return it == animalDic.end() ? nullptr : it->second.get();
}

FarmDecorationInfo* FarmInfo::GetDecorationInfo(FarmDecorationType kind) const {
  auto it = decorationDic.find(kind);
  return it == decorationDic.end() ? nullptr : it->second.get();
}

int32_t FarmInfo::AnimalLv(int32_t index) const {
  const FactoryMachineInfo* animal = GetAnimalInfo(index);
  return animal != nullptr ? animal->Lv() : 0;
}

void FarmInfo::AddReward(double cash, double diamond) {
  // What is collected is what was pending, so the sums stay at 0 or above;
  // rounding noise below zero is taken as 0.
  SetRewardCash(m_rewardCash + cash);
  SetRewardDiamond(m_rewardDiamond + diamond);
}

void FarmInfo::SetRewardCash(double value) {
  // NaN and infinity also become 0 here, which keeps one bad sum from spoiling every later
  // addition.
  m_rewardCash = Sound(value) ? value : 0;
  LocalSave::SetNumberText(rewardCashKey_, m_rewardCash, &RewardText);
}

void FarmInfo::SetRewardDiamond(double value) {
  m_rewardDiamond = Sound(value) ? value : 0;
  LocalSave::SetNumberText(rewardDiamondKey_, m_rewardDiamond, &RewardText);
}

void FarmInfo::SetIncome(double value) {
  const double whole = RoundWhole(value);
  m_income = Sound(whole) ? whole : 0;
  LocalSave::SetString(keys::FarmIncomeCash.Fill(farmID), ShortText("{:.2f}", m_income));
}

void FarmInfo::RefreshIncome() {
  double tenth = RoundWhole(FactoryMgr::Instance().FactorysPerSecondIncome / 10);
  if (!Sound(tenth)) tenth = 0;
  // The new income is the larger of a tenth of the factories' income per second and the old income
  // grown by one step. From 100, a tenth of 110 gives 120, while a tenth of 150 gives 150. At
  // income 0 there is nothing to grow, so the tenth is taken as it is.
  if (m_income > 0 && tenth <= m_income * kIncomeStep)
    SetIncome(m_income * kIncomeStep);
  else
    SetIncome(tenth);
}

// True means the level is not reached yet. A machine that does not exist counts as level 0.
bool FarmInfo::CheckAnimalLv(int32_t id, int32_t lv) const { return AnimalLv(id) < lv; }

bool FarmInfo::CheckDecorationLv(FarmDecorationType kind, int32_t lv) const {
  const FarmDecorationInfo* info = GetDecorationInfo(kind);
  return (info != nullptr ? info->Lv() : 0) < lv;
}

bool FarmInfo::CanUpgrade() const {
  for (const auto& [kind, info] : decorationDic) {
    // The decoration's own CanUpgrade comes first; the tests below then narrow it by kind. The oil
    // tank counts only while at level 0 and with its level 1 on offer, the tube at any level below
    // its top.
    if (!info->CanUpgrade()) continue;
    if (kind == FarmDecorationType::Tube && info->Lv() < FarmDecorationInfo::kTubeTop) return true;
    if (kind == FarmDecorationType::OilTank && info->Lv() == 0 && !info->IsLock(1)) return true;
  }
  for (const auto& [index, animal] : animalDic)
    if (animal->CanUpgrade() && !animal->IsMax() && !animal->IsLock()) return true;
  return false;
}

void FarmInfo::ResetAll() {
  for (auto& [kind, info] : decorationDic) info->SetLv(0);
  for (auto& [index, animal] : animalDic) animal->ResetAll();
  // With the income at 0, m_Update pays nothing until SetIncome or RefreshIncome raises it again.
  SetIncome(0);
  curTimer = 0;
  SetRewardCash(0);
  SetRewardDiamond(0);
}

}  // namespace game
