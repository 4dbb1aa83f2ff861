#pragma once
// The player's two global balances: cash and diamonds. Both are stored on
// every change and announced on the bus. Nothing here checks that a balance
// stays non-negative: every caller tests affordability first.
#include "core/singleton.h"
#include "economy/economy_keys.h"
#include "engine/core/enum_reflect.h"

namespace game {

FACTORY_ENUM(CurrencyType, Cash = 0, Diamond = 1)

class CurrencyMgr : public Singleton<CurrencyMgr> {
 public:
  static constexpr std::string_view GOLD = keys::Gold.name;
  static constexpr std::string_view DIAMOND_KEY = keys::Diamond.name;

  // Reads both balances as stored (they are whole numbers already).
  void Init();
  void InitMsg() {}
  void Clear() {}
  void ClearMsg() {}

  double Gold() const { return m_gold; }
  // Whole-number rule, store, then GoldChange [requested - previous, new cash].
  void SetGold(double value);
  double Diamond() const { return m_diamond; }
  // Whole-number rule, store, then DiamondChange [].
  void SetDiamond(double value);

  // Earnings: cash up, MissionValueAdd [Earn, value, 0].
  void AddCoin(double value);
  // Spending: cash down, MissionValueAdd [Spend, |value|, 0].
  void MinusCoin(double value);
  // A negative amount charges.
  void AddDiamond(double value);
  void MinusDiamond(double value);

 private:
  double m_gold = 0;
  double m_diamond = 0;
};

}  // namespace game
