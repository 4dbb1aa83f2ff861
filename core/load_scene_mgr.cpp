/*
 * Enters the loading state, asks the loader for progress once or on each frame until it reports
 * 1.0, then switches to the requested state.
 */
#include "core/load_scene_mgr.h"

#include "core/co_delegator.h"
#include "core/send.h"

namespace game {

void LoadSceneMgr::LoadScene(std::string_view sceneName, GameState nextState, bool syn) {
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  if (syn) {
    Progress(sceneName);  // a synchronous load is finished when the loader returns
    GameStateMgr::Instance().SwitchState(nextState);
    return;
  }
  CoDelegator::Start(LoadSceneAsyn(std::string(sceneName), nextState), "LoadSceneAsyn");
}

// The name is an owned string because the routine goes on over later frames, when the caller's
// view may be gone.
eng::Routine LoadSceneMgr::LoadSceneAsyn(std::string sceneName, GameState nextState) {
  float progress = Progress(sceneName);
  while (progress < 1.0f) {
    Send::SendMsg(SendType::LoadingProgress, {progress});
    co_await eng::NextFrame{};
    progress = Progress(sceneName);
  }
  GameStateMgr::Instance().SwitchState(nextState);
}

}  // namespace game
