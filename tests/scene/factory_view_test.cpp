// The well and bend factory views: the truck that fills with oil, the
// elevator or ladder, the bend factory's locked floors, floor-view
// recycling, and factories whose content is faulty.
#include <string>

#include "core/send.h"
#include "engine/core/log.h"
#include "scene/factory_scene_fixture.h"

namespace scenetest {
namespace {

using game::SendType;

class FactoryViewTest : public FactorySceneTest {
 public:
  void SetUp() override {
    FactorySceneTest::SetUp();
    BuildWorld();
  }
  void Start() {
    StartScene();
    Unlock(1, 1);
    Frames(2);
  }
  // The truck driven by hand only, without the arrivals of the floors.
  void StartWithoutArrivals() {
    Start();
    game::ModelHooks::Instance().addOil = nullptr;
  }
  static float OilHeight() { return CurrentWell()->truckOil->LocalScale().y; }
  static glm::vec3 TruckAt() { return CurrentWell()->truck->LocalPosition(); }
};

TEST_F(FactoryViewTest, TheTruckTakesOneFillPerIntervalAndHoldsThirty) {
  StartWithoutArrivals();
  auto* view = CurrentWell();
  view->AddOil();
  EXPECT_EQ(view->oilCount, 1);
  Play(4.0);
  view->AddOil();  // 4 s after the last fill: dropped, not queued
  EXPECT_EQ(view->oilCount, 1);
  Play(0.6);
  EXPECT_NEAR(OilHeight(), 1.0f / 30, 1e-4);
  view->AddOil();
  EXPECT_EQ(view->oilCount, 2);
  for (int i = 0; i < 40; ++i) {
    Play(4.6);
    view->AddOil();
  }
  EXPECT_EQ(view->oilCount, 30);
  Play(4.6);
  EXPECT_NEAR(OilHeight(), 1.0f, 1e-4);
}

TEST_F(FactoryViewTest, TheFillPlaysItsFlowAndParticles) {
  StartWithoutArrivals();
  auto* view = CurrentWell();
  view->AddOil();
  EXPECT_TRUE(view->animOil->Owner().ActiveSelf());
  EXPECT_TRUE(view->psOilUp->IsPlaying());
  EXPECT_FALSE(view->psOilDown->IsPlaying());
  Play(0.6);
  EXPECT_TRUE(view->psOilDown->IsPlaying());
  Play(1.0);
  EXPECT_FALSE(view->psOilUp->IsPlaying());
  Play(3.0);
  EXPECT_FALSE(view->psOilDown->IsPlaying());
}

TEST_F(FactoryViewTest, ProductsArrivingInTheFactoryOnScreenFillTheTruck) {
  Start();
  Play(8.0);  // the first product of floor 1 (4 s to make, 3 s to travel) has arrived
  EXPECT_GE(CurrentWell()->oilCount, 1);
}

TEST_F(FactoryViewTest, ACollectionDrivesTheTruckAwayEmptiesItAndRefusesASecondOne) {
  StartWithoutArrivals();
  auto* view = CurrentWell();
  view->AddOil();
  Play(4.6);
  view->CollectOil();
  EXPECT_TRUE(view->inCollectOil);
  view->AddOil();  // no fill while the truck is away
  EXPECT_EQ(view->oilCount, 1);
  Play(1.5);
  const glm::vec3 halfway = TruckAt();
  EXPECT_LT(halfway.x, -1.3f);
  view->CollectOil();  // refused while under way: the drive goes on from where it is
  Play(0.1);
  EXPECT_LT(TruckAt().x, halfway.x);
  Play(1.5);
  Play(0.2);
  EXPECT_NEAR(OilHeight(), 0.0f, 1e-4);
  EXPECT_GT(TruckAt().x, 5.0f);  // coming back from the other side
  Play(3.0);
  EXPECT_FALSE(view->inCollectOil);
  EXPECT_EQ(view->oilCount, 0);
  EXPECT_NEAR(TruckAt().x, -1.3f, 1e-3);
}

TEST_F(FactoryViewTest, SwitchingAwayAndBackKeepsTheOilButCancelsACollection) {
  StartWithoutArrivals();
  auto* view = CurrentWell();
  for (int i = 0; i < 3; ++i) {
    view->AddOil();
    Play(4.6);
  }
  view->CollectOil();
  Play(1.0);
  game::Send::SendMsg(SendType::NextFactory);
  Play(0.5);
  game::Send::SendMsg(SendType::PreFactory);
  Play(0.5);
  ASSERT_EQ(CurrentWell(), view);
  EXPECT_FALSE(view->inCollectOil);
  EXPECT_EQ(view->oilCount, 3);
  EXPECT_NEAR(OilHeight(), 3.0f / 30, 1e-4);
  EXPECT_NEAR(TruckAt().x, -1.3f, 1e-4);
  Play(6.5);  // the cancelled drive does not come back to empty the truck
  EXPECT_EQ(view->oilCount, 3);
}

TEST_F(FactoryViewTest, TheLadderServesUntilFloorFourIsNextThenTheElevator) {
  Start();
  struct Case {
    int32_t unlockedUpTo;
    bool elevator;
  };
  for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{10, true}}) {
    SCOPED_TRACE(c.unlockedUpTo);
    for (int32_t p = 2; p <= c.unlockedUpTo; ++p)
      if (Floor(1, p).Level() == 0) Floor(1, p).UpgradeSuccess();
    CurrentWell()->RefreshUnlock();
    EXPECT_EQ(Child(Current(), "Elevators")->ActiveSelf(), c.elevator);
    EXPECT_EQ(Child(Current(), "ladder")->ActiveSelf(), !c.elevator);
  }
}

