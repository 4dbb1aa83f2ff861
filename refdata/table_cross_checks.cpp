// Checks across tables: the world and factory layout, ids that must name rows
// of other tables, and key sequences that lookups count on.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>
#include <set>
#include <vector>

#include "refdata/cell_text.h"
#include "refdata/ref_economy.h"
#include "refdata/ref_goals.h"
#include "refdata/ref_upgrades.h"
#include "refdata/table_check_context.h"

namespace game::check {

namespace {

constexpr int32_t kFloorsPerFactory = 10;
constexpr int32_t kFirstWorld = 100;
// Larger ranges are reported as such instead of being walked id by id.
constexpr int64_t kMaxWalkedRange = 100000;

// Position of a floor in its factory: FloorID modulo 10, 0 read as 10.
int32_t FloorPosition(int32_t floorID) {
  // 23 gives 3 and 20 gives 10. The remainder of a negative id is negative in C++, so -3 is first
  // lifted to 7.
  int32_t p = floorID % kFloorsPerFactory;
  if (p < 0) p += kFloorsPerFactory;
  return p == 0 ? kFloorsPerFactory : p;
}

// The floors of each factory, factories in order of first appearance.
std::vector<std::pair<int32_t, std::vector<const RefFloor*>>> FactoriesOfFloors() {
  std::vector<std::pair<int32_t, std::vector<const RefFloor*>>> factories;
  std::map<int32_t, size_t> index;
  for (const auto& [id, floor] : RefFloor::cacheMap) {
    // The size before the append is the position the new factory is about to take. An already
    // known factory keeps its old position, so floors end up grouped even when their rows are not
    // adjacent.
    auto [it, fresh] = index.emplace(floor->Factory, factories.size());
    if (fresh) factories.emplace_back(floor->Factory, std::vector<const RefFloor*>{});
    factories[it->second].second.push_back(floor.get());
  }
  return factories;
}

std::string IdList(const std::vector<const RefFloor*>& floors) {
  std::string out;
  for (const auto* f : floors) out += (out.empty() ? "" : ", ") + std::to_string(f->FloorID);
  return out;
}

// Needs at least one floor, since the first one is the yardstick for ids and factory type and
// carries most of the messages. FactoriesOfFloors makes a group only together with its first
// floor, so no group is empty.
void CheckFactoryFloors(CheckContext& ctx, int32_t factory, const std::vector<const RefFloor*>& floors) {
  const RefFloor& first = *floors.front();
  if (floors.size() != static_cast<size_t>(kFloorsPerFactory))
    ctx.AddAt(first, fmt::format("factory {0} has {1} floors, not {2}", factory, floors.size(), kFloorsPerFactory));
  bool ordered = true;
  for (size_t i = 0; i < floors.size(); ++i) {
    // Both conditions count: ids 12, 13, 14 are consecutive but start at position 2, so they fail.
    // Ids 11 to 20 pass, with 20 at position 10. An eleventh floor fails as well, because no
    // position is above 10, so such a factory gets the count message and this one.
    if (floors[i]->FloorID != first.FloorID + static_cast<int32_t>(i) ||
        FloorPosition(floors[i]->FloorID) != static_cast<int32_t>(i) + 1)
      ordered = false;
  }
  if (!ordered)
    ctx.AddAt(first, fmt::format("factory {0}: floor ids must be consecutive, the first ending in 1 "
                                 "(position = FloorID modulo 10): {1}",
                                 factory, IdList(floors)));
  // Find gives a pointer to the stored smart pointer, or null when the key is absent, hence the
  // test before get().
  const RefMap* map = RefMap::cacheMap.Find(factory) ? RefMap::cacheMap.Find(factory)->get() : nullptr;
  if (map == nullptr) {
    ctx.AddAt(first, fmt::format("factory {0} has no row in the map table", factory));
  } else if (map->FactoryType != first.FactoryType) {
    ctx.AddAt(*map, fmt::format("factory {0} is {1} in the map table but {2} in the floor table", factory,
                                eng::ToString(map->FactoryType), eng::ToString(first.FactoryType)));
  }
}

// Walks the worlds in table order and compares each with its predecessor as written, not with an
// ideal sequence. One gap therefore gives one message: for keys 100, 102, 103 only 102 is
// reported.
void CheckWorldSequence(CheckContext& ctx) {
  const RefWorld* previous = nullptr;
  for (const auto& [key, world] : RefWorld::cacheMap) {
    int32_t expected = previous ? previous->Index + 1 : kFirstWorld;
    if (world->Index != expected)
      ctx.AddAt(*world, fmt::format("world key {0} should be {1}: worlds start at {2} and count up by one",
                                    world->Index, expected, kFirstWorld));
    if (world->StartFactory > world->EndFactory)
      ctx.AddAt(*world, fmt::format("world {0} starts at factory {1}, after its end factory {2}", world->Index,
                                    world->StartFactory, world->EndFactory));
    // Ranges must join without gap or overlap: after a world that ends at factory 5 the next has
    // to start at 6. The first world's start is not compared with anything.
    if (previous && world->StartFactory != previous->EndFactory + 1)
      ctx.AddAt(*world, fmt::format("world {0} starts at factory {1}, but world {2} ends at factory {3}",
                                    world->Index, world->StartFactory, previous->Index, previous->EndFactory));
    previous = world.get();
  }
}

// Checks both directions: a factory with floors must lie in some world's range, and a world's
// range must hold only factories with floors. The factories set and firstFloor need the same keys,
// or at() throws.
void CheckWorldCover(CheckContext& ctx, const std::set<int32_t>& factories,
                     const std::map<int32_t, const RefFloor*>& firstFloor) {
  for (int32_t factory : factories) {
    bool covered = false;
    for (const auto& [key, world] : RefWorld::cacheMap)
      covered = covered || (factory >= world->StartFactory && factory <= world->EndFactory);
    if (!covered) ctx.AddAt(*firstFloor.at(factory), fmt::format("factory {0} is in no world's range", factory));
  }
  for (const auto& [key, world] : RefWorld::cacheMap) {
    // Computed in 64 bits because the ends may be far apart; both ends count, so 1 to 5 gives 5. A
    // reversed range gives 0 or less, and the walk below then finds nothing to do.
    int64_t size = int64_t{world->EndFactory} - world->StartFactory + 1;
    if (size > kMaxWalkedRange) {
      ctx.AddAt(*world, fmt::format("world {0} covers {1} factories", world->Index, size));
      continue;
    }
    std::vector<std::string> missing;
    // The 64-bit id can step past an EndFactory at the top of the int32_t range, where a 32-bit
    // one would overflow and the loop could not end properly.
    for (int64_t id = world->StartFactory; id <= world->EndFactory; ++id)
      if (!factories.contains(static_cast<int32_t>(id))) missing.push_back(std::to_string(id));
    if (!missing.empty())
      ctx.AddAt(*world, fmt::format("world {0} covers factories without floors: {1}", world->Index,
                                    fmt::join(missing, ", ")));
  }
}

bool HasWorld(int32_t id) { return RefWorld::cacheMap.Contains(id); }

// Takes the Skills cell apart at its commas and looks up each id. An empty cell has no pieces and
// is accepted.
void CheckCeoSkills(CheckContext& ctx) {
  for (const auto& [key, ceo] : RefCEO::cacheMap) {
    std::string_view rest = ceo->Skills;
    while (!rest.empty()) {
      size_t comma = rest.find(',');
      std::string_view piece = TrimWhite(rest.substr(0, comma));
      // Cutting off the piece before it is judged keeps the loop moving after a bad one. In "3, 7"
      // the pieces are 3 and 7; in "3,7," nothing remains after the last comma, so the trailing
      // comma is not reported.
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      auto id = ParseCellInt(piece);
      if (!id) {
        ctx.AddAt(*ceo, fmt::format("CEO {0}: skill \"{1}\" is not a skill id", ceo->Index, QuotedCell(piece)));
      } else if (!RefCEOSkill::cacheMap.Contains(*id)) {
        ctx.AddAt(*ceo, fmt::format("CEO {0}: skill {1} is not in the ceoskill table", ceo->Index, *id));
      }
    }
  }
}

template <class T, class KeyOf>
void CheckConsecutiveKeys(CheckContext& ctx, std::string_view what, KeyOf keyOf) {
  // Each row is compared with the row before it in table order, so rows out of order are reported
  // just like gaps: keys 0, 1, 3, 4 give one message, at 3. The starting key is not checked here.
  const T* previous = nullptr;
  for (const auto& [key, row] : T::cacheMap) {
    if (previous && keyOf(*row) != keyOf(*previous) + 1)
      ctx.AddAt(*row, fmt::format("{0} {1} follows {2}: keys must count up by one", what, keyOf(*row),
                                  keyOf(*previous)));
    previous = row.get();
  }
}

}  // namespace

// Expects the tables to be loaded. Factories are taken from the floor rows, not from the map
// table, and serve the floor checks first and the world cover afterwards.
void CheckWorldsAndFloors(CheckContext& ctx) {
  std::set<int32_t> factories;
  std::map<int32_t, const RefFloor*> firstFloor;
  for (const auto& [factory, floors] : FactoriesOfFloors()) {
    factories.insert(factory);
    firstFloor[factory] = floors.front();
    CheckFactoryFloors(ctx, factory, floors);
  }
  // Without any world, every factory would be reported as lying in no range.
  if (RefWorld::cacheMap.empty()) return;
  CheckWorldSequence(ctx);
  CheckWorldCover(ctx, factories, firstFloor);
}

void CheckReferences(CheckContext& ctx) {
  // Only upgrades of type Common need a world; the WorldID of other types is not looked at.
  for (const auto& [key, up] : RefUpgrade::cacheMap)
    if (up->UpgradeType == UpgradeType::Common && !HasWorld(up->WorldID))
      ctx.AddAt(*up, fmt::format("common upgrade {0}: WorldID {1} is not a world", up->Index, up->WorldID));
  for (const auto& [key, a] : RefAchievement::cacheMap)
    if (!HasWorld(a->WorldID))
      ctx.AddAt(*a, fmt::format("achievement {0}: WorldID {1} is not a world", a->Index, a->WorldID));
  CheckCeoSkills(ctx);
  // Value is read as a boost key for Boost items alone, so other item types may hold any number
  // there.
  for (const auto& [key, item] : RefShop::cacheMap)
    if (item->ItemType == ItemType::Boost && !RefBoost::cacheMap.Contains(item->Value))
      ctx.AddAt(*item, fmt::format("boost item {0}: Value {1} is not a boost Index", item->ItemId, item->Value));
  std::set<int32_t> factories;
  for (const auto& [id, floor] : RefFloor::cacheMap) factories.insert(floor->Factory);
  // A FactorId of 0 is accepted without a lookup. Any other must belong to a factory that has at
  // least one floor, whether or not the map table lists it.
  for (const auto& [key, m] : RefMission::cacheMap)
    if (m->FactorId != 0 && !factories.contains(m->FactorId))
      ctx.AddAt(*m, fmt::format("mission {0}: FactorId {1} is not a factory", m->MissionId, m->FactorId));
}

void CheckKeySequences(CheckContext& ctx) {
  // ToolMgr::GetUnit looks up key Units - 1, so the suffix for one division by 1000 is the row
  // with key 0. The keys have to start there and, by the next check, go on without gaps.
  if (!RefUnits::cacheMap.empty() && RefUnits::cacheMap.begin()->second->UnitsID != 0)
    ctx.AddAt(*RefUnits::cacheMap.begin()->second, "the first units row must have UnitsID 0");
  CheckConsecutiveKeys<RefUnits>(ctx, "UnitsID", [](const RefUnits& r) { return r.UnitsID; });
  CheckConsecutiveKeys<RefProduct>(ctx, "Lv", [](const RefProduct& r) { return r.Lv; });
}

void CheckFarmMachines(CheckContext& ctx) {
  constexpr int32_t kTopLevel = 53;
  std::set<int32_t> firstFarm;
  for (const auto& [index, row] : RefFactoryMachine::cacheMap) {
    if (row->MaxLv < 1 || row->MaxLv > kTopLevel)
      ctx.AddAt(*row, fmt::format("animal {0}: MaxLv {1} is outside 1 ... {2}", row->Index, row->MaxLv, kTopLevel));
    // Written as a negated comparison so that NaN, which fails every comparison, is reported too.
    if (!(row->GrindRate >= 0))
      ctx.AddAt(*row, fmt::format("animal {0}: GrindRate {1} is below 0", row->Index, row->GrindRate));
    if (row->FarmID == 1) firstFarm.insert(row->Index);
  }
  if (RefFactoryMachine::cacheMap.empty()) return;
  // Looks for animals 1 to 5 among the rows with FarmID 1; if only 1, 2 and 4 are there, 3 and 5
  // are reported, for the table as a whole.
  for (int32_t i = 1; i <= 5; ++i)
    if (firstFarm.count(i) == 0)
      ctx.Add("factorymachine", 0, fmt::format("farm 1 has no animal {0}: its station stays empty", i));
}

}  // namespace game::check
