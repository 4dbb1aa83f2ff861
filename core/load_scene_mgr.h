#pragma once
// Scene switching behind the loading state. The game runs in one scene, so
// loading only reports progress and switches to the next state; the loader
// can be replaced where a real scene load exists.
#include <functional>
#include <string>
#include <string_view>

#include "core/game_state_mgr.h"
#include "core/singleton.h"
#include "engine/core/routine.h"

namespace game {

class LoadSceneMgr : public Singleton<LoadSceneMgr> {
 public:
  // Called once per frame of an asynchronous load; returns progress 0..1.
  using Loader = std::function<float(std::string_view sceneName)>;

  void LoadScene(std::string_view sceneName, GameState nextState, bool syn);
  void SetLoader(Loader loader) { loader_ = std::move(loader); }

 private:
  eng::Routine LoadSceneAsyn(std::string sceneName, GameState nextState);
  float Progress(std::string_view sceneName) const { return loader_ ? loader_(sceneName) : 1.0f; }
  Loader loader_;
};

}  // namespace game
