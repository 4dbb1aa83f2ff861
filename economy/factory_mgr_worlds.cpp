// Travel between worlds: the portal to the next world and the reset that
// starts the game over after the last one.
#include <fmt/format.h>

#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "engine/core/log.h"

namespace game {

bool FactoryMgr::ReachedWorldEnd() const {
  return GetNextFactoryID(true) == 0 && m_curFactoryID == RefWorld->EndFactory;
}

bool FactoryMgr::IShowPortalworld() const {
  if (RefWorld == nullptr) {
    eng::LogError("RefWorld is null!");
    return false;
  }
  return ReachedWorldEnd() && !InPortal && m_curWorldID < maxWorldID;
}

bool FactoryMgr::IShowResetworld() const {
  if (RefWorld == nullptr) {
    eng::LogError("RefWorld is null!");
    return false;
  }
  return ReachedWorldEnd() && !InPortal && maxWorldID <= m_curWorldID;
}

int32_t FactoryMgr::GetPortalID() const {
  if (RefWorld == nullptr) {
    eng::LogError("refWorld is Null");
    return 100;
  }
  return RefWorld->Index;
}

void FactoryMgr::EnterNextWorld() {
  // Past the last world there is no row to stand on: refuse instead of
  // leaving the player in a world that does not exist.
  const auto* next = game::RefWorld::cacheMap.Find(m_curWorldID + 1);
  if (next == nullptr) {
    eng::LogError(fmt::format("EnterNextWorld: no world {0}", m_curWorldID + 1));
    return;
  }
  SetCurWorldID(m_curWorldID + 1);
  RefWorld = next->get();
  Send::SendMsg(SendType::WorldChange, {RefWorld->StartFactory});
  SetCurFactoryID(RefWorld->StartFactory);
  // Research counts per world: the floors take the new world's levels.
  RefreshProfit();
}

void FactoryMgr::ResetWorld() {
  SetCurWorldID(100);
  InitRefWorld();
  for (auto& [id, factory] : factoryDic) factory->ResetAll();
  RefreshTotalPerSecondIncome();
  CurrencyMgr::Instance().SetGold(0);
  Send::SendMsg(SendType::ResetWorld);
  // Research and CEOs have just gone back to zero: the floors must not keep
  // the old multipliers.
  RefreshProfit();
  SetCurFactoryID(RefWorld != nullptr ? RefWorld->StartFactory : 1);
  StopPowerUps();
}

void FactoryMgr::StopPowerUps() {
  collectTime = 0;
  lastCollectTime = 0;
  AutoCollect = false;
  Send::SendMsg(SendType::AutoCollectOpen, {false});
  boostTime = 0;
  BoostOpen = false;
  Send::SendMsg(SendType::SpeedBoostOpen, {false});
}

}  // namespace game
