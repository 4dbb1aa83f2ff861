/*
 * Keeps the factories together with the player's current factory and world, and drives them frame
 * by frame. Init reads the two saved ids, finds the world row, builds one FactoryInfo for each
 * factory in the floor table and then registers for messages. Update runs the factories first and
 * the two power-up timers after them, so the frame in which a boost ends is still a fast one.
 * Update and TotalCollect keep to the current world, while saving, offline gain and the refreshes
 * of floor data and profit reach every factory in factoryDic.
 */
#include "economy/factory_mgr.h"

#include <fmt/format.h>

#include <limits>
#include <vector>

#include "economy/bus_args.h"
#include "economy/upgrade_mgr.h"
#include "engine/core/log.h"

namespace game {

void FactoryMgr::Init() {
  m_curFactoryID = LocalSave::Get(keys::CurrentFactoryId);
  m_curWorldID = LocalSave::Get(keys::CurWorldId);
  InitRefWorld();
  const auto& worlds = game::RefWorld::cacheMap;
  // Taken from the last row, so the world table has to end with the highest Index.
  maxWorldID = worlds.empty() ? 0 : worlds.at_index(worlds.size() - 1).second->Index;
  InitDic();
  // Needs the factories of InitDic, as it refreshes the floors of each.
  RefreshProfit();
  // Last, so that a message finds the factories already built.
  InitMsg();
}

// Inside the class, RefWorld names the member pointer, so the row type has to be written
// game::RefWorld.
void FactoryMgr::InitRefWorld() { RefWorld = game::RefWorld::GetRef(m_curWorldID); }

void FactoryMgr::InitDic() {
  // Group the floor rows by factory, keeping the order of first appearance
  // and the row order inside each factory.
  OrderedMap<int32_t, std::vector<const RefFloor*>> groups;
  // Rows of factories 1, 1, 2, 1 give group 1 with three rows and group 2 with one.
  for (const auto& [id, row] : RefFloor::cacheMap) {
    if (auto* list = groups.Find(row->Factory))
      list->push_back(row.get());
    else
      groups.Set(row->Factory, {row.get()});
  }
  factoryDic.Clear();
  // Clear destroyed the factories that worldFactories_ points to. The new count makes
  // WorldFactories collect them again, even when world and bounds are unchanged.
  ++dicBuilds_;
  factoryDic.Reserve(groups.size());
  // A group is created with its first row, so rows.front() always exists; that row decides the
  // factory's type.
  for (const auto& [factoryID, rows] : groups)
    factoryDic.Set(factoryID, std::make_unique<FactoryInfo>(factoryID, rows, rows.front()->FactoryType));
  RefreshTotalPerSecondIncome();
}

void FactoryMgr::InitMsg() {
  Send::RegisterMsg(SendType::SaveGame, BroadcastCallBack(this, &FactoryMgr::OnSaveGame));
  Send::RegisterMsg(SendType::OpenBoost, BroadcastCallBack(this, &FactoryMgr::OnOpenBoost));
  Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &FactoryMgr::OnCEOUpgrade));
  Send::RegisterMsg(SendType::ResearchRefresh, BroadcastCallBack(this, &FactoryMgr::OnUpgradeRefresh));
  Send::RegisterMsg(SendType::OfflineTimeGain, BroadcastCallBack(this, &FactoryMgr::OnOfflineTimeGain));
  Send::RegisterMsg(SendType::OpenAutoCollect, BroadcastCallBack(this, &FactoryMgr::OnOpenAutoCollect));
  Send::RegisterMsg(SendType::TrySetTotalSecondIncome,
                    BroadcastCallBack(this, &FactoryMgr::OnTrySetTotalSecondIncome));
  Send::RegisterMsg(SendType::AchievementProfitChange,
                    BroadcastCallBack(this, &FactoryMgr::OnAchievementProfitChange));
}

