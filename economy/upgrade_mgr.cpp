/*
 * Owns the research lines, grouped by kind, and answers questions across them. Init builds one
 * line per table row and listens for the world reset, which sets every line back to level 0, epic
 * ones included. ClearMsg ends the listening but keeps the lines.
 */
#include "economy/upgrade_mgr.h"

#include "economy/factory_mgr.h"

namespace game {

void UpgradeMgr::Init() {
  InitDic();
  Send::RegisterMsg(SendType::ResetWorld, BroadcastCallBack(this, &UpgradeMgr::OnResetWorld));
}

void UpgradeMgr::InitDic() {
  // Destroys the old lines, so pointers handed out by GetTypeList before this call must not be
  // used again.
  upgradeDic.clear();
  for (const auto& [index, row] : RefUpgrade::cacheMap)
    upgradeDic[row->UpgradeType].push_back(std::make_unique<UpgradeInfo>(row.get()));
}

void UpgradeMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::ResetWorld, BroadcastCallBack(this, &UpgradeMgr::OnResetWorld));
}

std::vector<UpgradeInfo*> UpgradeMgr::GetTypeList(UpgradeType type) const {
  std::vector<UpgradeInfo*> list;
  GetTypeList(type, list);
  return list;
}

void UpgradeMgr::GetTypeList(UpgradeType type, std::vector<UpgradeInfo*>& out) const {
  out.clear();
  auto it = upgradeDic.find(type);
  if (it == upgradeDic.end()) return;
  const int32_t world = FactoryMgr::Instance().CurWorldID();
  for (const auto& info : it->second) {
    const int32_t w = info->refUpgrade->WorldID;
    // In world 3, common lines of worlds 3 to 102 are listed and those of world 2 are not.
    if (type == UpgradeType::Epic || w == world || (w > world && w <= 102)) out.push_back(info.get());
  }
}

float UpgradeMgr::GetProfit(ProfitType type) const {
  float sum = 0;
  for (const auto& [kind, list] : upgradeDic)
    for (const auto& info : list)
      if (info->refUpgrade->ProfitType == type && info->IsUnLock()) sum += info->refUpgrade->Profit * info->Lv();
  return sum;
}

int32_t UpgradeMgr::GetCanUpgradeCount() const {
  int32_t count = 0;
  for (const auto& [kind, list] : upgradeDic)
    for (const auto& info : list)
      if (info->IsUnLock() && info->CanUpgrade()) ++count;
  return count;
}

void UpgradeMgr::ResetAll() {
  for (auto& [kind, list] : upgradeDic)
    for (auto& info : list) info->ResetAll();
}

void UpgradeMgr::OnResetWorld(const Objs&) { ResetAll(); }

}  // namespace game
