// The bot's choices on a small economy: what greedy, unlock-first and the
// diggers do with the real managers.
#include <gtest/gtest.h>

#include "economy/economy_fixture.h"
#include "sim/bot.h"

namespace {

using game::ActionKind;
using game::Bot;
using game::Strategy;

class BotTest : public economytest::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    AddWorld(100, 1, 2);
    AddFactory(1);
    AddFactory(2);
    AddProducts(0.5f);
  }
  static void Level(int32_t floorID, int32_t level) {
    Store().SetInt(fmt::format("FLOOR_LEVEL_{0}_{1}", floorID, (floorID - 1) / 10 + 1), level);
  }
  static eng::PrefStore& Store() { return game::LocalSave::Store(); }
};

TEST_F(BotTest, GreedyTakesTheSoonestPaybackAndSavesForIt) {
  // Floor 1 at level 10 and floor 2 at level 1: one level of floor 2 costs
  // 10^2 x 12 = 1200 for 200 x 7/10-ish more income per product; floor 1's
  // next level costs 10 x 12 x 10 = 1200 for 20 x 7 / 73 more. Floor 2 pays
  // back about ten times sooner.
  Level(1, 10);
  Level(2, 1);
  StartEconomy();
  Currency().SetGold(1200);
  Bot bot(Strategy::Greedy);
  const auto options = bot.Options();
  ASSERT_FALSE(options.empty());
  EXPECT_EQ(options.front().kind, ActionKind::Upgrade);
  EXPECT_EQ(options.front().floor, &Floor(1, 2));
  for (size_t i = 1; i < options.size(); ++i) EXPECT_LE(options[i - 1].score, options[i].score);
  auto choice = bot.Choose(options);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->floor, &Floor(1, 2));
  bot.Buy(*choice);
  EXPECT_EQ(Floor(1, 2).Level(), 2);
  EXPECT_DOUBLE_EQ(Currency().Gold(), 0);

  // With less cash than the best step costs, greedy waits for it rather
  // than buying a worse one it could afford.
  Currency().SetGold(1300);
  const auto next = bot.Options();
  ASSERT_GT(next.front().price, 1300);
  EXPECT_FALSE(bot.Choose(next).has_value());
  EXPECT_TRUE(Bot::AnythingAffordable(next));
}

TEST_F(BotTest, UnlockFirstSavesForTheWayDown) {
  Level(1, 3);
  StartEconomy();
  // Enough for floor 1's next level (360) but not for a dig press (800).
  Currency().SetGold(500);
  Bot unlockFirst(Strategy::UnlockFirst);
  EXPECT_FALSE(unlockFirst.Choose(unlockFirst.Options()).has_value());
  Currency().SetGold(900);
  auto choice = unlockFirst.Choose(unlockFirst.Options());
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->kind, ActionKind::Dig);
  unlockFirst.Buy(*choice);
  EXPECT_EQ(Factory(1).DigLevel(), 11);
  EXPECT_FLOAT_EQ(Factory(1).DigProgress(), 0.1f);
}

TEST_F(BotTest, DiggersWorkOffThePaidProgressOnScreen) {
  Level(1, 1);
  StartEconomy();
  // A press costs floor 2's unlock price, 800 and a little (0.1 is a float).
  Currency().SetGold(900);
  Bot bot(Strategy::Greedy);
  Factory(1).Dig();
  ASSERT_FLOAT_EQ(Factory(1).DigProgress(), 0.1f);
  bot.RefreshDigger();
  // Progress 0.1: one digger, a cube every 2 s; 25 cubes finish the level.
  for (int i = 0; i < 60 * 10; ++i) bot.Dig(1.0f / 60);
  EXPECT_EQ(Factory(1).DigGroundCount(), 5);
  for (int i = 0; i < 60 * 40; ++i) bot.Dig(1.0f / 60);
  EXPECT_EQ(Factory(1).DigCompleteLevel(), 11);
  EXPECT_EQ(Factory(1).DigGroundCount(), 0);
  EXPECT_FLOAT_EQ(Factory(1).DigProgress(), 0.0f);
}

TEST_F(BotTest, StrategiesByName) {
  EXPECT_EQ(game::ParseStrategy("greedy"), Strategy::Greedy);
  EXPECT_EQ(game::ParseStrategy("unlock-first"), Strategy::UnlockFirst);
  EXPECT_EQ(game::ParseStrategy("casual"), Strategy::Casual);
  EXPECT_FALSE(game::ParseStrategy("Greedy").has_value());
  EXPECT_EQ(game::StrategyList(), "greedy, unlock-first, casual");
}

}  // namespace
