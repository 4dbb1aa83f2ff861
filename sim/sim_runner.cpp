#include "sim/sim_runner.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "core/send.h"
#include "economy/ceo_mgr.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "economy/upgrade_mgr.h"
#include "goals/achievement_mgr.h"
#include "refdata/ref_economy.h"

namespace game {
namespace {

// The largest amount the number notation can name: the top unit row stands
// for 1000^(id + 1); one more step would need a unit the table lacks.
double LargestAmount() {
  int32_t top = -1;
  for (const auto& [id, row] : RefUnits::cacheMap) top = std::max(top, row->UnitsID);
  if (top < 0) return std::numeric_limits<double>::max();
  const double limit = std::pow(1000.0, top + 2);
  return std::isfinite(limit) ? limit : std::numeric_limits<double>::max();
}

int32_t OpenFloors() {
  const auto& mgr = FactoryMgr::Instance();
  int32_t n = 0;
  if (mgr.RefWorld == nullptr) return 0;
  for (int32_t id = mgr.RefWorld->StartFactory; id <= mgr.RefWorld->EndFactory; ++id)
    if (const FactoryInfo* f = mgr.GetFacotryInfoFromID(id))
      for (const auto& [fid, floor] : f->floorDic) n += floor->Level() > 0;
  return n;
}

class Game {
 public:
  Game(SimWorld& world, const SimConfig& config, SimReport& report)
      : world_(world), config_(config), report_(report), bot_(config.strategy), largest_(LargestAmount()) {}

  void Run() {
    Start();
    const double end = config_.hours * 3600;
    const float dt = config_.frameStep;
    double nextCollect = config_.collectSeconds, nextDecide = 0, nextSample = 0, nextSave = 5, nextProgress = 0;
    double sessionEnd = config_.playMinutes * 60;
    while (world_.Elapsed() < end && !report_.overflowAt) {
      const double t = world_.Elapsed();
      if (t >= nextSample) {
        Sample();
        nextSample = t + config_.sampleSeconds;
      }
      if (t >= nextCollect) {
        Collect();
        nextCollect = t + config_.collectSeconds;
      }
      if (t >= nextDecide) {
        Decide();
        nextDecide = t + config_.decideSeconds;
      }
      if (t >= nextSave) {
        Send::SendMsg(SendType::SaveGame);
        nextSave = t + 5;
      }
      if (config_.progress && t >= nextProgress) {
        config_.progress(t / end);
        nextProgress = t + end / 200;
      }
      if (config_.strategy == Strategy::Casual && t >= sessionEnd) {
        Leave(std::min(config_.awayHours * 3600, end - t));
        sessionEnd = world_.Elapsed() + config_.playMinutes * 60;
        continue;
      }
      world_.Frame(dt);
      bot_.Dig(dt);
      ++report_.frames;
    }
    if (waitStart_ >= 0) EndWait(world_.Elapsed());
    Sample();
    if (config_.progress) config_.progress(1);
  }

 private:
  void Start() {
    // Every new game hires its first CEO for free.
    auto& ceos = CEOMgr::Instance();
    if (ceos.CanHire(0)) {
      ceos.RandomHire(false);
      ++report_.ceoHires;
    }
    Decide();
  }

  void Collect() {
    auto& mgr = FactoryMgr::Instance();
    // A player swipes through the world's factories and taps collect in each.
    if (mgr.RefWorld == nullptr) return;
    for (int32_t id = mgr.RefWorld->StartFactory; id <= mgr.RefWorld->EndFactory; ++id) {
      FactoryInfo* f = mgr.GetFacotryInfoFromID(id);
      if (f == nullptr || !(f->Coin() > 0)) continue;
      report_.earned += f->Coin();
      f->CollectCoin();
    }
  }

  void Decide() {
    const double t = world_.Elapsed();
    CollectAchievements();
    for (int i = 0; i < 400; ++i) {
      auto options = bot_.Options();
      if (CheckOverflow(options)) return;
      if (!Bot::AnythingAffordable(options)) {
        if (waitStart_ < 0) {
          waitStart_ = t;
          waitWorld_ = FactoryMgr::Instance().CurWorldID();
        }
      } else if (waitStart_ >= 0) {
        EndWait(t);
      }
      auto choice = bot_.Choose(options);
      if (!choice) break;
      const int32_t level = choice->floor != nullptr ? choice->floor->Level() : 0;
      bot_.Buy(*choice);
      Count(*choice, level);
    }
    WorldEnd();
  }

  void CollectAchievements() {
    auto& achievements = AchievementMgr::Instance();
    const int32_t world = FactoryMgr::Instance().CurWorldID();
    for (AchievementData* data : achievements.GetDataList()) {
      if (data->refAchievement->WorldID != world || !data->CanComplete()) continue;
      data->Complete();
      ++report_.achievements;
    }
  }

  void Count(const BotOption& o, int32_t levelBefore) {
    const double t = world_.Elapsed();
    switch (o.kind) {
      case ActionKind::Upgrade:
        if (o.floor->Level() > levelBefore) ++report_.upgrades;
        break;
      case ActionKind::Unlock:
        if (o.floor->Level() > levelBefore) {
          ++report_.unlocks;
          FloorOpened(*o.factory, *o.floor, t);
        }
        break;
      case ActionKind::Dig: ++report_.digs; break;
      case ActionKind::Research: ++report_.research[o.research->refUpgrade->Name]; break;
      case ActionKind::Wait: break;
    }
  }

