#include "scene/worker.h"

#include <glm/geometric.hpp>

#include "economy/factory_info.h"
#include "scene/dig_ground.h"
#include "scene/elevator.h"
#include "scene/factory_view.h"

namespace game {

void Worker::Awake() { Bind("diging", "diging/Stickman_heads_sphere_01/Cylinder"); }

void Worker::SetData(FactoryView* view, DigGroundMoveProxy* ground, Elevator* _elevator, eng::Spline* _path) {
  BaseWorker::SetData(view, ground, _elevator, _path);
  state = WorkerState::Wait;
}

void Worker::ChangeState(WorkerState _state) {
  state = _state;
  switch (state) {
    case WorkerState::Wait:
    case WorkerState::Idle:
      checkTimer = 0;
      Trigger("Idle");
      break;
    case WorkerState::Walk:
      StartWalk();
      break;
    case WorkerState::Dig:
      Trigger("Chop");
      actTimer = 0;
      actTime = DIG_TIME;
      break;
    case WorkerState::Enter:
      StartEnter();
      break;
    case WorkerState::Leave:
      StartLeave();
      break;
  }
}

void Worker::UpdateState(float deltaTime) {
  if (!factoryView || !digGround) return;
  StepTurn(deltaTime);
  switch (state) {
    case WorkerState::Wait:
      break;
    case WorkerState::Idle:
      StepIdle(deltaTime);
      break;
    case WorkerState::Walk:
      if (StepMotion(deltaTime)) ArriveWalk();
      break;
    case WorkerState::Dig:
      actTimer += deltaTime;
      if (actTimer >= actTime) FinishDig();
      break;
    case WorkerState::Enter:
      if (StepMotion(deltaTime)) ArriveEnter();
      break;
    case WorkerState::Leave:
      if (StepMotion(deltaTime)) ArriveLeave();
      break;
  }
}

void Worker::StepIdle(float deltaTime) {
  checkTimer += deltaTime;
  if (checkTimer < checkInterval) return;
  checkTimer = 0;
  if (waitLeave) {
    waitLeave = false;
    ChangeState(WorkerState::Leave);
  } else {
    ChangeState(WorkerState::Walk);
  }
}

void Worker::StartWalk() {
  target = factoryView->GetCanDigGround();
  const FactoryInfo* info = factoryView->FactoryInfo;
  // Nothing left to dig at level 100: a cube taken then would be counted
  // towards a level that does not exist.
  if (!target || !info || info->DigProgress() <= 0 || info->IsDigComplete()) {
    target = nullptr;
    ChangeState(WorkerState::Idle);
    return;
  }
  Trigger("Walk");
  SetAnimSpeed(1);
  target->inUse = true;
  // Stand a little short of the cube, on the worker's own ground level.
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
}

void Worker::ArriveWalk() {
  if (waitLeave) {
    if (target) target->inUse = false;
    target = nullptr;
    ChangeState(WorkerState::Leave);
    return;
  }
  ChangeState(WorkerState::Dig);
}

void Worker::FinishDig() {
  if (!target) {
    ChangeState(WorkerState::Idle);
    return;
  }
  const int32_t id = target->id;
  target = nullptr;
  // The model's answer may change the crowd (and send this worker home).
  FactoryView* view = factoryView;
  view->DigGround(id);
  if (view->FactoryInfo) view->FactoryInfo->DigGround(false);
  if (!factoryView) return;  // put away meanwhile
  ChangeState(waitLeave ? WorkerState::Leave : WorkerState::Idle);
}

void Worker::StartEnter() {
  Trigger("Walk");
  isClimb = false;
  glm::vec3 to;
  if (UsesElevator()) {
    to = FactoryPoint(factoryView->elevatorEnterPoint) +
         factoryView->workerOffset * static_cast<float>(factoryView->waitEnterWorkers.size());
  } else {
    to = FactoryPoint(factoryView->enterPoint);
  }
  MoveTo(to, speed);
  ShadowOn(true);
  SetAnimSpeed(1);
}

void Worker::ArriveEnter() {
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

void Worker::ArriveEnterByElevator() {
  if (onElevator) {
    ParentTo(elevator->plane);
    state = WorkerState::Wait;
    Trigger("Idle");
    SetAnimSpeed(1);
    elevator->AddEnterWorker(this);
  } else if (elevator->state != ElevatorState::Up) {
    state = WorkerState::Wait;
    Trigger("Idle");
    factoryView->AddWaitEnterWorker(this);
  } else {
    onElevator = true;
    MoveTo(elevator->GetEnterElevatorWorkerPos(), speed);
    elevator->AddToEnterElevatorWorker(this);
  }
}

void Worker::ToWork() {
  if (!factoryView) return;
  ParentTo(factoryView->digWorkerRoot);
  isClimb = false;
  onElevator = false;
  ShadowOn(true);
  SetAnimSpeed(1);
  FactoryView* view = factoryView;
  ChangeState(WorkerState::Walk);
  view->EnterWorker(this);
}

void Worker::StartLeave() {
  waitLeave = false;
  Trigger("Walk");
  isClimb = false;
  eng::Transform* point = UsesElevator() ? digGround->elevatorLeavePoint : digGround->leavePoint;
  MoveTo(FactoryPoint(point), speed);
  onDigGround = true;
}

void Worker::ArriveLeave() {
  if (UsesElevator()) {
    ArriveLeaveByElevator();
    return;
  }
  if (onDigGround) {
    onDigGround = false;
    Trigger("Up");
    isClimb = true;
    ParentTo(factoryView->workerRoot);
    ClimbTo(FactoryPoint(factoryView->leavePoint));
  } else if (isClimb) {
    Trigger("Walk");
    isClimb = false;
    TurnTo(glm::vec3(0, -90, 0), FACE_TIME);
    MoveTo(FactoryPoint(factoryView->leavePoint) + factoryView->workerOffset, speed, -1);
    ShadowOn(true);
    SetAnimSpeed(1);
  } else {
    factoryView->RecycleWorker(this);
    Recycle();
  }
}

void Worker::ArriveLeaveByElevator() {
  if (onDigGround) {
    onDigGround = false;
    if (elevator->state == ElevatorState::Down) {
      toElevator = true;
      ParentTo(factoryView->workerRoot);
      MoveTo(elevator->GetLeaveElevatorWorkerPos(), speed);
      elevator->AddToLeaveElevatorWorker(this);
    } else {
      state = WorkerState::Wait;
      Trigger("Idle");
      SetAnimSpeed(1);
      factoryView->AddWaitLeaveWorker(this);
    }
  } else if (toElevator) {
    toElevator = false;
    onElevator = true;
    ParentTo(elevator->plane);
    state = WorkerState::Wait;
    Trigger("Idle");
    elevator->AddLeaveWorker(this);
  } else {
    factoryView->RecycleWorker(this);
    Recycle();
  }
}

void Worker::ContinueLeave() {
  if (!factoryView) return;
  state = WorkerState::Leave;
  Trigger("Walk");
  ParentTo(factoryView->workerRoot);
  onElevator = false;
  TurnTo(glm::vec3(0, -90, 0), FACE_TIME);
  MoveTo(FactoryPoint(factoryView->leavePoint) + factoryView->workerOffset, speed, -1);
  ShadowOn(true);
  SetAnimSpeed(1);
}

void Worker::EnterDownElevator() {
  state = WorkerState::Enter;
  onElevator = true;
  Trigger("Walk");
  MoveTo(elevator->GetEnterElevatorWorkerPos(), speed);
  elevator->AddToEnterElevatorWorker(this);
}

void Worker::EnterUpElevator() {
  state = WorkerState::Leave;
  toElevator = true;
  Trigger("Walk");
  ParentTo(factoryView->workerRoot);
  MoveTo(elevator->GetLeaveElevatorWorkerPos(), speed);
  elevator->AddToLeaveElevatorWorker(this);
}

void Worker::BoardAtOnce() {
  state = WorkerState::Wait;
  Trigger("Idle");
  StopMotion();
  isClimb = false;
  onElevator = true;
  ShadowOn(true);
  SetAnimSpeed(1);
  ParentTo(elevator->plane);
  GetTransform().SetPosition(elevator->GetEnterElevatorWorkerPos());
  TurnTo(glm::vec3(0.0f, 180.0f, 0.0f), 0);
  elevator->AddEnterWorker(this);
}

void Worker::RefreshAnim() {
  switch (state) {
    case WorkerState::Wait:
    case WorkerState::Idle:
      Trigger("Idle");
      break;
    case WorkerState::Dig:
      Trigger("Chop");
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
