/*
 * Runs an ordinary digger through entering, walking to a cube, digging and leaving. ChangeState
 * starts each phase, and the arrival methods decide what follows. Unlike the special worker, it
 * spends time on each cube and goes back to Idle after it. Along the way it reports to
 * FactoryView, whose lists say where each digger is, and to the elevator, which counts its riders.
 * Both must stay in step with the worker's flags, since the cage's departure depends on those
 * counts.
 */
#include "scene/worker.h"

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
      // The timer restarts for every cube; StepDig counts it up to DIG_TIME.
      actTimer = 0;
      actTime = DIG_TIME;
      break;
    case WorkerState::Enter:
      StartEnter();
      break;
    case WorkerState::Leave:
      WalkOffDigGround();
      break;
  }
}

void Worker::StepDig(float deltaTime) {
  actTimer += deltaTime;
  // With steps of 0.25 s the sum goes 0.25, 0.5, 0.75, so the third step ends the 0.6 s dig. The
  // surplus is not carried over.
  if (actTimer >= actTime) FinishDig();
}

void Worker::PoseDig() { Trigger("Chop"); }

void Worker::StartWalk() {
  target = factoryView->GetCanDigGround();
  const FactoryInfo* info = factoryView->FactoryInfo;
  // Nothing left to dig at level 100: a cube taken then would be counted
  // towards a level that does not exist.
  if (!target || !info || info->DigProgress() <= 0 || info->IsDigComplete()) {
    // The cube found above was not marked yet, so forgetting it is enough to leave it free for
    // others.
    target = nullptr;
    ChangeState(WorkerState::Idle);
    return;
  }
  Trigger("Walk");
  SetAnimSpeed(1);
  target->inUse = true;
  WalkToCube();
}

void Worker::FinishDig() {
  if (!target) {
    ChangeState(WorkerState::Idle);
    return;
  }
  // The model's answer may change the crowd (and send this worker home).
  if (!ReportCube(false)) return;  // put away meanwhile
  // waitLeave is read after the report, because the report itself may shrink the crowd and set it.
  ChangeState(waitLeave ? WorkerState::Leave : WorkerState::Idle);
}

void Worker::StartEnter() {
  // Those already waiting push the goal back: with three in waitEnterWorkers it lies three
  // workerOffsets from the entrance, so the queue does not stack up on one spot.
  if (UsesElevator())
    WalkIn(FactoryPoint(factoryView->elevatorEnterPoint) +
           factoryView->workerOffset * static_cast<float>(factoryView->waitEnterWorkers.size()));
  else
    WalkIn(FactoryPoint(factoryView->enterPoint));
}

void Worker::ArriveEnterByElevator() {
  // Second arrival: the worker stands on its slot. It becomes a child of the plane to ride along,
  // and AddEnterWorker counts it as aboard.
  if (onElevator) {
    ParentTo(elevator->plane);
    state = WorkerState::Wait;
    Trigger("Idle");
    SetAnimSpeed(1);
    elevator->AddEnterWorker(this);
  } else if (elevator->state != ElevatorState::Up) {
    state = WorkerState::Wait;
    Trigger("Idle");
    // Moves it out of enterWorkers, so a cage about to go down does not wait for a worker that is
    // not coming along.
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
  // Kept in a local because ChangeState can run far enough to alter this worker's own members.
  FactoryView* view = factoryView;
  ChangeState(WorkerState::Walk);
  // Only now does it count as a digger; until this call it stays in enterWorkers, even during the
  // ride.
  view->EnterWorker(this);
}

void Worker::ArriveLeave() {
  if (UsesElevator()) {
    ArriveLeaveByElevator();
    return;
  }
  if (LeaveByLadder(FactoryPoint(factoryView->leavePoint))) return;
  factoryView->RecycleWorker(this);
  Recycle();
}

void Worker::ArriveLeaveByElevator() {
  // Three arrivals in turn: off the dig ground, on the cage's slot, then outside, where the worker
  // returns to the pool.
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
      // Takes it out of leaveWorkers, so a cage about to go up does not wait for it.
      factoryView->AddWaitLeaveWorker(this);
    }
  } else if (toElevator) {
    Board();
    elevator->AddLeaveWorker(this);
  } else {
    factoryView->RecycleWorker(this);
    Recycle();
  }
}

void Worker::ContinueLeave() {
  if (!factoryView) return;
  WalkOutOfElevator();
}

void Worker::EnterDownElevator() {
  state = WorkerState::Enter;
  // Sends the next arrival into the boarding branch of ArriveEnterByElevator.
  onElevator = true;
  Trigger("Walk");
  MoveTo(elevator->GetEnterElevatorWorkerPos(), speed);
  elevator->AddToEnterElevatorWorker(this);
}

void Worker::EnterUpElevator() {
  WalkToUpElevator();
  elevator->AddToLeaveElevatorWorker(this);
}

// Does in one step what the walk to the slot and the arrival there do otherwise. The climb is
// stopped before the worker is placed, so that no running motion moves it off the slot.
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

}  // namespace game
