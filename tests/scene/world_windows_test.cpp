// The portal's banner (one point per factory of the world, the way into the
// next world once every factory is complete) and the world reset window.
#include <gtest/gtest.h>

#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "scene_fixture.h"
#include "ui/window_mgr.h"
#include "windows/game_clear_window.h"
#include "windows/game_window_components.h"
#include "windows/new_world_window.h"

namespace scenetest {
namespace {

using economytest::BusRecorder;
using game::SendType;

class WorldWindowsTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    game::RegisterGameWindowComponents();
  }
  // Every floor of the factory at level 1, or the first n of them.
  static void Complete(int32_t factory, int32_t floors = 10) {
    // Floor ids run on across factories, ten to each: factory 1 owns 1 to 10, and factory 2 starts
    // at (2 - 1) * 10 + 1 = 11. Passing 9 for factory 2 sets 11 to 19 and leaves 20 alone, which
    // is what makes it partial.
    for (int32_t id = 1; id <= floors; ++id) Tables::Floor(factory, (factory - 1) * 10 + id).SetLevel(1);
  }
  static game::NewWorldWindow* OpenBanner() {
    game::WindowMgr::Instance().OpenWindow<game::NewWorldWindow>();
    return game::NewWorldWindow::Instance();
  }
  // Counts the active points and, among those, the ones whose "On" child is active. Inactive
  // points are skipped, so the list may hold more objects than there are factories. A shown point
  // must have a child named "On".
  static int32_t ShownPoints(const game::NewWorldWindow& w, int32_t* complete) {
    int32_t shown = 0;
    *complete = 0;
    for (eng::GameObject* p : w.points) {
      if (!p->ActiveSelf()) continue;
      ++shown;
      *complete += p->Find("On")->ActiveSelf() ? 1 : 0;
    }
    return shown;
  }
};

TEST_F(WorldWindowsTest, TheBannerCountsTheWorldsFactoriesAndUnlocksWhenAllAreComplete) {
  struct Case {
    int32_t completeFactories;
    bool partial;  // the next factory has some floors only
    int32_t complete;
    bool locked;
  } cases[] = {{0, false, 0, true}, {0, true, 0, true}, {1, true, 1, true}, {2, false, 2, false}};
  for (const auto& c : cases) {
    for (int32_t f = 1; f <= c.completeFactories; ++f) Complete(f);
    if (c.partial) Complete(c.completeFactories + 1, 9);
    game::NewWorldWindow* w = OpenBanner();
    Seconds(0.5);
    ASSERT_NE(w, nullptr);
    int32_t complete = 0;
    EXPECT_EQ(ShownPoints(*w, &complete), 2) << "two factories in the world";
    EXPECT_EQ(complete, c.complete);
    ASSERT_NE(w->goLocked, nullptr);
    EXPECT_EQ(w->goLocked->ActiveSelf(), c.locked) << c.complete;
    EXPECT_EQ(w->txtDes->GetText(), "COMPLETE 2 FACTORIES\nTO ENTER\nNEW WORLD!");
    game::WindowMgr::Instance().CloseWindow<game::NewWorldWindow>();
    Seconds(0.5);
  }
}

TEST_F(WorldWindowsTest, EnterLeadsIntoTheNextWorldOnlyWhenUnlocked) {
  BusRecorder bus({SendType::HidePortal});
  // The row that follows world 100, with the factory range 3 to 3. It is added before the banner
  // opens, so that Enter has somewhere to lead.
  Tables::AddWorld(101, 3, 3);
  game::NewWorldWindow* w = OpenBanner();
  Seconds(0.5);
  ASSERT_NE(w, nullptr);
  w->btnEnter->Click();
  EXPECT_EQ(bus.Count(SendType::HidePortal), 0u) << "locked";
  EXPECT_EQ(game::FactoryMgr::Instance().CurWorldID(), 100);
  EXPECT_TRUE(w->hasOpen);

  Complete(1);
  Complete(2);
  // The floors changed while the banner was already open, so the message has it redraw before the
  // lock is read.
  game::Send::SendMsg(SendType::RefreshNewWorld);
  EXPECT_FALSE(w->goLocked->ActiveSelf());
  w->btnEnter->Click();
  EXPECT_EQ(bus.Count(SendType::HidePortal), 1u);
  EXPECT_EQ(game::FactoryMgr::Instance().CurWorldID(), 101);
  EXPECT_FALSE(w->hasOpen);
}

TEST_F(WorldWindowsTest, AWorldRowWithAWildRangeDrawsABoundedRow) {
  Tables::AddWorld(100, 1, 100000);
  // The manager keeps its own reference to the world row, so it is pointed at the new row after
  // each AddWorld; otherwise the window could go on reading the old range.
  game::FactoryMgr::Instance().RefWorld = game::RefWorld::cacheMap.Find(100)->get();
  game::NewWorldWindow* w = OpenBanner();
  Seconds(0.5);
  ASSERT_NE(w, nullptr);
  // The range 1 to 100000 would ask for 100000 points; the count stops at kMaxPoints.
  EXPECT_EQ(w->PointCount(), game::NewWorldWindow::kMaxPoints);
  EXPECT_TRUE(w->goLocked->ActiveSelf());
  Tables::AddWorld(100, 5, 1);  // end before start
  game::FactoryMgr::Instance().RefWorld = game::RefWorld::cacheMap.Find(100)->get();
  w->Refresh();
  EXPECT_EQ(w->PointCount(), 0);
  EXPECT_TRUE(w->goLocked->ActiveSelf()) << "no factories: nothing to enter";
}

TEST_F(WorldWindowsTest, GoResetsTheWorldAndCloseKeepsEverything) {
  Complete(1);
  game::CurrencyMgr::Instance().SetGold(5000);
  game::WindowMgr::Instance().OpenWindow<game::GameClearWindow>();
  Seconds(0.5);
  game::GameClearWindow* w = game::GameClearWindow::Instance();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->btnClose, nullptr);
  w->btnClose->Click();
  Seconds(0.5);
  EXPECT_FALSE(w->hasOpen);
  EXPECT_EQ(game::CurrencyMgr::Instance().Gold(), 5000);
  EXPECT_EQ(Tables::Floor(1, 5).Level(), 1);

  // Recording starts after the close button has been tried, so the count covers the second opening
  // alone.
  BusRecorder bus({SendType::ResetWorld});
  game::WindowMgr::Instance().OpenWindow<game::GameClearWindow>();
  Seconds(0.5);
  ASSERT_NE(w->btnGo, nullptr);
  // No frame runs between the two clicks, so the second one arrives before the window has had time
  // to go away.
  w->btnGo->Click();
  w->btnGo->Click();
  Seconds(0.5);
  EXPECT_EQ(bus.Count(SendType::ResetWorld), 1u) << "one reset for two taps";
  EXPECT_EQ(game::CurrencyMgr::Instance().Gold(), 0);
  EXPECT_EQ(Tables::Floor(1, 5).Level(), 0);
  EXPECT_FALSE(w->hasOpen);
}

}  // namespace
}  // namespace scenetest
