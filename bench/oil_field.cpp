// The oil field as the player feels it: the CPU cost of one frame of the
// first world's oil field with its ten wells pumping at level 5 and some
// 200 barrels out (stacked on the wells, hopping into the drop areas, on the
// car, flying into the tanker), split into the model's tick and the scene's
// update; and the heap allocations of a steady frame once the barrel pool
// has grown to what a lap needs (none but the bus's argument arrays).
//
// The game runs headless from the shipped content on a save whose player
// stands at the oil field (factory 3), dug out, every well at level 5 (at
// level 25 the wells fill faster than a lap of the car: thousands of barrels).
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
#include "app/game_runner.h"
#include "core/launch.h"
#include "core/send.h"
#include "economy/factory_mgr.h"
#include "engine/store/pref_store.h"
#include "scene/car_view.h"
#include "scene/factory_view_2.h"
#include "scene/factory_view_mgr.h"
#include "scene/floor_view_2.h"
#include "scene/camera_view_mgr.h"

namespace {

using game::SendType;
constexpr float kFrame = 1.0f / 60;
constexpr int32_t kFactory = 3;  // the first world's oil field
constexpr size_t kBarrels = 200;
constexpr int32_t kLevel = 5;

// Counts the bus's argument arrays of a frame, so their allocations can be
// told from any others.
class BusArrays {
 public:
  BusArrays() {
    for (SendType type : kTypes) game::Send::RegisterMsg(type, game::BroadcastCallBack(this, &BusArrays::On));
  }
  ~BusArrays() {
    for (SendType type : kTypes) game::Send::UnregisterMsg(type, game::BroadcastCallBack(this, &BusArrays::On));
  }
  void On(const game::Objs& objs) {
    if (objs.empty()) return;
    ++arrays;
    for (const auto& a : objs) arrays += a.type() == typeid(std::string) && a.has_value();
  }
  int64_t arrays = 0;

 private:
  static constexpr SendType kTypes[] = {SendType::AddAchievement,  SendType::ProductInfoChange,
                                        SendType::FloorEarnCoin,   SendType::FactoryCoinChange,
                                        SendType::ProductMoveComplete, SendType::GoldChange,
                                        SendType::MissionValueAdd, SendType::BoostTime};
};

class OilField {
 public:
  OilField() {
    dir_ = std::filesystem::temp_directory_path() / fmt::format("factory-bench-oil-{0}", ::getpid());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    {
      auto store = eng::PrefStore::Open(dir_ / "prefs.db");
      store->SetInt("agreeUserAgreement", 1);
      store->SetInt("FLOOR_LEVEL_1_1", 1);
      store->SetInt("CURRENT_FACTORY_ID_KEY", kFactory);
      store->SetInt(fmt::format("Factory_DigLevel{0}", kFactory), 100);
      store->SetInt(fmt::format("Factory_DigCompleteLevel{0}", kFactory), 100);
      for (int32_t p = 1; p <= 10; ++p)
        store->SetInt(fmt::format("FLOOR_LEVEL_{0}_{1}", (kFactory - 1) * 10 + p, kFactory), kLevel);
      store->Commit();
    }
    session_ = benchsupport::StartHeadlessGame(dir_, error_);
    if (!session_) return;
    if (!game::Launch::Instance().Started() || Field() == nullptr) {
      error_ = "the game did not reach the oil field";
      return;
    }
    // Laps of the car until the barrel pool covers a lap's barrels, then
    // on to a frame with the barrels out.
    for (int i = 0; i < 60 * 60 * 6; ++i) Frame();
    for (int i = 0; i < 60 * 120 && Barrels() < kBarrels; ++i) Frame();
  }
  ~OilField() {
    session_.reset();
    std::filesystem::remove_all(dir_);
  }
  const std::string& Error() const { return error_; }

  static game::FactoryView_2* Field() {
    return dynamic_cast<game::FactoryView_2*>(game::FactoryViewMgr::Instance().CurrentFactoryView());
  }
  // Barrels out on the field: on the wells (resting or hopping), on the car
  // and on their way into the tanker.
  static size_t Barrels() {
    game::FactoryView_2* f = Field();
    if (f == nullptr) return 0;
    size_t n = f->GetCarView()->ProductList().size() + f->GetCarView()->FlyingToTanker();
    for (int32_t i = 1; i <= 10; ++i)
      if (game::FloorView_2* w = f->GetFloorViewWithIndex(i)) n += w->ProductUseList().size();
    return n;
  }
  static size_t Hopping() {
    game::FactoryView_2* f = Field();
    if (f == nullptr) return 0;
    size_t n = f->GetCarView()->FlyingToTanker();
    for (int32_t i = 1; i <= 10; ++i)
      if (game::FloorView_2* w = f->GetFloorViewWithIndex(i)) n += w->BarrelsInAir();
    return n;
  }

