/*
 * Moves the game from one state to the next: window groups are closed, the new state's windows
 * opened, and entering Main also starts play by setting BattleState::Game, which Playing()
 * reports. Windows and other subsystems are reached through GameHooks, and empty hooks are
 * skipped.
 */
#include "core/game_state_mgr.h"

#include "core/game_hooks.h"
#include "engine/core/log.h"

namespace game {

void GameStateMgr::SwitchState(GameState state) {
  if (state == curState) {
    eng::LogError("The Same State, Please Check Code");
    return;
  }
  preState = curState;
  // Set before the hooks run, so a callback that reads curState sees the new state.
  curState = state;
  auto& hooks = GameHooks::Get();
  if (hooks.closeGroupWindow)
    for (GameState group : eng::Values<GameState>()) hooks.closeGroupWindow(static_cast<int>(group));
  auto open = [&](std::string_view window) {
    if (hooks.openWindow) hooks.openWindow(window);
  };
  switch (state) {
    case GameState::None: break;
    case GameState::Loading: open("LoadingWindow"); break;
    case GameState::Main:
      open("MainWindow");
      open("TopDataWindow");
      BattleMgr::Instance().StartBattle();
      break;
    case GameState::Battle: open("BattleWindow"); break;
    case GameState::GameOver: open("GameOverWindow"); break;
    default: eng::LogError("Undefined:" + eng::ToString(state)); break;
  }
}

void BattleMgr::StartBattle() {
  auto& hooks = GameHooks::Get();
  if (hooks.offlinePause) hooks.offlinePause(false);
  state = BattleState::Game;
  if (hooks.iapInitData) hooks.iapInitData();
}

}  // namespace game
