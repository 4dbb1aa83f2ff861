/*
 * Holds all CEOs, picks which one a hire brings in and keeps the summed skill bonuses. A hire is a
 * free upgrade from level 0, so hiring and levelling share one path: CEOInfo sends CEOUpgrade, and
 * the handler here rebuilds the sums. Those sums are a cache of the levels and must be refreshed
 * after any change that sends no such message.
 */
#include "economy/ceo_mgr.h"

#include "economy/currency_mgr.h"
#include "economy/economy_keys.h"
#include "refdata/tool_mgr.h"

namespace game {

void CEOMgr::Init() {
  m_hireCount = LocalSave::Get(keys::HireCEOCount);
  InitList();
  InitMsg();
}

void CEOMgr::InitList() {
  infoList.clear();
  for (const auto& [index, row] : RefCEO::cacheMap) infoList.push_back(std::make_unique<CEOInfo>(row.get()));
  RefreshAddition();
}

void CEOMgr::InitMsg() {
  Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &CEOMgr::CEOUpgrade));
  Send::RegisterMsg(SendType::ResetWorld, BroadcastCallBack(this, &CEOMgr::OnResetWorld));
}

void CEOMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &CEOMgr::CEOUpgrade));
  Send::UnregisterMsg(SendType::ResetWorld, BroadcastCallBack(this, &CEOMgr::OnResetWorld));
}

void CEOMgr::SetHireCount(int32_t value) {
  m_hireCount = value;
  LocalSave::Set(keys::HireCEOCount, value);
}

void CEOMgr::RefreshAddition() {
  // Sums are zeroed and rebuilt from scratch, so repeated calls do not pile up. A CEO that is not
  // hired has level 0 and adds nothing; a skill with Add 0.1 at level 3 adds 0.3.
  for (auto& [type, sum] : additionDic) sum = 0;
  for (const auto& info : infoList)
    for (const RefCEOSkill* skill : info->skillList) additionDic[skill->CEOSkillType] += skill->Add * info->Lv();
}

float CEOMgr::GetTypeAddition(CEOSkillType skillType) const {
  auto it = additionDic.find(skillType);
  return it == additionDic.end() ? 0.0f : it->second;
}

double CEOMgr::GetHireCost(int32_t buidingID) const {
  // With two paid hires so far, id 0 costs 40; id 3 costs 60 whatever the count.
  return 20.0 * (buidingID == 0 ? m_hireCount : buidingID);
}

bool CEOMgr::CanHire(int32_t buidingID) const {
  return GetHireCost(buidingID) <= CurrencyMgr::Instance().Diamond();
}

bool CEOMgr::HasCEOLock() const {
  for (const auto& info : infoList)
    if (info->Lv() < 1) return true;
  return false;
}

std::vector<CEOInfo*> CEOMgr::LockedCEOs() const {
  std::vector<CEOInfo*> locked;
  for (const auto& info : infoList)
    if (info->Lv() < 1) locked.push_back(info.get());
  return locked;
}

CEOInfo* CEOMgr::ChooseByDraw(int32_t r) const {
  const std::vector<CEOInfo*> locked = LockedCEOs();
  if (locked.empty()) return nullptr;
  int32_t running = 0;
  for (CEOInfo* info : locked) {
    running += info->refCEO->Probability;
    // Each CEO covers a stretch of the range as long as its weight. With weights 10, 30 and 60, a
    // draw of 10 picks the first, 11 to 40 the second and 41 to 100 the third.
    if (running >= r) return info;
  }
  // Reached when the draw is larger than the sum of the weights.
  return locked.back();
}

void CEOMgr::RandomHire(bool fix) {
  if (!fix && !CanHire(0)) return;
  const std::vector<CEOInfo*> locked = LockedCEOs();
  // Leaves before any diamonds are taken when everyone is hired. It also guarantees that infoList
  // has a front element below.
  if (locked.empty()) return;
  int32_t weights = 0;
  for (const CEOInfo* info : locked) weights += info->refCEO->Probability;
  if (!fix) {
    // The first hire costs nothing: the price counts the hires before it.
    CurrencyMgr::Instance().MinusDiamond(20.0 * m_hireCount);
    // Raised after the charge, because the price is based on the old count; the test for 1 below
    // relies on the new one.
    SetHireCount(m_hireCount + 1);
  }
  // The first paid hire is always the first CEO of the table (unless some
  // grant already brought it in).
  CEOInfo* first = infoList.front().get();
  CEOInfo* chosen = m_hireCount == 1 && first->Lv() < 1 ? first
                                                         : ChooseByDraw(ToolMgr::Instance().RangeWithMax(1, weights));
  if (chosen != nullptr) chosen->Upgrade(true);
}

bool CEOMgr::CanUnlockOrUpgrade() const {
  for (const auto& info : infoList) {
    if (info->Lv() < 1 ? CanHire(info->refCEO->BuildingID) : info->CanUpgrade()) return true;
  }
  return false;
}

void CEOMgr::CEOUpgrade(const Objs&) { RefreshAddition(); }

void CEOMgr::OnResetWorld(const Objs&) {
  // SetLv stores the level without sending CEOUpgrade, so the sums have to be refreshed by hand at
  // the end. With the count back at 0, the next hire is free again.
  for (auto& info : infoList) info->SetLv(0);
  SetHireCount(0);
  RefreshAddition();
}

}  // namespace game
