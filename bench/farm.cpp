// The farm scene as the player sees it with everything bought: the CPU cost
// of one frame (the farm clock, the bubble, the farm view with its balls,
// drops and characters, the scene's components, tweens, animation world and
// routines, and the render submission of the farm camera's picture), and the
// heap allocations of a steady frame, told apart by whether the frame carried
// a farm event (a payout or a product pulse, each of which starts tweens,
// takes pooled objects and writes the pending amounts' texts) or not.
//
// The game runs from the shipped content on a save whose farm has the tank,
// the ten tube pieces and all five animals at level 10, with an income.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "alloc_counter.h"
#include "game_save.h"
#include "render_submission.h"
#include "app/game_runner.h"
#include "core/launch.h"
#include "core/send.h"
#include "engine/store/pref_store.h"
#include "engine/ui/ui_system.h"
#include "farm/farm_mgr.h"
#include "farm_scene/farm_ctrl.h"
#include "farm_scene/farm_random_reward_mgr.h"
#include "farm_scene/farm_view.h"

namespace {

using game::SendType;
constexpr float kFrame = 1.0f / 60;
constexpr glm::ivec2 kScreen{750, 1334};

// Counts the farm's events of a frame.
class FarmEvents {
 public:
  FarmEvents() {
    for (SendType type : {SendType::ShowFarmEarn, SendType::CreateFarmProduct})
      game::Send::RegisterMsg(type, game::BroadcastCallBack(this, &FarmEvents::On));
  }
  ~FarmEvents() {
    for (SendType type : {SendType::ShowFarmEarn, SendType::CreateFarmProduct})
      game::Send::UnregisterMsg(type, game::BroadcastCallBack(this, &FarmEvents::On));
  }
  void On(const game::Objs&) { ++count; }
  int64_t count = 0;
};

class FullFarm {
 public:
  FullFarm() {
    dir_ = std::filesystem::temp_directory_path() / fmt::format("factory-bench-farm-{0}", ::getpid());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    {
      auto store = eng::PrefStore::Open(dir_ / "prefs.db");
      store->SetInt("agreeUserAgreement", 1);
      store->SetInt("Farm_1_Decoration_OilTank", 1);
      store->SetInt("Farm_1_Decoration_Tube", 10);
      for (int32_t i = 1; i <= 5; ++i) {
        store->SetInt(fmt::format("1_FarmAnimal_{0}_Lv", i), 10);
        store->SetString(fmt::format("1_FarmAnimal_{0}_LastTime", i), "1700000000");
      }
      store->SetString("Farm_1_Income_Cash", "1000.00");
      store->SetInt("HaveCollect", 1);
      store->Commit();
    }
    session_ = benchsupport::StartHeadlessGame(dir_, error_);
    if (!session_) return;
    if (!game::Launch::Instance().Started() || game::FarmCtrl::Instance().m_farm == nullptr) {
      error_ = "the game did not reach the main state with its farm";
      return;
    }
    game::Send::SendMsg(SendType::ShowFarm, {true});
    std::string error;
    render_.Open(kScreen, error);
    // Long enough for the balls, drops, pop-ups, tweens and caches to reach their sizes.
    for (int i = 0; i < 60 * 90; ++i) WholeFrame();
  }
  ~FullFarm() {
    render_.CloseRenderer();
    session_.reset();
    std::filesystem::remove_all(dir_);
  }
  const std::string& Error() const { return error_; }

  static void ModelTick() {
    game::FarmMgr::Instance().m_Update(kFrame);
    game::FarmRandomRewardMgr::Instance().Update(kFrame);
  }
  void SceneUpdate() {
    game::FarmCtrl::Instance().Update(kFrame);
    benchsupport::StepSceneWorld(frame_, kFrame);
  }
  void RenderSubmission() {
    render_.Submit(eng::GetUi(), eng::Scene::Active());
  }
  void WholeFrame() {
    ModelTick();
    SceneUpdate();
    RenderSubmission();
  }

 private:
  std::filesystem::path dir_;
  // Declared first: its surface outlives the session (the drawers and the renderer go before it).
  benchsupport::RenderSubmission render_;
  std::unique_ptr<game::GameSession> session_;
  std::string error_;
  uint64_t frame_ = 1000000;
};

FullFarm* g_farm = nullptr;

FullFarm& Farm(benchmark::State& state) {
  if (!g_farm) g_farm = new FullFarm();
  if (!g_farm->Error().empty()) state.SkipWithError(g_farm->Error().c_str());
  return *g_farm;
}

void Counters(benchmark::State& state) {
  const game::FarmView* view = game::FarmCtrl::Instance().m_farm;
  state.counters["balls_in_flight"] = view ? static_cast<double>(view->products.size()) : 0;
  state.counters["objects"] = static_cast<double>(eng::Scene::Active().ObjectCount());
}

void BM_FarmWholeFrameCpu(benchmark::State& state) {
  FullFarm& f = Farm(state);
  for (auto _ : state) f.WholeFrame();
  Counters(state);
}
BENCHMARK(BM_FarmWholeFrameCpu)->Unit(benchmark::kMicrosecond);

void BM_FarmSceneUpdate(benchmark::State& state) {
  FullFarm& f = Farm(state);
  for (auto _ : state) {
    state.PauseTiming();
    FullFarm::ModelTick();
    state.ResumeTiming();
    f.SceneUpdate();
  }
  Counters(state);
}
BENCHMARK(BM_FarmSceneUpdate)->Unit(benchmark::kMicrosecond);

void BM_FarmSteadyFrameAllocations(benchmark::State& state) {
  FullFarm& f = Farm(state);
  FarmEvents events;
  int64_t quietFrames = 0, quietAllocs = 0, eventFrames = 0, eventAllocs = 0, eventCount = 0;
  for (auto _ : state) {
    const int64_t before = events.count;
    benchsupport::AllocationScope a;
    // FARM_ALLOC_TRACE: the call stacks of every frame's allocations, each
    // frame's followed by a line saying whether it carried a farm event.
    const bool trace = std::getenv("FARM_ALLOC_TRACE") != nullptr;
    if (trace) benchsupport::TraceNextAllocations(50);
    f.WholeFrame();
    if (trace) {
      benchsupport::TraceNextAllocations(0);
      fmt::print(stderr, "==== frame events {0}\n", events.count - before);
    }
    const int64_t n = a.Count();
    if (events.count == before) {
      ++quietFrames;
      quietAllocs += n;
    } else {
      ++eventFrames;
      eventAllocs += n;
      eventCount += events.count - before;
    }
  }
  const auto per = [](int64_t a, int64_t b) { return b > 0 ? static_cast<double>(a) / static_cast<double>(b) : 0.0; };
  state.counters["quiet_frames"] = static_cast<double>(quietFrames);
  state.counters["allocs_per_quiet_frame"] = per(quietAllocs, quietFrames);
  state.counters["event_frames"] = static_cast<double>(eventFrames);
  state.counters["allocs_per_event"] = per(eventAllocs, eventCount);
  state.counters["allocs_per_frame"] = per(quietAllocs + eventAllocs, quietFrames + eventFrames);
  // Reported, not failed: a quiet frame still finishes what an event began
  // (a fly icon's second flight, a ball's next path), which may allocate.
  fmt::print(stderr, "quiet frames {0} with {1} allocations; event frames {2}, {3:.1f} allocations per event\n",
             quietFrames, quietAllocs, eventFrames, per(eventAllocs, eventCount));
}
BENCHMARK(BM_FarmSteadyFrameAllocations)->Iterations(60 * 60);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunThenEnd(argc, argv, g_farm); }
