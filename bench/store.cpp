// The preferences store: one set, and the per-frame commit of 100 changed keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/pref_store.h"

namespace {

// The process id keeps two simultaneous runs out of each other's directory, and leftovers under
// the same id are deleted. The directory is only named here, not created.
std::filesystem::path BenchFile() {
  auto dir = std::filesystem::temp_directory_path() / ("factory-bench-store-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  return dir / "prefs.db";
}

void BM_StoreSetInt(benchmark::State& state) {
  auto store = eng::PrefStore::InMemory();
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i) keys.push_back("FLOOR_LEVEL_" + std::to_string(i) + "_1");
  int32_t v = 0;
  size_t k = 0;
  for (auto _ : state) {
    store->SetInt(keys[k], ++v);
    k = (k + 1) % keys.size();
  }
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreSetAmountText(benchmark::State& state) {
  auto store = eng::PrefStore::InMemory();
  int64_t v = 1000000;
  for (auto _ : state) store->SetString("Factory_FACTORY_COIN_KEY1", std::to_string(++v));
}
BENCHMARK(BM_StoreSetAmountText);

void BM_CommitHundredChangedKeys(benchmark::State& state) {
  auto file = BenchFile();
  {
    // The inner block releases store before its directory is deleted below.
    auto store = eng::PrefStore::Open(file);
    std::vector<std::string> keys;
    for (int i = 0; i < 2000; ++i) store->SetInt("key" + std::to_string(i), i);
    store->Commit();
    // Every seventh key, key0 to key693, all among the 2000 already stored, so the timed commits
    // update existing keys and add none.
    for (int i = 0; i < 100; ++i) keys.push_back("key" + std::to_string(i * 7));
    int32_t v = 0;
    for (auto _ : state) {
      state.PauseTiming();
      // One new value per round makes all 100 keys differ from the last commit; setting them is
      // kept off the clock, leaving only Commit timed.
      ++v;
      for (const auto& key : keys) store->SetInt(key, v);
      state.ResumeTiming();
      store->Commit();
    }
  }
  std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_CommitHundredChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
