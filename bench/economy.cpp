// The economy as the player feels it: the cost of one frame's tick of a
// fully built world, the heap allocations of a steady frame, the periodic
// save of a fully built world, and start-up from the shipped content to the
// main state.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/game_runner.h"
#include "core/launch.h"
#include "core/local_save.h"
#include "core/send.h"
#include "economy/boost_mgr.h"
#include "economy/ceo_mgr.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "economy/model_hooks.h"
#include "economy/offline_mgr.h"
#include "economy/upgrade_mgr.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "alloc_counter.h"
#include "engine/store/pref_store.h"
#include "goals/achievement_mgr.h"
#include "refdata/ref_data_mgr.h"


namespace {

using game::SendType;
constexpr float kFrame = 1.0f / 60;

template <class Row>
Row& Put(int32_t key) {
  auto row = std::make_unique<Row>();
  Row& ref = *row;
  Row::cacheMap.Set(key, std::move(row));
  return ref;
}

// Counts the messages with arguments that the tick sends, and the argument
// values that cannot live inside std::any (texts), so the allocations the
// bus's argument arrays make can be told from any others.
class BusArrays {
 public:
  BusArrays() {
    // AddAchievement is left out: the floor refills one kept array for it.
    for (SendType type : {SendType::ProductInfoChange, SendType::FloorEarnCoin,
                          SendType::FactoryCoinChange, SendType::ProductMoveComplete, SendType::GoldChange,
                          SendType::MissionValueAdd, SendType::BoostTime, SendType::SpeedBoostOpen,
                          SendType::AutoCollectOpen})
      game::Send::RegisterMsg(type, game::BroadcastCallBack(this, &BusArrays::On));
  }
  void On(const game::Objs& objs) {
    // Up to Objs::kInline values live in the array itself.
    if (objs.size() > game::Objs::kInline) ++arrays;
    for (const auto& a : objs) heapArgs += a.type() == typeid(std::string);
  }
  // One buffer per array too long to keep its values inline, one per boxed
  // text.
  int64_t Allocations() const { return arrays + heapArgs; }
  int64_t arrays = 0;
  int64_t heapArgs = 0;
};

// One world of five factories, every floor at level 25, on a fake clock and
// an in-memory store, or a store in the given file.
class FullWorld {
 public:
  explicit FullWorld(const std::filesystem::path& file = {}) {
    eng::SetLogLevel(eng::LogLevel::Off);
    game::SingletonRegistry::ResetAll();
    game::RefDataMgr::ClearAll();
    store_ = file.empty() ? eng::PrefStore::InMemory() : eng::PrefStore::Open(file);
    game::LocalSave::Bind(store_.get());
    clock_ = std::make_shared<eng::FakeClock>();
    eng::SetClock(clock_);
    auto& world = Put<game::RefWorld>(100);
    world.Index = 100;
    world.StartFactory = 1;
    world.EndFactory = 5;
    const game::FactoryType kinds[] = {game::FactoryType::Oil, game::FactoryType::Well, game::FactoryType::Bend,
                                       game::FactoryType::Well, game::FactoryType::Bend};
    for (int32_t f = 1; f <= 5; ++f) {
      for (int32_t p = 1; p <= 10; ++p) {
        const int32_t id = (f - 1) * 10 + p;
        auto& floor = Put<game::RefFloor>(id);
        floor.FloorID = id;
        floor.Factory = f;
        floor.GrindRate = f;
        floor.FactoryType = kinds[f - 1];
        floor.ProductID = p;
        floor.ProductType =
            kinds[f - 1] == game::FactoryType::Oil ? game::ProductType::OilTank : game::ProductType::Ball;
        store_->SetInt(fmt::format("FLOOR_LEVEL_{0}_{1}", id, f), 25);
      }
    }
    for (int32_t lv = 1; lv <= 25; ++lv) {
      auto& product = Put<game::RefProduct>(lv);
      product.Lv = lv;
      product.Speed = 0.55f * std::pow(1.04f, static_cast<float>(lv - 1));
    }
    auto& achievement = Put<game::RefAchievement>(1);
    achievement.Index = 1;
    achievement.WorldID = 100;
    achievement.Condition = 1000000000;
    achievement.Difficulty = 1;
    game::ModelHooks::Instance().achievementProfit = [](int32_t w) {
      return game::AchievementMgr::Instance().GetProfit(w);
    };
    game::CurrencyMgr::Instance().Init();
    game::CEOMgr::Instance().Init();
    game::UpgradeMgr::Instance().Init();
    game::AchievementMgr::Instance().InitDic();
    game::AchievementMgr::Instance().InitMsg();
    game::BoostMgr::Instance().Init();
    game::OfflineMgr::Instance().Init();
    game::FactoryMgr::Instance().Init();
    store_->Commit();
  }
  ~FullWorld() {
    game::SingletonRegistry::ResetAll();
    game::RefDataMgr::ClearAll();
    game::LocalSave::Bind(nullptr);
    eng::SetClock(nullptr);
  }
  // The play steps of the frame that belong to the economy.
  static void Frame() {
    game::FactoryMgr::Instance().Update(kFrame);
    game::BoostMgr::Instance().Update(kFrame);
  }
  // Long enough for the product pools and every list to reach their size.
  static void WarmUp() {
    for (int i = 0; i < 60 * 30; ++i) Frame();
  }
  eng::PrefStore& Store() { return *store_; }
  eng::FakeClock& Clock() { return *clock_; }

