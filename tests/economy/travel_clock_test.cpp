// The floors' shared travel clock: it must tell every product the same
// travelled time, progress and arrival frame as the product's own timer
// would, through changes of step (boost, conveyor research, uneven frames),
// outside changes and the clock's stops and restarts.
#include "economy/travel_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "economy/product_info.h"
#include "economy_fixture.h"

namespace economytest {
namespace {

TEST(TravelClock, SumsTheStepAsAProductTimerDoesUpToTheArrival) {
  struct Case {
    float step;
    float moveTime;
  } cases[] = {{1.0f / 60, 3.0f},        {1.0f / 60 * 1.5f, 3.0f}, {1.0f / 60 * 4.5f, 3.0f},
               {0.0123f * 1.25f, 1.0f}, {1.0f / 60, 1.0f},        {0.75f, 3.0f},
               {5.0f, 3.0f}};
  for (const auto& c : cases) {
    game::TravelClock clock;
    ASSERT_TRUE(clock.Start(c.step, c.moveTime)) << c.step;
    float t = 0;
    int64_t frames = 0;
    EXPECT_EQ(clock.TimeAfter(0), 0.0f);
    while (t < c.moveTime) {
      t += c.step;
      ++frames;
      ASSERT_EQ(clock.TimeAfter(frames), t) << c.step << " frame " << frames;
    }
    EXPECT_EQ(clock.ArrivalFrames(), frames) << c.step;
    EXPECT_EQ(clock.TimeAfter(frames + 100), t) << "kept at the arrival";
  }
}

TEST(TravelClock, RefusesStepsItCannotKeep) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float step;
    float moveTime;
  } cases[] = {{0, 3}, {-1.0f / 60, 3}, {nan, 3}, {inf, 3}, {1.0f / 60, nan}, {1.0f / 60, inf}, {1e-6f, 3}};
  for (const auto& c : cases) {
    game::TravelClock clock;
    ASSERT_TRUE(clock.Start(1.0f / 60, 3));
    EXPECT_FALSE(clock.Start(c.step, c.moveTime)) << c.step << " " << c.moveTime;
    EXPECT_FALSE(clock.Running());
  }
}

// One frame of a floor's play: its speed multiple and frame time; outside:
// a product's progress is set from outside before the frame.
struct Frame {
  float speedMul;
  float dt;
  bool outside = false;
  float conveyor = 0;  // when positive, the floor's conveyor multiple from now on
};

// Every product in flight (id and progress) and the factory's cash box,
// after every frame.
struct Trace {
  std::vector<std::vector<std::pair<std::string, float>>> products;
  std::vector<double> coins;
  std::vector<size_t> arrivals;
  bool clockRan = false;
};

class TravelClockFloorTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    AddWorld(100, 1, 2);
    AddFactory(1, game::FactoryType::Oil);
    AddFactory(2, game::FactoryType::Well);
    AddProducts(5.0f);  // a product every 0.4 s: several in flight at once
  }

  // Plays the frames on one floor from a fresh start; ownTimers keeps the
  // clock from ever running, so each product moves on its own timer as the
  // floors did before the clock.
  Trace Run(int32_t factory, int32_t floorID, const std::vector<Frame>& frames, bool ownTimers) {
    game::SingletonRegistry::ResetAll();
    Store().SetInt(fmt::format("FLOOR_LEVEL_{0}_{1}", floorID, factory), 1);
    StartEconomy();
    auto& floor = Floor(factory, floorID);
    BusRecorder bus({game::SendType::ProductMoveComplete});
    Trace trace;
    for (const Frame& f : frames) {
      if (f.conveyor > 0) floor.ConveyorSpeedMul = f.conveyor;
      if (f.outside && !floor.productInfoList.empty()) floor.productInfoList.back()->SetProgress(0.5f);
      if (ownTimers) floor.ProductChangedOutside();
      floor.Update(f.speedMul, f.dt);
      float t = 0;
      trace.clockRan = trace.clockRan || floor.ClockedTravel(0, t);
      std::vector<std::pair<std::string, float>> now;
      for (const auto* product : floor.productInfoList) now.emplace_back(product->SID, product->Progress());
      trace.products.push_back(std::move(now));
      trace.coins.push_back(Factory(factory).Coin());
      trace.arrivals.push_back(bus.entries.size());
    }
    return trace;
  }

  static void Append(std::vector<Frame>& frames, int count, Frame f) { frames.insert(frames.end(), count, f); }
};

