// Missions and tips on the shipped tables: the cost and heap allocations of
// the tips' frame step (gift and guide timers, the guides' cooldowns), and
// of one mission report as each cash change sends it.
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/local_save.h"
#include "core/send.h"
#include "core/singleton.h"
#include "economy/currency_mgr.h"
#include "engine/core/log.h"
#include "engine/store/pref_store.h"
#include "goals/mission_mgr.h"
#include "goals/tip_mgr.h"
#include "refdata/table_checker.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct World {
  World() {
    eng::SetLogLevel(eng::LogLevel::Off);
    game::SingletonRegistry::ResetAll();
    store = eng::PrefStore::InMemory();
    game::LocalSave::Bind(store.get());
    // The checker loads every start-up table into the registries as the game does.
    game::CheckTables(FACTORY_CONTENT_DIR);
    game::CurrencyMgr::Instance().Init();
    game::MissionMgr::Instance().Init();
    game::TipMgr::Instance().Init();
    // Nothing on screen takes the tips: keep the groups below their cap.
    game::TipMgr::Instance().tipGift.maxShowCount = 1 << 30;
    game::TipMgr::Instance().tipGuide.maxShowCount = 1 << 30;
  }
  ~World() {
    game::SingletonRegistry::ResetAll();
    game::LocalSave::Bind(nullptr);
  }
  std::unique_ptr<eng::PrefStore> store;
};

void BM_TipFrame(benchmark::State& state) {
  World world;
  game::TipMgr& tips = game::TipMgr::Instance();
  for (int i = 0; i < 600; ++i) tips.Update(kFrame);
  int64_t frames = 0;
  benchsupport::AllocationScope allocations;
  for (auto _ : state) {
    tips.Update(kFrame);
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations.Count()) / static_cast<double>(frames);
}
BENCHMARK(BM_TipFrame);

void BM_MissionEarnReport(benchmark::State& state) {
  World world;
  for (auto _ : state) game::Send::SendMsg(game::SendType::MissionValueAdd, {game::MissionType::Earn, 10.0, 0});
}
BENCHMARK(BM_MissionEarnReport);

}  // namespace

BENCHMARK_MAIN();
