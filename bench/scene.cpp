// The factory scene as the player feels it: the CPU cost of one frame of a
// full well factory (ten floors at level 25, products in flight, coin
// pop-ups, the truck filling), split into the model's tick, the scene's
// update (views, camera, components, tweens, animation world, routines) and
// the render submission (the UI laid out and batched, the scene's draw
// list), and the heap allocations of a steady frame (none but the bus's
// argument arrays and the glyph runs of a text whose figure changed).
//
// The game runs from the shipped content on a save whose player stands at
// the first well factory with every floor at level 25.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>

#include <fmt/format.h>

#include "alloc_counter.h"
#include "game_save.h"
#include "render_submission.h"
#include "app/game_runner.h"
#include "core/launch.h"
#include "core/send.h"
#include "economy/factory_mgr.h"
#include "engine/core/log.h"
#include "engine/store/pref_store.h"
#include "engine/ui/ui_system.h"
#include "scene/base_factory_view.h"
#include "scene/camera_view_mgr.h"
#include "scene/factory_view_mgr.h"

namespace {

using game::SendType;
constexpr float kFrame = 1.0f / 60;
constexpr glm::ivec2 kScreen{750, 1334};
constexpr int32_t kFactory = 1;  // a well factory

// Counts the bus's argument arrays (and boxed texts) of a frame, so the
// allocations they make can be told from any others.
class BusArrays {
 public:
  BusArrays() {
    for (SendType type : {SendType::AddAchievement, SendType::ProductInfoChange, SendType::FloorEarnCoin,
                          SendType::FactoryCoinChange, SendType::ProductMoveComplete, SendType::GoldChange,
                          SendType::MissionValueAdd, SendType::BoostTime})
      game::Send::RegisterMsg(type, game::BroadcastCallBack(this, &BusArrays::On));
  }
  ~BusArrays() {
    for (SendType type : {SendType::AddAchievement, SendType::ProductInfoChange, SendType::FloorEarnCoin,
                          SendType::FactoryCoinChange, SendType::ProductMoveComplete, SendType::GoldChange,
                          SendType::MissionValueAdd, SendType::BoostTime})
      game::Send::UnregisterMsg(type, game::BroadcastCallBack(this, &BusArrays::On));
  }
  void On(const game::Objs& objs) {
    if (objs.empty()) return;
    ++arrays;
    for (const auto& a : objs) heapArgs += a.type() == typeid(std::string) && a.has_value();
  }
  int64_t Allocations() const { return arrays + heapArgs; }
  int64_t arrays = 0;
  int64_t heapArgs = 0;
};

// The game started headless on the full factory, with an off-screen target
// for the render submission.
class FullFactory {
 public:
  FullFactory() {
    dir_ = std::filesystem::temp_directory_path() / fmt::format("factory-bench-scene-{0}", ::getpid());
    benchsupport::WriteFullFactorySave(dir_, kFactory);
    session_ = benchsupport::StartHeadlessGame(dir_, error_);
    if (!session_) return;
    if (!game::Launch::Instance().Started()) {
      error_ = "the game did not reach the main state";
      return;
    }
    std::string error;
    render_.Open(kScreen, error);
    // Long enough for every pool (products, pop-ups, tweens, glyph runs) to reach its size.
    for (int i = 0; i < 60 * 30; ++i) WholeFrame();
  }
  ~FullFactory() {
    render_.CloseRenderer();
    session_.reset();
    std::filesystem::remove_all(dir_);
  }
  const std::string& Error() const { return error_; }
  bool CanRender() const { return render_.Ready(); }

  static void ModelTick() {
    benchsupport::FactoryModelTick(kFrame);
  }
  void SceneUpdate() {
    game::FactoryViewMgr::Instance().Update(kFrame);
    game::CameraViewMgr::Instance().Update(kFrame);
    benchsupport::StepSceneWorld(frame_, kFrame);
  }
  // The CPU side of drawing: the UI laid out and batched, the scene's draw list.
  void RenderSubmission() {
    render_.Submit(eng::GetUi(), eng::Scene::Active());
  }
  void WholeFrame() {
    ModelTick();
    SceneUpdate();
    RenderSubmission();
  }
  static size_t ProductsInFlight() {
    size_t n = 0;
    for (const auto& [id, floor] : game::FactoryMgr::Instance().GetCurrentFactory()->floorDic)
      n += floor->productInfoList.size();
    return n;
  }

