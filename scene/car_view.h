#pragma once
// The oil field's car (the factory's "Car" child). It waits 10 s once the
// first well pumps, then drives its route past the wells, stopping at each in
// a fixed order (1, 3, 5, 4, 2 while at most five wells pump; 1, 3, 5, 7, 9,
// 10, 8, 6, 4, 2 from six on) to take all barrels waiting there, and at the
// end of the route unloads them one by one into the waiting tanker. Loading
// is spread over at most maxGetTime (at least 0.1 s a barrel), unloading over
// at most maxWaitTime (at least 0.04 s a barrel), so a big load never stalls
// a frame. The car carries no money: the barrels were paid for by the model
// when each product completed.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/game_object.h"
#include "scene/barrel_flight.h"

namespace eng {
class Spline;
}

namespace game {

class FactoryView_2;
class FloorView_2;
class ProductView;

class CarView {
 public:
  static constexpr std::array<int32_t, 5> indexList1{1, 3, 5, 4, 2};
  static constexpr std::array<int32_t, 10> indexList2{1, 3, 5, 7, 9, 10, 8, 6, 4, 2};
  // The stop order for a count of pumping wells.
  static const int32_t* StopOrder(int32_t unlockedFloors, size_t& count);
  // Seconds between two barrels taken on (count barrels) and unloaded.
  static float LoadWait(size_t count, float maxGetTime);
  static float UnloadWait(size_t count, float maxWaitTime, float setWaitTime);

  explicit CarView(eng::Transform* car);
  CarView(const CarView&) = delete;
  CarView& operator=(const CarView&) = delete;

  // After every show of the factory.
  void SetData(FactoryView_2* factoryView);
  // Every frame from the factory view; speedMul is the boost multiplier
  // while the speed boost runs, else 1.
  void Update(float speedMul, float deltaTime);
  // Takes the barrels of a well (in the order the well stacked them).
  void GetOil(const std::vector<ProductView*>& oilList, int32_t num, int32_t FloorID);
  void RefreshTarget();
  void CheckOil();
  // Unloads one barrel into the tanker (when it waits).
  void MoveFinish();

  const std::vector<ProductView*>& ProductList() const { return productList; }
  bool IsLoading() const { return isGetOil; }
  bool IsUnloading() const { return isStartSet; }
  // The stop the car drives to next (a floor number), 0 past the last stop.
  int32_t NextStop() const;
  size_t FlyingToTanker() const { return unloadFlights_.size(); }

  eng::Transform* trans = nullptr;
  eng::Transform* pos = nullptr;
  std::vector<eng::Transform*> carPosList;
  eng::Spline* path = nullptr;
  float length = 0;
  float curDis = 0;
  float baseSpeed = 3;
  float speed = 3;
  const int32_t* indexList = indexList1.data();
  size_t indexCount = indexList1.size();
  size_t curIndex = 0;
  float target = 0;
  bool isWait = true;
  float curTime = 0;
  float waitTime = 10;
  std::vector<ProductView*> productList;
  int32_t getNum = 0;
  float offsetY = 0.1578f;
  bool isGetOil = false;
  float maxGetTime = 10;
  bool isStartSet = false;
  float curSetTime = 0;
  float setWaitTime = 0.04f;
  float maxWaitTime = 4;
  eng::Transform* coverPos = nullptr;
  FloorView_2* targetFloorView = nullptr;
  FactoryView_2* factoryView_2 = nullptr;

 private:
  enum class LoadPhase { None, Barrels, Settle, Boost };
  void StepLoading(float deltaTime);
  void TakeOn(ProductView& barrel);
  void StepFlights(float deltaTime);
  void Restart();
  void Place();
  glm::vec3 SlotRest(int32_t slot) const;
  float BoostMul() const;

  // The barrels being loaded (taken from the last), and the routine's clock.
  std::vector<ProductView*> loadQueue_;
  LoadPhase loadPhase_ = LoadPhase::None;
  float loadWait_ = 0.1f;
  float loadTimer_ = 0;
  // Flights onto the car (flyDic: barrel and slot) and into the tanker.
  std::vector<BarrelFlight> flyDic_;
  std::vector<BarrelFlight> unloadFlights_;
};

}  // namespace game
