#pragma once
// The well factory's view (`FactoryView`) and its bend variant
// (`FactoryView_3`). Beside the floors it shows the main tube beside the
// shaft (one segment per unlocked floor), the elevator or the ladder, the
// collect panel and the truck in front of the factory that fills with oil as
// products arrive and drives off when the cash is collected.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/motion/tween.h"
#include "scene/base_factory_view.h"
#include "scene/dig_ground.h"
#include "scene/elevator.h"
#include "scene/factory_collect_ui.h"

namespace game {

class BaseWorker;
class SPWorker;
class Worker;

class FactoryView : public BaseFactoryView {
 public:
  // The truck's place in front of the factory and the ends of its drive.
  static constexpr glm::vec3 TRUCK_HOME{-1.3f, 1.227f, 1.83f};
  static constexpr glm::vec3 TRUCK_AWAY{-10.0f, 1.227f, 1.83f};
  static constexpr glm::vec3 TRUCK_RETURN{10.0f, 1.227f, 1.83f};

  explicit FactoryView(eng::GameObject& go);
  ~FactoryView() override;

  void SetData(game::FactoryInfo* _factoryInfo, bool showAnim, bool isRight, std::function<void()> action) override;
  void ClearData() override;
  void Update(float deltaTime) override;
  void RefreshIncome() override;
  void RefreshCollectCoin() override;
  void CreateFloorView(bool isUnlock, bool isRight) override;
  void RefreshUnlock() override;
  void CollectOil() override;
  void AddOil() override;
  // The ground layers and the dig heap follow the completed dig level.
  void RefreshGround(bool isAnim) override;
  // The dig heap's first free cube, or nullptr (also without a heap).
  Cube* GetCanDigGround();
  // A worker finished cube index of the heap.
  void DigGround(int32_t index);
  bool DigGroundTarget(glm::vec3& world) const override;

  // The tube segment i is shown for each unlocked floor beyond i.
  void RefreshTube();
  // The elevator serves the shaft once floor 4 or deeper is the next to
  // unlock (or all are unlocked); before that the ladder shows.
  void RefreshElevator(bool checkWorkers);
  // The truck's fill as a fraction (what the oil's height shows).
  float TruckFill() const;

  // The crowd of diggers (scene/worker_crowd.cpp): its size follows the dig
  // progress; each worker sits in at most one of the lists below.
  void RefreshWorker();
  void AddWorker();
  void RemoveWorker();
  void EnterWorker(Worker* worker);
  void RecycleWorker(Worker* worker);
  void AddWaitEnterWorker(Worker* worker);
  void AddWaitLeaveWorker(Worker* worker);
  void WaitEnterWorkerEnterElevator();
  void WaitLeaveWorkerEnterElevator();
  bool ElevatorCanChangeState(ElevatorState state) const;
  // The elevator has just come into use: climbers board it, leavers go.
  void CheckEnterWorker();
  void CheckLeaveWorker();
  // Every worker hidden and pooled, the special worker gone, the cage empty at the top.
  void PutAwayWorkers();
  void RefreshWorkerAnim();
  // The special worker, hired for a rewarded advert (one at a time).
  void AddSPWorker();
  void RecycleSPWorker();
  bool HasSPWorker() const override { return SPWorker != nullptr; }

  FactoryCollectUI factoryCollectUI;
  std::vector<eng::GameObject*> tubeList;
  // Every child of "ground", layer by layer.
  std::vector<GroundMoveProxy*> groundList;
  DigGroundMoveProxy* digGround = nullptr;
  Elevator elevator;
  eng::GameObject* trLadder = nullptr;
  eng::Spline* ladderPath = nullptr;
  std::vector<Worker*> digWorkers;
  std::vector<Worker*> enterWorkers;
  std::vector<Worker*> waitEnterWorkers;
  std::vector<Worker*> leaveWorkers;
  std::vector<Worker*> waitLeaveWorkers;
  std::vector<Worker*> workerPool;
  eng::Transform* workerRoot = nullptr;
  eng::Transform* digWorkerRoot = nullptr;
  eng::Transform* enterPoint = nullptr;
  eng::Transform* leavePoint = nullptr;
  eng::Transform* elevatorEnterPoint = nullptr;
  eng::Transform* elevatorLeavePoint = nullptr;
  glm::vec3 workerOffset{-2.0f, 0.0f, 0.0f};
  game::SPWorker* SPWorker = nullptr;
  eng::Transform* truck = nullptr;
  eng::Transform* truckOil = nullptr;
  eng::Animator* animOil = nullptr;
  eng::ParticleSystem* psOilUp = nullptr;
  eng::ParticleSystem* psOilDown = nullptr;
  eng::Transform* downEffectPoint = nullptr;
  int32_t maxOilCount = 30;
  int32_t oilCount = 0;
  float addOilInterval = 4.5f;
  float addOilTimer = 4.5f;
  bool inCollectOil = false;

 protected:
  // Builds (or reuses) the view of one floor; Bend wraps its pre-placed object.
  virtual BaseFloorView* MakeFloorView(game::FloorInfo& floor);
  // Well views skip locked floors; bend views show every floor.
  virtual bool ShowsFloor(const game::FloorInfo& floor) const;
  // A floor that already has its view when the floors are built again.
  virtual void KeepFloorView(BaseFloorView& /*view*/) {}
  void BindWorkers();
  // Every worker on its way in, at work or on its way out, once per frame.
  void StepWorkers(float deltaTime);
  // Takes worker out of every crowd list (and, with to, appends it there).
  void MoveWorker(Worker* worker, std::vector<Worker*>* to);
  // The dig panel, when the special worker comes or goes.
  void RefreshDigPanel();
  void SetTruckFill(float fill);
  void StepTruckOil(float deltaTime);
  void ResetTruck();
  // Where the bend factory's heap runs; none for the well.
  virtual eng::Spline* DigPath() const { return nullptr; }

  eng::Sequence collectTW;
  // Every worker object built for this view (the crowd's and the special
  // one), stepped in this order while shown.
  std::vector<BaseWorker*> allWorkers_;
  std::vector<Worker*> crowdScratch_;
  bool workerTemplateMissing_ = false;
  // Floor templates the pool could not give: not asked for again.
  std::vector<std::string> missingFloorTemplates_;
  // The fill that plays over addOilInterval after each accepted AddOil.
  float fillFrom = 0;
  float fillTo = 0;
};

class FactoryView_3 : public FactoryView {
 public:
  explicit FactoryView_3(eng::GameObject& go) : FactoryView(go) {}

 protected:
  BaseFloorView* MakeFloorView(game::FloorInfo& floor) override;
  bool ShowsFloor(const game::FloorInfo&) const override { return true; }
  void KeepFloorView(BaseFloorView& view) override;
  eng::Spline* DigPath() const override;
};

}  // namespace game
