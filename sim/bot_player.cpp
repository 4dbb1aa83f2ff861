/*
 * Plays the economy as a simulated player and records the results in the report. Start sets the
 * timers and must come before the first Frame; Frame then digs on each call and samples, collects
 * or decides when due. Decide buys until the strategy stops, and moves on when the world is
 * finished. Leaving and Back enclose an absence, and Finish closes the record. These methods share
 * waitStart_, which is negative while no wait is open and otherwise holds the time from which
 * nothing was affordable.
 */
#include "sim/bot_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "economy/ceo_mgr.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "economy/upgrade_info.h"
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
  // With a top id of 2 the limit is 1000^4, or 1e12. A power too large for a double, like an empty
  // table, falls back to the largest double.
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

std::string WorldName(int32_t world) {
  const RefWorld* row = RefWorld::GetRef(world);
  return row != nullptr ? row->WorldName : std::string();
}

}  // namespace

// The limit is computed once here, so the units table has to be loaded before the player is built.
BotPlayer::BotPlayer(Strategy strategy, BotPlayerTimes times, SimReport& report)
    : bot_(strategy), times_(times), report_(report), largest_(LargestAmount()) {
  if (times_.goals) goals_ = std::make_unique<GoalsPlayer>(report_);
  if (times_.countProducts)
    Send::RegisterMsg(SendType::AddAchievement, BroadcastCallBack(this, &BotPlayer::OnAddAchievement));
}

// The exact type checks come first because any_cast throws on a mismatch; messages of another
// shape are ignored.
void BotPlayer::OnAddAchievement(const Objs& objs) {
  // [AchievementType::Product, the floor's product id (its position), 1]
  if (objs.size() < 2 || objs[0].type() != typeid(AchievementType) || objs[1].type() != typeid(int32_t)) return;
  if (std::any_cast<AchievementType>(objs[0]) != AchievementType::Product) return;
  auto& counts = report_.products[FactoryMgr::Instance().CurWorldID()];
  // Entry 0 is the world's total, kept beside the entries for single products.
  ++counts[0];
  ++counts[std::any_cast<int32_t>(objs[1])];
}

// Decisions and samples are due at once, so the closing Frame(0, now) performs both; the first
// collection waits a full interval.
void BotPlayer::Start(double now) {
  HireFreeCeo();
  sessionStart_ = now;
  if (goals_) goals_->Start(now);
  nextCollect_ = now + times_.collectSeconds;
  nextDecide_ = now;
  nextSample_ = now;
  Frame(0, now);
}

void BotPlayer::HireFreeCeo() {
  // Every new game (and every start over) hires its first CEO for free.
  auto& ceos = CEOMgr::Instance();
  if (ceos.HireCount() == 0 && ceos.CanHire(0)) {
    ceos.RandomHire(false);
    ++report_.ceoHires;
  }
}

// The sample is taken before collecting and deciding, so it shows the state ahead of this frame's
// purchases. Each timer restarts from now, not from its due time: with a 10 s interval due at 20,
// a frame at 20.3 sets the next one to 30.3, and a long frame never causes a burst of catch-up
// calls.
void BotPlayer::Frame(float dt, double now) {
  bot_.Dig(dt);
  if (now >= nextSample_) {
    Sample(now);
    nextSample_ = now + times_.sampleSeconds;
  }
  if (now >= nextCollect_) {
    Collect();
    nextCollect_ = now + times_.collectSeconds;
  }
  if (now >= nextDecide_) {
    Decide(now);
    nextDecide_ = now + times_.decideSeconds;
  }
}

void BotPlayer::Leaving(double now) {
  // The open wait ends here so that the time away is not counted as waiting.
  if (waitStart_ >= 0) EndWait(now);
  Collect();
}