TEST_F(FactoryViewTest, TubesFollowTheUnlockedFloors) {
  Start();
  DigTo(1, 3);
  Unlock(1, 2);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(Child(Current(), "main tube/" + std::to_string(i))->ActiveSelf(), i <= 2) << i;
}

TEST_F(FactoryViewTest, AWellFactoryBuildsViewsOnlyForFloorsBeyondLock) {
  Start();
  // Floor 1 unlocked, floor 2 still locked: one view, placed at the top.
  EXPECT_EQ(Current()->FloorViews().size(), 1u);
  DigTo(1, 2);
  game::Send::SendMsg(SendType::FloorStateChange);
  ASSERT_EQ(Current()->FloorViews().size(), 2u);
  EXPECT_EQ(Current()->GetFloorViewWithID(2)->FloorInfo->State, game::FloorState::WaitUnlock);
}

TEST_F(FactoryViewTest, ABendFactoryHasViewsForItsLockedFloors) {
  Start();
  game::Send::SendMsg(SendType::NextFactory);
  Play(0.3);
  ASSERT_EQ(Factories().CurFactoryID(), 2);
  ASSERT_NE(dynamic_cast<game::FactoryView_3*>(Current()), nullptr);
  EXPECT_EQ(Current()->FloorViews().size(), 10u);
  // Each view wraps its pre-placed floor; a locked floor's object is hidden.
  auto* third = Current()->GetFloorViewWithID(13);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->ItemGO->Name(), "Floor_Tube_Right_3");
  EXPECT_FALSE(third->ItemGO->ActiveSelf());
  EXPECT_TRUE(Current()->GetFloorViewWithID(11)->ItemGO->ActiveSelf());  // waiting for its unlock
}

