// The floors' production clock and the factory's sleep: a floor on the clock
// must make every product, deliver every arrival and show the same timer,
// frame by frame, as a floor adding its timer every frame, through changes
// of step (boost, uneven frames), of production time (level ups, research),
// resets, the view holding production, the tanker and outside changes.
#include "economy/production_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "economy/product_info.h"
#include "economy_fixture.h"

namespace economytest {
namespace {

TEST(ProductionClock, TellsTheTimerAndTheProductAsThePlainSumsDo) {
  struct Case {
    float start;
    float step;
    float target;
  } cases[] = {{0, 1.0f / 60, 4.0f},       {0, 1.0f / 60 * 3, 4.0f}, {1.3f, 1.0f / 60, 4.0f},
               {0, 0.0123f, 2 / 0.55f},    {3.99f, 1.0f / 60, 4.0f}, {5.0f, 1.0f / 60, 4.0f},
               {0, 1.0f / 30, 1.0f / 30}, {0, 2.0f, 1.0f},         {0, 1.0f / 60, 0.0f},
               {0, 1.0f / 60, std::numeric_limits<float>::quiet_NaN()}};
  for (const auto& c : cases) {
    game::ProductionClock clock;
    // A start from 0 under other figures first: its kept sums must not be
    // taken for these.
    ASSERT_TRUE(clock.Start(0, c.step * 2, 1.5f, 0));
    const int64_t frame = 1000;
    ASSERT_TRUE(clock.Start(c.start, c.step, c.target, frame)) << c.start << " " << c.step;
    float t = c.start;
    int64_t k = 0;
    float before = 0;
    do {
      ASSERT_EQ(clock.TimeAt(frame + k), t) << c.step << " frame " << k;
      before = t;
      t += c.step;
      ++k;
    } while (t < c.target);
    EXPECT_EQ(clock.DueFrame(), frame + k) << c.start << " " << c.step << " " << c.target;
    EXPECT_EQ(clock.BeforeDue(), before);
    EXPECT_EQ(clock.TimeAt(frame - 5), c.start) << "before the start";
    // Again from 0: the same as the first time.
    if (c.start == 0) {
      ASSERT_TRUE(clock.Start(0, c.step, c.target, 7));
      EXPECT_EQ(clock.DueFrame(), 7 + k);
      EXPECT_EQ(clock.BeforeDue(), before);
    }
  }
}

TEST(ProductionClock, RefusesStepsItCannotTell) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float start;
    float step;
    float target;
  } cases[] = {{0, 0, 4},   {0, -1.0f / 60, 4}, {0, nan, 4},   {0, inf, 4},
               {nan, 1, 4}, {0, 1e-6f, 4},      {0, 1e-3f, inf}, {0, 1.0f / 60, 1e9f}};
  for (const auto& c : cases) {
    game::ProductionClock clock;
    ASSERT_TRUE(clock.Start(0, 1.0f / 60, 4, 0));
    EXPECT_FALSE(clock.Start(c.start, c.step, c.target, 0)) << c.start << " " << c.step << " " << c.target;
    EXPECT_FALSE(clock.Running());
  }
}

// One frame of play: the boost multiple and frame time, and what happens
// from outside before it.
struct Frame {
  float speedMul;
  float dt;
  std::function<void()> before;
};

// What a player or view could see after every frame: each open floor's
// timer and products, the cash box, the products made and delivered.
struct Trace {
  std::vector<std::vector<float>> timers;
  std::vector<std::vector<std::pair<std::string, float>>> products;
  std::vector<double> coins;
  std::vector<size_t> made;
  std::vector<size_t> arrived;
  std::vector<int> tanker;
  int64_t mostSlept = 0;
};

// Changes a floor while the factory walks its floors, as a bonus earned on
// a product report would: a level up, then research.
struct MidWalkChange {
  game::FloorInfo* floor = nullptr;
  int reports = 0;
  void On(const game::Objs& /*args*/);
};