  void FloorOpened(const FactoryInfo& factory, const FloorInfo& floor, double t) {
    const int32_t p = floor.GetFloorID();
    Milestone m;
    m.time = t;
    m.factory = factory.FactoryID;
    m.floor = p;
    m.world = FactoryMgr::Instance().CurWorldID();
    m.kind = p == 1 ? MilestoneKind::Factory : MilestoneKind::Floor;
    m.text = p == 1 ? fmt::format("Factory {} ({}) opened", factory.FactoryID, eng::ToString(factory.FactoryType))
                    : fmt::format("Factory {} floor {} opened", factory.FactoryID, p);
    report_.milestones.push_back(m);
    if (factory.IsCompleted()) {
      m.kind = MilestoneKind::FactoryComplete;
      m.text = fmt::format("Factory {} complete", factory.FactoryID);
      report_.milestones.push_back(m);
    }
  }

  void WorldEnd() {
    auto& mgr = FactoryMgr::Instance();
    if (mgr.RefWorld == nullptr) return;
    for (int32_t id = mgr.RefWorld->StartFactory; id <= mgr.RefWorld->EndFactory; ++id) {
      const FactoryInfo* f = mgr.GetFacotryInfoFromID(id);
      if (f == nullptr || !f->IsCompleted()) return;
    }
    // The portal (or the reset) shows on the world's last factory.
    if (mgr.CurFactoryID() != mgr.RefWorld->EndFactory) mgr.SetCurFactoryID(mgr.RefWorld->EndFactory);
    const double t = world_.Elapsed();
    const int32_t world = mgr.CurWorldID();
    Milestone m;
    m.time = t;
    m.world = world;
    m.kind = MilestoneKind::World;
    m.text = fmt::format("World {} \"{}\" complete", world, WorldName(world));
    if (mgr.IShowPortalworld()) {
      report_.milestones.push_back(m);
      Collect();
      mgr.EnterNextWorld();
    } else if (mgr.IShowResetworld() && config_.resetAtEnd) {
      report_.milestones.push_back(m);
      mgr.ResetWorld();
      m.kind = MilestoneKind::Reset;
      m.text = "Reset: the game starts over";
      report_.milestones.push_back(m);
    } else {
      return;
    }
    if (waitStart_ >= 0) EndWait(t);
    Decide();
  }

  static std::string WorldName(int32_t world) {
    const RefWorld* row = RefWorld::GetRef(world);
    return row != nullptr ? row->WorldName : std::string();
  }

  void Leave(double seconds) {
    if (waitStart_ >= 0) EndWait(world_.Elapsed());
    Collect();
    const OfflineVisit visit = world_.Away(seconds);
    ++report_.visits;
    report_.offlineBoxes += visit.boxes;
    report_.offlineOffers += visit.offer;
    report_.earned += visit.offer;
    Milestone m;
    m.time = world_.Elapsed();
    m.kind = MilestoneKind::Offline;
    m.world = FactoryMgr::Instance().CurWorldID();
    m.text = fmt::format("Back after {}: {} s counted", ClockText(static_cast<double>(visit.awaySeconds)),
                         visit.countedSeconds);
    report_.milestones.push_back(m);
  }

  void EndWait(double t) {
    const Wait w{waitStart_, t - waitStart_};
    if (w.seconds > report_.longestWait.seconds) report_.longestWait = w;
    if (waitWorld_ == 100 && w.seconds > report_.longestWaitFirstWorld.seconds) report_.longestWaitFirstWorld = w;
    waitStart_ = -1;
  }

  bool CheckOverflow(const std::vector<BotOption>& options) {
    const double cash = CurrencyMgr::Instance().Gold();
    const double income = Bot::WorldIncome();
    const char* what = nullptr;
    if (!std::isfinite(cash) || std::fabs(cash) >= largest_) what = "cash";
    else if (!std::isfinite(income) || income >= largest_) what = "income";
    else
      for (const auto& o : options)
        if (o.kind != ActionKind::Wait && (!std::isfinite(o.price) || o.price >= largest_)) {
          what = "a price";
          break;
        }
    if (what == nullptr) return false;
    report_.overflowAt = world_.Elapsed();
    report_.overflowWhat = what;
    return true;
  }

  void Sample() {
    report_.samples.push_back({world_.Elapsed(), CurrencyMgr::Instance().Gold(), Bot::WorldIncome(), OpenFloors()});
  }

  SimWorld& world_;
  const SimConfig& config_;
  SimReport& report_;
  Bot bot_;
  double largest_;
  double waitStart_ = -1;
  int32_t waitWorld_ = 100;
};

}  // namespace

SimReport RunSim(SimWorld& world, const SimConfig& config) {
  SimReport report;
  report.strategy = std::string(StrategyName(config.strategy));
  report.seed = config.seed;
  report.hours = config.hours;
  report.frameStep = config.frameStep;
  const auto start = std::chrono::steady_clock::now();
  Game game(world, config, report);
  game.Run();
  report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  report.gameSeconds = world.Elapsed();
  auto& ceos = CEOMgr::Instance();
  for (const auto& info : ceos.infoList) report.ceoLevels += info->Lv();
  return report;
}

}  // namespace game
