#pragma once
// A factory's tanker: drives in, waits to be loaded, and drives off when the
// player collects. It carries no money; it exists so the oil-field view can
// show it at the right place and time, and it keeps moving while the player
// looks at another factory of the world.
#include "core/vector3.h"
#include "engine/core/enum_reflect.h"

namespace game {

class FactoryInfo;

FACTORY_ENUM(TankerState, Start = 0, Wait = 1, End = 2)

// What the model needs of the tanker's view: where it is now, and a way to
// put it at the spawn point.
class ITankerView {
 public:
  virtual ~ITankerView() = default;
  virtual Vector3 CurrentPosition() const = 0;
  virtual void PlaceAt(const Vector3& position) = 0;
};

class TankerInfo {
 public:
  explicit TankerInfo(game::FactoryInfo* _factoryInfo);

  // Binds the view once; later views are ignored.
  void GetTankerView(ITankerView* view);
  void Update(float speedMul, float deltaTime) {
    // A tanker waiting where it arrived stays there while time moves on
    // (Advance would add the time, clamp it back and keep the progress at 1).
    if (tankerState == TankerState::Wait && curTime == tankerMoveTime && progress == 1 && deltaTime * speedMul >= 0)
      return;
    Advance(speedMul, deltaTime);
  }
  // The cash was collected: a waiting tanker drives off.
  void Leave();
  bool IsComplete() const { return progress >= 1; }

  game::FactoryInfo* factoryInfo = nullptr;
  Vector3 spawnPos{-5.0f, -3.042999f, 5.487f};
  Vector3 waitPos{0.9189997f, -3.042999f, 5.487f};
  Vector3 endPos{7.25f, -3.042999f, 5.487f};
  Vector3 targetPos;
  Vector3 startPos;
  float curTime = 0;
  float progress = 0;
  float tankerMoveTime = 4;
  ITankerView* tankerView = nullptr;
  TankerState tankerState = TankerState::Start;

 private:
  void ChangeState(TankerState s);
  // The drive: the time times speedMul, the progress, the next state on arrival.
  void Advance(float speedMul, float deltaTime);
};

}  // namespace game
