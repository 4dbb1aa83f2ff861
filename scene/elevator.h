#pragma once
// The cage that carries the diggers between the surface and the dig ground
// once the factory has floors 1 to 3 (before that they take the ladder).
// Built by the factory view over its "Elevators" child: the rail
// "ElevatorPath", the cage "plane" (riders are parented to it) and the rider
// slots, the children of "plane/plane".
//
// The cage waits at the top while anyone queues there or walks onto it, goes
// down once everyone on the way in is aboard (or someone waits below), waits
// at the bottom while anyone queues or walks on there, and comes back up.
// Several riders may share the last slot.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/game_object.h"
#include "scene/worker_state.h"

namespace eng {
class Spline;
}  // namespace eng

namespace game {

class FactoryView;
class SPWorker;
class Worker;

class Elevator {
 public:
  // The cage's height at the top when the template has no cage.
  static constexpr float DEFAULT_Y = 1.18f;

  // Finds the rail, the cage and the slots under root (the "Elevators"
  // object, may be nullptr). The top height is where the template puts the
  // cage.
  void Build(FactoryView* view, eng::GameObject* root);

  void SetUse(bool use);
  void UpdateState(float deltaTime);
  void ChangeState(ElevatorState _state);

  void AddToEnterElevatorWorker(Worker* worker);
  void AddToLeaveElevatorWorker(Worker* worker);
  void AddEnterWorker(Worker* worker);
  void AddLeaveWorker(Worker* worker);
  void RemoveEnterWorker(Worker* worker);
  void RemoveLeaveWorker(Worker* worker);
  // World positions of the slot the next rider takes (the last slot once all are taken).
  glm::vec3 GetEnterElevatorWorkerPos() const;
  glm::vec3 GetLeaveElevatorWorkerPos() const;
  void AddEnterSPWorker(SPWorker* worker) { enterSPWorker = worker; }
  void RemoveEnterSPWorker() { enterSPWorker = nullptr; }
  void AddLeaveSPWorker(SPWorker* worker) { leaveSPWorker = worker; }
  void RemoveLeaveSPWorker() { leaveSPWorker = nullptr; }
  // Forgets every rider (the view's workers are being put away).
  void ClearRiders();

  // The cage's world height (DEFAULT_Y without a cage).
  float Height() const;

  eng::GameObject* go = nullptr;
  eng::Spline* path = nullptr;
  eng::Transform* plane = nullptr;
  std::vector<eng::Transform*> posList;
  std::vector<Worker*> enterWorkers;
  std::vector<Worker*> toEnterElevatorWorkers;
  std::vector<Worker*> leaveWorkers;
  std::vector<Worker*> toLeaveElevatorWorkers;
  game::SPWorker* enterSPWorker = nullptr;
  game::SPWorker* leaveSPWorker = nullptr;
  ElevatorState state = ElevatorState::Up;
  float speed = 5;
  float defaultY = DEFAULT_Y;
  float targetY = DEFAULT_Y;
  bool inUse = false;

 private:
  glm::vec3 SlotPos(size_t taken) const;
  // The world height of the dig ground's way down (the cage's bottom stop).
  float BottomY() const;
  // Moves the cage along its rail by dy, as far as the rail goes.
  void MoveCage(float dy);
  void SetCageHeight(float y);
  bool SPWorkerAboardOrAbsent(const game::SPWorker* sp) const;

  FactoryView* view_ = nullptr;
  std::vector<Worker*> scratch_;
};

}  // namespace game
