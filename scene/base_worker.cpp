/*
 * Takes a worker through its round: in, to a cube, and out again. UpdateState advances the turn
 * and then the current state's motion; when a motion ends, an Arrive method starts the next leg,
 * often picked by flags such as isClimb and onDigGround that the previous leg left behind. Derived
 * classes supply the digging, the elevator arrival and ChangeState. SetData must come before any
 * stepping, as UpdateState does nothing without a view and a dig ground, and Recycle takes both
 * away.
 */
#include "scene/base_worker.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "economy/factory_info.h"
#include "engine/motion/spline.h"
#include "scene/dig_ground.h"
#include "scene/elevator.h"
#include "scene/factory_view.h"

namespace game {

void BaseWorker::Bind(std::string_view animPath, std::string_view shadowPath) {
  eng::Transform& t = GetTransform();
  if (eng::Transform* a = t.Find(animPath)) anim = a->Owner().GetComponent<eng::Animator>();
  if (eng::Transform* s = t.Find(shadowPath)) goShadow = &s->Owner();
}

void BaseWorker::SetData(FactoryView* view, DigGroundMoveProxy* ground, Elevator* _elevator, eng::Spline* _path) {
  factoryView = view;
  digGround = ground;
  elevator = _elevator;
  path = _path;
  // A worker taken back from the pool starts its way in afresh, whatever
  // it was doing when it was put away.
  target = nullptr;
  waitLeave = isClimb = onElevator = onDigGround = toElevator = false;
  checkTimer = 0;
  motion_ = Motion::None;
  turnTime_ = 0;
}

void BaseWorker::Show(bool show) { Owner().SetActive(show); }

void BaseWorker::Recycle() {
  factoryView = nullptr;
  digGround = nullptr;
  path = nullptr;
  target = nullptr;
  motion_ = Motion::None;
}

glm::vec3 BaseWorker::Destination() const { return destination_; }

bool BaseWorker::UsesElevator() const { return elevator != nullptr && elevator->inUse; }

glm::vec3 BaseWorker::FactoryPoint(eng::Transform* point) const {
  if (point) return point->Position();
  return factoryView && factoryView->Trans ? factoryView->Trans->Position() : glm::vec3(0.0f);
}

void BaseWorker::MoveTo(const glm::vec3& world, float moveSpeed, float faceTime) {
  eng::Transform& t = GetTransform();
  const eng::Transform* parent = t.Parent();
  startPos = t.LocalPosition();
  targetPos = parent ? parent->InverseTransformPoint(world) : world;
  destination_ = world;
  actTimer = 0;
  const float distance = glm::length(world - t.Position());
  // The time is measured over the world distance: 1.5 units at CUBE_WALK_SPEED 0.75 take 2 s. A
  // speed of 0 or less gives 0 s, so the next StepMotion puts the worker on the target.
  actTime = moveSpeed > 0 ? distance / moveSpeed : 0;
  motion_ = Motion::Straight;
  if (faceTime >= 0) FaceWorld(world, faceTime);
}

void BaseWorker::ClimbTo(const glm::vec3& world) {
  destination_ = world;
  actTimer = 0;
  const float length = path ? path->Length() : 0.0f;
  if (length <= 0) {
    // No ladder to climb (a path of fewer than two points): straight there.
    MoveTo(world, climbSpeed, -1);
    return;
  }
  // Progress is a share of the path's length: 1 unit along a path of 4 gives 0.25. The start may
  // exceed the target, so the same code climbs up and down.
  startProgress = path->ClosestDistanceTo(GetTransform().Position()) / length;
  targetProgress = path->ClosestDistanceTo(world) / length;
  const glm::vec3 a = path->PointAtDistance(startProgress * length);
  const glm::vec3 b = path->PointAtDistance(targetProgress * length);
  actTime = glm::length(b - a) / climbSpeed;
  destination_ = b;
  motion_ = Motion::Climb;
  turnTime_ = 0;
  ShadowOn(false);
  SetAnimSpeed(1.5f);
  PoseClimb(startProgress);
}

void BaseWorker::PoseClimb(float progress) {
  if (!path) return;
  eng::Transform& t = GetTransform();
  const float distance = progress * path->Length();
  const glm::vec3 world = path->PointAtDistance(distance);
  const eng::Transform* parent = t.Parent();
  t.SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
  // The ladder's slope, seen from the front, leans the climber.
  const glm::vec3 e = eng::Transform::QuatToEuler(path->RotationAtDistance(distance));
  // The lean is mirrored by the path's direction: an e.x of 60 leans by -30 when e.z lies between
  // 0 and 180, else by 30.
  const float r = (e.z > 0 && e.z < 180) ? e.x - 90 : 90 - e.x;
  t.SetLocalEulerAngles(glm::vec3(0, 0, r));
}

bool BaseWorker::StepMotion(float deltaTime) {
  if (motion_ == Motion::None) return true;
  actTimer += deltaTime;
  // Clamping lands the last step exactly on the target when the frame overshoots: 2.1 s into a 2 s
  // move still gives 1. The spare 0.1 s is not passed on to the next leg.
  const float f = actTime > 0 ? std::clamp(actTimer / actTime, 0.0f, 1.0f) : 1.0f;
  if (motion_ == Motion::Straight)
    GetTransform().SetLocalPosition(startPos + (targetPos - startPos) * f);
  else
    PoseClimb(startProgress + f * (targetProgress - startProgress));
  if (actTimer < actTime) return false;
  motion_ = Motion::None;
  return true;
}

void BaseWorker::TurnTo(const glm::vec3& localEuler, float time) {
  eng::Transform& t = GetTransform();
  turnFrom_ = t.LocalRotation();
  turnTo_ = eng::Transform::EulerToQuat(localEuler);
  turnTimer_ = 0;
  turnTime_ = time;
  if (time <= 0) {
    t.SetLocalRotation(turnTo_);
    turnTime_ = 0;
  }
}

void BaseWorker::FaceWorld(const glm::vec3& world, float time) {
  glm::vec3 d = world - GetTransform().Position();
  d.y = 0;
  if (glm::dot(d, d) < 1e-8f) return;
  // Yaw 0 looks along +z, and a target straight along +x gives 90. The world angle is set as a
  // local one; the two agree under a parent without rotation.
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  TurnTo(glm::vec3(0, yaw, 0), time);
}

void BaseWorker::StepTurn(float deltaTime) {
  if (turnTime_ <= 0) return;
  turnTimer_ += deltaTime;
  const float f = std::min(turnTimer_ / turnTime_, 1.0f);
  GetTransform().SetLocalRotation(glm::slerp(turnFrom_, turnTo_, f));
  if (f >= 1) turnTime_ = 0;
}

void BaseWorker::ParentTo(eng::Transform* parent) {
  eng::Transform& t = GetTransform();
  if (t.Parent() == parent || !parent) return;
  const eng::Transform* old = t.Parent();
  // Both ends go to world space through the old parent and back through the new one; actTimer is
  // untouched, so the move goes on at the same fraction.
  const glm::vec3 fromWorld = old ? old->TransformPoint(startPos) : startPos;
  const glm::vec3 toWorld = old ? old->TransformPoint(targetPos) : targetPos;
  t.SetParent(parent, true);
  startPos = parent->InverseTransformPoint(fromWorld);
  targetPos = parent->InverseTransformPoint(toWorld);
}

void BaseWorker::Trigger(std::string_view name) {
  if (anim) anim->SetTrigger(name);
}

void BaseWorker::SetAnimSpeed(float s) {
  if (anim) anim->speed = s;
}

void BaseWorker::ShadowOn(bool on) {
  if (goShadow) goShadow->SetActive(on);
}

void BaseWorker::UpdateState(float deltaTime) {
  if (!factoryView || !digGround) return;
  // The turn steps before the motion so that PoseClimb has the last word on the rotation.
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
      StepDig(deltaTime);
      break;
    case WorkerState::Enter:
      if (StepMotion(deltaTime)) ArriveEnter();
      break;
    case WorkerState::Leave:
      if (StepMotion(deltaTime)) ArriveLeave();
      break;
  }
}