class ProductionClockFactoryTest : public EconomyTest {
 protected:
  static constexpr int32_t kFloors = 4;

  void SetUp() override {
    EconomyTest::SetUp();
    AddWorld(100, 1, 1);
    AddFactory(1, game::FactoryType::Oil);
    // Production times of 4 s, 3.2 s, 2.7 s, ... by level: a level up or a
    // reset changes the timer's target.
    for (int32_t lv = 1; lv <= 25; ++lv) {
      auto& row = Put<game::RefProduct>(lv);
      row.Lv = lv;
      row.Speed = 0.5f + 0.125f * static_cast<float>(lv - 1);
    }
  }

  // Plays the frames on a factory with floors 1..kFloors open at levels
  // 1..kFloors; plain: every open floor is told of an outside change before
  // every frame, so no clock ever runs and the factory never sleeps.
  Trace Run(const std::vector<Frame>& frames, bool plain) {
    game::SingletonRegistry::ResetAll();
    for (int32_t id = 1; id <= kFloors; ++id) Store().SetInt(fmt::format("FLOOR_LEVEL_{0}_1", id), id);
    StartEconomy();
    auto& factory = Factory(1);
    BusRecorder bus({SendType::AddAchievement, SendType::ProductMoveComplete});
    MidWalkChange change;
    change.floor = &Floor(1, 1);
    const game::BroadcastCallBack onReport(&change, &MidWalkChange::On);
    game::Send::RegisterMsg(SendType::AddAchievement, onReport);
    Trace trace;
    for (const Frame& f : frames) {
      if (f.before) f.before();
      if (plain)
        for (int32_t id = 1; id <= kFloors; ++id) Floor(1, id).ProductChangedOutside();
      factory.Update(f.speedMul, f.dt);
      trace.mostSlept = std::max(trace.mostSlept, factory.SleptFrames());
      std::vector<float> timers;
      std::vector<std::pair<std::string, float>> products;
      for (int32_t id = 1; id <= kFloors; ++id) {
        const auto& floor = Floor(1, id);
        timers.push_back(floor.CurTime());
        for (const auto* product : floor.productInfoList) products.emplace_back(product->SID, product->Progress());
      }
      trace.timers.push_back(std::move(timers));
      trace.products.push_back(std::move(products));
      trace.coins.push_back(factory.Coin());
      trace.made.push_back(bus.Count(SendType::AddAchievement));
      trace.arrived.push_back(bus.Count(SendType::ProductMoveComplete));
      trace.tanker.push_back(static_cast<int>(factory.GetTankerInfo().tankerState));
    }
    game::Send::UnregisterMsg(SendType::AddAchievement, onReport);
    return trace;
  }

  static void Append(std::vector<Frame>& frames, int count, Frame f) { frames.insert(frames.end(), count, f); }
};

void MidWalkChange::On(const game::Objs& /*args*/) {
  ++reports;
  if (reports == 40) floor->UpgradeSuccess();
  if (reports == 80) {
    floor->efficiencyMul = 2;
    floor->RefreshData();
  }
}

