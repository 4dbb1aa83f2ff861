#include "goals/achievement_mgr.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <iterator>

#include "economy/economy_fixture.h"
#include "goals/rate_mgr.h"

namespace economytest {
namespace {

using game::AchievementState;
using game::AchievementType;

class AchievementTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    AddWorld(100, 1, 1);
    AddWorld(101, 2, 2);
    AddWorld(102, 3, 3);
    AddWorld(103, 4, 4);
    for (int32_t f = 1; f <= 4; ++f) AddFactory(f);
    AddProducts(0.5f);
  }
  static game::RefAchievement& AddRow(int32_t index, int32_t world, int32_t condition, float difficulty,
                                      float profit = 0.5f, int32_t product = 0) {
    auto& row = Put<game::RefAchievement>(index);
    row.Index = index;
    row.WorldID = world;
    row.AchievementType = AchievementType::Product;
    row.ProductID = product;
    row.Condition = condition;
    row.Difficulty = difficulty;
    row.Profit = profit;
    return row;
  }
  // The managers in start-up order, with the bonus wired to the floors.
  static void Start() {
    game::ModelHooks::Instance().achievementProfit = [](int32_t w) { return Achievements().GetProfit(w); };
    game::CurrencyMgr::Instance().Init();
    game::CEOMgr::Instance().Init();
    game::UpgradeMgr::Instance().Init();
    Achievements().InitDic();
    Achievements().InitMsg();
    game::BoostMgr::Instance().Init();
    game::OfflineMgr::Instance().Init();
    game::FactoryMgr::Instance().Init();
    game::RateMgr::Instance().Init();
  }
  static game::AchievementMgr& Achievements() { return game::AchievementMgr::Instance(); }
  static game::AchievementData& Row(int32_t world, size_t i) {
    return *Achievements().GetInfo(world)->dataList.at(i);
  }
  static void Made(int32_t product, int times = 1) {
    for (int i = 0; i < times; ++i)
      game::Send::SendMsg(SendType::AddAchievement, {AchievementType::Product, product, 1});
  }
};

TEST_F(AchievementTest, TheTargetIsTheSinglePrecisionProductTruncated) {
  AddRow(1, 100, 10, 1.5f);
  AddRow(2, 100, 10, 0.33f);
  AddRow(3, 100, 0, 2.0f);
  Start();
  EXPECT_EQ(Row(100, 0).GetCondition(), 15);
  EXPECT_EQ(Row(100, 1).GetCondition(), 3);
  EXPECT_EQ(Row(100, 2).GetCondition(), 0);
  EXPECT_EQ(Row(100, 0).GetWorldID(), 1);
}

TEST_F(AchievementTest, CountingStopsAtTheTarget) {
  AddRow(1, 100, 10, 0.33f);
  Start();
  BusRecorder bus({SendType::AchievementCanComplete});
  Made(7, 2);
  EXPECT_TRUE(bus.entries.empty());
  Made(7, 5);
  EXPECT_EQ(bus.entries.size(), 1u) << "once, on the count that reaches the target";
  EXPECT_EQ(Row(100, 0).CurValue(), 3);
  EXPECT_FLOAT_EQ(Row(100, 0).GetProgress(), 1.0f);
  EXPECT_TRUE(Row(100, 0).CanComplete());
  EXPECT_EQ(Achievements().GetCanCompleteCount(), 1);
}

TEST_F(AchievementTest, ARowCountsItsOwnProductOrEveryProduct) {
  AddRow(1, 100, 100, 1, 0.5f, 2);
  AddRow(2, 100, 100, 1, 0.5f, 0);
  AddRow(3, 101, 100, 1, 0.5f, 0);
  Start();
  Made(2, 3);
  Made(5, 4);
  EXPECT_EQ(Row(100, 0).CurValue(), 3);
  EXPECT_EQ(Row(100, 1).CurValue(), 7);
  EXPECT_EQ(Row(101, 0).CurValue(), 0) << "only the current world counts";
}

