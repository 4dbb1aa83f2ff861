// The diggers as the player feels them: the CPU cost of one frame of the
// first (well) factory with five workers digging and the elevator running
// (floors 1 to 3 open, the ground dug to level 45, the dig gauge kept full),
// split into the model's tick and the scene's update, and the heap
// allocations of the factory view's update (where the workers and the cage
// step, beside the floors and the truck):
// those of the frames in which nothing but walking, digging and riding
// happens (none), and those of the frames in which a cube is reported to
// the model (the model stores its dig values and every view refreshes).
//
// WORKERS_ALLOC_TRACE=N: the call stacks of the first N allocations of the
// scene's update in frames without a cube.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "alloc_counter.h"
#include "game_save.h"
#include "app/game_runner.h"
#include "core/launch.h"
#include "economy/factory_mgr.h"
#include "engine/store/pref_store.h"
#include "scene/camera_view_mgr.h"
#include "scene/factory_view.h"
#include "scene/factory_view_mgr.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int32_t kFactory = 1;  // a well factory

class DiggingFactory {
 public:
  DiggingFactory() {
    dir_ = std::filesystem::temp_directory_path() / fmt::format("factory-bench-workers-{0}", ::getpid());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    {
      auto store = eng::PrefStore::Open(dir_ / "prefs.db");
      store->SetInt("agreeUserAgreement", 1);
      store->SetInt("CURRENT_FACTORY_ID_KEY", kFactory);
      store->SetInt(fmt::format("Factory_DigLevel{0}", kFactory), 45);
      store->SetInt(fmt::format("Factory_DigCompleteLevel{0}", kFactory), 45);
      store->SetFloat(fmt::format("Factory_DigProgress{0}", kFactory), 1.0f);
      for (int32_t p = 1; p <= 3; ++p)
        store->SetInt(fmt::format("FLOOR_LEVEL_{0}_{1}", (kFactory - 1) * 10 + p, kFactory), 10);
      store->Commit();
    }
    session_ = benchsupport::StartHeadlessGame(dir_, error_);
    if (!session_) return;
    view_ = dynamic_cast<game::FactoryView*>(game::FactoryViewMgr::Instance().CurrentFactoryView());
    if (!game::Launch::Instance().Started() || !view_) {
      error_ = "the game did not reach the well factory";
      return;
    }
    // A minute of play: the crowd is down, every worker object and list is at its size.
    for (int i = 0; i < 60 * 60; ++i) Frame();
  }
  ~DiggingFactory() {
    session_.reset();
    std::filesystem::remove_all(dir_);
  }
  const std::string& Error() const { return error_; }

