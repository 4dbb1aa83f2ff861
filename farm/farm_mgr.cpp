/*
 * Groups the rows of the machine table into farms by their FarmID, so a farm exists only when some
 * row names it. Init builds the farms and subscribes to ResetWorld; Clear has to name the same
 * callback to end that subscription.
 */
#include "farm/farm_mgr.h"

namespace game {

void FarmMgr::Init() {
  InitDic();
  Send::RegisterMsg(SendType::ResetWorld, BroadcastCallBack(this, &FarmMgr::OnResetWorld));
}

void FarmMgr::InitDic() {
  // Destroys the farms, so pointers obtained earlier from GetFramInfo are dangling after this.
  farmDic.clear();
  for (const auto& [index, row] : RefFactoryMachine::cacheMap) {
    auto& farm = farmDic[row->FarmID];
    if (!farm) farm = std::make_unique<FarmInfo>(row->FarmID);
    farm->InitMachine(row.get());
  }
}

void FarmMgr::Clear() { Send::UnregisterMsg(SendType::ResetWorld, BroadcastCallBack(this, &FarmMgr::OnResetWorld)); }

void FarmMgr::m_Update(float deltaTime) {
  for (auto& [id, farm] : farmDic) farm->m_Update(deltaTime);
}

FarmInfo* FarmMgr::GetFramInfo(int32_t farmID) const {
  auto it = farmDic.find(farmID);
  return it == farmDic.end() ? nullptr : it->second.get();
}

bool FarmMgr::CanUnlockOrUpgrade() const {
  const FarmInfo* farm = GetFramInfo(1);
  return farm != nullptr && farm->CanUpgrade();
}

void FarmMgr::OnResetWorld(const Objs&) {
  for (auto& [id, farm] : farmDic) farm->ResetAll();
}

}  // namespace game
