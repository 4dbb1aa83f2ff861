/*
 * Runs the special worker as a state machine in which ChangeState starts each phase: enter, walk,
 * dig, leave. Walk and Dig hand over to each other until the quota is used up or no cube is left.
 * An elevator trip takes several arrivals, told apart by toElevator and onDigGround. While it
 * stands by for the cage, waitDown or waitUp is set, and FactoryView reads these to send it on.
 */
#include "scene/sp_worker.h"

#include "economy/factory_info.h"
#include "scene/dig_ground.h"
#include "scene/elevator.h"
#include "scene/factory_view.h"

namespace game {

void SPWorker::Awake() { Bind("Character_01", "Cylinder"); }

void SPWorker::SetData(FactoryView* view, DigGroundMoveProxy* ground, Elevator* _elevator, eng::Spline* _path) {
  BaseWorker::SetData(view, ground, _elevator, _path);
  // Set directly, not through ChangeState, so no animation is triggered yet. The flags and the
  // quota are reset here because the object comes from a pool and may have worked before.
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

void SPWorker::StartWalk() {
  target = factoryView->GetCanDigGround();
  if (!target || !factoryView->FactoryInfo || factoryView->FactoryInfo->IsDigComplete()) {
    target = nullptr;
    SetDigPose(false);
    ChangeState(WorkerState::Idle);
    return;
  }
  // Marked only after the checks above, so a refused walk leaves the cube free.
  target->inUse = true;
  SetAnimSpeed(WALK_ANIM_SPEED);
  WalkToCube();
  // Comes after WalkToCube, which sets up the walk that actTime measures. On a short walk SPDig
  // stays on, and the next line then leaves out the Walk trigger.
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
  if (!ReportCube(true)) return;
  digNumber -= 1;
  // The count starts at 100, so the 100th cube brings it to 0 and sends the worker home. waitLeave
  // may already be set earlier, when RefreshWorker finds the digging complete.
  if (digNumber <= 0) waitLeave = true;
  ChangeState(waitLeave ? WorkerState::Leave : WorkerState::Walk);
}

void SPWorker::StartEnter() {
  WalkIn(UsesElevator() ? FactoryPoint(factoryView->elevatorEnterPoint) : FactoryPoint(factoryView->enterPoint));
}

void SPWorker::ArriveEnterByElevator() {
  if (toElevator) {
    // On the slot: aboard, waiting for the cage to go down.
    Board();
    SetDigPose(false);
    return;
  }
  // The special place is taken before the cage's state is looked at, so the worker holds it while
  // waiting too.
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
  // Gives the place back only if this worker is the one holding it.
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
  WalkOffDigGround();
  SetDigPose(false);
  // Back from the doubled speed that StartWalk sets.
  SetAnimSpeed(1);
}

void SPWorker::ArriveLeave() {
  if (UsesElevator()) {
    ArriveLeaveByElevator();
    return;
  }
  if (LeaveByLadder(FactoryPoint(factoryView->leavePoint) + factoryView->workerOffset)) return;
  factoryView->RecycleSPWorker();
  Recycle();
}

void SPWorker::ArriveLeaveByElevator() {
  // Three arrivals end up here in turn: off the dig ground, on the cage's slot, and finally
  // outside, where the worker is put away.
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
      // Together with the Wait state this is what WaitLeaveWorkerEnterElevator looks for before it
      // calls EnterUpElevator.
      waitUp = true;
      Trigger("Idle");
    }
  } else if (toElevator) {
    Board();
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
  WalkOutOfElevator();
}

void SPWorker::EnterDownElevator() {
  state = WorkerState::Enter;
  Trigger("Walk");
  waitDown = false;
  onElevator = false;
  // Makes the next arrival in ArriveEnterByElevator board the cage instead of queueing again.
  toElevator = true;
  MoveTo(elevator->GetEnterElevatorWorkerPos(), speed);
}

void SPWorker::EnterUpElevator() { WalkToUpElevator(); }

}  // namespace game
