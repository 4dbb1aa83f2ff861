/*
 * Moves balls along the station paths and oil drops along one route, adding speed times frame time
 * to a distance and reading the point there. A ball needs SetData first; Tick then passes it on
 * through ChangeMachine, and after the last station gives it back to the view, where ClearData
 * readies it for reuse.
 */
#include "farm_scene/farm_product.h"

#include <glm/geometric.hpp>

#include "engine/motion/ease.h"
#include "engine/motion/spline.h"
#include "engine/motion/transform_tweens.h"
#include "farm/factory_machine_info.h"
#include "farm_scene/factory_machine_view.h"
#include "farm_scene/farm_view.h"
#include "refdata/object_pool.h"

namespace game {

void FarmProduct::Awake() {
  ballList = Owner().Children();
}

void FarmProduct::SetData(FactoryMachineView* station) {
  curMachine = station;
  machineInfo = station->factoryMachineInfo;
  path = station->path;
  curDis = 0;
  length = path != nullptr ? path->Length() : 0;
  inTransfer_ = false;
  PlaceAt(0);
  RefreshBall();
  Owner().SetActive(true);
  eng::Transform& t = GetTransform();
  t.SetLocalScale(glm::vec3(0.0f));
  eng::DoScale(t, 1.0f, kScaleTime);
}

void FarmProduct::PlaceAt(float distance) {
  if (path != nullptr) GetTransform().SetPosition(path->PointAtDistance(distance));
}

// The list counts from 0 and stations from 1: index 3 shows ballList[2], and without a station
// index 0 hides every model.
void FarmProduct::RefreshBall() {
  const int32_t index = curMachine != nullptr ? curMachine->AnimalIndex() : 0;
  for (size_t k = 0; k < ballList.size(); ++k) {
    const bool shown = static_cast<int32_t>(k) + 1 == index;
    if (ballList[k]->ActiveSelf() != shown) ballList[k]->SetActive(shown);
  }
}

void FarmProduct::Tick(FarmView& view, float deltaTime) {
  if (path == nullptr || inTransfer_) return;
  // The end is noticed one tick late: with length 3 and steps of 1, the third tick places the ball
  // at 3 and the fourth hands it on.
  if (curDis < length) {
    curDis += deltaTime * speed;
    PlaceAt(curDis);
    return;
  }
  if (curMachine != nullptr && curMachine->nextMachine != nullptr)
    ChangeMachine(curMachine->nextMachine);
  else
    view.RecycleFarmProduct(this);
}

void FarmProduct::ChangeMachine(FactoryMachineView* next) {
  curMachine = next;
  machineInfo = next->factoryMachineInfo;
  path = next->path;
  eng::Transform& t = GetTransform();
  const glm::vec3 from = t.Position();
  // Joins the next path at the point nearest to the ball, not at its start.
  curDis = path != nullptr ? path->ClosestDistanceTo(from) : 0;
  length = path != nullptr ? path->Length() : 0;
  const glm::vec3 to = path != nullptr ? path->PointAtDistance(curDis) : from;
  inTransfer_ = true;
  eng::DoScale(t, 0.0f, kScaleTime);
  tweener = eng::DoMove(t, to, glm::distance(from, to) / speed).SetEase(eng::Ease::Linear).OnComplete([this] {
    inTransfer_ = false;
    tweener = {};
    RefreshBall();
    eng::DoScale(GetTransform(), 1.0f, kScaleTime);
  });
}

void FarmProduct::ClearData() {
  // Stopped first, or a late completion could act on a ball that is hidden or already serving
  // another station.
  if (tweener.IsActive()) tweener.Kill();
  eng::DoKill(GetTransform());
  tweener = {};
  inTransfer_ = false;
  curMachine = nullptr;
  machineInfo = nullptr;
  path = nullptr;
  Owner().SetActive(false);
}

void OilProduct::SetData(FarmView* view, eng::Spline* route, double cash, double diamond) {
  farmView = view;
  path = route;
  rewardCash = cash;
  rewardDiamond = diamond;
  curDis = 0;
  length = route != nullptr ? route->Length() : 0;
  if (route != nullptr) GetTransform().SetPosition(route->PointAtDistance(0));
}

bool OilProduct::Tick(float deltaTime) {
  if (path == nullptr) return false;
  curDis += deltaTime * speed;
  GetTransform().SetPosition(path->PointAtDistance(curDis));
  if (curDis < length) return true;
  // The false below makes FarmView::Tick drop its pointer to this returned object.
  path = nullptr;
  ObjectPool::Instance().Recycle(&Owner(), false);
  return false;
}

}  // namespace game
