/*
 * Lets a test build just the tables it needs, start the managers on them and watch the bus. The
 * usual order is to add rows, seed the store, call StartEconomy, then open a BusRecorder so that
 * start-up messages stay out of it; a test about those messages opens it earlier. The accessors
 * ask for the manager instance on each call, so they also work after the singletons are reset and
 * started again.
 */
#pragma once
// A small economy per test: fresh managers, store and clock (GameFixture),
// empty tables filled row by row, and a recorder of bus messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/send.h"
#include "economy/boost_mgr.h"
#include "economy/ceo_mgr.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "economy/model_hooks.h"
#include "economy/offline_mgr.h"
#include "economy/upgrade_mgr.h"
#include "refdata/ref_data_mgr.h"
#include "support/game_fixture.h"

namespace economytest {

using game::SendType;

// Records the messages of chosen types, in delivery order.
class BusRecorder {
 public:
  struct Entry {
    SendType type;
    game::Objs objs;
  };

  explicit BusRecorder(std::vector<SendType> types) {
    for (SendType type : types) {
      // Each listener has its own heap allocation because the bus keeps a pointer to it. Held by
      // value, the listeners would move when the vector grows and the callbacks would dangle.
      listeners_.push_back(std::make_unique<Listener>(Listener{type, this}));
      game::Send::RegisterMsg(type, game::BroadcastCallBack(listeners_.back().get(), &Listener::On));
    }
  }
  ~BusRecorder() {
    // With the bus gone there is nothing to unregister from. Otherwise the callbacks must be
    // removed here, before the listeners they point to are freed.
    if (!game::Send::HasInstance()) return;
    for (auto& l : listeners_) game::Send::UnregisterMsg(l->type, game::BroadcastCallBack(l.get(), &Listener::On));
  }

  std::vector<SendType> Types() const {
    std::vector<SendType> out;
    for (const auto& e : entries) out.push_back(e.type);
    return out;
  }
  size_t Count(SendType type) const {
    size_t n = 0;
    for (const auto& e : entries) n += e.type == type;
    return n;
  }
  // Returns null when no message of the type was recorded. The pointer leads into entries, so
  // Clear or a further message can invalidate it.
  const Entry* Last(SendType type) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (it->type == type) return &*it;
    return nullptr;
  }
  void Clear() { entries.clear(); }

  std::vector<Entry> entries;

 private:
  struct Listener {
    SendType type;
    // Points back at the recorder, which therefore has to stay where it was built.
    BusRecorder* owner;
    void On(const game::Objs& objs) { owner->entries.push_back({type, objs}); }
  };
  std::vector<std::unique_ptr<Listener>> listeners_;
};

template <class T>
T Arg(const BusRecorder::Entry* e, size_t i) {
  // T must be exactly the type that was sent: any_cast does not convert, so asking for a double
  // where a float was sent throws, as does an index past the end.
  return std::any_cast<T>(e->objs.at(i));
}

class EconomyTest : public testsupport::GameFixture {
 protected:
  // The tables are static and outlive a test, so they are emptied before and after each one.
  void SetUp() override {
    GameFixture::SetUp();
    game::RefDataMgr::ClearAll();
  }
  void TearDown() override {
    game::RefDataMgr::ClearAll();
    GameFixture::TearDown();
  }

  template <class Row>
  static Row& Put(int32_t key) {
    auto row = std::make_unique<Row>();
    // Taken before the move, which leaves row null. The object itself stays where it is, so
    // callers can go on filling in fields through the reference.
    Row& ref = *row;
    Row::cacheMap.Set(key, std::move(row));
    return ref;
  }