  static void ModelTick() {
    benchsupport::FactoryModelTick(kFrame);
  }
  void SceneUpdate() {
    FieldUpdate();
    RestOfScene();
  }
  // The factory on screen: the wells, the car, the tanker, the seal.
  static void FieldUpdate() { game::FactoryViewMgr::Instance().Update(kFrame); }
  void RestOfScene() {
    game::CameraViewMgr::Instance().Update(kFrame);
    benchsupport::StepSceneWorld(frame_, kFrame);
  }
  void Frame() {
    ModelTick();
    SceneUpdate();
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<game::GameSession> session_;
  std::string error_;
  uint64_t frame_ = 1000000;
};

OilField* g_field = nullptr;

OilField& Field(benchmark::State& state) {
  if (!g_field) g_field = new OilField();
  if (!g_field->Error().empty()) state.SkipWithError(g_field->Error().c_str());
  return *g_field;
}

void Counters(benchmark::State& state) {
  state.counters["barrels"] = static_cast<double>(OilField::Barrels());
  state.counters["hopping"] = static_cast<double>(OilField::Hopping());
  state.counters["objects"] = static_cast<double>(eng::Scene::Active().ObjectCount());
}

void BM_OilFieldModelTick(benchmark::State& state) {
  OilField& f = Field(state);
  for (auto _ : state) {
    OilField::ModelTick();
    state.PauseTiming();
    f.SceneUpdate();
    state.ResumeTiming();
  }
  Counters(state);
}
BENCHMARK(BM_OilFieldModelTick)->Unit(benchmark::kMicrosecond);

void BM_OilFieldSceneUpdate(benchmark::State& state) {
  OilField& f = Field(state);
  for (auto _ : state) {
    state.PauseTiming();
    OilField::ModelTick();
    state.ResumeTiming();
    f.SceneUpdate();
  }
  Counters(state);
}
BENCHMARK(BM_OilFieldSceneUpdate)->Unit(benchmark::kMicrosecond);

void BM_OilFieldWholeFrameCpu(benchmark::State& state) {
  OilField& f = Field(state);
  for (auto _ : state) f.Frame();
  Counters(state);
}
BENCHMARK(BM_OilFieldWholeFrameCpu)->Unit(benchmark::kMicrosecond);

void BM_OilFieldSteadyFrameAllocations(benchmark::State& state) {
  OilField& f = Field(state);
  BusArrays bus;
  // SCENE_ALLOC_TRACE=N: the call stacks of the first N allocations of the
  // field's views (SCENE_ALLOC_PHASE=model: of the model's tick).
  const char* trace = std::getenv("SCENE_ALLOC_TRACE");
  const bool traceModel = std::getenv("SCENE_ALLOC_PHASE") && std::string(std::getenv("SCENE_ALLOC_PHASE")) == "model";
  int64_t budget = trace ? std::atoi(trace) : 0;
  int64_t model = 0, field = 0, rest = 0, frames = 0;
  for (auto _ : state) {
    benchsupport::AllocationScope m;
    if (budget > 0 && traceModel) benchsupport::TraceNextAllocations(static_cast<int>(budget));
    OilField::ModelTick();
    benchsupport::TraceNextAllocations(0);
    model += m.Count();
    if (traceModel) budget -= m.Count();
    benchsupport::AllocationScope v;
    if (budget > 0 && !traceModel) benchsupport::TraceNextAllocations(static_cast<int>(budget));
    f.FieldUpdate();
    benchsupport::TraceNextAllocations(0);
    field += v.Count();
    if (!traceModel) budget -= v.Count();
    benchsupport::AllocationScope r;
    f.RestOfScene();
    rest += r.Count();
    ++frames;
  }
  const double n = static_cast<double>(frames);
  const double fromBus = static_cast<double>(bus.arrays);
  state.counters["model_allocs_per_frame"] = static_cast<double>(model) / n;
  state.counters["bus_array_allocs_per_frame"] = fromBus / n;
  state.counters["field_allocs_per_frame"] = static_cast<double>(field) / n;
  // Camera, components (the HUD's among them), tweens, animation, routines.
  state.counters["rest_of_scene_allocs_per_frame"] = static_cast<double>(rest) / n;
  Counters(state);
  // The model's messages (their argument arrays and deliveries) are the
  // model's to answer for (bench_economy, bench_scene); the field's views
  // must make none.
  if (field > 0) {
    fmt::print(stderr, "steady frame allocations of the oil field: {} in {} frames\n", field, frames);
    state.SkipWithError("the oil field's views allocate in a steady frame");
  }
}
BENCHMARK(BM_OilFieldSteadyFrameAllocations)->Iterations(60 * 60);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunThenEnd(argc, argv, g_field); }
