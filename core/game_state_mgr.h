#pragma once
// The coarse game state, which decides the top-level windows, and the play
// gate that switches the economy tick on.
#include "core/singleton.h"
#include "engine/core/enum_reflect.h"

namespace game {

FACTORY_ENUM(GameState, None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4)
FACTORY_ENUM(BattleState, Wait = 0, Game = 1, Pause = 2, WaitRevive = 3, GameOver = 4)

class GameStateMgr : public Singleton<GameStateMgr> {
 public:
  GameState curState = GameState::None;
  GameState preState = GameState::None;

  void SwitchState(GameState state);
};

class BattleMgr : public Singleton<BattleMgr> {
 public:
  BattleState state = BattleState::Wait;

  void Init() {}
  void StartBattle();
  bool Playing() const { return state == BattleState::Game; }
};

}  // namespace game