TEST_F(ProductionClockFactoryTest, FloorsProduceAndDeliverAsWhenWalkedEveryFrame) {
  const float dt = 1.0f / 60;
  std::vector<Frame> frames;
  Append(frames, 700, {1, dt, nullptr});
  frames.push_back({1, dt, [] { Floor(1, 2).UpgradeSuccess(); }});  // a shorter production mid-cycle
  Append(frames, 300, {1, dt, nullptr});
  Append(frames, 400, {3, dt, nullptr});  // the speed boost
  frames.push_back({1, dt, [] { Factory(1).GetTankerInfo().Leave(); }});
  Append(frames, 500, {1, dt, nullptr});
  frames.push_back({1, dt, [] {
                      auto& floor = Floor(1, 3);
                      floor.efficiencyMul = 1.5f;  // research: the floor works faster
                      floor.RefreshData();
                    }});
  Append(frames, 300, {1, dt, nullptr});
  frames.push_back({1, dt, [] { Floor(1, 1).SetViewFinish(false); }});  // the view holds production
  Append(frames, 90, {1, dt, nullptr});
  frames.push_back({1, dt, [] { Floor(1, 1).SetViewFinish(true); }});
  Append(frames, 300, {1, dt, nullptr});
  frames.push_back({1, dt, [] { Factory(1).RefreshProfit(); }});  // a refresh that changes nothing
  Append(frames, 300, {1, dt, nullptr});
  frames.push_back({1, dt, [] {
                      auto& floor = Floor(1, 4);
                      if (!floor.productInfoList.empty()) floor.productInfoList.back()->SetProgress(0.5f);
                    }});
  Append(frames, 300, {1, dt, nullptr});
  frames.push_back({1, dt, [] { Floor(1, 2).Reset(); }});
  Append(frames, 120, {1, dt, nullptr});
  frames.push_back({1, dt, [] { Floor(1, 2).UpgradeSuccess(); }});  // unlocked again, from its old timer
  Append(frames, 300, {1, dt, nullptr});
  for (int i = 0; i < 240; ++i) frames.push_back({1, i % 3 == 0 ? dt : (i % 3 == 1 ? 1.0f / 50 : 1.0f / 30), nullptr});
  Append(frames, 300, {1, 1.0f / 30, nullptr});
  Append(frames, 60, {0, dt, nullptr});  // stopped: nothing moves
  Append(frames, 400, {1, dt, nullptr});

  const Trace plain = Run(frames, true);
  const Trace clocked = Run(frames, false);
  EXPECT_EQ(plain.mostSlept, 0);
  EXPECT_GT(clocked.mostSlept, 30) << "the factory never slept: nothing was compared";
  ASSERT_EQ(plain.timers.size(), clocked.timers.size());
  for (size_t i = 0; i < plain.timers.size(); ++i) {
    ASSERT_EQ(plain.timers[i], clocked.timers[i]) << "frame " << i;
    ASSERT_EQ(plain.products[i], clocked.products[i]) << "frame " << i;
    ASSERT_EQ(plain.coins[i], clocked.coins[i]) << "frame " << i;
    ASSERT_EQ(plain.made[i], clocked.made[i]) << "frame " << i;
    ASSERT_EQ(plain.arrived[i], clocked.arrived[i]) << "frame " << i;
    ASSERT_EQ(plain.tanker[i], clocked.tanker[i]) << "frame " << i;
  }
  EXPECT_GT(plain.made.back(), 100u);
  EXPECT_GT(plain.arrived.back(), 100u);
}

TEST_F(ProductionClockFactoryTest, WakingHandsTheSleptFramesToTheFloors) {
  Store().SetInt("FLOOR_LEVEL_1_1", 1);
  StartEconomy();
  auto& factory = Factory(1);
  auto& floor = Floor(1, 1);
  for (int i = 0; i < 600 && factory.SleptFrames() < 2; ++i) factory.Update(1, 1.0f / 60);
  ASSERT_GE(factory.SleptFrames(), 2) << "the factory never slept";
  ASSERT_FALSE(floor.productInfoList.empty());
  const game::ProductInfo* product = floor.productInfoList.front();
  const float timer = floor.CurTime();
  const float progress = product->Progress();
  EXPECT_GT(timer, 0);
  EXPECT_GT(progress, 0);
  // A refresh that changes nothing still wakes the factory; what the floor
  // tells stays the same.
  floor.RefreshProfit();
  EXPECT_EQ(factory.SleptFrames(), 0);
  EXPECT_EQ(floor.CurTime(), timer);
  EXPECT_EQ(product->Progress(), progress);
}

}  // namespace
}  // namespace economytest
