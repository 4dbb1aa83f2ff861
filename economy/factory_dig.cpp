// Digging: bought with cash in tenths of a floor, then dug out cube by cube
// by the workers (an oil factory needs no cube digging). Floor p may await
// its unlock once DigCompleteLevel / 10 reaches p.
#include <algorithm>

#include "core/send.h"
#include "economy/amount.h"
#include "economy/currency_mgr.h"
#include "economy/factory_info.h"

namespace game {
namespace {

// Single-precision steps of the gauge.
constexpr float kFullBelow = 0.9f;
constexpr float kStep = 0.1f;
constexpr float kWearPerCube = 0.004f;
constexpr int32_t kDigMax = 100;

}  // namespace

double FactoryInfo::GetDigCost() const {
  const int32_t i = m_dig_level / 10;
  if (i < 0 || static_cast<size_t>(i) >= floorDic.size()) return 0;
  return floorDic.at_index(static_cast<size_t>(i)).second->GetUnlockCost();
}

bool FactoryInfo::CanDig() const {
  return m_dig_progress < 1 && GetDigCost() <= CurrencyMgr::Instance().Gold() && m_dig_level < kDigMax;
}

std::string FactoryInfo::GetTipStr() const {
  if (m_dig_level >= kDigMax) return "Dig Complete";
  if (m_dig_progress >= 1) return "Progress Max";
  return "Not much cash";
}

bool FactoryInfo::IsWaitUnlockFloor(int32_t id) const {
  const FloorInfo* next = GetLastFloor(false);
  return next != nullptr && id == next->GetFloorID() && m_dig_complete_level / 10 >= id;
}

void FactoryInfo::SendDigProgressChange() const {
  if (IsCurrntChooseFactory()) Send::SendMsg(SendType::DigProgressChange);
}

void FactoryInfo::Dig() {
  if (m_dig_level >= kDigMax || !CanDig()) return;
  CurrencyMgr::Instance().MinusCoin(GetDigCost());
  if (FactoryType == game::FactoryType::Oil)
    DigOil();
  else
    DigWell();
  SendDigProgressChange();
}

void FactoryInfo::DigWell() {
  if (m_dig_progress <= kFullBelow) {
    SetDigLevel(m_dig_level + 1);
  } else {
    // Near the top of the gauge only part of a purchase fits; the rest is
    // carried until it adds up to a whole tenth.
    SetAddDigProgress(RoundThreeDecimals(1 - m_dig_progress + m_add_dig_progress));
    if (m_add_dig_progress >= kStep) {
      SetAddDigProgress(RoundThreeDecimals(m_add_dig_progress - kStep));
      SetDigLevel(m_dig_level + 1);
    }
  }
  SetDigProgress(std::clamp(RoundThreeDecimals(m_dig_progress + kStep), 0.0f, 1.0f));
}

void FactoryInfo::DigOil() {
  SetDigLevel(m_dig_level + 1);
  SetDigCompleteLevel(m_dig_complete_level + 1);
  SetDigGroundCount(0);
}

void FactoryInfo::DigGround(bool isAD) {
  if (m_dig_progress > 0 && !isAD) SetDigProgress(RoundThreeDecimals(m_dig_progress - kWearPerCube));
  SetDigGroundCount(m_dig_ground_count + 1);
  SendDigProgressChange();
  if (m_dig_ground_count < maxGroundCount) return;
  SetDigCompleteLevel(m_dig_complete_level + 1);
  if (m_dig_level < m_dig_complete_level) SetDigLevel(m_dig_complete_level);
  SetDigGroundCount(0);
  SendDigProgressChange();
  RefreshFloorState();
}

}  // namespace game
