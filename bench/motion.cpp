// Frame cost of the motion and animation services: 1,000 scene objects with
// one running tween each, the same with the animation world, and the path
// queries the scene makes every frame. Each frame benchmark also counts heap
// allocations per steady frame (allocs_per_frame), which must stay 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "engine/anim/anim_world.h"
#include "engine/anim/animator.h"
#include "engine/anim/nav_agent.h"
#include "engine/motion/spline_path.h"
#include "engine/motion/transform_tweens.h"
#include "engine/motion/tween_manager.h"
#include "engine/scene/game_object.h"


namespace {

constexpr double kFrame = 1.0 / 60;

// Starts one endless tween per object, of the kinds the game uses most.
void StartTweens(std::vector<eng::GameObject*>& objects, eng::TweenManager& tweens) {
  for (size_t i = 0; i < objects.size(); ++i) {
    eng::Transform& t = objects[i]->GetTransform();
    switch (i % 4) {
      case 0: eng::DoLocalMove(t, {1, 2, 0}, 1.5f, tweens).SetLoops(-1, eng::LoopType::Yoyo); break;
      case 1: eng::DoScale(t, 1.2f, 0.5f, tweens).SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::OutBack); break;
      case 2: eng::DoLocalRotate(t, {0, 0, 360}, 2, eng::RotateMode::Beyond360, tweens).SetLoops(-1); break;
      default: eng::DoLocalPath(t, {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 3, tweens).SetLoops(-1); break;
    }
  }
}

std::vector<eng::GameObject*> MakeObjects(eng::Scene& scene, int count) {
  std::vector<eng::GameObject*> objects;
  eng::GameObject& root = scene.CreateObject("root");
  for (int i = 0; i < count; ++i) objects.push_back(&root.CreateChild("item"));
  return objects;
}

void BM_TweenFrame(benchmark::State& state) {
  eng::Scene scene;
  eng::TweenManager tweens;
  auto objects = MakeObjects(scene, static_cast<int>(state.range(0)));
  StartTweens(objects, tweens);
  for (int i = 0; i < 3; ++i) tweens.Update(kFrame, kFrame);  // every tween has started
  const long long before = benchsupport::Allocations();
  for (auto _ : state) tweens.Update(kFrame, kFrame);
  state.counters["allocs_per_frame"] =
      static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same objects, each also read back as a world matrix, as the renderer does.
void BM_TweenFrameWithWorldMatrices(benchmark::State& state) {
  eng::Scene scene;
  eng::TweenManager tweens;
  auto objects = MakeObjects(scene, static_cast<int>(state.range(0)));
  StartTweens(objects, tweens);
  for (int i = 0; i < 3; ++i) tweens.Update(kFrame, kFrame);
  const long long before = benchsupport::Allocations();
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    for (eng::GameObject* o : objects) benchmark::DoNotOptimize(o->GetTransform().LocalToWorld());
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TweenFrameWithWorldMatrices)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Starting (not stepping) a thousand tweens: the allocations happen here.
void BM_StartTweens(benchmark::State& state) {
  eng::Scene scene;
  eng::TweenManager tweens;
  auto objects = MakeObjects(scene, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    StartTweens(objects, tweens);
    tweens.Update(kFrame, kFrame);
    tweens.Clear();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StartTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Walking characters with animators, stepped by the animation world.
void BM_AnimWorldFrame(benchmark::State& state) {
  eng::Scene scene;
  auto objects = MakeObjects(scene, static_cast<int>(state.range(0)));
  for (size_t i = 0; i < objects.size(); ++i) {
    auto& animator = objects[i]->AddComponent<eng::Animator>();
    animator.SetStates({{"Idle", 1, true}, {"Walk", 0.8f, true}});
    auto& agent = objects[i]->AddComponent<eng::NavAgent>();
    agent.speed = 0.001f;  // keeps walking for the whole run
    agent.SetDestination({1000, 0, static_cast<float>(i)});
  }
  eng::AnimWorld& world = eng::GetAnimWorld();
  world.Step(kFrame, kFrame);
  const long long before = benchsupport::Allocations();
  for (auto _ : state) world.Step(kFrame, kFrame);
  state.counters["allocs_per_frame"] =
      static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnimWorldFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A product placed on its floor's path every frame, and the closest-point
// lookup a worker makes when it steps onto the ladder.
void BM_SplineQueries(benchmark::State& state) {
  const eng::SplinePath path({{0, 0, 0}, {2, 0, 1}, {4, 1, 1}, {6, 1, 3}, {8, 0, 4}, {10, 0, 4}});
  float d = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.PointAtDistance(d));
    benchmark::DoNotOptimize(path.RotationAtDistance(d));
    d = d > path.Length() ? 0 : d + 0.01f;
  }
}
BENCHMARK(BM_SplineQueries);

void BM_SplineClosest(benchmark::State& state) {
  const eng::SplinePath path({{0, 0, 0}, {2, 0, 1}, {4, 1, 1}, {6, 1, 3}, {8, 0, 4}, {10, 0, 4}});
  for (auto _ : state) benchmark::DoNotOptimize(path.ClosestDistanceTo({5, 2, 2}));
}
BENCHMARK(BM_SplineClosest);

}  // namespace

BENCHMARK_MAIN();