TEST_F(FactoryViewTest, SwitchingFactoriesAndUnlockingFloorsCreateObjectsOnlyTheFirstTime) {
  Start();
  game::Send::SendMsg(SendType::NextFactory);
  Play(0.3);
  game::Send::SendMsg(SendType::PreFactory);
  Play(0.3);
  const size_t objects = eng::Scene::Active().ObjectCount();
  auto* well = Current();
  auto* bend = Views().FactoryViewOf(2);
  const size_t wellViews = well->BuiltFloorViewCount();
  const size_t bendViews = bend->BuiltFloorViewCount();
  for (int round = 0; round < 3; ++round) {
    game::Send::SendMsg(SendType::NextFactory);
    Play(0.3);
    game::Send::SendMsg(SendType::PreFactory);
    Play(0.3);
  }
  EXPECT_EQ(well->BuiltFloorViewCount(), wellViews);
  EXPECT_EQ(bend->BuiltFloorViewCount(), bendViews);
  EXPECT_EQ(eng::Scene::Active().ObjectCount(), objects);

  // A floor unlocked after a switch reuses nothing it should not: one new
  // view, and switching again builds none.
  DigTo(1, 2);
  Unlock(1, 2);
  EXPECT_EQ(well->BuiltFloorViewCount(), wellViews + 1);
  game::Send::SendMsg(SendType::NextFactory);
  Play(0.3);
  game::Send::SendMsg(SendType::PreFactory);
  Play(0.3);
  EXPECT_EQ(well->BuiltFloorViewCount(), wellViews + 1);
  EXPECT_EQ(well->FloorViews().size(), 2u);
}

TEST_F(FactoryViewTest, SlidingOutAndBackReusesTheFloorViewsInTheirOrder) {
  Start();
  DigTo(1, 3);
  Unlock(1, 2);
  Unlock(1, 3);
  auto* well = Current();
  const auto before = well->FloorViews();
  game::Send::SendMsg(SendType::NextFactory);
  Play(0.3);
  EXPECT_TRUE(well->FloorViews().empty());
  game::Send::SendMsg(SendType::PreFactory);
  Play(0.3);
  EXPECT_EQ(well->FloorViews(), before);
  for (const auto& [id, view] : well->FloorViews()) EXPECT_EQ(view->FloorInfo->FloorID(), id);
}

// ---- faulty content: logged once, that factory or floor not drawn, play goes on ----

TEST_F(FactoryViewTest, AMapRowNamingAMissingTemplateDrawsNothingAndLogsOnce) {
  AddMap(3, "no_such_factory", game::FactoryType::Well);
  Start();
  eng::LogCapture log;
  game::Send::SendMsg(SendType::NextFactory);
  Play(0.3);
  Unlock(2, 1);
  game::Send::SendMsg(SendType::NextFactory);  // to factory 3, which has no template
  Play(0.3);
  game::Send::SendMsg(SendType::PreFactory);
  Play(0.3);
  game::Send::SendMsg(SendType::NextFactory);
  Play(0.3);
  EXPECT_EQ(Factories().CurFactoryID(), 3);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_FALSE(Views().InChange());
  // One line of ours naming the row, one of the asset locator: not one per try.
  size_t ours = 0, all = 0;
  for (const auto& t : log.Texts(eng::LogLevel::Error)) {
    ours += t.find("map row 3 names the template Factory/no_such_factory") != std::string::npos;
    all += t.find("no_such_factory") != std::string::npos;
  }
  EXPECT_EQ(ours, 1u);
  EXPECT_LE(all, 2u);
  // Play goes on; arrivals without a view are reported once.
  Play(10.0);
  EXPECT_LE(log.Count(eng::LogLevel::Error, "current Factory View is null!"), 1u);
  game::Send::SendMsg(SendType::PreFactory);
  Play(0.3);
  EXPECT_EQ(Factories().CurFactoryID(), 2);
  EXPECT_NE(Current(), nullptr);
}