TEST_F(AchievementTest, AReportReachesTheRowsOfItsProductInListOrderAndRowsAddedLater) {
  AddRow(1, 100, 2, 1, 0.5f, 3);
  AddRow(2, 100, 100, 1, 0.5f, 4);
  AddRow(3, 100, 2, 1, 0.5f, 0);
  Start();
  auto* info = Achievements().GetInfo(100);
  ASSERT_NE(info, nullptr);
  const auto& rows = info->RowsFor(AchievementType::Product, 3);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], &Row(100, 0));
  EXPECT_EQ(rows[1], &Row(100, 2));
  BusRecorder bus({SendType::AchievementCanComplete});
  Made(3, 2);
  EXPECT_EQ(bus.entries.size(), 2u) << "both rows reached their target";
  EXPECT_EQ(Row(100, 1).CurValue(), 0);
  // A row added after the first reports counts from then on.
  auto& late = AddRow(5, 100, 100, 1, 0.5f, 3);
  info->InitAchievement(&late);
  Made(3);
  EXPECT_EQ(info->dataList.back()->CurValue(), 1);
}

// Counting each report at once, row by row: what the rows must show
// whenever anyone looks, however the manager keeps its counts meanwhile.
struct CountedRow {
  int32_t product = 0;
  int32_t target = 0;
  int32_t count = 0;
  bool collected = false;
  bool Open() const { return !collected && count < target; }
};

TEST_F(AchievementTest, EveryReadSaveAndMessageMatchesCountingEachReportAtOnce) {
  std::vector<CountedRow> model = {{0, 7}, {0, 40}, {1, 5}, {2, 12}, {300, 3}, {1, 0}, {2, 2}};
  for (size_t i = 0; i < model.size(); ++i)
    AddRow(static_cast<int32_t>(i + 1), 100, model[i].target, 1, 0.0f, model[i].product);
  Start();
  BusRecorder bus({SendType::AchievementCanComplete});
  size_t messages = 0;
  // Products: ones rows name, one none names, one past the ids found by position.
  const int32_t products[] = {1, 2, 2, 0, 7, 1, 300, 2, 1};
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  for (int step = 0; step < 400; ++step) {
    const uint32_t roll = next() % 20;
    if (roll < 15) {
      const int32_t product = products[next() % std::size(products)];
      const int32_t value = roll == 0 ? 3 : 1;
      for (auto& row : model) {
        if (!row.Open() || (row.product != 0 && row.product != product)) continue;
        row.count += value;
        if (!row.Open()) ++messages;
      }
      game::Send::SendMsg(SendType::AddAchievement, {AchievementType::Product, product, value});
    } else if (roll < 17) {
      const size_t i = next() % model.size();
      ASSERT_EQ(Row(100, i).CurValue(), model[i].count) << "step " << step;
      EXPECT_FLOAT_EQ(Row(100, i).GetProgress(),
                      model[i].target <= 0 ? 1.0f : static_cast<float>(model[i].count) / model[i].target);
    } else if (roll < 19) {
      game::Send::SendMsg(SendType::SaveGame);
      for (size_t i = 0; i < model.size(); ++i)
        ASSERT_EQ(Store().GetInt(fmt::format("AchievementCurValue_{}", i + 1), -1), model[i].count) << "step " << step;
    } else {
      // The player collects what can be collected.
      for (size_t i = 0; i < model.size(); ++i) {
        if (model[i].collected || model[i].count < model[i].target) continue;
        Row(100, i).Complete();
        model[i].collected = true;
      }
    }
    ASSERT_EQ(bus.entries.size(), messages) << "step " << step;
    for (size_t i = 0; i < model.size(); ++i)
      ASSERT_EQ(Row(100, i).CanComplete(), !model[i].collected && model[i].count >= model[i].target)
          << "step " << step << " row " << i;
  }
  for (size_t i = 0; i < model.size(); ++i) EXPECT_EQ(Row(100, i).CurValue(), model[i].count) << "row " << i;
}