  static game::RefFloor& AddFloor(int32_t id, int32_t factory, int32_t grind = 1,
                                  game::FactoryType type = game::FactoryType::Well, float unlockTime = 0) {
    auto& row = Put<game::RefFloor>(id);
    row.FloorID = id;
    row.Factory = factory;
    row.GrindRate = grind;
    row.UnlockTime = unlockTime;
    row.FactoryType = type;
    // Numbers the products 1 to 10 within each factory: floor 10 gives 9 % 10 + 1 = 10, and floor
    // 11 starts again at 1.
    row.ProductID = (id - 1) % 10 + 1;
    row.ProductType = type == game::FactoryType::Oil ? game::ProductType::OilTank : game::ProductType::Ball;
    return row;
  }
  // Ten floors with consecutive ids from (factory - 1) x 10 + 1.
  static void AddFactory(int32_t factory, game::FactoryType type = game::FactoryType::Well, int32_t grind = 1) {
    // Factory 2 gets floors 11 to 20.
    for (int32_t i = 1; i <= 10; ++i) AddFloor((factory - 1) * 10 + i, factory, grind, type);
  }
  // Levels 1..25, every one at the same speed.
  static void AddProducts(float speed = 0.5f) {
    for (int32_t lv = 1; lv <= 25; ++lv) {
      auto& row = Put<game::RefProduct>(lv);
      row.Lv = lv;
      row.Speed = speed;
    }
  }
  static void AddWorld(int32_t index, int32_t start, int32_t end) {
    auto& row = Put<game::RefWorld>(index);
    row.Index = index;
    row.WorldID = index;
    row.StartFactory = start;
    row.EndFactory = end;
  }
  static game::RefUpgrade& AddUpgrade(int32_t index, int32_t world, game::UpgradeType kind, game::ProfitType effect,
                                      float profit, int32_t baseCost = 100, float grind = 1, int32_t max = 10) {
    auto& row = Put<game::RefUpgrade>(index);
    row.Index = index;
    row.WorldID = world;
    row.UpgradeType = kind;
    row.ProfitType = effect;
    row.Profit = profit;
    row.BaseCost = baseCost;
    row.GrindRate = grind;
    row.Max = max;
    return row;
  }
  static void AddSkill(int32_t index, game::CEOSkillType type, float add) {
    auto& row = Put<game::RefCEOSkill>(index);
    row.Index = index;
    row.CEOSkillType = type;
    row.Add = add;
  }
  static game::RefCEO& AddCEO(int32_t index, std::string skills, int32_t probability = 1, int32_t cost = 10) {
    auto& row = Put<game::RefCEO>(index);
    row.Index = index;
    row.Skills = std::move(skills);
    row.Probability = probability;
    row.Cost = cost;
    return row;
  }
  static void AddBoost(int32_t index, game::BoostType type, float multiple, int32_t seconds) {
    auto& row = Put<game::RefBoost>(index);
    row.Index = index;
    row.BoostType = type;
    row.Multiple = multiple;
    row.Time = seconds;
  }

  // The economy managers in start-up order (achievements are left to the
  // goals tests; their bonus comes through the model hook).
  static void StartEconomy() {
    // Rows and stored values a test wants seen at start-up have to be in place by now. After
    // SingletonRegistry::ResetAll this is called again to load the new managers from the store.
    game::CurrencyMgr::Instance().Init();
    game::CEOMgr::Instance().Init();
    game::UpgradeMgr::Instance().Init();
    game::BoostMgr::Instance().Init();
    game::OfflineMgr::Instance().Init();
    game::FactoryMgr::Instance().Init();
  }

  static game::CurrencyMgr& Currency() { return game::CurrencyMgr::Instance(); }
  static game::FactoryMgr& Factories() { return game::FactoryMgr::Instance(); }
  // The id must have a row, since the result of the lookup is dereferenced unchecked. A reference
  // kept from here does not survive a reset of the singletons.
  static game::FactoryInfo& Factory(int32_t id) { return *game::FactoryMgr::Instance().GetFacotryInfoFromID(id); }
  static game::FloorInfo& Floor(int32_t factory, int32_t floorID) {
    return *Factory(factory).GetFloorInfoFromID(floorID);
  }
  // Runs the economy tick for seconds of play in frames of dt.
  static void Play(double seconds, float dt = 1.0f / 60) {
    // The 0.5 rounds to the nearest frame count. 1.0f / 60 is slightly more than a sixtieth, so
    // one second divided by it gives about 59.999997, which would be cut to 59 frames instead of
    // 60.
    const auto frames = static_cast<int64_t>(seconds / dt + 0.5);
    for (int64_t i = 0; i < frames; ++i) game::FactoryMgr::Instance().Update(dt);
  }
};

}  // namespace economytest
