/*
 * Listens for ShowRate messages carrying a floor id and a level, and opens the rating window when
 * that pair is listed in floorLvDic.
 */
#include "goals/rate_mgr.h"

#include "economy/bus_args.h"
#include "economy/model_hooks.h"

namespace game {

void RateMgr::Init() { Send::RegisterMsg(SendType::ShowRate, BroadcastCallBack(this, &RateMgr::OnShowRate)); }

void RateMgr::ClearMsg() { Send::UnregisterMsg(SendType::ShowRate, BroadcastCallBack(this, &RateMgr::OnShowRate)); }

bool RateMgr::ShowRateWindow(int32_t floorID, int32_t level) {
  auto it = floorLvDic.find(floorID);
  // The level must match exactly: with floor 1 listed at 15, level 16 does not ask.
  if (it == floorLvDic.end() || it->second != level) return false;
  if (auto& open = ModelHooks::Instance().openRateWindow) open();
  return true;
}

void RateMgr::OnShowRate(const Objs& _objs) {
  int32_t floorID = 0;
  int32_t level = 0;
  if (!ReadArg(_objs, 0, floorID, "RateMgr.OnShowRate") || !ReadArg(_objs, 1, level, "RateMgr.OnShowRate")) return;
  ShowRateWindow(floorID, level);
}

}  // namespace game