TEST_F(AchievementTest, ReportsCountOnlyOnTheRowsOpenWhenTheyCame) {
  AddRow(1, 100, 100, 1, 0.5f, 0);
  AddRow(2, 101, 100, 1, 0.5f, 0);
  Start();
  auto* info = Achievements().GetInfo(100);
  Made(1, 3);
  // A row added later counts from then on.
  auto& late = AddRow(3, 100, 100, 1, 0.5f, 0);
  info->InitAchievement(&late);
  Made(2, 2);
  EXPECT_EQ(Row(100, 0).CurValue(), 5);
  EXPECT_EQ(Row(100, 1).CurValue(), 2);
  // A row closed by the next world keeps what it had; the new world counts.
  Made(1, 4);
  Factories().EnterNextWorld();
  Made(1, 6);
  EXPECT_EQ(Row(100, 0).State(), AchievementState::Skip);
  EXPECT_EQ(Row(100, 0).CurValue(), 9);
  EXPECT_EQ(Row(101, 0).CurValue(), 6);
  // Starting over: the counts before the reset are gone, those after stay.
  Made(1, 2);
  Factories().ResetWorld();
  Made(1, 1);
  EXPECT_EQ(Row(100, 0).CurValue(), 1) << "the first world again, from the report after the reset";
  EXPECT_EQ(Row(101, 0).CurValue(), 0);
}

TEST_F(AchievementTest, FloorsReportTheProductsTheyStart) {
  AddRow(1, 100, 100, 1);
  Start();
  Floor(1, 1).UpgradeSuccess();
  Play(20, 0.25f);  // one product every 4 s
  EXPECT_EQ(Row(100, 0).CurValue(), 5);
}

TEST_F(AchievementTest, CollectingRaisesTheWorldsBonusAndTheFloorsGain) {
  AddRow(1, 100, 1, 1, 1.5f);
  AddRow(2, 100, 1, 1, 0.0f);
  Start();
  Floor(1, 1).UpgradeSuccess();
  EXPECT_EQ(Floor(1, 1).gain, 20);
  Made(1);
  BusRecorder bus({SendType::AchievementProfitChange, SendType::RefreshAllFloorGain});
  Row(100, 0).Complete();
  EXPECT_EQ(bus.Types(), (std::vector<SendType>{SendType::AchievementProfitChange, SendType::RefreshAllFloorGain}));
  EXPECT_EQ(Row(100, 0).State(), AchievementState::Complete);
  EXPECT_EQ(Store().GetInt("AchievementState_1", 0), 3);
  EXPECT_FLOAT_EQ(Achievements().GetProfit(100), 1.5f);
  EXPECT_EQ(Floor(1, 1).achieveProfit, 1.5f);
  EXPECT_EQ(Floor(1, 1).gain, 30);
  // A row of no profit changes no bonus but still refreshes the gains.
  bus.Clear();
  Row(100, 1).Complete();
  EXPECT_EQ(bus.Types(), std::vector<SendType>{SendType::RefreshAllFloorGain});
  // Collecting twice does nothing.
  bus.Clear();
  Row(100, 0).Complete();
  EXPECT_TRUE(bus.entries.empty());
  EXPECT_EQ(Achievements().GetProfit(999), 0);
}

TEST_F(AchievementTest, TheBonusComesBackFromTheStore) {
  AddRow(1, 100, 1, 1, 1.25f);
  AddRow(2, 100, 1, 1, 0.5f);
  Store().SetInt("AchievementState_1", 3);
  Store().SetInt("AchievementState_2", 7);  // names no state: open
  Start();
  EXPECT_FLOAT_EQ(Achievements().GetProfit(100), 1.25f);
  EXPECT_EQ(Row(100, 1).State(), AchievementState::Doing);
  EXPECT_EQ(Floor(1, 1).achieveProfit, 1.25f);
}

TEST_F(AchievementTest, AZeroTargetIsCollectableWithoutAnnouncement) {
  AddRow(1, 100, 0, 1);
  Start();
  BusRecorder bus({SendType::AchievementCanComplete});
  Made(1, 3);
  EXPECT_TRUE(bus.entries.empty());
  EXPECT_EQ(Achievements().GetCanCompleteCount(), 1);
  EXPECT_EQ(Row(100, 0).CurValue(), 0);
}

