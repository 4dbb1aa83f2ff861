#include "scene/elevator.h"

#include <algorithm>

#include "engine/motion/spline.h"
#include "scene/dig_ground.h"
#include "scene/factory_view.h"
#include "scene/sp_worker.h"
#include "scene/worker.h"

namespace game {

namespace {

void Erase(std::vector<Worker*>& list, Worker* worker) {
  auto it = std::find(list.begin(), list.end(), worker);
  if (it != list.end()) list.erase(it);
}

}  // namespace

// The view is kept even without a root, so the states still run and pass workers through with no
// cage. Slots are appended to posList, so this is meant for a single call.
void Elevator::Build(FactoryView* view, eng::GameObject* root) {
  view_ = view;
  go = root;
  if (!root) return;
  eng::Transform& t = root->GetTransform();
  if (eng::Transform* p = t.Find("ElevatorPath")) path = p->Owner().GetComponent<eng::Spline>();
  plane = t.Find("plane");
  if (eng::Transform* slots = t.Find("plane/plane"))
    for (size_t i = 0; i < slots->ChildCount(); ++i) posList.push_back(&slots->Child(i));
  if (plane) defaultY = plane->Position().y;
  targetY = defaultY;
  // Room for a full crowd, so the shuttle never grows its lists in play.
  for (auto* list : {&enterWorkers, &toEnterElevatorWorkers, &leaveWorkers, &toLeaveElevatorWorkers, &scratch_})
    list->reserve(8);
}

void Elevator::SetUse(bool use) {
  inUse = use;
  if (go) go->SetActive(use);
}

float Elevator::Height() const { return plane ? plane->Position().y : defaultY; }

// Without an entry point the bottom equals the top, and the cage has no way to travel.
float Elevator::BottomY() const {
  const DigGroundMoveProxy* ground = view_ ? view_->digGround : nullptr;
  if (ground && ground->enterPoint) return ground->enterPoint->Position().y;
  return defaultY;
}

// A missing SP worker counts as aboard, so it does not hold the cage.
bool Elevator::SPWorkerAboardOrAbsent(const game::SPWorker* sp) const { return sp == nullptr || sp->onElevator; }

void Elevator::UpdateState(float deltaTime) {
  if (!view_) return;
  switch (state) {
    case ElevatorState::Up: {
      if (!view_->waitEnterWorkers.empty() || !toEnterElevatorWorkers.empty()) return;
      const bool waitingBelow = !view_->waitLeaveWorkers.empty() && SPWorkerAboardOrAbsent(enterSPWorker);
      const bool spAboard = enterSPWorker != nullptr && enterSPWorker->onElevator;
      const bool spBelow = leaveSPWorker != nullptr && leaveSPWorker->waitUp;
      if (waitingBelow || spAboard || spBelow) ChangeState(ElevatorState::ToDown);
      break;
    }
    case ElevatorState::ToDown:
      MoveCage(-speed * deltaTime);
      // The small tolerance absorbs float error in the height read back; with no cage the trip
      // ends at once.
      if (Height() <= targetY + 1e-4f || plane == nullptr) ChangeState(ElevatorState::Down);
      break;
    case ElevatorState::Down:
      // targetY was fixed at departure; the entry point may have moved since, so its height is
      // followed while the cage stands here.
      SetCageHeight(BottomY());
      if (view_->waitLeaveWorkers.empty() && toLeaveElevatorWorkers.empty() && SPWorkerAboardOrAbsent(leaveSPWorker))
        ChangeState(ElevatorState::ToUp);
      break;
    case ElevatorState::ToUp:
      MoveCage(speed * deltaTime);
      if (Height() >= targetY - 1e-4f || plane == nullptr) ChangeState(ElevatorState::Up);
      break;
  }
}

void Elevator::ChangeState(ElevatorState _state) {
  state = _state;
  switch (state) {
    case ElevatorState::Up:
      // The riders are copied first, so a ContinueLeave that changes leaveWorkers cannot upset the
      // loop. They are let off before the queue is called on.
      scratch_.assign(leaveWorkers.begin(), leaveWorkers.end());
      leaveWorkers.clear();
      for (Worker* w : scratch_) w->ContinueLeave();
      if (view_) view_->WaitEnterWorkerEnterElevator();
      if (leaveSPWorker) leaveSPWorker->ContinueLeave();
      break;
    case ElevatorState::ToDown:
      targetY = BottomY();
      break;
    case ElevatorState::Down:
      scratch_.assign(enterWorkers.begin(), enterWorkers.end());
      enterWorkers.clear();
      for (Worker* w : scratch_) w->ToWork();
      if (view_) view_->WaitLeaveWorkerEnterElevator();
      if (enterSPWorker && !enterSPWorker->waitDown) enterSPWorker->ToWork();
      break;
    case ElevatorState::ToUp:
      targetY = defaultY;
      break;
  }
}

// Without a rail, a step of 0.5 down from 0.3 above the stop ends on the stop. With one, the point
// is put on the rail first and the limit applied after, so the stop's height wins.
void Elevator::MoveCage(float dy) {
  if (!plane) return;
  glm::vec3 p = plane->Position() + glm::vec3(0, dy, 0);
  if (path && path->Length() > 0) p = path->ClosestPointTo(p);
  // The stop is reached exactly, not overshot by the last step.
  if (dy < 0 && p.y < targetY) p.y = targetY;
  if (dy > 0 && p.y > targetY) p.y = targetY;
  plane->SetPosition(p);
}

void Elevator::SetCageHeight(float y) {
  if (!plane) return;
  glm::vec3 p = plane->Position();
  if (p.y == y) return;
  p.y = y;
  plane->SetPosition(p);
}

void Elevator::AddToEnterElevatorWorker(Worker* worker) { toEnterElevatorWorkers.push_back(worker); }

void Elevator::AddToLeaveElevatorWorker(Worker* worker) { toLeaveElevatorWorkers.push_back(worker); }

// The worker moves from walking on to aboard, and is listed once even if added twice. The cage
// leaves from here without waiting for UpdateState, provided the view agrees and no SP worker is
// still on the way.
void Elevator::AddEnterWorker(Worker* worker) {
  Erase(toEnterElevatorWorkers, worker);
  if (std::find(enterWorkers.begin(), enterWorkers.end(), worker) == enterWorkers.end()) enterWorkers.push_back(worker);
  if (state == ElevatorState::Up && view_ && view_->ElevatorCanChangeState(ElevatorState::Down) &&
      SPWorkerAboardOrAbsent(enterSPWorker))
    ChangeState(ElevatorState::ToDown);
}

void Elevator::AddLeaveWorker(Worker* worker) {
  Erase(toLeaveElevatorWorkers, worker);
  if (std::find(leaveWorkers.begin(), leaveWorkers.end(), worker) == leaveWorkers.end()) leaveWorkers.push_back(worker);
  if (state == ElevatorState::Down && view_ && view_->ElevatorCanChangeState(ElevatorState::Up) &&
      SPWorkerAboardOrAbsent(leaveSPWorker))
    ChangeState(ElevatorState::ToUp);
}

void Elevator::RemoveEnterWorker(Worker* worker) { Erase(enterWorkers, worker); }

void Elevator::RemoveLeaveWorker(Worker* worker) { Erase(leaveWorkers, worker); }

// With four slots, taken 2 gives the third and taken 6 the fourth. Without slots, riders stand at
// the cage itself.
glm::vec3 Elevator::SlotPos(size_t taken) const {
  if (posList.empty()) return plane ? plane->Position() : glm::vec3(0, defaultY, 0);
  const size_t k = std::min(taken, posList.size() - 1);
  return posList[k]->Position();
}

// Those still walking on count too, so two workers boarding together get different slots while
// there are slots left.
glm::vec3 Elevator::GetEnterElevatorWorkerPos() const {
  return SlotPos(toEnterElevatorWorkers.size() + enterWorkers.size());
}

glm::vec3 Elevator::GetLeaveElevatorWorkerPos() const {
  return SlotPos(toLeaveElevatorWorkers.size() + leaveWorkers.size());
}

void Elevator::ClearRiders() {
  enterWorkers.clear();
  toEnterElevatorWorkers.clear();
  leaveWorkers.clear();
  toLeaveElevatorWorkers.clear();
  enterSPWorker = nullptr;
  leaveSPWorker = nullptr;
}

}  // namespace game
