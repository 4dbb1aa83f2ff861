// Cost of delivering one message, per registered handler.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/send.h"

namespace {

struct Handler {
  double sum = 0;
  void On(const game::Objs& objs) { sum += std::any_cast<double>(objs[0]); }
};

void BM_SendToHandlers(benchmark::State& state) {
  game::SingletonRegistry::ResetAll();
  std::vector<Handler> handlers(static_cast<size_t>(state.range(0)));
  for (auto& h : handlers)
    game::Send::RegisterMsg(game::SendType::GoldChange, game::BroadcastCallBack(&h, &Handler::On));
  const game::Objs args{1.0, 2.0};
  for (auto _ : state) game::Send::SendMsg(game::SendType::GoldChange, args);
  state.SetItemsProcessed(state.iterations() * state.range(0));  // items = handler calls
  benchmark::DoNotOptimize(handlers.front().sum);
  game::SingletonRegistry::ResetAll();
}
BENCHMARK(BM_SendToHandlers)->Arg(1)->Arg(10)->Arg(40);

// The sender's side as the game writes it: a fresh argument array per message.
void BM_SendWithFreshArgs(benchmark::State& state) {
  game::SingletonRegistry::ResetAll();
  Handler h;
  game::Send::RegisterMsg(game::SendType::GoldChange, game::BroadcastCallBack(&h, &Handler::On));
  for (auto _ : state) game::Send::SendMsg(game::SendType::GoldChange, {1.0, 2.0});
  benchmark::DoNotOptimize(h.sum);
  game::SingletonRegistry::ResetAll();
}
BENCHMARK(BM_SendWithFreshArgs);

}  // namespace

BENCHMARK_MAIN();