 private:
  std::filesystem::path dir_;
  // Declared first: its surface outlives the session (the drawers and the renderer go before it).
  benchsupport::RenderSubmission render_;
  std::unique_ptr<game::GameSession> session_;
  std::string error_;
  uint64_t frame_ = 1000000;
};

FullFactory* g_factory = nullptr;

FullFactory& Factory(benchmark::State& state) {
  if (!g_factory) g_factory = new FullFactory();
  if (!g_factory->Error().empty()) state.SkipWithError(g_factory->Error().c_str());
  return *g_factory;
}

void Counters(benchmark::State& state) {
  state.counters["products_in_flight"] = static_cast<double>(FullFactory::ProductsInFlight());
  state.counters["objects"] = static_cast<double>(eng::Scene::Active().ObjectCount());
}

void BM_SceneModelTick(benchmark::State& state) {
  FullFactory& f = Factory(state);
  for (auto _ : state) {
    FullFactory::ModelTick();
    state.PauseTiming();
    f.SceneUpdate();
    state.ResumeTiming();
  }
  Counters(state);
}
BENCHMARK(BM_SceneModelTick)->Unit(benchmark::kMicrosecond);

void BM_SceneUpdate(benchmark::State& state) {
  FullFactory& f = Factory(state);
  for (auto _ : state) {
    state.PauseTiming();
    FullFactory::ModelTick();
    state.ResumeTiming();
    f.SceneUpdate();
  }
  Counters(state);
}
BENCHMARK(BM_SceneUpdate)->Unit(benchmark::kMicrosecond);

void BM_SceneRenderSubmission(benchmark::State& state) {
  FullFactory& f = Factory(state);
  if (!f.CanRender()) return state.SkipWithError("no off-screen surface");
  for (auto _ : state) {
    state.PauseTiming();
    f.WholeFrame();
    state.ResumeTiming();
    f.RenderSubmission();
  }
  Counters(state);
}
BENCHMARK(BM_SceneRenderSubmission)->Unit(benchmark::kMicrosecond);

void BM_SceneWholeFrameCpu(benchmark::State& state) {
  FullFactory& f = Factory(state);
  for (auto _ : state) f.WholeFrame();
  Counters(state);
}
BENCHMARK(BM_SceneWholeFrameCpu)->Unit(benchmark::kMicrosecond);

void BM_SceneSteadyFrameAllocations(benchmark::State& state) {
  FullFactory& f = Factory(state);
  BusArrays bus;
  for (int i = 0; i < 120; ++i) f.WholeFrame();
  bus.arrays = 0;
  bus.heapArgs = 0;
  // SCENE_ALLOC_TRACE=N and SCENE_ALLOC_PHASE=model|scene|render (default
  // scene): the call stacks of the first N allocations of that phase.
  const char* trace = std::getenv("SCENE_ALLOC_TRACE");
  const std::string phase = std::getenv("SCENE_ALLOC_PHASE") ? std::getenv("SCENE_ALLOC_PHASE") : "scene";
  int64_t frames = 0;
  auto traceIf = [&](const char* p) {
    if (trace && phase == p) benchsupport::TraceNextAllocations(std::atoi(trace));
  };
  int64_t model = 0, scene = 0, render = 0;
  for (auto _ : state) {
    benchsupport::AllocationScope m;
    traceIf("model");
    FullFactory::ModelTick();
    benchsupport::TraceNextAllocations(0);
    model += m.Count();
    benchsupport::AllocationScope s;
    traceIf("scene");
    f.SceneUpdate();
    benchsupport::TraceNextAllocations(0);
    scene += s.Count();
    benchsupport::AllocationScope r;
    traceIf("render");
    f.RenderSubmission();
    benchsupport::TraceNextAllocations(0);
    render += r.Count();
    ++frames;
  }
  const double n = static_cast<double>(frames);
  const double total = static_cast<double>(model + scene + render);
  const double fromBus = static_cast<double>(bus.Allocations());
  state.counters["allocs_per_frame"] = total / n;
  state.counters["bus_array_allocs_per_frame"] = fromBus / n;
  state.counters["other_allocs_per_frame"] = (total - fromBus) / n;
  state.counters["model_allocs_per_frame"] = static_cast<double>(model) / n;
  state.counters["scene_allocs_per_frame"] = static_cast<double>(scene) / n;
  state.counters["render_allocs_per_frame"] = static_cast<double>(render) / n;
  // The render submission re-shapes a text whose figure changed (the cash
  // box, a new pop-up amount): those glyph runs are the only allocations it
  // may make, and they are reported, not failed.
  if (static_cast<double>(model + scene) > fromBus) {
    // Counters are not shown for a run that failed: say where they came from.
    fmt::print(stderr, "steady frame allocations per frame: model {:.3f} scene {:.3f} render {:.3f}, bus arrays {:.3f}\n",
               static_cast<double>(model) / n, static_cast<double>(scene) / n, static_cast<double>(render) / n,
               fromBus / n);
    state.SkipWithError("the model or the scene allocates outside the bus argument arrays");
  }
}
BENCHMARK(BM_SceneSteadyFrameAllocations)->Iterations(60 * 60);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunThenEnd(argc, argv, g_factory); }