TEST_F(AchievementTest, CountsAreStoredWhenTheGameSaves) {
  AddRow(1, 100, 100, 1);
  Start();
  Made(1, 4);
  EXPECT_FALSE(Store().HasKey("AchievementCurValue_1"));
  game::Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(Store().GetInt("AchievementCurValue_1", 0), 4);
}

TEST_F(AchievementTest, EnteringANewWorldClosesTheOpenRowsOfEarlierWorlds) {
  AddRow(1, 100, 1, 1);
  AddRow(2, 100, 1, 1);
  AddRow(3, 101, 1, 1);
  AddRow(4, 102, 1, 1);
  Start();
  Made(1);
  Row(100, 0).Complete();
  Factories().EnterNextWorld();  // sends the new world's first factory, 2
  EXPECT_EQ(Row(100, 0).State(), AchievementState::Complete);
  EXPECT_EQ(Row(100, 1).State(), AchievementState::Skip);
  EXPECT_EQ(Store().GetInt("AchievementState_2", 0), 2);
  EXPECT_EQ(Row(101, 0).State(), AchievementState::Doing);
  EXPECT_EQ(Row(102, 0).State(), AchievementState::Doing);
  EXPECT_FALSE(Row(100, 1).CanComplete());
}

TEST_F(AchievementTest, TheWorldResetReopensEveryRowButKeepsTheBonusUntilRestart) {
  AddRow(1, 100, 1, 1, 2.0f);
  AddRow(2, 101, 5, 1);
  Start();
  Made(1);
  Row(100, 0).Complete();
  Factories().EnterNextWorld();
  Made(1, 2);
  Factories().ResetWorld();
  for (auto* data : {&Row(100, 0), &Row(101, 0)}) {
    EXPECT_EQ(data->State(), AchievementState::Doing);
    EXPECT_EQ(data->CurValue(), 0);
  }
  EXPECT_EQ(Store().GetInt("AchievementCurValue_2", -1), 0);
  EXPECT_EQ(Store().GetInt("AchievementState_1", -1), 1);
  EXPECT_FLOAT_EQ(Achievements().GetProfit(100), 2.0f);
  EXPECT_EQ(Floor(1, 1).achieveProfit, 2.0f) << "never decreases";
}

TEST_F(AchievementTest, TheListShowsThisWorldAndTheNextOnesUpTo102) {
  AddRow(1, 101, 1, 1);
  AddRow(2, 100, 1, 1);
  AddRow(3, 103, 1, 1);
  AddRow(4, 102, 1, 1);
  AddRow(5, 101, 1, 1);
  Start();
  auto indexes = [] {
    std::vector<int32_t> out;
    for (auto* data : Achievements().GetDataList()) out.push_back(data->refAchievement->Index);
    return out;
  };
  EXPECT_EQ(indexes(), (std::vector<int32_t>{1, 5, 2, 4})) << "worlds in order of first appearance";
  Store().SetInt("CUR_WORLD_ID_KEY", 103);
  game::FactoryMgr::Instance().Init();
  EXPECT_EQ(indexes(), std::vector<int32_t>{3});
}

TEST_F(AchievementTest, TheRatingPromptComesAtLevel15OfTheFirstFloor) {
  Start();
  int opened = 0;
  game::ModelHooks::Instance().openRateWindow = [&] { ++opened; };
  auto& first = Floor(1, 1);
  Currency().SetGold(1e12);
  ASSERT_TRUE(first.TryUnlock(false, false));
  while (first.Level() < 14) first.TryUpgrade();
  EXPECT_EQ(opened, 0);
  first.TryUpgrade();
  EXPECT_EQ(opened, 1);
  first.TryUpgrade();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(game::RateMgr::Instance().ShowRateWindow(2, 15));
  EXPECT_TRUE(game::RateMgr::Instance().ShowRateWindow(1, 15));
}

}  // namespace
}  // namespace economytest
