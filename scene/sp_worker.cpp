#include "scene/sp_worker.h"

#include <glm/geometric.hpp>

#include "economy/factory_info.h"
#include "scene/dig_ground.h"
#include "scene/elevator.h"
#include "scene/factory_view.h"

namespace game {

void SPWorker::Awake() { Bind("Character_01", "Cylinder"); }

void SPWorker::SetData(FactoryView* view, DigGroundMoveProxy* ground, Elevator* _elevator, eng::Spline* _path) {
  BaseWorker::SetData(view, ground, _elevator, _path);
  state = WorkerState::Wait;
  waitUp = waitDown = false;
  digNumber = DIG_NUMBER;
}

void SPWorker::SetDigPose(bool on) {
  if (anim) anim->SetBool("SPDig", on);
}

void SPWorker::ChangeState(WorkerState _state) {
  state = _state;
  switch (state) {
    case WorkerState::Wait:
    case WorkerState::Idle:
      checkTimer = 0;
      SetDigPose(false);
      Trigger("Idle");
      break;
    case WorkerState::Walk:
      StartWalk();
      break;
    case WorkerState::Dig:
      SetDigPose(true);
      DigCube();
      break;
    case WorkerState::Enter:
      StartEnter();
      break;
    case WorkerState::Leave:
      StartLeave();
      break;
  }
}

void SPWorker::UpdateState(float deltaTime) {
  if (!factoryView || !digGround) return;
  StepTurn(deltaTime);
  switch (state) {
    case WorkerState::Wait:
    case WorkerState::Dig:
      break;
    case WorkerState::Idle:
      checkTimer += deltaTime;
      if (checkTimer < checkInterval) break;
      checkTimer = 0;
      if (waitLeave) {
        waitLeave = false;
        ChangeState(WorkerState::Leave);
      } else {
        ChangeState(WorkerState::Walk);
      }
      break;
    case WorkerState::Walk:
      if (!StepMotion(deltaTime)) break;
      if (waitLeave) {
        if (target) target->inUse = false;
        target = nullptr;
        ChangeState(WorkerState::Leave);
      } else {
        ChangeState(WorkerState::Dig);
      }
      break;
    case WorkerState::Enter:
      if (StepMotion(deltaTime)) ArriveEnter();
      break;
    case WorkerState::Leave:
      if (StepMotion(deltaTime)) ArriveLeave();
      break;
  }
}

void SPWorker::StartWalk() {
  target = factoryView->GetCanDigGround();
  if (!target || !factoryView->FactoryInfo || factoryView->FactoryInfo->IsDigComplete()) {
    target = nullptr;
    SetDigPose(false);
    ChangeState(WorkerState::Idle);
    return;
  }
  target->inUse = true;
  SetAnimSpeed(WALK_ANIM_SPEED);
  const glm::vec3 me = GetTransform().Position();
  const glm::vec3 cube = digGround->GetPos(target->id);
  glm::vec3 d = cube - me;
  d.y = 0;
  const float len = glm::length(d);
  const glm::vec3 dir = len > 1e-5f ? d / len : glm::vec3(0.0f);
  glm::vec3 stand = cube - dir * CUBE_STAND_OFF;
  stand.y = me.y;
  MoveTo(stand, CUBE_WALK_SPEED, -1);
  FaceWorld(cube, FACE_CUBE_TIME);
  if (actTime > LONG_WALK) SetDigPose(false);
  if (!anim || !anim->GetBool("SPDig")) Trigger("Walk");
}

// Digging takes no time: the cube goes at once and the next walk starts.
void SPWorker::DigCube() {
  if (!target) {
    SetDigPose(false);
    ChangeState(WorkerState::Idle);
    return;
  }
  const int32_t id = target->id;
  target = nullptr;
  FactoryView* view = factoryView;
  view->DigGround(id);
  if (view->FactoryInfo) view->FactoryInfo->DigGround(true);
  if (!factoryView) return;
  digNumber -= 1;
  if (digNumber <= 0) waitLeave = true;
  ChangeState(waitLeave ? WorkerState::Leave : WorkerState::Walk);
}

void SPWorker::StartEnter() {
  Trigger("Walk");
  isClimb = false;
  glm::vec3 to = UsesElevator() ? FactoryPoint(factoryView->elevatorEnterPoint) : FactoryPoint(factoryView->enterPoint);
  MoveTo(to, speed);
  ShadowOn(true);
  SetAnimSpeed(1);
}

void SPWorker::ArriveEnter() {
  if (UsesElevator()) {
    ArriveEnterByElevator();
    return;
  }
  if (isClimb) {
    ToWork();
    return;
  }
  TurnTo(glm::vec3(0.0f), FACE_TIME);
  Trigger("Down");
  isClimb = true;
  ClimbTo(FactoryPoint(digGround->enterPoint));
}

void SPWorker::ArriveEnterByElevator() {
  if (toElevator) {
    // On the slot: aboard, waiting for the cage to go down.
    toElevator = false;
    onElevator = true;
    ParentTo(elevator->plane);
    state = WorkerState::Wait;
    SetDigPose(false);
    Trigger("Idle");
    return;
  }
  elevator->AddEnterSPWorker(this);
  if (elevator->state == ElevatorState::Up) {
    toElevator = true;
    MoveTo(elevator->GetEnterElevatorWorkerPos(), speed);
  } else {
    state = WorkerState::Wait;
    waitDown = true;
    SetDigPose(false);
    Trigger("Idle");
  }
}

void SPWorker::ToWork() {
  if (!factoryView) return;
  if (elevator && elevator->enterSPWorker == this) elevator->RemoveEnterSPWorker();
  waitDown = false;
  onElevator = false;
  isClimb = false;
  ParentTo(factoryView->digWorkerRoot);
  ShadowOn(true);
  SetAnimSpeed(1);
  ChangeState(WorkerState::Walk);
}

void SPWorker::StartLeave() {
  waitLeave = false;
  Trigger("Walk");
  isClimb = false;
  SetDigPose(false);
  SetAnimSpeed(1);
  eng::Transform* point = UsesElevator() ? digGround->elevatorLeavePoint : digGround->leavePoint;
  MoveTo(FactoryPoint(point), speed);
  onDigGround = true;
}

void SPWorker::ArriveLeave() {
  if (UsesElevator()) {
    ArriveLeaveByElevator();
    return;
  }
  const glm::vec3 exit = FactoryPoint(factoryView->leavePoint) + factoryView->workerOffset;
  if (onDigGround) {
    onDigGround = false;
    Trigger("Up");
    isClimb = true;
    ParentTo(factoryView->workerRoot);
    ClimbTo(exit);
  } else if (isClimb) {
    Trigger("Walk");
    isClimb = false;
    TurnTo(glm::vec3(0, -90, 0), FACE_TIME);
    MoveTo(exit, speed, -1);
    ShadowOn(true);
    SetAnimSpeed(1);
  } else {
    factoryView->RecycleSPWorker();
    Recycle();
  }
}

void SPWorker::ArriveLeaveByElevator() {
  if (onDigGround) {
    onDigGround = false;
    elevator->AddLeaveSPWorker(this);
    if (elevator->state == ElevatorState::Down) {
      toElevator = true;
      ParentTo(factoryView->workerRoot);
      MoveTo(elevator->GetLeaveElevatorWorkerPos(), speed);
    } else {
      state = WorkerState::Wait;
      waitLeave = true;
      waitUp = true;
      Trigger("Idle");
    }
  } else if (toElevator) {
    toElevator = false;
    onElevator = true;
    ParentTo(elevator->plane);
    state = WorkerState::Wait;
    Trigger("Idle");
  } else {
    factoryView->RecycleSPWorker();
    Recycle();
  }
}

void SPWorker::ContinueLeave() {
  if (!factoryView) return;
  if (elevator && elevator->leaveSPWorker == this) elevator->RemoveLeaveSPWorker();
  waitUp = false;
  waitLeave = false;
  state = WorkerState::Leave;
  Trigger("Walk");
  ParentTo(factoryView->workerRoot);
  onElevator = false;
  TurnTo(glm::vec3(0, -90, 0), FACE_TIME);
  MoveTo(FactoryPoint(factoryView->leavePoint) + factoryView->workerOffset, speed, -1);
  ShadowOn(true);
  SetAnimSpeed(1);
}

void SPWorker::EnterDownElevator() {
  state = WorkerState::Enter;
  Trigger("Walk");
  waitDown = false;
  onElevator = false;
  toElevator = true;
  MoveTo(elevator->GetEnterElevatorWorkerPos(), speed);
}

void SPWorker::EnterUpElevator() {
  state = WorkerState::Leave;
  toElevator = true;
  Trigger("Walk");
  ParentTo(factoryView->workerRoot);
  MoveTo(elevator->GetLeaveElevatorWorkerPos(), speed);
}

void SPWorker::RefreshAnim() {
  switch (state) {
    case WorkerState::Wait:
    case WorkerState::Idle:
      Trigger("Idle");
      break;
    case WorkerState::Dig:
      SetDigPose(true);
      break;
    case WorkerState::Walk:
      Trigger("Walk");
      break;
    case WorkerState::Leave:
      Trigger(isClimb ? "Up" : "Walk");
      break;
    case WorkerState::Enter:
      Trigger(isClimb ? "Down" : "Walk");
      break;
  }
  if (isClimb) TurnTo(glm::vec3(0, -90, 0), 0);
}

}  // namespace game