// Mirrors InitMsg pair by pair. A handler added there has to be added here too, or it stays
// registered with this object.
void FactoryMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::SaveGame, BroadcastCallBack(this, &FactoryMgr::OnSaveGame));
  Send::UnregisterMsg(SendType::OpenBoost, BroadcastCallBack(this, &FactoryMgr::OnOpenBoost));
  Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &FactoryMgr::OnCEOUpgrade));
  Send::UnregisterMsg(SendType::ResearchRefresh, BroadcastCallBack(this, &FactoryMgr::OnUpgradeRefresh));
  Send::UnregisterMsg(SendType::OfflineTimeGain, BroadcastCallBack(this, &FactoryMgr::OnOfflineTimeGain));
  Send::UnregisterMsg(SendType::OpenAutoCollect, BroadcastCallBack(this, &FactoryMgr::OnOpenAutoCollect));
  Send::UnregisterMsg(SendType::TrySetTotalSecondIncome,
                      BroadcastCallBack(this, &FactoryMgr::OnTrySetTotalSecondIncome));
  Send::UnregisterMsg(SendType::AchievementProfitChange,
                      BroadcastCallBack(this, &FactoryMgr::OnAchievementProfitChange));
}

void FactoryMgr::SetCurFactoryID(int32_t value) {
  m_curFactoryID = value;
  // Stored before the message goes out, so listeners already read the new id.
  LocalSave::Set(keys::CurrentFactoryId, value);
  Send::SendMsg(SendType::FactoryChange);
}

// Leaves the RefWorld pointer alone, so a change of world needs InitRefWorld as well.
void FactoryMgr::SetCurWorldID(int32_t value) {
  m_curWorldID = value;
  LocalSave::Set(keys::CurWorldId, value);
}

FactoryInfo* FactoryMgr::GetCurrentFactory() const { return GetFacotryInfoFromID(m_curFactoryID); }

// A missing id is logged as an error; methods here that accept a missing factory quietly ask
// factoryDic.Find themselves.
FactoryInfo* FactoryMgr::GetFacotryInfoFromID(int32_t factoryID) const {
  if (const auto* factory = factoryDic.Find(factoryID)) return factory->get();
  eng::LogError(fmt::format("FactoryInfo is null: {0}", factoryID));
  return nullptr;
}

int32_t FactoryMgr::GetWorldID(int32_t factoryID) const {
  const auto& worlds = game::RefWorld::cacheMap;
  // The first world whose end reaches the factory, which needs rows in rising order of EndFactory.
  // With ends 5 and 10, factory 7 gets the second world, and 12 falls through to the last.
  for (const auto& [key, row] : worlds)
    if (row->EndFactory >= factoryID) return key;
  return worlds.empty() ? 0 : worlds.at_index(worlds.size() - 1).first;
}

int32_t FactoryMgr::GetNextFactoryID(bool isNext) const {
  const int32_t c = m_curFactoryID;
  if (!isNext) {
    // The id just below the world, not a floor of a factory. With StartFactory 6 it is 5: from 7
    // the player can go back to 6, from 6 the answer is 0, meaning none.
    const int32_t floor = RefWorld != nullptr ? RefWorld->StartFactory - 1 : 0;
    return c - 1 > floor ? c - 1 : 0;
  }
  // Without a world row the number of factories serves as the last id, which fits ids counted from
  // 1.
  const int32_t m = RefWorld != nullptr ? RefWorld->EndFactory : static_cast<int32_t>(factoryDic.size());
  if (c + 1 > m || !factoryDic.Contains(c + 1)) return 0;
  const FactoryInfo* current = GetCurrentFactory();
  // The next factory opens once the current one's first floor is unlocked.
  return current != nullptr && current->IsUnlock() ? c + 1 : 0;
}

FactoryInfo* FactoryMgr::GetNextFactory(bool isNext) const { return GetFacotryInfoFromID(GetNextFactoryID(isNext)); }

const RefMap* FactoryMgr::GetCurrentMap() const { return GetMapFromID(m_curFactoryID); }

const RefMap* FactoryMgr::GetMapFromID(int32_t id) const {
  if (const auto* row = RefMap::cacheMap.Find(id)) return row->get();
  eng::LogError(fmt::format("error RefMap key:{0}", id));
  return nullptr;
}

