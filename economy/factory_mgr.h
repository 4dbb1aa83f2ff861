#pragma once
// Every factory of the game and the player's place among them: the current
// world and the current factory. Advances the factories of the current world
// each frame of play, runs the speed boost and auto-collect power-ups, keeps
// the total income per second, and moves the player between factories and
// worlds, up to the reset that starts the game over.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/send.h"
#include "core/singleton.h"
#include "economy/economy_keys.h"
#include "economy/factory_info.h"
#include "refdata/ordered_map.h"
#include "refdata/ref_economy.h"

namespace game {

class FactoryMgr : public Singleton<FactoryMgr> {
 public:
  static constexpr std::string_view CURRENT_FACTORY_ID_KEY = keys::CurrentFactoryId.name;
  static constexpr std::string_view CUR_WORLD_ID_KEY = keys::CurWorldId.name;
  static constexpr int32_t MAX_BOOST_TIME = 300;
  static constexpr int32_t MAX_COLLEC_TIME = 600;

  // Builds every factory from the floor table; after research, CEOs and
  // achievements, whose multipliers the floors read.
  void Init();
  void InitMsg();
  void ClearMsg();
  // Once per frame of play.
  void Update(float deltaTime);

  int32_t CurFactoryID() const { return m_curFactoryID; }
  // Stored; sends FactoryChange [].
  void SetCurFactoryID(int32_t value);
  int32_t CurWorldID() const { return m_curWorldID; }
  void SetCurWorldID(int32_t value);
  const OrderedMap<int32_t, std::unique_ptr<FactoryInfo>>& FactoryDic() const { return factoryDic; }

  FactoryInfo* GetCurrentFactory() const;
  FactoryInfo* GetFacotryInfoFromID(int32_t factoryID) const;
  bool IsCurrntChooseFactory(int32_t factoryID) const { return m_curFactoryID == factoryID; }
  int32_t GetWorldID(int32_t factoryID) const;
  int32_t GetNextFactoryID(bool isNext) const;
  FactoryInfo* GetNextFactory(bool isNext) const;
  const RefMap* GetCurrentMap() const;
  const RefMap* GetMapFromID(int32_t id) const;
  int32_t GetUnlcokFloorCount() const;
  float GetBoostSpeedMul() const { return BoostOpen ? BoostMul : 1.0f; }
  int32_t GetCollectTime() const;
  int32_t GetBoostTime() const;
  int32_t GetPointCount() const;
  bool IsFactoryInfoComplete(int32_t index) const;
  void EnterNextWorld();
  void ResetWorld();
  void RefreshTotalPerSecondIncome();
  bool HasIncome() const { return FactorysPerSecondIncome > 0; }
  int32_t GetPortalID() const;
  bool IsShowNextWorld() const { return GetNextFactoryID(true) != 0; }
  bool IsShowPreWorld() const { return GetNextFactoryID(false) >= 1 || InPortal; }
  bool IShowPortalworld() const;
  bool IShowResetworld() const;
  bool IsCanPortal() const { return RefWorld != nullptr && m_curWorldID < maxWorldID; }
  bool IsCanReset() const { return RefWorld != nullptr && maxWorldID <= m_curWorldID; }
  bool IsLastFloorCanUnlock() const;
  bool CanDig() const;
  // Every factory of the current world (all without a world row) into the
  // global cash; then FactoryCoinChange [CurFactoryID].
  void TotalCollect();
  // Research extra times, then every floor's multipliers.
  void RefreshProfit();

  bool InPortal = false;
  float BoostMul = 3;
  bool BoostOpen = false;
  bool AutoCollect = false;
  const game::RefWorld* RefWorld = nullptr;
  double FactorysPerSecondIncome = 0;
  float collectTime = 0;
  float lastCollectTime = 0;
  float offsetCollectTime = 1;
  float boostTime = 0;
  int32_t maxWorldID = 0;
  float extraAutoTime = 0;
  float extraBoostTime = 0;

 private:
  void InitRefWorld();
  void InitDic();
  bool InCurrentWorld(int32_t factoryID) const;
  void UpdateInfo(float deltaTime);
  // The current world's factories in the order of factoryDic, found again
  // only when the world, its bounds or the factories change.
  const std::vector<FactoryInfo*>& WorldFactories();
  void UpdateBoost(float deltaTime);
  void UpdateAutoCollect(float deltaTime);
  void StopPowerUps();
  bool ReachedWorldEnd() const;

  void OnSaveGame(const Objs& _objs);
  void OnOpenBoost(const Objs& _objs);
  void OnCEOUpgrade(const Objs& _objs);
  void OnUpgradeRefresh(const Objs& _objs);
  void OnOfflineTimeGain(const Objs& _objs);
  void OnOpenAutoCollect(const Objs& _objs);
  void OnTrySetTotalSecondIncome(const Objs& _objs);
  void OnAchievementProfitChange(const Objs& _objs);

  int32_t m_curFactoryID = 1;
  int32_t m_curWorldID = 100;
  OrderedMap<int32_t, std::unique_ptr<FactoryInfo>> factoryDic;
  // What WorldFactories was found for: InitDic counts its rebuilds of
  // factoryDic, so a new set of the same size is told apart.
  std::vector<FactoryInfo*> worldFactories_;
  uint64_t dicBuilds_ = 0;
  uint64_t worldFactoriesBuild_ = ~uint64_t{0};
  const game::RefWorld* worldFactoriesOf_ = nullptr;
  int32_t worldFactoriesFirst_ = 0;
  int32_t worldFactoriesLast_ = 0;
};

}  // namespace game
