/*
 * Runs a factory's tanker through a loop of drives. Advance moves the timer and, on arrival, turns
 * End into Start and Start into Wait. Only Leave ends a wait, so the loop stands still until the
 * cash is collected. ChangeState sets the route and restarts the timer for each drive.
 */
#include "economy/tanker_info.h"

#include "economy/factory_info.h"

namespace game {

TankerInfo::TankerInfo(game::FactoryInfo* _factoryInfo) : factoryInfo(_factoryInfo) {
  startPos = spawnPos;
  targetPos = waitPos;
}

void TankerInfo::GetTankerView(ITankerView* view) {
  if (tankerView != nullptr || view == nullptr) return;
  tankerView = view;
  tankerView->PlaceAt(spawnPos);
  startPos = spawnPos;
  targetPos = waitPos;
}

void TankerInfo::Advance(float speedMul, float deltaTime) {
  if (factoryInfo == nullptr) return;
  curTime += deltaTime * speedMul;
  float p = curTime / tankerMoveTime;
  if (p > 1) {
    // Overshoot is dropped, not carried into the next drive: 3.9 + 0.2 becomes 4, not 4.1.
    curTime = tankerMoveTime;
    p = 1;
  }
  progress = p;
  if (p < 1) return;
  switch (tankerState) {
    case TankerState::End:
      // A new tanker drives in.
      ChangeState(TankerState::Start);
      break;
    case TankerState::Start:
      ChangeState(TankerState::Wait);
      break;
    case TankerState::Wait:
      break;
  }
}

// A tanker still driving in or out keeps its course; the call then only wakes the factory.
void TankerInfo::Leave() {
  // A sleeping factory counts on its tanker standing still.
  if (factoryInfo != nullptr) factoryInfo->Wake();
  if (tankerState == TankerState::Wait) ChangeState(TankerState::End);
}

void TankerInfo::ChangeState(TankerState s) {
  tankerState = s;
  switch (s) {
    case TankerState::End:
      // Without a view the tanker leaves from where it waits.
      startPos = tankerView != nullptr ? tankerView->CurrentPosition() : waitPos;
      targetPos = endPos;
      curTime = 0;
      progress = 0;
      break;
    case TankerState::Start:
      startPos = spawnPos;
      targetPos = waitPos;
      curTime = 0;
      progress = 0;
      break;
    case TankerState::Wait:
      // Timer and progress stay at their full values, which Update tests to skip a waiting tanker.
      break;
  }
}

}  // namespace game
