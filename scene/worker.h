#pragma once
// A digger of the crowd: it comes in at the factory's entrance, goes down by
// the ladder or the elevator, digs one cube after another while the factory
// has dig progress, and walks back out when it is sent home (the crowd
// shrinks or the digging is done). Each cube it finishes is reported to the
// model (FactoryInfo.DigGround(false)), which wears the dig progress down.
#include "scene/base_worker.h"

namespace game {

class Worker : public BaseWorker {
 public:
  static constexpr float DIG_TIME = 0.6f;

  void Awake() override;
  void SetData(FactoryView* view, DigGroundMoveProxy* ground, Elevator* _elevator, eng::Spline* _path) override;
  void ChangeState(WorkerState _state) override;
  void ToWork() override;
  void ContinueLeave() override;
  void EnterDownElevator() override;
  void EnterUpElevator() override;

  // Put straight aboard the cage at the top (the elevator came into use while climbing).
  void BoardAtOnce();

 private:
  void StepDig(float deltaTime) override;
  void PoseDig() override;
  void ArriveEnterByElevator() override;
  void ArriveLeave() override;
  void StartWalk();
  void StartEnter();
  void FinishDig();
  void ArriveLeaveByElevator();
};

}  // namespace game