int32_t FactoryMgr::GetUnlcokFloorCount() const {
  const auto* found = factoryDic.Find(m_curFactoryID);
  if (found == nullptr) return 0;
  int32_t count = 0;
  for (const auto& [id, floor] : (*found)->floorDic)
    if (floor->State == FloorState::Unlock) ++count;
  return count;
}

int32_t FactoryMgr::GetCollectTime() const {
  // What is left of the run, with the fraction cut off: 12.5 into a run of 600 gives 587.
  return static_cast<int32_t>(extraAutoTime + MAX_COLLEC_TIME - collectTime);
}

// boostTime is 0 while no boost has run, so this then gives the full length, such as 360 with 60
// extra.
int32_t FactoryMgr::GetBoostTime() const { return static_cast<int32_t>(extraBoostTime + MAX_BOOST_TIME - boostTime); }

int32_t FactoryMgr::GetPointCount() const {
  // Both ends count: factories 6 to 10 make 5 points.
  return RefWorld != nullptr ? RefWorld->EndFactory - RefWorld->StartFactory + 1 : 0;
}

bool FactoryMgr::IsFactoryInfoComplete(int32_t index) const {
  // index counts from 0 at the world's first factory: with StartFactory 6, index 2 is factory 8.
  const int32_t id = (RefWorld != nullptr ? RefWorld->StartFactory : 0) + index;
  if (const auto* factory = factoryDic.Find(id)) return (*factory)->IsCompleted();
  eng::LogError(fmt::format("factoryInfo is null : {0}", id));
  return false;
}

void FactoryMgr::RefreshTotalPerSecondIncome() {
  double sum = 0;
  // Adds up the sums the factories already hold; a factory whose floors changed needs its own
  // RefreshSecondIncome first.
  for (const auto& [id, factory] : factoryDic) sum += factory->FloorsPerSecondIncome;
  FactorysPerSecondIncome = sum;
}

bool FactoryMgr::IsLastFloorCanUnlock() const {
  const auto* found = factoryDic.Find(m_curFactoryID);
  if (found == nullptr) return false;
  // Null once no floor is left to unlock.
  const FloorInfo* next = (*found)->GetLastFloor(false);
  return next != nullptr && next->CanUnlock() && next->UnlockTime() <= 0;
}

bool FactoryMgr::CanDig() const {
  const auto* found = factoryDic.Find(m_curFactoryID);
  return found != nullptr && (*found)->CanDig();
}

void FactoryMgr::RefreshProfit() {
  auto& research = UpgradeMgr::Instance();
  // Times 60 to match the limits the frame times are summed against: a profit of 2 lengthens a run
  // by 120, including one in progress.
  extraAutoTime = research.GetProfit(ProfitType::AutoCollectTime) * 60;
  extraBoostTime = research.GetProfit(ProfitType::BoostTime) * 60;
  for (auto& [id, factory] : factoryDic) factory->RefreshProfit();
}

bool FactoryMgr::InCurrentWorld(int32_t factoryID) const {
  return RefWorld == nullptr || (factoryID >= RefWorld->StartFactory && factoryID <= RefWorld->EndFactory);
}

void FactoryMgr::Update(float deltaTime) {
  UpdateInfo(deltaTime);
  UpdateBoost(deltaTime);
  UpdateAutoCollect(deltaTime);
}

void FactoryMgr::UpdateInfo(float deltaTime) {
  // Read once, so all factories get the same step in a frame. When the boost starts or ends, the
  // changed step also ends their sleep.
  const float speedMul = BoostOpen ? BoostMul : 1.0f;
  for (FactoryInfo* factory : WorldFactories()) factory->Update(speedMul, deltaTime);
}

