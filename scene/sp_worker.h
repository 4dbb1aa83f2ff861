#pragma once
// The special worker, hired for a rewarded advert: it digs 100 cubes one
// after another without a pause and without using the factory's dig
// progress (FactoryInfo.DigGround(true)), then leaves. It keeps out of the
// crowd's lists: on the elevator it takes the cage's own special-worker
// places (enterSPWorker, leaveSPWorker).
#include <cstdint>

#include "scene/base_worker.h"

namespace game {

class SPWorker : public BaseWorker {
 public:
  static constexpr int32_t DIG_NUMBER = 100;
  static constexpr float WALK_ANIM_SPEED = 2.0f;
  // A walk longer than this ends the digging pose.
  static constexpr float LONG_WALK = 2.0f;

  void Awake() override;
  void SetData(FactoryView* view, DigGroundMoveProxy* ground, Elevator* _elevator, eng::Spline* _path) override;
  void ChangeState(WorkerState _state) override;
  void ToWork() override;
  void ContinueLeave() override;
  void EnterDownElevator() override;
  void EnterUpElevator() override;

  int32_t digNumber = DIG_NUMBER;
  bool waitUp = false;
  bool waitDown = false;

 private:
  // Digging takes no time (DigCube), so the state has nothing to step.
  void StepDig(float) override {}
  void PoseDig() override { SetDigPose(true); }
  void ArriveEnterByElevator() override;
  void ArriveLeave() override;
  void StartWalk();
  void StartEnter();
  void StartLeave();
  void DigCube();
  void ArriveLeaveByElevator();
  void SetDigPose(bool on);
};

}  // namespace game