void BotPlayer::Back(const OfflineVisit& visit, double now) {
  ++report_.visits;
  report_.offlineBoxes += visit.boxes;
  report_.offlineOffers += visit.offer;
  report_.earned += visit.offer;
  Milestone m;
  m.time = now;
  m.kind = MilestoneKind::Offline;
  m.world = FactoryMgr::Instance().CurWorldID();
  m.text = fmt::format("Back after {}: {} s counted", ClockText(static_cast<double>(visit.awaySeconds)),
                       visit.countedSeconds);
  report_.milestones.push_back(m);
  // Makes the next Frame collect and decide immediately; the sampling timer keeps its rhythm.
  nextCollect_ = nextDecide_ = now;
  sessionStart_ = now;
  if (goals_) goals_->Back(now);
}

// A session length of zero or less means no limit. With 300 s begun at 1000, 180 s are left at
// 1120, and zero from 1300 on.
double BotPlayer::PlayLeft(double now) const {
  if (!(times_.sessionSeconds > 0)) return std::numeric_limits<double>::infinity();
  return std::max(0.0, times_.sessionSeconds - (now - sessionStart_));
}

void BotPlayer::Finish(double now) {
  if (waitStart_ >= 0) EndWait(now);
  Sample(now);
  if (goals_) goals_->Finish();
  auto& ceos = CEOMgr::Instance();
  report_.ceoLevels = 0;
  for (const auto& info : ceos.infoList) report_.ceoLevels += info->Lv();
}

void BotPlayer::Collect() {
  auto& mgr = FactoryMgr::Instance();
  // A player swipes through the world's factories and taps collect in each.
  if (mgr.RefWorld == nullptr) return;
  for (int32_t id = mgr.RefWorld->StartFactory; id <= mgr.RefWorld->EndFactory; ++id) {
    FactoryInfo* f = mgr.GetFacotryInfoFromID(id);
    if (f == nullptr || !(f->Coin() > 0)) continue;
    // Counted before CollectCoin, while the amount can still be read from the factory.
    report_.earned += f->Coin();
    f->CollectCoin();
  }
  if (goals_) goals_->CollectFarm();
}

void BotPlayer::Decide(double now) {
  const double t = now;
  // Achievements and goals come before the purchases, since every round below reads the cash
  // afresh and can spend what they brought in.
  CollectAchievements();
  if (goals_) goals_->Play(t, PlayLeft(t));
  // Options are rebuilt each round because a purchase changes cash and prices. The cap bounds one
  // decision to 400 purchases; the rest wait for the next one.
  for (int i = 0; i < 400; ++i) {
    const auto& options = bot_.Options();
    if (CheckOverflow(options, t)) return;
    // A wait means that no unblocked option is affordable. A strategy that saves for a dearer
    // option while a cheaper one is in reach is not waiting.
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
    // Buy reports no result, so the level from before is kept for Count to see whether the
    // purchase went through.
    const int32_t level = choice->floor != nullptr ? choice->floor->Level() : 0;
    bot_.Buy(*choice);
    Count(*choice, level, t);
  }
  // A new world (or the reset) offers new purchases at once.
  if (WorldEnd(t)) {
    HireFreeCeo();
    Decide(t);
  }
  bot_.WatchDiggers();
  // Must follow the purchases, any change of world and WatchDiggers: Dig uses the factory
  // remembered here and does not look up the screen itself.
  bot_.RefreshDigger();
}

void BotPlayer::CollectAchievements() {
  // The rows of the current world, kept together by the manager (the list
  // of the achievements window would be built anew every second).
  const int32_t world = FactoryMgr::Instance().CurWorldID();
  AchievementInfo* info = AchievementMgr::Instance().GetInfo(world);
  if (info == nullptr) return;
  for (const auto& data : info->dataList) {
    if (data->refAchievement->WorldID != world || !data->CanComplete()) continue;
    data->Complete();
    ++report_.achievements;
  }
}

void BotPlayer::Count(const BotOption& o, int32_t levelBefore, double t) {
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
    // Counts single presses, so one floor can add several.
    case ActionKind::Dig: ++report_.digs; break;
    case ActionKind::Research: ++report_.research[o.research->refUpgrade->Name]; break;
    case ActionKind::Wait: break;
  }
}

