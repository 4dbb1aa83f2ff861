/*
 * Checks the cash and diamond balances: how they are rounded, what is stored, and which messages
 * each change sends. Cash is held as a whole number, and its text in the store must match the
 * balance held. Earning and spending cash also report an amount to the missions, while the diamond
 * charge tested here does not.
 */
#include "economy/currency_mgr.h"

#include <gtest/gtest.h>

#include "economy_fixture.h"

namespace economytest {
namespace {

using game::MissionType;

class CurrencyTest : public EconomyTest {};

TEST_F(CurrencyTest, CashTakesTheNearestWholeNumberWithHalvesToEven) {
  // Halves go to the even neighbour: 10.5 becomes 10 but 11.5 becomes 12, and -2.5 becomes -2.
  struct Case {
    double set;
    double held;
    const char* stored;
  } cases[] = {{10.5, 10, "10"}, {11.5, 12, "12"}, {-2.5, -2, "-2"}, {12.6, 13, "13"}, {0, 0, "0"}, {7.49, 7, "7"}};
  for (const auto& c : cases) {
    Currency().SetGold(c.set);
    EXPECT_EQ(Currency().Gold(), c.held) << c.set;
    EXPECT_EQ(Store().GetString("Gold", "?"), c.stored) << c.set;
  }
}

TEST_F(CurrencyTest, SettingCashAnnouncesTheRequestedChangeAndTheNewBalance) {
  Currency().SetGold(4);
  BusRecorder bus({SendType::GoldChange});
  Currency().SetGold(10.5);
  ASSERT_EQ(bus.entries.size(), 1u);
  // The change is announced before rounding, 10.5 - 4 = 6.5, and the balance after it, so 4 + 6.5
  // does not give the 10 sent along.
  EXPECT_EQ(Arg<double>(&bus.entries[0], 0), 6.5);
  EXPECT_EQ(Arg<double>(&bus.entries[0], 1), 10.0);
}

TEST_F(CurrencyTest, EarningAndSpendingReportMissionAmounts) {
  BusRecorder bus({SendType::GoldChange, SendType::MissionValueAdd});
  Currency().AddCoin(0);
  // Earning nothing still sends both messages, the balance first.
  ASSERT_EQ(bus.Types(), (std::vector<SendType>{SendType::GoldChange, SendType::MissionValueAdd}));
  EXPECT_EQ(Arg<double>(&bus.entries[0], 0), 0.0);
  EXPECT_EQ(Arg<MissionType>(&bus.entries[1], 0), MissionType::Earn);
  EXPECT_EQ(Arg<double>(&bus.entries[1], 1), 0.0);
  EXPECT_EQ(Arg<int>(&bus.entries[1], 2), 0);

  bus.Clear();
  // A negative charge raises the balance, 0 - (-5) = 5, and the mission gets the amount without
  // its sign.
  Currency().MinusCoin(-5);
  EXPECT_EQ(Currency().Gold(), 5);
  const auto* mission = bus.Last(SendType::MissionValueAdd);
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(Arg<MissionType>(mission, 0), MissionType::Spend);
  EXPECT_EQ(Arg<double>(mission, 1), 5.0);
}

TEST_F(CurrencyTest, DiamondsChargedWithANegativeAmountAreStoredAndAnnouncedOnce) {
  Currency().SetDiamond(10);
  BusRecorder bus({SendType::DiamondChange, SendType::MissionValueAdd});
  Currency().AddDiamond(-3);
  EXPECT_EQ(Currency().Diamond(), 7);
  EXPECT_EQ(Store().GetString("Diamond", "?"), "7");
  EXPECT_EQ(bus.Types(), std::vector<SendType>{SendType::DiamondChange});
  Currency().MinusDiamond(2);
  EXPECT_EQ(Currency().Diamond(), 5);
}

TEST_F(CurrencyTest, BalancesComeBackFromTheStoreAndBadTextReadsZero) {
  Store().SetString("Gold", "123456789012");
  Store().SetString("Diamond", "not a number");
  // Init reads the balances again, replacing those in memory.
  Currency().Init();
  EXPECT_EQ(Currency().Gold(), 123456789012.0);
  EXPECT_EQ(Currency().Diamond(), 0);
}

}  // namespace
}  // namespace economytest