const std::vector<FactoryInfo*>& FactoryMgr::WorldFactories() {
  // InCurrentWorld's bounds.
  const int32_t first = RefWorld != nullptr ? RefWorld->StartFactory : std::numeric_limits<int32_t>::min();
  const int32_t last = RefWorld != nullptr ? RefWorld->EndFactory : std::numeric_limits<int32_t>::max();
  // The bounds are compared as well as the pointer, so a row changed in place is noticed.
  // worldFactoriesBuild_ starts at the largest value, so the first call collects the list.
  if (worldFactoriesBuild_ == dicBuilds_ && worldFactoriesOf_ == RefWorld && worldFactoriesFirst_ == first &&
      worldFactoriesLast_ == last)
    return worldFactories_;
  worldFactories_.clear();
  for (auto& [id, factory] : factoryDic)
    if (id >= first && id <= last) worldFactories_.push_back(factory.get());
  worldFactoriesBuild_ = dicBuilds_;
  worldFactoriesOf_ = RefWorld;
  worldFactoriesFirst_ = first;
  worldFactoriesLast_ = last;
  return worldFactories_;
}

void FactoryMgr::UpdateBoost(float deltaTime) {
  if (!BoostOpen) return;
  boostTime += deltaTime;
  if (boostTime < extraBoostTime + MAX_BOOST_TIME) return;
  boostTime = 0;
  // Cleared before the message, so a listener asking GetBoostSpeedMul already gets 1.
  BoostOpen = false;
  Send::SendMsg(SendType::SpeedBoostOpen, {false});
}

void FactoryMgr::UpdateAutoCollect(float deltaTime) {
  if (!AutoCollect) return;
  collectTime += deltaTime;
  if (collectTime - lastCollectTime >= offsetCollectTime) {
    // Set to the present time, not moved on by one interval: after a frame of 3.5 one collection
    // is enough, as it empties the boxes.
    lastCollectTime = collectTime;
    TotalCollect();
  }
  if (collectTime < extraAutoTime + MAX_COLLEC_TIME) return;
  collectTime = 0;
  // Reset together with collectTime. If it stayed at 600, the next run would not collect here
  // until its time passed 600 again.
  lastCollectTime = 0;
  AutoCollect = false;
  Send::SendMsg(SendType::AutoCollectOpen, {false});
}

void FactoryMgr::TotalCollect() {
  for (auto& [id, factory] : factoryDic)
    if (InCurrentWorld(id)) factory->CollectCoin();
  // Sent once at the end, even when the current factory was not among those collected.
  Send::SendMsg(SendType::FactoryCoinChange, {m_curFactoryID});
}

void FactoryMgr::OnSaveGame(const Objs&) {
  // Writes the cash boxes only; the dig values were stored as they were set.
  for (auto& [id, factory] : factoryDic) factory->SaveData();
}

void FactoryMgr::OnOpenBoost(const Objs&) {
  // A second advertisement while the boost runs does not extend it.
  BoostOpen = true;
  Send::SendMsg(SendType::SpeedBoostOpen, {true});
}

void FactoryMgr::OnCEOUpgrade(const Objs&) {
  for (auto& [id, factory] : factoryDic) factory->RefreshFloorData();
}

void FactoryMgr::OnUpgradeRefresh(const Objs&) { RefreshProfit(); }

void FactoryMgr::OnOfflineTimeGain(const Objs& _objs) {
  int64_t off = 0;
  // Without a readable time nothing is credited.
  if (!ReadArg(_objs, 0, off, "FactoryMgr.OnOfflineTimeGain")) return;
  // Every world earns offline, including worlds the player has left.
  for (auto& [id, factory] : factoryDic) factory->OffTimeGain(off);
}

void FactoryMgr::OnOpenAutoCollect(const Objs&) {
  AutoCollect = true;
  // Collects at once instead of waiting for the first interval. The timers are left as they are,
  // so opening it again during a run does not lengthen it.
  TotalCollect();
  Send::SendMsg(SendType::AutoCollectOpen, {true});
}

void FactoryMgr::OnTrySetTotalSecondIncome(const Objs&) { RefreshTotalPerSecondIncome(); }

// Goes through the full RefreshProfit, so the research extra times are read again too.
void FactoryMgr::OnAchievementProfitChange(const Objs&) { RefreshProfit(); }

}  // namespace game
