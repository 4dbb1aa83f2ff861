#include "economy/currency_mgr.h"

#include <cmath>

#include "core/local_save.h"
#include "core/send.h"
#include "economy/amount.h"

namespace game {

void CurrencyMgr::Init() {
  m_gold = LocalSave::GetAmount(GOLD, "0");
  m_diamond = LocalSave::GetAmount(DIAMOND_KEY, "0");
}

void CurrencyMgr::SetGold(double value) {
  const double old = m_gold;
  m_gold = RoundWhole(value);
  // The stored text is the rounded balance, so a restart reads back exactly
  // what the player had (a halfway value would otherwise round up on disk
  // and down in memory).
  LocalSave::Set(keys::Gold, m_gold);
  Send::SendMsg(SendType::GoldChange, {value - old, m_gold});
}

void CurrencyMgr::SetDiamond(double value) {
  m_diamond = RoundWhole(value);
  LocalSave::Set(keys::Diamond, m_diamond);
  Send::SendMsg(SendType::DiamondChange);
}

void CurrencyMgr::AddCoin(double value) {
  SetGold(m_gold + value);
  Send::SendMsg(SendType::MissionValueAdd, {MissionType::Earn, value, 0});
}

void CurrencyMgr::MinusCoin(double value) {
  SetGold(m_gold - value);
  Send::SendMsg(SendType::MissionValueAdd, {MissionType::Spend, std::fabs(value), 0});
}

void CurrencyMgr::AddDiamond(double value) { SetDiamond(m_diamond + value); }

void CurrencyMgr::MinusDiamond(double value) { SetDiamond(m_diamond - value); }

}  // namespace game