TEST_F(FactoryViewTest, AMissingFloorTemplateLeavesThatFloorOutAndIsLoggedOnce) {
  std::filesystem::remove(root_ / "Floor/Floor_Tube_Left.prefab.json");
  eng::LogCapture log;
  Start();
  DigTo(1, 3);
  Unlock(1, 2);  // a left floor: no template
  Unlock(1, 3);
  for (int i = 0; i < 3; ++i) game::Send::SendMsg(SendType::DigProgressChange);
  Play(10.0);
  EXPECT_EQ(Current()->GetFloorViewWithID(2), nullptr);
  EXPECT_NE(Current()->GetFloorViewWithID(3), nullptr);
  size_t lines = 0;
  for (const auto& t : log.Texts(eng::LogLevel::Error)) lines += t.find("Floor_Tube_Left") != std::string::npos;
  EXPECT_LE(lines, 2u);  // ours and the asset locator's, not one per refresh
  EXPECT_GT(Factory(1).Coin(), 0);
}

TEST_F(FactoryViewTest, AnOilFactoryWithoutItsTemplateIsNotDrawnAndLogsOnce) {
  AddMap(1, "factory_oil", game::FactoryType::Oil);
  eng::LogCapture log;
  StartScene();
  Unlock(1, 1);
  Play(10.0);
  game::Send::SendMsg(SendType::FactoryChange);
  EXPECT_EQ(Current(), nullptr);
  size_t lines = 0;
  for (const auto& t : log.Texts(eng::LogLevel::Error)) lines += t.find("Factory/factory_oil, which is missing") != std::string::npos;
  EXPECT_EQ(lines, 1u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "current Factory View is null!"), 1u);
  // The next factory shows as usual.
  game::Send::SendMsg(SendType::NextFactory);
  Play(0.3);
  EXPECT_NE(Current(), nullptr);
}

TEST_F(FactoryViewTest, AFloorTemplateWithoutItsPathStillShowsTheFloorAndKeepsPlaying) {
  Write("Floor/Floor_Tube_Right", FloorTemplate("Floor_Tube_Right", /*withPath=*/false));
  eng::LogCapture log;
  Start();
  Play(10.0);
  ASSERT_NE(Current()->GetFloorViewWithID(1), nullptr);
  EXPECT_GT(Factory(1).Coin(), 0);
  size_t lines = 0;
  for (const auto& t : log.Texts(eng::LogLevel::Error)) lines += t.find("Path") != std::string::npos;
  EXPECT_EQ(lines, 1u);
}

TEST_F(FactoryViewTest, ACameraProxyWithZeroFloorHeightIsLoggedOnceAndTheGameGoesOn) {
  Json well = FactoryTemplate("test_well", false, 0);
  well["children"].back()["components"][0]["floorHeight"] = 0;
  Write("Factory/test_well", well);
  eng::LogCapture log;
  Start();
  Play(2.0);
  game::Send::SendMsg(SendType::FloorUnlock);
  Play(2.0);
  EXPECT_NE(Current(), nullptr);
  size_t lines = 0;
  for (const auto& t : log.Texts(eng::LogLevel::Error)) lines += t.find("floorHeight") != std::string::npos;
  EXPECT_EQ(lines, 1u);
}

TEST_F(FactoryViewTest, TheViewsWriteNothingToTheSave) {
  Start();
  Store().Commit();
  const size_t keys = Store().KeyCount();
  auto* view = CurrentWell();
  game::Send::SendMsg(SendType::ShowPortal);
  game::Send::SendMsg(SendType::HidePortal);
  for (int i = 0; i < 600; ++i) {
    if (i % 300 == 0) view->AddOil();
    if (i == 400) view->CollectOil();
    game::Send::SendMsg(SendType::FloorEarnCoin, {1, 3.0});
    game::Send::SendMsg(SendType::GoldChange);
    Views().Update(1.0f / 60);
    eng::GetTweens().Update(1.0 / 60, 1.0 / 60);
  }
  EXPECT_EQ(Store().PendingChanges(), 0u);
  EXPECT_EQ(Store().KeyCount(), keys);
}

}  // namespace
}  // namespace scenetest
