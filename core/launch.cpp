#include "core/launch.h"

#include <clocale>

#include "core/co_delegator.h"
#include "core/game_hooks.h"
#include "core/game_state_mgr.h"
#include "core/local_save.h"
#include "core/send.h"
#include "engine/core/log.h"
#include "engine/store/pref_store.h"

namespace game {

void Launch::OnAwake() {
  eng::LogInfo("------------------ Launch ------------------");
  eng::LogInfo(" ZemFrameWork Version:0.2.1");
  eng::LogInfo(" Factory Version:1.1.7");
  // Numbers and dates are always written in the "en-US" form; make sure the
  // C library never formats with another locale's separators either.
  std::setlocale(LC_NUMERIC, "C");
  Owner().AddMissingComponent<CoDelegator>();
  Owner().MarkPersistent();
}

void Launch::SetPlan(LaunchPlan plan) {
  plan_ = std::move(plan);
  for (auto& attach : plan_.attach) attach(Owner());
}

void Launch::Start() { CoDelegator::Start(InitClient(), "InitClient"); }

eng::Routine Launch::InitClient() {
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  if (plan_.showFirstStartTip) plan_.showFirstStartTip();
  if (plan_.loadTables) {
    eng::RoutineHandle tables = CoDelegator::Start(plan_.loadTables(), "RefDataMgr.Init");
    co_await tables;
  }
  if (plan_.waitAgreement) {
    eng::RoutineHandle agreement = CoDelegator::Start(plan_.waitAgreement(), "waitAgreement");
    co_await agreement;
  }
  InitLogic();
}

void Launch::RunSteps(const std::vector<LaunchPlan::Step>& steps) {
  for (const auto& step : steps) step.run();
}

void Launch::InitLogic() {
  RunSteps(plan_.initLogic);
  RunSteps(plan_.initViews);
  GameStateMgr::Instance().SwitchState(GameState::Main);
  RunSteps(plan_.afterMain);
  started_ = true;
  eng::LogInfo("Start-up finished: main state");
}

void Launch::Tick(const eng::Time& time) {
  for (const auto& step : plan_.everyFrame) step.run(time);
  if (!BattleMgr::Instance().Playing()) return;
  for (const auto& step : plan_.playFrame) step.run(time);
  for (const auto& step : plan_.viewFrame) step.run(time);
  AutoSave(time.UnscaledDelta());
}

// Counted in unscaled time, so a slowed or sped-up game keeps the same bound.
// The frame's commit step writes what SaveGame set.
void Launch::AutoSave(double realSeconds) {
  sinceSave_ += realSeconds;
  if (sinceSave_ < kAutoSavePeriod - 1e-6) return;  // 300 sixtieths sum to a hair under 5
  sinceSave_ = 0;
  Send::SendMsg(SendType::SaveGame);
}

void Launch::SaveData() {
  Send::SendMsg(SendType::SaveGame);
  LocalSave::Store().Commit();
}

void Launch::OnApplicationFocus(bool hasFocus) {
  auto& pause = GameHooks::Get().offlinePause;
  if (hasFocus) {
    if (pause) pause(false);
    return;
  }
  if (pause) pause(true);
  SaveData();
  sinceSave_ = 0;
}

void Launch::OnApplicationQuit() {
  if (auto& pause = GameHooks::Get().offlinePause) pause(true);
  SaveData();
}

}  // namespace game
