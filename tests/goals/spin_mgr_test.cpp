/*
 * Tests the prize wheel: the draw by weight, the displayed rates and the rewards. Each test fills
 * the table and calls Init, which adds the usable weights into totalProbability. A sector is then
 * picked by a given roll through IndexForRoll or at random through GetSpinIndex. In both, index 0
 * means that no sector was drawn.
 */
#include "goals/spin_mgr.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "economy/economy_fixture.h"
#include "engine/core/log.h"

namespace {

using game::SendType;

using game::RewardType;
using game::SpinMgr;

class SpinMgrTest : public economytest::EconomyTest {
 protected:
  // The order of the calls is the table order, which the draw follows; the weights need not add up
  // to 100.
  static void AddSector(int32_t index, RewardType type, int32_t value, int32_t weight) {
    auto& row = Put<game::RefSpin>(index);
    row.Index = index;
    row.RewardType = type;
    row.Value = value;
    row.Probability = weight;
  }
  static SpinMgr& Mgr() { return SpinMgr::Instance(); }
  static std::vector<std::string> Rates() {
    std::vector<std::string> out;
    for (const auto& info : Mgr().infoList) out.push_back(info.GetRateString());
    return out;
  }
};

TEST_F(SpinMgrTest, TheDrawWalksTheWeightsInTableOrder) {
  AddSector(7, RewardType::Coin, 60, 50);
  AddSector(3, RewardType::Diamond, 5, 30);
  AddSector(5, RewardType::Coin, 300, 20);
  Mgr().Init();
  EXPECT_EQ(Mgr().totalProbability, 100);
  struct Case {
    int64_t roll;
    int32_t index;
  };
  // Rolls count from 1: sector 7 takes 1 to 50, sector 3 takes 51 to 80 and sector 5 takes 81 to
  // 100. 0 and 101 lie outside and give 0.
  for (const Case& c : std::vector<Case>{{1, 7}, {50, 7}, {51, 3}, {80, 3}, {81, 5}, {100, 5}, {0, 0}, {101, 0}})
    EXPECT_EQ(Mgr().IndexForRoll(c.roll), c.index) << "roll " << c.roll;
  EXPECT_EQ(Rates(), (std::vector<std::string>{"50.00%", "30.00%", "20.00%"}));
}

TEST_F(SpinMgrTest, ASeededDrawFollowsTheWeights) {
  AddSector(1, RewardType::Coin, 60, 75);
  AddSector(2, RewardType::Diamond, 2, 25);
  Mgr().Init();
  std::map<int32_t, int> seen;
  for (int i = 0; i < 4000; ++i) ++seen[Mgr().GetSpinIndex()];
  EXPECT_EQ(seen.size(), 2u);
  // For 4000 draws the standard deviation is about 0.007, so 0.03 leaves more than four of them as
  // room for chance.
  EXPECT_NEAR(seen[1] / 4000.0, 0.75, 0.03);
}

TEST_F(SpinMgrTest, RowsThatCannotBeDrawnKeepTheirPlaceButNeverComeUp) {
  AddSector(1, RewardType::Coin, 60, -5);
  AddSector(2, RewardType::Diamond, 2, 0);
  AddSector(3, RewardType::Coin, 60, 10);
  eng::LogCapture cap;
  Mgr().Init();
  ASSERT_EQ(Mgr().infoList.size(), 3u);
  // The weight of -5 counts as 0 and is not subtracted, or the total would be 5.
  EXPECT_EQ(Mgr().totalProbability, 10);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "spin sector 1: weight -5 is not positive, never drawn"));
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Mgr().GetSpinIndex(), 3);
  EXPECT_EQ(Rates(), (std::vector<std::string>{"0.00%", "0.00%", "100.00%"}));
}

TEST_F(SpinMgrTest, WeightsAddingUpToNothingDrawNoSectorAndDivideByNothing) {
  AddSector(1, RewardType::Coin, 60, 0);
  AddSector(2, RewardType::Diamond, 2, -1);
  eng::LogCapture cap;
  Mgr().Init();
  EXPECT_EQ(Mgr().totalProbability, 0);
  EXPECT_EQ(Mgr().GetSpinIndex(), 0);
  // Index 0 has no sector behind it, so a caller has to check for null before paying a reward.
  EXPECT_EQ(Mgr().GetSpinInfo(0), nullptr);
  // The rates stay at 0.00% where the share would otherwise be a division by a total of 0.
  EXPECT_EQ(Rates(), (std::vector<std::string>{"0.00%", "0.00%"}));
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "spin weights add up to 0: the wheel pays nothing"));
}

TEST_F(SpinMgrTest, WeightsBeyondTheDrawsRangeAreLeftOut) {
  AddSector(1, RewardType::Coin, 60, 2'000'000'000);
  // Together the two weights would exceed 2147483647, the largest signed 32-bit value. The second
  // is left out and the first keeps its full range.
  AddSector(2, RewardType::Coin, 60, 2'000'000'000);
  Mgr().Init();
  EXPECT_EQ(Mgr().totalProbability, 2'000'000'000);
  EXPECT_EQ(Mgr().IndexForRoll(2'000'000'000), 1);
}

TEST_F(SpinMgrTest, AnEmptyWheelDrawsNothing) {
  Mgr().Init();
  EXPECT_EQ(Mgr().GetSpinIndex(), 0);
}

TEST_F(SpinMgrTest, CashPaysSecondsOfTheTotalIncomeAndDiamondsTheirAmount) {
  AddSector(1, RewardType::Coin, 60, 1);
  AddSector(2, RewardType::Diamond, 10, 1);
  AddSector(3, RewardType::Item, 4, 1);
  AddSector(4, RewardType::Coin, -60, 1);
  StartEconomy();
  Mgr().Init();
  // Set after Init, which shows that the income is read when the reward is paid: 60 seconds at 50
  // make 3000.
  Factories().FactorysPerSecondIncome = 50;
  economytest::BusRecorder bus({SendType::MissionValueAdd});
  Mgr().GetSpinInfo(1)->GetReward();
  EXPECT_EQ(Currency().Gold(), 3000);
  ASSERT_EQ(bus.Count(SendType::MissionValueAdd), 1u) << "cash from the wheel counts as earnings";
  Mgr().GetSpinInfo(2)->GetReward();
  EXPECT_EQ(Currency().Diamond(), 10);
  // An item counts as one, although its row says 4.
  EXPECT_EQ(Mgr().GetSpinInfo(3)->GetRewardValue(), 1);
  Mgr().GetSpinInfo(3)->GetReward();
  // This sector would come to -60 * 50 = -3000, and the cash must not go down.
  Mgr().GetSpinInfo(4)->GetReward();
  EXPECT_EQ(Currency().Gold(), 3000) << "items and negative amounts pay nothing";
  EXPECT_EQ(Currency().Diamond(), 10);
}

}  // namespace