void BotPlayer::FloorOpened(const FactoryInfo& factory, const FloorInfo& floor, double t) {
  const int32_t p = floor.GetFloorID();
  Milestone m;
  m.time = t;
  m.factory = factory.FactoryID;
  m.floor = p;
  m.world = FactoryMgr::Instance().CurWorldID();
  // Position 1 is the factory's first floor, so opening it is reported as opening the factory. If
  // that floor also completes the factory, a second milestone follows with the same time and
  // place.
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

// Returns true only after entering the next world or resetting, which tells Decide to start again
// there. A missing factory counts as unfinished. With neither step available it returns false, and
// the next decision checks again.
bool BotPlayer::WorldEnd(double now) {
  auto& mgr = FactoryMgr::Instance();
  if (mgr.RefWorld == nullptr) return false;
  for (int32_t id = mgr.RefWorld->StartFactory; id <= mgr.RefWorld->EndFactory; ++id) {
    const FactoryInfo* f = mgr.GetFacotryInfoFromID(id);
    if (f == nullptr || !f->IsCompleted()) return false;
  }
  // The portal (or the reset) shows on the world's last factory.
  if (mgr.CurFactoryID() != mgr.RefWorld->EndFactory) mgr.SetCurFactoryID(mgr.RefWorld->EndFactory);
  const double t = now;
  const int32_t world = mgr.CurWorldID();
  Milestone m;
  m.time = t;
  m.world = world;
  m.kind = MilestoneKind::World;
  m.text = fmt::format("World {} \"{}\" complete", world, WorldName(world));
  if (mgr.IShowPortalworld()) {
    report_.milestones.push_back(m);
    // Has to run before EnterNextWorld, because Collect walks the factories of the current world.
    Collect();
    mgr.EnterNextWorld();
  } else if (mgr.IShowResetworld() && times_.resetAtEnd) {
    report_.milestones.push_back(m);
    mgr.ResetWorld();
    m.kind = MilestoneKind::Reset;
    m.text = "Reset: the game starts over";
    report_.milestones.push_back(m);
  } else {
    // The finished flag keeps the closing milestone from being added again at every later
    // decision.
    if (mgr.IShowResetworld() && !report_.finished) {
      report_.milestones.push_back(m);
      report_.finished = true;
    }
    return false;
  }
  if (waitStart_ >= 0) EndWait(t);
  return true;
}

// Needs an open wait. The wait belongs to the world where it began, even if it ends after a move:
// one from 40 to 100 is 60 s long. On equal lengths the earlier record stays.
void BotPlayer::EndWait(double t) {
  const Wait w{waitStart_, t - waitStart_};
  if (w.seconds > report_.longestWait.seconds) report_.longestWait = w;
  if (waitWorld_ == 100 && w.seconds > report_.longestWaitFirstWorld.seconds) report_.longestWaitFirstWorld = w;
  waitStart_ = -1;
}

bool BotPlayer::CheckOverflow(const std::vector<BotOption>& options, double now) {
  const double cash = CurrencyMgr::Instance().Gold();
  const double income = Bot::WorldIncome();
  const char* what = nullptr;
  // The finiteness test is needed beside the comparison, because NaN compares false with any limit
  // and would slip through.
  if (!std::isfinite(cash) || std::fabs(cash) >= largest_) what = "cash";
  else if (!std::isfinite(income) || income >= largest_) what = "income";
  else
    for (const auto& o : options)
      if (o.kind != ActionKind::Wait && (!std::isfinite(o.price) || o.price >= largest_)) {
        what = "a price";
        break;
      }
  if (what == nullptr) return false;
  report_.overflowAt = now;
  report_.overflowWhat = what;
  return true;
}

void BotPlayer::Sample(double now) {
  report_.samples.push_back({now, CurrencyMgr::Instance().Gold(), Bot::WorldIncome(), OpenFloors()});
}

}  // namespace game
