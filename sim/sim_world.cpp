#include "sim/sim_world.h"

#include "core/game_hooks.h"
#include "core/local_save.h"
#include "core/send.h"
#include "core/singleton.h"
#include "core/time_mgr.h"
#include "economy/boost_mgr.h"
#include "economy/ceo_mgr.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "economy/model_hooks.h"
#include "economy/offline_mgr.h"
#include "economy/upgrade_mgr.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/store/pref_store.h"
#include "farm/farm_mgr.h"
#include "goals/achievement_mgr.h"
#include "goals/mission_mgr.h"
#include "goals/shop_mgr.h"
#include "goals/sign_mgr.h"
#include "goals/tip_mgr.h"
#include "refdata/ref_data_mgr.h"

namespace game {

std::unique_ptr<SimWorld> SimWorld::Create(const std::filesystem::path& contentRoot, uint64_t seed,
                                           std::vector<TableProblem>& problems) {
  SingletonRegistry::ResetAll();
  // The checker loads every table with the game's parser and leaves them in
  // the registries: the simulation plays exactly what it checked.
  problems = CheckTables(contentRoot);
  if (!problems.empty()) {
    RefDataMgr::ClearAll();
    return nullptr;
  }
  std::unique_ptr<SimWorld> world(new SimWorld());
  eng::SetContentRoot(contentRoot);
  eng::SeedRandom(seed);
  world->store_ = eng::PrefStore::InMemory();
  LocalSave::Bind(world->store_.get());
  world->clock_ = std::make_shared<eng::FakeClock>();
  eng::SetClock(world->clock_);
  world->StartManagers();
  return world;
}

SimWorld::~SimWorld() {
  SingletonRegistry::ResetAll();
  RefDataMgr::ClearAll();
  LocalSave::Bind(nullptr);
  eng::SetClock(nullptr);
  GameHooks::Get().factorysPerSecondIncome = nullptr;
}

void SimWorld::StartManagers() {
  // The model's part of the game's start-up order: the missions before the
  // factories, whose first floors report to them; the achievements before
  // the factories, whose floors read their bonus; the farm after them (its
  // income follows theirs).
  auto& hooks = ModelHooks::Instance();
  hooks.achievementProfit = [](int32_t worldID) { return AchievementMgr::Instance().GetProfit(worldID); };
  // The welcome-back window is a view; the simulation remembers its offer
  // and pays it as the window's close button does.
  hooks.openOfflineWindow = [this](int64_t off) { pendingOffer_ = off; };
  // The play-minute clock counts minutes only while there is income.
  GameHooks::Get().factorysPerSecondIncome = [] { return FactoryMgr::Instance().FactorysPerSecondIncome; };
  CurrencyMgr::Instance().Init();
  MissionMgr::Instance().Init();
  CEOMgr::Instance().Init();
  UpgradeMgr::Instance().Init();
  AchievementMgr::Instance().InitDic();
  AchievementMgr::Instance().InitMsg();
  BoostMgr::Instance().Init();
  ShopMgr::Instance().Init();
  SignMgr::Instance().Init();
  OfflineMgr::Instance().Init();
  FactoryMgr::Instance().Init();
  FarmMgr::Instance().Init();
  TimeMgr::Instance().Init();
  TipMgr::Instance().Init();
  // Play starts: the first offline measurement (nothing on a first start).
  OfflineMgr::Instance().OnPause(false);
  store_->Commit();
}

void SimWorld::Frame(float dt) {
  // The play steps of the game's frame, in its order.
  time_.Advance(dt);
  TimeMgr::Instance().Update(time_);
  FactoryMgr::Instance().Update(dt);
  FarmMgr::Instance().m_Update(dt);
  BoostMgr::Instance().Update(dt);
  TipMgr::Instance().Update(dt);
  clock_->Advance(dt);
  elapsed_ += dt;
}

void SimWorld::Save() {
  Send::SendMsg(SendType::SaveGame);
  store_->Commit();
}

OfflineVisit SimWorld::Away(double seconds) {
  OfflineVisit visit;
  visit.awaySeconds = static_cast<int64_t>(seconds);
  auto& factories = FactoryMgr::Instance();
  double before = 0;
  for (const auto& [id, factory] : factories.FactoryDic()) before += factory->Coin();
  // Losing focus saves the game, as the start-up object does.
  Send::SendMsg(SendType::SaveGame);
  OfflineMgr::Instance().OnPause(true);
  store_->Commit();
  clock_->Advance(seconds);
  elapsed_ += seconds;
  pendingOffer_ = 0;
  visit.countedSeconds = OfflineMgr::Instance().CountOffTime();
  OfflineMgr::Instance().OnPause(false);
  double after = 0;
  for (const auto& [id, factory] : factories.FactoryDic()) after += factory->Coin();
  visit.boxes = after - before;
  if (pendingOffer_ > 0) {
    const double reward = factories.FactorysPerSecondIncome * static_cast<double>(pendingOffer_);
    if (reward > 0) {
      CurrencyMgr::Instance().AddCoin(reward);
      visit.offer = reward;
    }
  }
  pendingOffer_ = 0;
  store_->Commit();
  return visit;
}

}  // namespace game
