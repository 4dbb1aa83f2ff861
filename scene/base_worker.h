#pragma once
// What the two kinds of digger share: their links to the factory, the flags
// of where they are on the way in and out, and the motion they make. A
// straight move interpolates the local position from startPos to targetPos
// (both in the worker's parent's space, so a worker on the dig ground rides
// along when the ground sinks); a climb follows the ladder path between two
// path times. Facing turns towards the destination over a short time. All of
// it is plain per-frame arithmetic: nothing is allocated while workers move.
//
// The factory view steps its workers once per frame with the frame's time
// (UpdateState); a worker whose object is hidden is not stepped.
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "scene/worker_state.h"

namespace eng {
class Spline;
}  // namespace eng

namespace game {

class Cube;
class DigGroundMoveProxy;
class Elevator;
class FactoryView;

class BaseWorker : public eng::Component {
 public:
  static constexpr float FACE_TIME = 0.3f;
  static constexpr float FACE_CUBE_TIME = 0.1f;
  static constexpr float CUBE_WALK_SPEED = 0.75f;
  static constexpr float CUBE_STAND_OFF = 0.3f;

  // Binds the animator and shadow at the given child paths (once).
  void Bind(std::string_view animPath, std::string_view shadowPath);

  // Remembers the view, its dig ground, the elevator and the ladder path.
  virtual void SetData(FactoryView* view, DigGroundMoveProxy* ground, Elevator* _elevator, eng::Spline* _path);
  void Show(bool show);
  virtual void ChangeState(WorkerState _state) = 0;
  // Steps the turn and the state's motion; the dig itself is the kind's own.
  void UpdateState(float deltaTime);
  // The state's animation again (after the object was shown again).
  void RefreshAnim();
  virtual void ToWork() = 0;
  virtual void ContinueLeave() = 0;
  virtual void EnterDownElevator() = 0;
  virtual void EnterUpElevator() = 0;
  // Forgets the view, the dig ground and the path.
  virtual void Recycle();

  // True while a straight move or a climb is under way.
  bool Moving() const { return motion_ != Motion::None; }
  // The rider slot, queue point or cube stand point the worker is heading for, in world space.
  glm::vec3 Destination() const;

  eng::Animator* anim = nullptr;
  eng::GameObject* goShadow = nullptr;
  WorkerState state = WorkerState::Wait;
  FactoryView* factoryView = nullptr;
  DigGroundMoveProxy* digGround = nullptr;
  Elevator* elevator = nullptr;
  eng::Spline* path = nullptr;
  float checkTimer = 0;
  float checkInterval = 0.5f;
  Cube* target = nullptr;
  bool waitLeave = false;
  bool isClimb = false;
  bool onElevator = false;
  bool onDigGround = false;
  bool toElevator = false;
  float speed = 1;
  float climbSpeed = 1.5f;
  float actTimer = 0;
  float actTime = 0;
  glm::vec3 startPos{0.0f};
  glm::vec3 targetPos{0.0f};
  float startProgress = 0;
  float targetProgress = 1;

 protected:
  enum class Motion { None, Straight, Climb };

  // A straight move to a world point at the given speed, facing it over faceTime.
  void MoveTo(const glm::vec3& world, float moveSpeed, float faceTime = FACE_TIME);
  // A climb along the ladder path to the path point closest to world.
  void ClimbTo(const glm::vec3& world);
  // Advances the move or climb; true on the frame it ends (and when none runs).
  bool StepMotion(float deltaTime);
  // Turns to the local Euler angles over time seconds (0: at once).
  void TurnTo(const glm::vec3& localEuler, float time);
  void FaceWorld(const glm::vec3& world, float time);
  void StepTurn(float deltaTime);
  // Reparents keeping the world position; a move under way is re-expressed
  // in the new parent's space so it carries on where it was.
  void ParentTo(eng::Transform* parent);
  void Trigger(std::string_view name);
  void SetAnimSpeed(float s);
  void ShadowOn(bool on);
  void StopMotion() { motion_ = Motion::None; }
  // The state's arrival logic runs once the motion ends.
  bool UsesElevator() const;
  // The way in: the ladder's top or the cage queue at the top.
  glm::vec3 FactoryPoint(eng::Transform* point) const;

  // What the two kinds do alike on their way in, at the cube and out.
  virtual void StepDig(float deltaTime) = 0;
  virtual void PoseDig() = 0;
  virtual void ArriveEnterByElevator() = 0;
  virtual void ArriveLeave() = 0;
  // Idle: after the check interval, out if sent home, else to the next cube.
  void StepIdle(float deltaTime);
  // At the cube: dig it, or give it back and leave when sent home meanwhile.
  void ArriveWalk();
  // Walks to a stand point short of the target cube, facing it.
  void WalkToCube();
  // Digs the target cube out and reports it; false when the worker was put
  // away meanwhile (the model's answer can shrink the crowd).
  bool ReportCube(bool special);
  // At the way in: the cage, the ladder's foot (to work) or the ladder's top.
  void ArriveEnter();
  // Walks to a point of the way in, shadow on.
  void WalkIn(const glm::vec3& to);
  // From the dig ground towards the ladder or the cage.
  void WalkOffDigGround();
  // Up the ladder to exit, then walking out to it; true when neither was due.
  bool LeaveByLadder(const glm::vec3& exit);
  // From the ladder's top or the cage out of the factory.
  void WalkToExit();
  // From the cage at the top out of the factory.
  void WalkOutOfElevator();
  // To the cage's leave slot at the bottom.
  void WalkToUpElevator();
  // Aboard the cage, waiting for it to move.
  void Board();

  Motion motion_ = Motion::None;

 private:
  void PoseClimb(float progress);

  glm::quat turnFrom_{1, 0, 0, 0};
  glm::quat turnTo_{1, 0, 0, 0};
  float turnTimer_ = 0;
  float turnTime_ = 0;
  glm::vec3 destination_{0.0f};
};

}  // namespace game
