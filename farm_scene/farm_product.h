#pragma once
// The farm's moving things: a product ball that runs down the stations'
// paths into the oil tank, and an oil drop that leaves the tank at each
// payout. Both are stepped by the farm view.
#include <vector>

#include "engine/motion/tween.h"
#include "engine/scene/game_object.h"

namespace eng {
class Spline;
}

namespace game {

class FactoryMachineInfo;
class FactoryMachineView;
class FarmView;

class FarmProduct : public eng::Component {
 public:
  static constexpr float speed = 2;
  static constexpr float kScaleTime = 0.3f;

  void Awake() override;
  void SetData(FactoryMachineView* station);
  // Runs along the path; at the end of station 1 the view takes it back.
  void Tick(FarmView& view, float deltaTime);
  void ChangeMachine(FactoryMachineView* next);
  // Shows the model of the station it is on.
  void RefreshBall();
  // Forgets its station and path and hides.
  void ClearData();
  bool InTransfer() const { return inTransfer_; }

  std::vector<eng::GameObject*> ballList;
  eng::Spline* path = nullptr;
  FactoryMachineInfo* machineInfo = nullptr;
  FactoryMachineView* curMachine = nullptr;
  float curDis = 0;
  float length = 0;
  eng::Tween tweener;

 private:
  void PlaceAt(float distance);
  bool inTransfer_ = false;
};

class OilProduct : public eng::Component {
 public:
  static constexpr float speed = 2;

  void SetData(FarmView* view, eng::Spline* route, double cash, double diamond);
  // False once the drop has reached the end of its route and gone back to the pool.
  bool Tick(float deltaTime);

  FarmView* farmView = nullptr;
  eng::Spline* path = nullptr;
  double rewardCash = 0;
  double rewardDiamond = 0;
  float curDis = 0;
  float length = 0;
};

}  // namespace game
