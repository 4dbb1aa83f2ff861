#include "goals/achievement_mgr.h"

#include "economy/bus_args.h"
#include "economy/factory_mgr.h"

namespace game {

void AchievementMgr::InitDic() {
  infoDic.Clear();
  for (const auto& [index, row] : RefAchievement::cacheMap) {
    AchievementInfo* info = GetInfo(row->WorldID);
    if (info == nullptr) {
      infoDic.Set(row->WorldID, std::make_unique<AchievementInfo>(row->WorldID));
      info = GetInfo(row->WorldID);
    }
    info->InitAchievement(row.get());
  }
}

void AchievementMgr::InitMsg() {
  Send::RegisterMsg(SendType::SaveGame, BroadcastCallBack(this, &AchievementMgr::OnSaveGame));
  Send::RegisterMsg(SendType::WorldChange, BroadcastCallBack(this, &AchievementMgr::OnWorldChange));
  Send::RegisterMsg(SendType::AddAchievement, BroadcastCallBack(this, &AchievementMgr::OnAddAchievement));
  Send::RegisterMsg(SendType::ResetWorld, BroadcastCallBack(this, &AchievementMgr::OnResetWorld));
}

void AchievementMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::SaveGame, BroadcastCallBack(this, &AchievementMgr::OnSaveGame));
  Send::UnregisterMsg(SendType::WorldChange, BroadcastCallBack(this, &AchievementMgr::OnWorldChange));
  Send::UnregisterMsg(SendType::AddAchievement, BroadcastCallBack(this, &AchievementMgr::OnAddAchievement));
  Send::UnregisterMsg(SendType::ResetWorld, BroadcastCallBack(this, &AchievementMgr::OnResetWorld));
}

AchievementInfo* AchievementMgr::GetInfo(int32_t worldID) const {
  const auto* info = infoDic.Find(worldID);
  return info != nullptr ? info->get() : nullptr;
}

float AchievementMgr::GetProfit(int32_t worldID) const {
  const AchievementInfo* info = GetInfo(worldID);
  return info != nullptr ? info->TotalProfit : 0.0f;
}

int32_t AchievementMgr::GetCanCompleteCount() const {
  const AchievementInfo* info = GetInfo(FactoryMgr::Instance().CurWorldID());
  if (info == nullptr) return 0;
  int32_t count = 0;
  for (const auto& data : info->dataList)
    if (data->CanComplete()) ++count;
  return count;
}

std::vector<AchievementData*> AchievementMgr::GetDataList() const {
  const int32_t current = FactoryMgr::Instance().CurWorldID();
  std::vector<AchievementData*> list;
  for (const auto& [w, info] : infoDic) {
    if (w != current && !(current < w && w <= 102)) continue;
    for (const auto& data : info->dataList) list.push_back(data.get());
  }
  return list;
}

void AchievementMgr::OnSaveGame(const Objs&) {
  for (auto& [w, info] : infoDic)
    for (auto& data : info->dataList) data->SetCurValue(data->CurValue());
}

void AchievementMgr::OnWorldChange(const Objs& _objs) {
  // The message carries the first factory of the new world; the rows are
  // grouped by world id, so compare world with world: every open row of an
  // earlier world closes.
  int32_t firstFactory = 0;
  if (!ReadArg(_objs, 0, firstFactory, "AchievementMgr.OnWorldChange")) return;
  const int32_t newWorld = FactoryMgr::Instance().GetWorldID(firstFactory);
  for (auto& [w, info] : infoDic) {
    if (w >= newWorld) continue;
    for (auto& data : info->dataList)
      if (data->State() == AchievementState::Doing) data->SetState(AchievementState::Skip);
  }
}

void AchievementMgr::OnAddAchievement(const Objs& _objs) {
  // [AchievementType, product id, count]: one report per product made.
  const AchievementType* type = Arg<AchievementType>(_objs, 0);
  const int32_t* productID = Arg<int32_t>(_objs, 1);
  const int32_t* value = Arg<int32_t>(_objs, 2);
  if (type == nullptr || productID == nullptr || value == nullptr) {
    // Says which argument is wrong.
    AchievementType t{};
    int32_t n = 0;
    (void)(ReadArg(_objs, 0, t, "AchievementMgr.OnAddAchievement") &&
           ReadArg(_objs, 1, n, "AchievementMgr.OnAddAchievement") &&
           ReadArg(_objs, 2, n, "AchievementMgr.OnAddAchievement"));
    return;
  }
  // The count goes to the current world, whichever factory made the product.
  AchievementInfo* info = GetInfo(FactoryMgr::Instance().CurWorldID());
  if (info != nullptr) info->AddValue(*type, *productID, *value);
}

void AchievementMgr::OnResetWorld(const Objs&) {
  // The bonus is rebuilt from the stored states at the next start; the
  // floors keep their multiplier meanwhile, since it never decreases.
  for (auto& [w, info] : infoDic) {
    for (auto& data : info->dataList) {
      data->SetCurValue(0);
      data->SetState(AchievementState::Doing);
    }
  }
}

}  // namespace game
