// Cost of one amount text: every cash, income and price label goes through
// ToolMgr::ACNum, many of them each frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "refdata/ref_economy.h"
#include "refdata/tool_mgr.h"

namespace {

void FillUnits() {
  static const char* const kParts[] = {"K", "M", "B", "T", "aa", "bb", "cc", "dd", "ee", "ff"};
  game::RefUnits::cacheMap.Clear();
  int32_t id = 0;
  for (const char* part : kParts) {
    auto row = std::make_unique<game::RefUnits>();
    row->UnitsID = id;
    row->Part = part;
    game::RefUnits::cacheMap.Set(id++, std::move(row));
  }
}

void BM_ACNum(benchmark::State& state) {
  FillUnits();
  const double amount = static_cast<double>(state.range(0)) * 1.2345;
  game::ToolMgr& tool = game::ToolMgr::Instance();
  for (auto _ : state) {
    std::string text = tool.ACNum(amount, false, 3);
    benchmark::DoNotOptimize(text);
  }
}
// From a plain small amount to one divided nine times.
BENCHMARK(BM_ACNum)->Arg(7)->Arg(1234)->Arg(12345678)->Arg(int64_t{1} << 62);

void BM_ACNumToRound(benchmark::State& state) {
  FillUnits();
  game::ToolMgr& tool = game::ToolMgr::Instance();
  for (auto _ : state) {
    std::string text = tool.ACNumToRound(123456789.0, 3);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ACNumToRound);

}  // namespace

BENCHMARK_MAIN();
