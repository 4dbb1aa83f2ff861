#pragma once
// What the game benchmarks share: the save of a full well factory, and the
// real game started headless from a save folder.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/game_runner.h"
#include "core/co_delegator.h"
#include "core/launch.h"
#include "economy/boost_mgr.h"
#include "economy/factory_mgr.h"
#include "engine/anim/anim_world.h"
#include "engine/motion/tween_manager.h"
#include "engine/scene/game_object.h"
#include "engine/store/pref_store.h"

namespace benchsupport {

// The privacy terms accepted and the player at a well factory whose ten
// floors are dug free and at level 25.
inline void WriteFullFactorySave(const std::filesystem::path& dir, int32_t factory) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto store = eng::PrefStore::Open(dir / "prefs.db");
  store->SetInt("agreeUserAgreement", 1);
  store->SetInt("CURRENT_FACTORY_ID_KEY", factory);
  store->SetInt(fmt::format("Factory_DigLevel{0}", factory), 100);
  store->SetInt(fmt::format("Factory_DigCompleteLevel{0}", factory), 100);
  for (int32_t p = 1; p <= 10; ++p) store->SetInt(fmt::format("FLOOR_LEVEL_{0}_{1}", (factory - 1) * 10 + p, factory), 25);
  store->Commit();
}

// The real game on the shipped content, headless on the fake clock with no
// log, from the save in dir, stepped in 1/60 s frames (at most 600) until its
// main state. Null with the reason in error when it cannot be created; the
// caller checks that it reached the main state (Launch::Started).
inline std::unique_ptr<game::GameSession> StartHeadlessGame(const std::filesystem::path& dir, std::string& error) {
  game::GameOptions opts;
  opts.headless = true;
  opts.contentDir = FACTORY_CONTENT_DIR;
  opts.saveDir = dir.string();
  opts.clock = "fake";
  opts.logLevel = "off";
  auto session = game::GameSession::Create(opts, error);
  if (!session) return nullptr;
  for (int i = 0; i < 600 && !game::Launch::Instance().Started(); ++i) session->RunFrame(1.0 / 60);
  return session;
}

// The model's frame at a factory: the factories and the boosts.
inline void FactoryModelTick(float dt) {
  game::FactoryMgr::Instance().Update(dt);
  game::BoostMgr::Instance().Update(dt);
}

// What the frame runs after the game's own views: the scene's objects, the
// tweens, the animation world and the routines (frame counts the frames).
inline void StepSceneWorld(uint64_t& frame, float dt) {
  eng::Scene::Active().Update();
  eng::GetTweens().Update(dt, dt);
  eng::GetAnimWorld().Step(dt, dt);
  game::CoDelegator::Instance().Host().Tick(++frame, dt, dt);
}

// The benchmark program's main: runs the benchmarks, then ends the game the
// fixture started while the scene and the animation world (function
// statics) still stand; left to the exit handlers, the scene's objects would
// leave an animation world already gone.
template <class Fixture>
int RunThenEnd(int argc, char** argv, Fixture*& fixture) {
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  delete fixture;
  fixture = nullptr;
  return 0;
}

}  // namespace benchsupport
