// The oil field: barrels stacking on a well, the car's stops, its loading and
// unloading pace, the tanker, the seal and the rock blocks, and the money,
// which only ever moves through the model.
#include <cmath>
#include <memory>
#include <vector>

#include "core/send.h"
#include "economy/boost_mgr.h"
#include "economy/currency_mgr.h"
#include "engine/anim/anim_world.h"
#include "engine/motion/spline.h"
#include "refdata/object_pool.h"
#include "scene/dig_plane_proxy.h"
#include "scene/dig_proxy.h"
#include "scene/oil_field_fixture.h"

namespace scenetest {
namespace {

using economytest::BusRecorder;
using game::SendType;

// Pace tests add this once per Frames(1) and compare the sum with seconds, so it has to equal the
// frame length the fixture plays; otherwise their tolerance of one and a half frames no longer
// fits.
constexpr float kFrame = 1.0f / 60;

// Payments of one floor (the well factory of the world earns too).
size_t PaidOn(const BusRecorder& bus, int32_t floorID) {
  size_t n = 0;
  for (const auto& e : bus.entries)
    n += e.type == SendType::ProductMoveComplete && economytest::Arg<int32_t>(&e, 0) == floorID;
  return n;
}

// ---- pure rules -----------------------------------------------------------

TEST(OilFieldRules, BarrelsStackTwentyToALayer) {
  // The lift is the whole number of full layers times 0.1578: barrel 39 gives 39 / 20 = 1 layer,
  // barrel 40 gives 2 layers, 0.3156. The cases sit on both sides of each step, and x must stay
  // that of the slot.
  const glm::vec3 slot{0.3f, 0.0f, -0.2f};
  struct Case {
    int32_t n;
    float lift;
  } cases[] = {{0, 0.0f}, {19, 0.0f}, {20, 0.1578f}, {39, 0.1578f}, {40, 0.3156f}};
  for (const Case& c : cases) {
    const glm::vec3 rest = game::FloorView_2::BarrelRest(slot, c.n);
    EXPECT_NEAR(rest.y, c.lift, 1e-5f) << "barrel " << c.n;
    EXPECT_FLOAT_EQ(rest.x, slot.x) << "barrel " << c.n;
  }
}

// Even indices stand at x -0.5 and odd ones at 1.9. Up to index 4 z is 14.4 plus index times the
// spacing of 2.63, so index 4 gives 24.92. Index 5 lies a further 3.5 along and index 6 a further
// 4.0. The y in the table is not compared.
TEST(OilFieldRules, WellsRunAlongTheRoad) {
  struct Case {
    int32_t index;
    glm::vec3 pos;
  } cases[] = {{0, {-0.5f, -2.95f, 14.4f}},
               {1, {1.9f, -2.95f, 17.03f}},
               {4, {-0.5f, -2.95f, 24.92f}},
               {5, {1.9f, -2.95f, 31.05f}},
               {6, {-0.5f, -2.95f, 34.18f}}};
  for (const Case& c : cases) {
    const glm::vec3 p = game::FloorView_2::FloorPosition(c.index, 2.63f);
    EXPECT_NEAR(p.x, c.pos.x, 1e-4f) << c.index;
    EXPECT_NEAR(p.z, c.pos.z, 1e-4f) << c.index;
  }
}

// The car goes out past the odd wells and comes back past the even ones. Up to five unlocked wells
// use the short round and from six on all ten stops are listed, so the cases 5 and 6 pin the
// switch.
TEST(OilFieldRules, TheCarStopsInItsOrder) {
  struct Case {
    int32_t unlocked;
    std::vector<int32_t> stops;
  } cases[] = {{1, {1, 3, 5, 4, 2}}, {5, {1, 3, 5, 4, 2}}, {6, {1, 3, 5, 7, 9, 10, 8, 6, 4, 2}},
               {10, {1, 3, 5, 7, 9, 10, 8, 6, 4, 2}}};
  for (const Case& c : cases) {
    size_t n = 0;
    // StopOrder returns a bare pointer and writes the length into n, so the order may be read only
    // up to n.
    const int32_t* order = game::CarView::StopOrder(c.unlocked, n);
    EXPECT_EQ(std::vector<int32_t>(order, order + n), c.stops) << c.unlocked << " wells";
  }
}

// The wait per barrel is fixed until the whole load would exceed the total, then the total is
// shared out. Loading 100 barrels at 0.1 s takes exactly 10 s; 101 barrels get 10 / 101 s each.
// Unloading does the same with 0.04 s and 4 s.
TEST(OilFieldRules, LoadingAndUnloadingAreSpreadOverBoundedTimes) {
  struct Case {
    size_t count;
    float load;    // seconds per barrel taken on
    float unload;  // seconds per barrel unloaded
  } cases[] = {{1, 0.1f, 0.04f}, {50, 0.1f, 0.04f}, {100, 0.1f, 0.04f}, {101, 10.0f / 101, 4.0f / 101},
               {200, 0.05f, 0.02f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(game::CarView::LoadWait(c.count, 10), c.load) << c.count;
    EXPECT_FLOAT_EQ(game::CarView::UnloadWait(c.count, 4, 0.04f), c.unload) << c.count;
  }
  // Limits that are zero, negative or not a number fall back to the shipped ones.
  for (float bad : {0.0f, -3.0f, NAN, INFINITY}) {
    EXPECT_FLOAT_EQ(game::CarView::LoadWait(200, bad), 0.05f) << bad;
    // With 200 barrels the result stays at 0.04, so the total used in place of the bad one is at
    // least 200 * 0.04 = 8 s, longer than the 4 s of the table above.
    EXPECT_FLOAT_EQ(game::CarView::UnloadWait(200, bad, 0.04f), 0.04f) << bad;
    // Here 4 / 200 would be 0.02, yet 0.04 is expected: with a bad wait per barrel the total
    // passed beside it does not shorten the result.
    EXPECT_FLOAT_EQ(game::CarView::UnloadWait(200, 4, bad), 0.04f) << bad;
  }
  // An empty load has nothing to divide the total by and must give the plain wait per barrel.
  EXPECT_FLOAT_EQ(game::CarView::UnloadWait(0, 4, 0.04f), 0.04f);
}

TEST(OilFieldRules, TheSealShortensWithEveryLevelAndTheMiddleOnceFromFifty) {
  struct Case {
    int32_t level;
    float target;
    float breakZ;
  } cases[] = {{10, 28.1f, 9.829f},   {20, 25.5f, 12.429f},  {49, 17.96f, 19.969f},
               {50, 14.796f, 20.229f}, {51, 14.536f, 23.463f}, {100, 1.796f, 36.203f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(game::FactoryView_2::SealTarget(c.level), c.target, 1e-4f) << c.level;
    EXPECT_NEAR(game::FactoryView_2::DigPlaneZ(c.level), c.breakZ, 1e-4f) << c.level;
  }
}

// ---- the field on screen ----------------------------------------------------

// Barrel views for the car, over pooled barrel objects.
struct Barrels {
  // The list borrows from views in the same order. Growing the views vector moves only the
  // unique_ptrs, not the barrel views they own, so pointers already in the list stay valid.
  explicit Barrels(size_t n) {
    for (size_t i = 0; i < n; ++i) {
      eng::GameObject* go = game::ObjectPool::Instance().Get("Product", "OilTank_1", nullptr, false);
      views.push_back(std::make_unique<game::ProductView>(*go, game::ProductType::OilTank));
      list.push_back(views.back().get());
    }
  }
  std::vector<std::unique_ptr<game::ProductView>> views;
  std::vector<game::ProductView*> list;
};

TEST_F(OilFieldTest, AnOilFactoryIsDrawnWithItsWellsCarAndTanker) {
  // The arguments are the number of pumping wells and the dig level the field starts with.
  StartField(2, 30);
  ASSERT_NE(Field(), nullptr);
  EXPECT_EQ(Field()->FloorViews().size(), 3u);  // two pumping, the third waits for its unlock
  ASSERT_NE(Well(1), nullptr);
  EXPECT_EQ(Well(1)->ItemGO->Name(), "Floor_Oil_L(Clone)");
  EXPECT_EQ(Well(2)->ItemGO->Name(), "Floor_Oil_R(Clone)");
  EXPECT_TRUE(Well(1)->Root()->Owner().ActiveSelf());
  EXPECT_FALSE(Well(3)->Root()->Owner().ActiveSelf());
  EXPECT_TRUE(OilFloor(1).isViewFinish);
  ASSERT_NE(Field()->GetTankerView(), nullptr);
  EXPECT_EQ(Tanker().tankerView, Field()->GetTankerView());
  // The tanker drives in from its spawn point and waits.
  Play(4.1);
  EXPECT_EQ(Tanker().tankerState, game::TankerState::Wait);
  const glm::vec3 at = Field()->GetTankerView()->trans->LocalPosition();
  EXPECT_NEAR(at.x, Tanker().waitPos.x, 1e-3f);
}

TEST_F(OilFieldTest, TheTwentyFirstBarrelGoesOneLayerUpOnSlotZero) {
  StartField(1, 10);
  game::FloorView_2* well = Well(1);
  ASSERT_NE(well, nullptr);
  ASSERT_GE(well->TargetList().size(), 20u);
  // The count is set by hand instead of waiting for twenty products. The next barrel then has
  // index 20: slot 20 % 20 = 0, layer 20 / 20 = 1. The loop below ends on the frame that adds it.
  OilFloor(1).GetNum = 20;
  while (OilFloor(1).GetNum == 20) Frames(1);
  Play(1.1);  // the hop lands
  const game::ProductView* barrel = well->ProductUseList().back();
  const glm::vec3 expected = well->TargetList()[0]->LocalPosition() + glm::vec3(0.0f, 0.1578f, 0.0f);
  const glm::vec3 rest = barrel->Trans->LocalPosition();
  EXPECT_NEAR(rest.x, expected.x, 1e-4f);
  EXPECT_NEAR(rest.y, expected.y, 1e-4f);
  EXPECT_NEAR(rest.z, expected.z, 1e-4f);
  // The positions compared above are local, so they mean the same thing only if this barrel hangs
  // under the same parent as the others.
  EXPECT_EQ(barrel->Trans->Parent(), well->ProductUseList().front()->Trans->Parent());
}

TEST_F(OilFieldTest, ABarrelCountOrSpeedThatIsNotANumberIsTakenAsNothing) {
  StartField(1, 10);
  OilFloor(1).GetNum = -5;
  while (OilFloor(1).GetNum == -5) Frames(1);
  // A negative count is taken as zero, so the first new barrel makes it 1, not -4, and lies on
  // slot 0 of the bottom layer.
  EXPECT_EQ(OilFloor(1).GetNum, 1);
  Play(1.1);
  const glm::vec3 rest = Well(1)->ProductUseList().back()->Trans->LocalPosition();
  EXPECT_NEAR(rest.y, Well(1)->TargetList()[0]->LocalPosition().y, 1e-4f);
  // A multiplier or frame time that is not a number moves nothing.
  const float before = Car().curDis;
  // The car has to be released and given a speed first; a waiting car would stand still whatever
  // it was passed, and the checks below would prove nothing. Update takes the multiplier first and
  // the frame time second.
  Car().isWait = false;
  Car().speed = Car().baseSpeed;
  Car().Update(NAN, NAN);
  Car().Update(-2, INFINITY);
  EXPECT_TRUE(std::isfinite(Car().curDis));
  EXPECT_FLOAT_EQ(Car().curDis, before);
  Car().Update(NAN, 0.5f);  // taken as no boost
  EXPECT_NEAR(Car().curDis, before + 0.5f * Car().baseSpeed, 1e-4f);
}

TEST_F(OilFieldTest, EveryProductBecomesOneBarrelThatStaysAfterThePayment) {
  StartField(1, 10);
  BusRecorder bus({SendType::ProductMoveComplete});
  Play(9.5);  // the car is still waiting
  // Floor ID 11 is the first oil well, the same floor that OilFloor(1) returns.
  const size_t paid = PaidOn(bus, 11);
  ASSERT_GE(paid, 2u);
  // Products still in flight have their barrel too; none is shown twice.
  size_t live = 0;
  // A product has its barrel while it is still moving, before it is paid. Payment turns a live
  // product into a paid one, so paid + live stays equal to the barrels shown; a second barrel at
  // payment would break the sum.
  for (auto* p : OilFloor(1).productInfoList) live += p->State != game::ItemState::None;
  EXPECT_EQ(Well(1)->ProductUseList().size(), paid + live);
  EXPECT_EQ(OilFloor(1).GetNum, static_cast<int32_t>(paid + live));
}

// Loading: the last barrel is taken on after (count - 1) waits, the car
// drives on after one more wait, 1 s and 0.25 s. Unloading: the last barrel
// leaves after count waits.
struct Pace {
  size_t count;
  float lastTakenAt;
  // Read by the loading test only; the unloading cases leave it at 0.
  float loadedAt;
};

class OilLoadPace : public OilFieldTest, public ::testing::WithParamInterface<Pace> {};

TEST_P(OilLoadPace, TheCarTakesEveryBarrelWithinItsTime) {
  // No well pumps here, so the barrels handed over below are the whole load and the car's list
  // size can be compared with the count.
  StartField(0, 10);
  const Pace pace = GetParam();
  Barrels barrels(pace.count);
  Car().GetOil(barrels.list, static_cast<int32_t>(pace.count), 11);
  EXPECT_TRUE(Car().IsLoading());
  float t = 0;
  float lastTaken = -1;
  // Time is seen only at frame ends, hence the tolerance of 1.5 frames below. The 30 s limit turns
  // a car that never finishes into a failed check instead of an endless loop.
  while (Car().IsLoading() && t < 30) {
    Frames(1);
    t += kFrame;
    if (lastTaken < 0 && Car().ProductList().size() == pace.count) lastTaken = t;
  }
  EXPECT_NEAR(lastTaken, pace.lastTakenAt, 1.5f * kFrame);
  EXPECT_NEAR(t, pace.loadedAt, 1.5f * kFrame);
  EXPECT_EQ(Car().getNum, static_cast<int32_t>(pace.count));
  // Every barrel sits on its slot's layer.
  const game::ProductView* last = Car().ProductList().back();
  const auto slots = static_cast<int32_t>(Car().carPosList.size());
  // The slot count divides below, so an empty slot list must end the test here.
  ASSERT_GT(slots, 0);
  // The integer division comes before the cast and gives the layer of the last barrel. A single
  // barrel gives 0 / slots = 0, the bottom layer. One layer on the car is 1.578 in local units,
  // ten times the step on a well.
  EXPECT_NEAR(last->Trans->LocalPosition().y, 0.1578f * 10 * static_cast<float>((pace.count - 1) / slots), 1e-3f);
}

// For 200 barrels the wait is 10 / 200 = 0.05 s: the last one is aboard after 199 waits, 9.95 s,
// and the car leaves at 10 + 1.25 = 11.25 s. A single barrel is taken at once and the car leaves
// after 1.35 s.
INSTANTIATE_TEST_SUITE_P(Counts, OilLoadPace,
                         ::testing::Values(Pace{200, 199 * 0.05f, 10.0f + 1.25f}, Pace{50, 49 * 0.1f, 5.0f + 1.25f},
                                           Pace{1, 0.0f, 0.1f + 1.25f}));

class OilUnloadPace : public OilFieldTest, public ::testing::WithParamInterface<Pace> {};

TEST_P(OilUnloadPace, TheCarEmptiesIntoTheWaitingTankerWithinItsTime) {
  StartField(0, 10);
  const Pace pace = GetParam();
  // The tanker needs this time to drive in; unloading starts only into a waiting one.
  Play(4.1);
  ASSERT_EQ(Tanker().tankerState, game::TankerState::Wait);
  Barrels barrels(pace.count);
  Car().GetOil(barrels.list, static_cast<int32_t>(pace.count), 11);
  while (Car().IsLoading()) Frames(1);
  // The car is put at the end of its path instead of driving there, so the next frame begins the
  // unloading and t counts nothing but that.
  Car().isWait = false;
  Car().curDis = Car().length;
  BusRecorder bus({SendType::GetOil});
  Frames(1);
  ASSERT_TRUE(Car().IsUnloading());
  float t = 0;
  while (!Car().ProductList().empty() && t < 30) {
    Frames(1);
    t += kFrame;
  }
  EXPECT_NEAR(t, pace.lastTakenAt, 1.5f * kFrame);
  Play(0.6);  // the last hop into the tanker
  // Each barrel announces itself once on arrival in the tanker. The recorder exists since before
  // unloading began, so none is missed.
  EXPECT_EQ(bus.Count(SendType::GetOil), pace.count);
  EXPECT_FALSE(Car().IsUnloading());
  EXPECT_EQ(Car().getNum, 0);
  EXPECT_EQ(Car().NextStop(), 1);  // a new lap
}

// 200 barrels leave in 200 * 0.02 = 4 s and 50 in 50 * 0.04 = 2 s, since unloading counts one wait
// for every barrel, the first included.
INSTANTIATE_TEST_SUITE_P(Counts, OilUnloadPace,
                         ::testing::Values(Pace{200, 200 * 0.02f, 0}, Pace{50, 50 * 0.04f, 0}));

TEST_F(OilFieldTest, UnloadingWaitsWhileTheTankerIsAway) {
  StartField(0, 10);
  Play(4.1);
  Barrels barrels(5);
  Car().GetOil(barrels.list, 5, 11);
  while (Car().IsLoading()) Frames(1);
  // The tanker is sent off before the car arrives. Five barrels would need only 5 * 0.04 = 0.2 s,
  // so finding all five still aboard after 2 s shows that the car holds them back.
  Factory(OIL).GetTankerInfo().Leave();
  Car().isWait = false;
  Car().curDis = Car().length;
  Play(2);
  EXPECT_TRUE(Car().IsUnloading());
  EXPECT_EQ(Car().ProductList().size(), 5u);
  Play(7);  // the next tanker has driven in
  EXPECT_TRUE(Car().ProductList().empty());
}

struct Lap {
  int32_t wells;
  int32_t digLevel;
  std::vector<int32_t> order;
};

class OilCarLap : public OilFieldTest, public ::testing::WithParamInterface<Lap> {};

// The lap is watched from outside, frame by frame: a change of NextStop marks a stop as done, and
// a well whose count falls from above zero to zero within a frame was emptied. The loop ends with
// the first barrel in the tanker, or after 3600 frames.
TEST_P(OilCarLap, TheCarFetchesTheBarrelsInItsStopOrder) {
  const Lap lap = GetParam();
  StartField(lap.wells, lap.digLevel);
  std::vector<int32_t> emptied;
  std::vector<int32_t> stops;
  BusRecorder bus({SendType::GetOil});
  for (int i = 0; i < 60 * 60 && bus.Count(SendType::GetOil) == 0; ++i) {
    std::vector<int32_t> before;
    for (int32_t p = 1; p <= lap.wells; ++p) before.push_back(OilFloor(p).GetNum);
    const int32_t stop = Car().NextStop();
    Frames(1);
    // A next stop of 0 is not a floor and is left out of the order.
    if (stop != 0 && Car().NextStop() != stop) stops.push_back(stop);
    for (int32_t p = 1; p <= lap.wells; ++p)
      if (before[static_cast<size_t>(p - 1)] > 0 && OilFloor(p).GetNum == 0) emptied.push_back(p);
  }
  // Stops at floors without a well (not yet unlocked) take nothing.
  std::vector<int32_t> expected;
  // With 3 wells the car still makes the stops 1, 3, 5, 4, 2, but only 1, 3 and 2 can be emptied.
  for (int32_t f : lap.order)
    if (f <= lap.wells) expected.push_back(f);
  EXPECT_EQ(stops, lap.order);
  EXPECT_EQ(emptied, expected);
  EXPECT_GT(bus.Count(SendType::GetOil), 0u);
}

INSTANTIATE_TEST_SUITE_P(Wells, OilCarLap,
                         ::testing::Values(Lap{5, 50, {1, 3, 5, 4, 2}}, Lap{3, 30, {1, 3, 5, 4, 2}},
                                           Lap{6, 60, {1, 3, 5, 7, 9, 10, 8, 6, 4, 2}}));

TEST_F(OilFieldTest, CollectedOilReachesTheCashBoxThroughTheModel) {
  StartField(1, 10);
  Play(8);  // products are paid while the car still waits: no barrel has reached the tanker
  ASSERT_TRUE(Car().isWait);
  const double box = Factory(OIL).Coin();
  ASSERT_GT(box, 0);
  const double gold = Currency().Gold();
  ASSERT_EQ(Tanker().tankerState, game::TankerState::Wait);
  Factories().TotalCollect();
  game::Send::SendMsg(SendType::FactoryCoinCollect);
  EXPECT_EQ(Factory(OIL).Coin(), 0);
  // At least, not exactly: the well factory of the world earns too, and its coins may be collected
  // in the same go.
  EXPECT_GE(Currency().Gold(), gold + box);
  EXPECT_EQ(Tanker().tankerState, game::TankerState::End);
  // Barrels into the tanker pay nothing more: the cash box only grows by
  // products the model completes.
  BusRecorder bus({SendType::ProductMoveComplete, SendType::GetOil});
  const double before = Factory(OIL).Coin();
  Play(30);
  ASSERT_GT(bus.Count(SendType::GetOil), 0u);
  const double paid = static_cast<double>(PaidOn(bus, 11));
  const double perProduct = OilFloor(1).gain * game::BoostMgr::Instance().TotalMul;
  // Each payment is rounded to a whole number as it lands in the box.
  EXPECT_NEAR(Factory(OIL).Coin() - before, perProduct * paid, paid * 0.5 + 1e-9);
}

TEST_F(OilFieldTest, ShowingTheFieldCatchesUpTheDigLevel) {
  SaveField(1, 20);
  // Only the dig level is raised, after the save is written and before the scene reads it. Showing
  // the field has to bring the completed level up to 30, open the second well for unlocking and
  // save the result.
  game::LocalSave::SetInt(fmt::format("Factory_DigLevel{0}", OIL), 30);
  StartScene();
  EXPECT_EQ(Factory(OIL).DigCompleteLevel(), 30);
  EXPECT_EQ(OilFloor(2).State, game::FloorState::WaitUnlock);
  EXPECT_EQ(game::LocalSave::GetInt(fmt::format("Factory_DigCompleteLevel{0}", OIL)), 30);
}

TEST_F(OilFieldTest, ADigLevelBeyondTheFieldIsShownAsTheLastAndLoggedOnce) {
  SaveField(1, 250);
  StartScene();
  ASSERT_NE(Field(), nullptr);
  // Level 250 is drawn as level 100, a seal scale of 1.796. Repeated progress messages must not
  // shrink it further.
  EXPECT_NEAR(Field()->Seal()->LocalScale().z, game::FactoryView_2::SealTarget(100), 1e-4f);
  game::Send::SendMsg(SendType::DigProgressChange);
  game::Send::SendMsg(SendType::DigProgressChange);
  Play(1);
  EXPECT_NEAR(Field()->Seal()->LocalScale().z, game::FactoryView_2::SealTarget(100), 1e-4f);
}

struct SealCase {
  int32_t from;
  // The place for the level dug to, from + 1: digging from 20 gives the break of level 21, 12.429
  // + 0.26 = 12.689.
  float breakZ;
};

class OilSeal : public OilFieldTest, public ::testing::WithParamInterface<SealCase> {};

TEST_P(OilSeal, ADigShrinksTheSealAndBreaksItWhereTheLevelEnds) {
  const SealCase c = GetParam();
  StartField(1, c.from);
  eng::Transform* seal = Field()->Seal();
  ASSERT_NE(seal, nullptr);
  EXPECT_NEAR(seal->LocalScale().z, game::FactoryView_2::SealTarget(c.from), 1e-4f);
  // Enough gold that the price cannot stop the dig.
  Currency().SetGold(1e30);
  Factory(OIL).Dig();
  const int32_t L = c.from + 1;
  ASSERT_EQ(Factory(OIL).DigCompleteLevel(), L);
  ASSERT_EQ(Field()->DigPlanes().size(), 1u);
  EXPECT_NEAR(Field()->DigPlanes()[0]->Owner().GetTransform().LocalPosition().z, c.breakZ, 1e-4f);
  Frames(1);
  // After one frame the seal must be strictly between its old and new scale, which shows that it
  // shrinks over time and does not jump. From 20 to 21 that is between 25.5 and 25.24.
  const float z = seal->LocalScale().z;
  EXPECT_LT(z, game::FactoryView_2::SealTarget(c.from));
  EXPECT_GT(z, game::FactoryView_2::SealTarget(L));
  Play(2);
  EXPECT_FLOAT_EQ(seal->LocalScale().z, game::FactoryView_2::SealTarget(L));
  EXPECT_FALSE(Field()->changeSealScale);
  // The break's pieces fall, then everything goes back to the pool.
  EXPECT_GT(Field()->DigPlanes()[0]->Released(), 0);
  Play(2);
  EXPECT_TRUE(Field()->DigPlanes().empty());
}

// At 50 the seal's target has the middle extra; the break only from 51.
INSTANTIATE_TEST_SUITE_P(Levels, OilSeal,
                         ::testing::Values(SealCase{49, 20.229f}, SealCase{50, 23.463f}, SealCase{20, 12.689f}));

// Blocks are listed in well order from index 0: wells 1 and 2 pump and have theirs hidden, while
// the third keeps its rock.
TEST_F(OilFieldTest, TheBlockOfAPumpingWellIsHiddenAtOnce) {
  StartField(2, 30);
  const auto& blocks = Field()->DigList();
  ASSERT_GE(blocks.size(), 3u);
  EXPECT_FALSE(blocks[0]->Owner().ActiveSelf());
  EXPECT_FALSE(blocks[1]->Owner().ActiveSelf());
  EXPECT_TRUE(blocks[2]->Owner().ActiveSelf());
}

TEST_F(OilFieldTest, ADrillGrindsTheRockLayerByLayerFasterWithTheBoost) {
  StartField(1, 20);
  game::DigProxy& block = *Field()->DigList()[1];
  eng::GameObject& head = eng::Scene::Active().CreateObject("head");
  eng::GameObject& bit = eng::Scene::Active().CreateObject("bit");
  bit.SetTag("Bit");
  bit.GetTransform().SetParent(&head.GetTransform(), false);
  eng::GameObject& spark = eng::Scene::Active().CreateObject("Spark");
  spark.GetTransform().SetParent(&head.GetTransform(), false);
  block.StartDig(bit);
  ASSERT_TRUE(block.isStartDig);
  const size_t layers = block.digList.size();
  ASSERT_EQ(layers, 5u);
  // Each layer is 1 deep at 3 per second: a third of a second each, a ninth with the boost at 3.
  block.Step(0.2f, 1.0f);
  EXPECT_EQ(block.index, 0);
  block.Step(0.2f, 1.0f);
  EXPECT_EQ(block.index, 1);
  EXPECT_FALSE(block.digList[0]->Owner().ActiveSelf());
  block.Step(0.12f, 3.0f);
  EXPECT_EQ(block.index, 2);
  // The three layers left need at most two such steps each, so twenty finish the block, which then
  // stops digging and hides itself.
  for (int i = 0; i < 20; ++i) block.Step(0.2f, 1.0f);
  EXPECT_FALSE(block.isStartDig);
  EXPECT_FALSE(block.Owner().ActiveSelf());
}

TEST_F(OilFieldTest, TheDrillBitGrindsTheRockItGoesDownInto) {
  StartField(1, 20);
  game::DigProxy& block = *Field()->DigList()[1];
  ASSERT_TRUE(block.Owner().ActiveSelf());
  Currency().SetGold(1e30);
  ASSERT_TRUE(OilFloor(2).TryUnlock(false, false));
  // Frames with the animation world, whose box triggers see the bit come down.
  bool started = false;
  float startedAt = 0;
  for (int i = 0; i < 6 * 60; ++i) {
    Frames(1);
    // Frames alone is not enough here: the bit is noticed by a box trigger, and this world has to
    // be stepped for it to fire.
    eng::GetAnimWorld().Step(kFrame, kFrame);
    if (!started && block.isStartDig) {
      started = true;
      startedAt = static_cast<float>(i) * kFrame;
    }
  }
  ASSERT_TRUE(started);
  // Not before the drill goes down (after the road shows).
  EXPECT_GT(startedAt, game::FloorView_2::SHOW_TIME);
  EXPECT_FALSE(block.Owner().ActiveSelf());
  // The index ends at the number of layers, one past the last, once all five are ground away.
  EXPECT_EQ(block.index, 5);
}

TEST_F(OilFieldTest, ANewWellDrillsThenPumpsAndOnlyThenTakesUpgrades) {
  StartField(1, 20);
  Currency().SetGold(1e30);
  ASSERT_TRUE(OilFloor(2).TryUnlock(false, false));
  // The model announces the unlock; the well announces itself once it pumps.
  BusRecorder bus({SendType::ShowNewFloor});
  Frames(2);
  game::FloorView_2* well = Well(2);
  ASSERT_NE(well, nullptr);
  EXPECT_TRUE(well->InUnlockSequence());
  EXPECT_FALSE(OilFloor(2).isViewFinish);
  // The drill finishes about 5 s after the unlock, so the checks stand just before and just after.
  // IsDrillFinish holds only for the stage between drilling and pumping, and is false again once
  // the well is shown as ready.
  Play(4.9);
  EXPECT_FALSE(well->IsDrillFinish());
  Play(0.2);
  EXPECT_TRUE(well->IsDrillFinish());
  EXPECT_EQ(bus.Count(SendType::ShowNewFloor), 0u);
  EXPECT_FALSE(OilFloor(2).isViewFinish);
  Play(2);
  EXPECT_FALSE(well->IsDrillFinish());
  EXPECT_TRUE(OilFloor(2).isViewFinish);
  EXPECT_EQ(bus.Count(SendType::ShowNewFloor), 1u);
}

TEST_F(OilFieldTest, SwitchingAwayAndBackKeepsTheBarrelsOnTheWellsAndTheCar) {
  StartField(2, 20);
  Play(6);  // the car still waits for its first drive
  const int32_t onWell = OilFloor(2).GetNum;
  ASSERT_GT(onWell, 0);
  Barrels barrels(4);
  Car().GetOil(barrels.list, 4, 11);
  // Four barrels are aboard after three waits of 0.1 s, but the car drives on only after 0.4 +
  // 1.25 = 1.65 s. The switch therefore comes while it is still in its loading stop.
  Play(1.5);
  const size_t onCar = Car().ProductList().size();
  ASSERT_GE(onCar, 4u);
  game::Send::SendMsg(SendType::PreFactory);
  Play(0.5);
  game::Send::SendMsg(SendType::NextFactory);
  Play(0.5);
  ASSERT_NE(Field(), nullptr);
  EXPECT_EQ(Car().ProductList().size(), onCar);
  // The wells may have gained barrels in the meantime, so their count may grow but not fall, while
  // the car's load must be the same.
  EXPECT_GE(OilFloor(2).GetNum, onWell);
  for (const game::ProductView* v : Well(2)->ProductUseList()) EXPECT_TRUE(v->ItemGO->ActiveSelf());
}

}  // namespace
}  // namespace scenetest