  static void ModelTick() {
    benchsupport::FactoryModelTick(kFrame);
  }
  void SceneUpdate() {
    ViewsUpdate();
    RestOfScene();
  }
  // The factory view: its floors, the truck, the cage and the workers.
  static void ViewsUpdate() { game::FactoryViewMgr::Instance().Update(kFrame); }
  void RestOfScene() {
    game::CameraViewMgr::Instance().Update(kFrame);
    benchsupport::StepSceneWorld(frame_, kFrame);
  }
  // The gauge kept full, so the crowd stays at five.
  void TopUp() const {
    game::FactoryInfo* f = view_->FactoryInfo;
    if (f->DigCompleteLevel() >= 95) {
      f->SetDigCompleteLevel(45);
      f->SetDigLevel(45);
    }
    f->SetDigProgress(1.0f);
  }
  void Frame() {
    TopUp();
    ModelTick();
    SceneUpdate();
  }
  int32_t CubesDug() const { return 25 * view_->FactoryInfo->DigCompleteLevel() + view_->FactoryInfo->DigGroundCount(); }
  const game::FactoryView& View() const { return *view_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<game::GameSession> session_;
  game::FactoryView* view_ = nullptr;
  std::string error_;
  uint64_t frame_ = 1000000;
};

DiggingFactory* g_factory = nullptr;

DiggingFactory& Factory(benchmark::State& state) {
  if (!g_factory) g_factory = new DiggingFactory();
  if (!g_factory->Error().empty()) state.SkipWithError(g_factory->Error().c_str());
  return *g_factory;
}

void Counters(benchmark::State& state, const DiggingFactory& f) {
  const auto& v = f.View();
  state.counters["workers"] = static_cast<double>(v.digWorkers.size() + v.enterWorkers.size() +
                                                   v.waitEnterWorkers.size() + v.leaveWorkers.size() +
                                                   v.waitLeaveWorkers.size());
  state.counters["elevator_in_use"] = v.elevator.inUse ? 1 : 0;
}

void BM_WorkersModelTick(benchmark::State& state) {
  DiggingFactory& f = Factory(state);
  for (auto _ : state) {
    f.TopUp();
    DiggingFactory::ModelTick();
    state.PauseTiming();
    f.SceneUpdate();
    state.ResumeTiming();
  }
  Counters(state, f);
}
BENCHMARK(BM_WorkersModelTick)->Unit(benchmark::kMicrosecond);

void BM_WorkersSceneUpdate(benchmark::State& state) {
  DiggingFactory& f = Factory(state);
  for (auto _ : state) {
    state.PauseTiming();
    f.TopUp();
    DiggingFactory::ModelTick();
    state.ResumeTiming();
    f.SceneUpdate();
  }
  Counters(state, f);
}
BENCHMARK(BM_WorkersSceneUpdate)->Unit(benchmark::kMicrosecond);

void BM_WorkersWholeFrameCpu(benchmark::State& state) {
  DiggingFactory& f = Factory(state);
  for (auto _ : state) f.Frame();
  Counters(state, f);
}
BENCHMARK(BM_WorkersWholeFrameCpu)->Unit(benchmark::kMicrosecond);

void BM_WorkersFrameAllocations(benchmark::State& state) {
  DiggingFactory& f = Factory(state);
  const char* trace = std::getenv("WORKERS_ALLOC_TRACE");
  int64_t quietFrames = 0, quietAllocs = 0, cubeFrames = 0, cubeAllocs = 0, quietWithAllocs = 0, restAllocs = 0;
  for (auto _ : state) {
    f.TopUp();
    DiggingFactory::ModelTick();
    const int32_t before = f.CubesDug();
    // Traced only where no worker is about to finish a cube this frame.
    if (trace && quietFrames < 600) benchsupport::TraceNextAllocations(std::atoi(trace));
    benchsupport::AllocationScope scope;
    DiggingFactory::ViewsUpdate();
    const int64_t n = scope.Count();
    benchsupport::TraceNextAllocations(0);
    benchsupport::AllocationScope rest;
    f.RestOfScene();
    restAllocs += rest.Count();
    if (f.CubesDug() != before) {
      ++cubeFrames;
      cubeAllocs += n;
    } else {
      ++quietFrames;
      quietAllocs += n;
      quietWithAllocs += n > 0;
    }
  }
  state.counters["frames_without_cube"] = static_cast<double>(quietFrames);
  state.counters["allocs_per_frame_without_cube"] =
      quietFrames ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames) : 0;
  state.counters["frames_without_cube_that_allocate"] = static_cast<double>(quietWithAllocs);
  state.counters["frames_with_cube"] = static_cast<double>(cubeFrames);
  // The camera, tweens, animation world and routines (the HUD's flying reward among them).
  state.counters["rest_of_scene_allocs_per_frame"] =
      static_cast<double>(restAllocs) / static_cast<double>(std::max<int64_t>(1, quietFrames + cubeFrames));
  state.counters["allocs_per_frame_with_cube"] =
      cubeFrames ? static_cast<double>(cubeAllocs) / static_cast<double>(cubeFrames) : 0;
  Counters(state, f);
  if (quietWithAllocs > 0) {
    // Counters are not shown for a run that failed: say what was seen.
    fmt::print(stderr, "{} of {} frames without a cube allocated ({} in all)\n", quietWithAllocs, quietFrames,
               quietAllocs);
    state.SkipWithError("a frame of walking, digging and riding allocated");
  }
}
BENCHMARK(BM_WorkersFrameAllocations)->Iterations(60 * 120);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunThenEnd(argc, argv, g_factory); }
