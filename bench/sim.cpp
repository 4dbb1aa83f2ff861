// The simulator's speed: game-seconds played per wall-second by factory-sim's
// greedy bot on the shipped tables at 1/60 s frames, over the first two game
// hours (the first world: its floors, products and diggers) and over a full
// hour of a built-up world. The goal is 100,000 game-seconds per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/log.h"
#include "sim/sim_runner.h"

namespace {

void BM_SimGreedyFirstWorld(benchmark::State& state) {
  eng::SetLogLevel(eng::LogLevel::Off);
  double game = 0, wall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<game::TableProblem> problems;
    auto world = game::SimWorld::Create(FACTORY_CONTENT_DIR, 1, problems);
    if (!world) {
      state.SkipWithError("the shipped tables have problems");
      break;
    }
    game::SimConfig config;
    config.hours = static_cast<double>(state.range(0)) / 60;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    game::SimReport report = game::RunSim(*world, config);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game += report.gameSeconds;
    benchmark::DoNotOptimize(report.frames);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
}
// Game minutes from a new game.
BENCHMARK(BM_SimGreedyFirstWorld)->Arg(120)->Arg(480)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