void BaseWorker::RefreshAnim() {
  switch (state) {
    case WorkerState::Wait:
    case WorkerState::Idle:
      Trigger("Idle");
      break;
    case WorkerState::Dig:
      PoseDig();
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

void BaseWorker::StepIdle(float deltaTime) {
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

void BaseWorker::ArriveWalk() {
  if (waitLeave) {
    if (target) target->inUse = false;
    target = nullptr;
    // waitLeave stays set here, unlike in StepIdle; WalkOffDigGround clears it.
    ChangeState(WorkerState::Leave);
    return;
  }
  ChangeState(WorkerState::Dig);
}

void BaseWorker::WalkToCube() {
  // Stand a little short of the cube, on the worker's own ground level.
  const glm::vec3 me = GetTransform().Position();
  const glm::vec3 cube = digGround->GetPos(target->id);
  glm::vec3 d = cube - me;
  d.y = 0;
  const float len = glm::length(d);
  const glm::vec3 dir = len > 1e-5f ? d / len : glm::vec3(0.0f);
  // A cube 2 units away is approached to 1.7. Closer than CUBE_STAND_OFF, the stand point lies
  // behind the worker, so MoveTo is told not to turn and FaceWorld aims at the cube instead.
  glm::vec3 stand = cube - dir * CUBE_STAND_OFF;
  stand.y = me.y;
  MoveTo(stand, CUBE_WALK_SPEED, -1);
  FaceWorld(cube, FACE_CUBE_TIME);
}

bool BaseWorker::ReportCube(bool special) {
  const int32_t id = target->id;
  target = nullptr;
  // The calls below can lead to Recycle, which clears factoryView, so the view is held locally and
  // target is let go beforehand. A caller that gets false must leave the worker alone.
  FactoryView* view = factoryView;
  view->DigGround(id);
  if (view->FactoryInfo) view->FactoryInfo->DigGround(special);
  return factoryView != nullptr;
}

void BaseWorker::ArriveEnter() {
  if (UsesElevator()) {
    ArriveEnterByElevator();
    return;
  }
  // The ladder way passes here twice: at the top isClimb is false and the climb starts, at the
  // foot it is true and work begins.
  if (isClimb) {
    ToWork();
    return;
  }
  // A climb cancels this turn; it plays out only when ClimbTo falls back to a straight move.
  TurnTo(glm::vec3(0.0f), FACE_TIME);
  Trigger("Down");
  isClimb = true;
  ClimbTo(FactoryPoint(digGround->enterPoint));
}

void BaseWorker::WalkIn(const glm::vec3& to) {
  Trigger("Walk");
  isClimb = false;
  MoveTo(to, speed);
  ShadowOn(true);
  SetAnimSpeed(1);
}

void BaseWorker::WalkOffDigGround() {
  waitLeave = false;
  Trigger("Walk");
  isClimb = false;
  eng::Transform* point = UsesElevator() ? digGround->elevatorLeavePoint : digGround->leavePoint;
  MoveTo(FactoryPoint(point), speed);
  onDigGround = true;
}

bool BaseWorker::LeaveByLadder(const glm::vec3& climbTarget) {
  // The flags mark the stage: arriving with onDigGround set starts the climb, arriving with
  // isClimb set starts the walk out. Each is cleared as its stage is used up.
  if (onDigGround) {
    onDigGround = false;
    Trigger("Up");
    isClimb = true;
    ParentTo(factoryView->workerRoot);
    ClimbTo(climbTarget);
    return true;
  }
  if (isClimb) {
    isClimb = false;
    WalkToExit();
    return true;
  }
  return false;
}

void BaseWorker::WalkToExit() {
  Trigger("Walk");
  // The worker keeps a fixed facing on the way out; MoveTo gets -1 so that its own turn does not
  // replace this one.
  TurnTo(glm::vec3(0, -90, 0), FACE_TIME);
  MoveTo(FactoryPoint(factoryView->leavePoint) + factoryView->workerOffset, speed, -1);
  ShadowOn(true);
  SetAnimSpeed(1);
}

void BaseWorker::WalkOutOfElevator() {
  // state is written directly, so the derived ChangeState does not run and this leg is set up here
  // in full.
  state = WorkerState::Leave;
  ParentTo(factoryView->workerRoot);
  onElevator = false;
  WalkToExit();
}

void BaseWorker::WalkToUpElevator() {
  state = WorkerState::Leave;
  toElevator = true;
  Trigger("Walk");
  ParentTo(factoryView->workerRoot);
  MoveTo(elevator->GetLeaveElevatorWorkerPos(), speed);
}

void BaseWorker::Board() {
  toElevator = false;
  onElevator = true;
  ParentTo(elevator->plane);
  // In Wait, UpdateState steps no motion; the worker is carried by the plane it is now parented
  // to.
  state = WorkerState::Wait;
  Trigger("Idle");
}

}  // namespace game
