// Start-up cost of the reference data: every shipped table read from disk,
// parsed and built into its registry, as RefDataMgr.Init does it; and the
// parser alone on each table's text already in memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "refdata/d2_table_mgr.h"
#include "refdata/ref_data_mgr.h"

namespace {

// Both benchmarks go through this set-up first, which silences the log and sets the content root
// the tables are found under. One then empties the registries and drives the loading routine by
// hand to its end; the other fetches a few table texts once, outside the timing, and runs only the
// parser over them.
void Setup() {
  eng::SetLogLevel(eng::LogLevel::Off);
  eng::SetContentRoot(FACTORY_CONTENT_DIR);
}

void BM_LoadAllTables(benchmark::State& state) {
  Setup();
  size_t rows = 0;
  for (auto _ : state) {
    game::RefDataMgr::ClearAll();
    eng::RoutineHost host;
    auto handle = host.Start(game::RefDataMgr::Instance().Init());
    // The routine advances only when its host is ticked, so this loop stands in for the game's
    // frames. The 0.016 s steps are passed in, not waited for.
    for (uint64_t frame = 1; host.IsRunning(handle); ++frame) host.Tick(frame, 0.016, 0.016);
    rows = game::RefFloor::cacheMap.size() + game::RefLanguage::cacheMap.size() + game::RefMission::cacheMap.size();
  }
  state.counters["floor+language+mission rows"] = static_cast<double>(rows);
  game::RefDataMgr::ClearAll();
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

void BM_ParseTableText(benchmark::State& state) {
  Setup();
  std::vector<std::string> texts;
  for (const char* name : {"floor", "mission", "achievement", "upgrade", "language"}) {
    // A table that fails to load is left out of both the parsing and the byte total, so the
    // throughput still matches the work done.
    if (auto asset = eng::GetContent().Load(std::string("refdata/") + name, eng::AssetKind::Text))
      texts.push_back(asset->text);
  }
  int64_t bytes = 0;
  for (const auto& t : texts) bytes += static_cast<int64_t>(t.size());
  for (auto _ : state) {
    for (const auto& t : texts) {
      game::TableMap table = game::D2TableMgr::LoadTableByText("bench", t, 2, 3);
      benchmark::DoNotOptimize(table);
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ParseTableText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