TEST_F(TravelClockFloorTest, ProductsTravelAndArriveAsOnTheirOwnTimers) {
  const float dt = 1.0f / 60;
  std::vector<Frame> frames;
  Append(frames, 400, {1, dt});
  Append(frames, 200, {3, dt});  // the speed boost
  Append(frames, 1, {1, dt, true});
  Append(frames, 300, {1, dt});
  Append(frames, 1, {1, dt, false, 1.5f});  // conveyor research mid-way
  Append(frames, 300, {1, dt});
  for (int i = 0; i < 120; ++i) frames.push_back({1, i % 3 == 0 ? dt : (i % 3 == 1 ? 1.0f / 50 : 1.0f / 30)});
  Append(frames, 300, {1, 1.0f / 30});
  Append(frames, 50, {0, dt});  // stopped: nothing moves
  Append(frames, 300, {1, dt});
  struct Case {
    int32_t factory;
    int32_t floor;
  } cases[] = {{2, 11}, {1, 1}};  // balls (3 s) and oil tanks (1 s)
  for (const auto& c : cases) {
    const Trace own = Run(c.factory, c.floor, frames, true);
    const Trace clocked = Run(c.factory, c.floor, frames, false);
    EXPECT_FALSE(own.clockRan);
    EXPECT_TRUE(clocked.clockRan) << "the clock never ran: nothing was compared";
    ASSERT_EQ(own.products.size(), clocked.products.size());
    for (size_t i = 0; i < own.products.size(); ++i) {
      ASSERT_EQ(own.products[i], clocked.products[i]) << "floor " << c.floor << " frame " << i;
      ASSERT_EQ(own.coins[i], clocked.coins[i]) << "floor " << c.floor << " frame " << i;
      ASSERT_EQ(own.arrivals[i], clocked.arrivals[i]) << "floor " << c.floor << " frame " << i;
    }
    EXPECT_GT(own.arrivals.back(), 100u) << c.floor;
  }
}

TEST_F(TravelClockFloorTest, AnArrivedProductKeepsItsProgressUntilItIsSentOutAgain) {
  Store().SetInt("FLOOR_LEVEL_11_2", 1);
  StartEconomy();
  auto& floor = Floor(2, 11);
  Play(2.0);
  float t = 0;
  ASSERT_TRUE(floor.ClockedTravel(0, t)) << "the clock runs at steady frames";
  ASSERT_FALSE(floor.productInfoList.empty());
  game::ProductInfo* oldest = floor.productInfoList.front();
  const float dt = 1.0f / 60;
  for (int i = 0; i < 600 && oldest->State != game::ItemState::None; ++i) Factories().Update(dt);
  ASSERT_EQ(oldest->State, game::ItemState::None);
  EXPECT_GE(oldest->Progress(), 1.0f);
  EXPECT_LT(oldest->Progress(), 1.0f + dt / 3);
  EXPECT_TRUE(oldest->IsComplete());
  const float kept = oldest->Progress();
  for (int i = 0; i < 600 && oldest->State == game::ItemState::None; ++i) {
    EXPECT_EQ(oldest->Progress(), kept);
    Factories().Update(dt);
  }
  // Sent out again in the frame just played: one step along.
  ASSERT_EQ(oldest->State, game::ItemState::InUse);
  EXPECT_EQ(oldest->Progress(), dt / 3.0f);
  EXPECT_TRUE(floor.ClockedTravel(0, t)) << "the floor's own production keeps the clock";
}

}  // namespace
}  // namespace economytest
