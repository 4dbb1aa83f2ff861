#pragma once
// The farm's walking characters: each walks between the waypoints of its
// own group, stops a few seconds to idle or look about, then walks on.
#include <vector>

#include "engine/scene/game_object.h"
#include "farm_scene/farm_scene_enums.h"

namespace eng {
class Animator;
class NavAgent;
}  // namespace eng

namespace game {

class FarmAIProxy;
class FarmView;

class FarmAICtrl : public eng::Component {
 public:
  void Init(FarmView* view);
  // The k-th character walks among the waypoints of the k-th group.
  void AddCharacter(eng::GameObject& character);
  void Tick(float deltaTime);
  // Every character's wait cleared; a shown one starts walking afresh.
  void Reset();

  FarmView* farmView = nullptr;
  std::vector<FarmAIProxy*> charAIList;
  std::vector<eng::GameObject*> pointRoots;
};

class FarmAIProxy : public eng::Component {
 public:
  static constexpr float kArriveDistance = 0.5f;
  static constexpr float kWalkSpeed = 1;

  void Init(FarmAICtrl* ctrl, std::vector<eng::GameObject*> waypoints);
  void Tick(float deltaTime);
  void EnterWalk();
  void EnterIdle();

  FarmAICtrl* aiCtrl = nullptr;
  eng::Animator* anim = nullptr;
  eng::NavAgent* agent = nullptr;
  AIState state = AIState::Idle;
  float waitTimer = 0;
  std::vector<eng::GameObject*> points;
};

}  // namespace game