 private:
  std::unique_ptr<eng::PrefStore> store_;
  std::shared_ptr<eng::FakeClock> clock_;
};

void BM_EconomyTickFullWorld(benchmark::State& state) {
  FullWorld world;
  FullWorld::WarmUp();
  for (auto _ : state) FullWorld::Frame();
  state.counters["floors"] = 50;
  benchmark::DoNotOptimize(game::FactoryMgr::Instance().GetCurrentFactory()->Coin());
}
BENCHMARK(BM_EconomyTickFullWorld);

void BM_EconomyTickAllocations(benchmark::State& state) {
  FullWorld world;
  // Listening from the start, so the bus's reused delivery lists have their
  // size before counting begins.
  BusArrays bus;
  FullWorld::WarmUp();
  bus.arrays = 0;
  bus.heapArgs = 0;
  int64_t frames = 0;
  int64_t allocations = 0;
  for (auto _ : state) {
    benchsupport::AllocationScope scope;
    FullWorld::Frame();
    allocations += scope.Count();
    ++frames;
  }
  const double total = static_cast<double>(allocations);
  const double fromBus = static_cast<double>(bus.Allocations());
  state.counters["allocs_per_frame"] = total / static_cast<double>(frames);
  state.counters["bus_array_allocs_per_frame"] = fromBus / static_cast<double>(frames);
  state.counters["other_allocs_per_frame"] = (total - fromBus) / static_cast<double>(frames);
  if (total != fromBus) state.SkipWithError("a steady frame allocates outside the bus argument arrays");
}
BENCHMARK(BM_EconomyTickAllocations)->Iterations(60 * 60);

// The save that play makes every Launch::kAutoSavePeriod seconds: SaveGame
// (cash boxes, boost timers, achievement counts) and the commit of what it
// changed, to a real database file. Between two saves the world plays one
// period, so the values have moved on as they have in the game.
void BM_AutoSaveFullWorld(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("factory-bench-autosave-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const int framesPerSave = static_cast<int>(game::Launch::kAutoSavePeriod * 60);
  {
    FullWorld world(dir / "prefs.db");
    FullWorld::WarmUp();
    int64_t saves = 0, allocations = 0, keys = 0;
    for (auto _ : state) {
      state.PauseTiming();
      for (int i = 0; i < framesPerSave; ++i) FullWorld::Frame();
      world.Clock().Advance(game::Launch::kAutoSavePeriod);
      world.Store().Commit();
      state.ResumeTiming();
      benchsupport::AllocationScope scope;
      game::Send::SendMsg(SendType::SaveGame);
      keys += static_cast<int64_t>(world.Store().PendingChanges());
      if (world.Store().Commit() != eng::PrefStore::CommitResult::Written)
        state.SkipWithError("the save was not written");
      allocations += scope.Count();
      ++saves;
    }
    const double n = static_cast<double>(saves);
    state.counters["keys_per_save"] = static_cast<double>(keys) / n;
    state.counters["allocs_per_save"] = static_cast<double>(allocations) / n;
    state.counters["frames_per_save"] = framesPerSave;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AutoSaveFullWorld)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_StartupShippedContent(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("factory-bench-startup-" + std::to_string(::getpid()));
  game::GameOptions opts;
  opts.headless = true;
  opts.contentDir = FACTORY_CONTENT_DIR;
  opts.saveDir = dir.string();
  opts.clock = "fake";
  opts.logLevel = "off";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A player who already accepted the privacy terms, or the game waits.
    {
      auto store = eng::PrefStore::Open(dir / "prefs.db");
      store->SetInt("agreeUserAgreement", 1);
      store->Commit();
    }
    game::RefDataMgr::ClearAll();
    state.ResumeTiming();
    std::string error;
    auto session = game::GameSession::Create(opts, error);
    if (!session) {
      state.SkipWithError(error.c_str());
      break;
    }
    int frames = 0;
    while (!game::Launch::Instance().Started() && frames < 600) {
      session->RunFrame(1.0 / 60);
      ++frames;
    }
    state.counters["frames"] = frames;
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupShippedContent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
