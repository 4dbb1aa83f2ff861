/*
 * Moves the farm's characters with a two-state machine: Walk lasts until the character is near its
 * destination, Idle until its wait runs out. FarmAICtrl gives each character a group of waypoints
 * by order of arrival and ticks them all; the proxies choose their own destinations and waits.
 */
#include "farm_scene/farm_ai_ctrl.h"

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/nav_agent.h"
#include "engine/core/random.h"
#include "ui/util_ui.h"

namespace game {

void FarmAICtrl::Init(FarmView* view) {
  farmView = view;
  pointRoots = Owner().Children();
}

void FarmAICtrl::AddCharacter(eng::GameObject& character) {
  // Taken before the push, so it is the newcomer's index: the third character gets group 2. Past
  // the last group the waypoint list stays empty.
  const size_t k = charAIList.size();
  std::vector<eng::GameObject*> waypoints;
  if (k < pointRoots.size()) waypoints = pointRoots[k]->Children();
  FarmAIProxy& proxy = character.AddMissingComponent<FarmAIProxy>();
  charAIList.push_back(&proxy);
  character.SetActive(true);
  proxy.Init(this, std::move(waypoints));
}

void FarmAICtrl::Tick(float deltaTime) {
  for (FarmAIProxy* ai : charAIList) ai->Tick(deltaTime);
}

void FarmAICtrl::Reset() {
  for (FarmAIProxy* ai : charAIList) {
    // A hidden character is left in its state, but with the wait at 0 an idle one walks off on its
    // next Tick.
    ai->waitTimer = 0;
    if (ai->Owner().ActiveInHierarchy()) ai->EnterWalk();
  }
}

void FarmAIProxy::Init(FarmAICtrl* ctrl, std::vector<eng::GameObject*> waypoints) {
  aiCtrl = ctrl;
  points = std::move(waypoints);
  anim = Util::GetChildControl<eng::Animator>(&Owner(), "Stickman_sphere_ working");
  agent = Owner().GetComponent<eng::NavAgent>();
  EnterWalk();
}

void FarmAIProxy::EnterWalk() {
  state = AIState::Walk;
  if (anim != nullptr) anim->SetTrigger("Walk");
  if (agent == nullptr || points.empty()) return;
  agent->speed = kWalkSpeed;
  // The upper bound is inclusive, hence the minus 1. The pick may be the point the character
  // already stands at, and then the next Tick goes straight back to Idle.
  const int32_t pick = eng::GetViewRandom().RangeInclusive(0, static_cast<int32_t>(points.size()) - 1);
  agent->SetDestination(points[static_cast<size_t>(pick)]->GetTransform().Position());
}

void FarmAIProxy::EnterIdle() {
  state = AIState::Idle;
  if (agent != nullptr) agent->speed = 0;
  if (anim != nullptr) anim->SetTrigger(eng::GetViewRandom().RangeInclusive(0, 1) == 0 ? "Look" : "Idle");
  waitTimer = eng::GetViewRandom().Range(2.0f, 3.0f);
}

void FarmAIProxy::Tick(float deltaTime) {
  if (state == AIState::Walk) {
    if (agent == nullptr) return;
    if (glm::distance(GetTransform().Position(), agent->Destination()) < kArriveDistance) EnterIdle();
    return;
  }
  // The tick that brings the wait to 0 or below still returns; walking starts on the one after it.
  if (waitTimer > 0) {
    waitTimer -= deltaTime;
    return;
  }
  EnterWalk();
}

}  // namespace game
