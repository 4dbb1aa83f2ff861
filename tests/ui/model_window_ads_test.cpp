// The model windows' buttons that end a visit ask for an interstitial once
// the window (or the completion panel) is gone; the CEO detail does not.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "goals/achievement_info.h"
#include "goals/achievement_mgr.h"
#include "model_windows/achievement_window.h"
#include "model_window_fixture.h"
#include "refdata/ref_goals.h"

namespace {

class ModelWindowAdsTest : public uitest::ModelWindowTest {};

TEST_F(ModelWindowAdsTest, ClosingAsksForAnInterstitial) {
  game::FactoryMgr::Instance().SetCurWorldID(100);
  auto& row = Put<game::RefAchievement>(1);
  row.Index = 1;
  row.WorldID = 100;
  row.Desc = "Make {0} products in world {1}";
  row.Condition = 0;  // collectable at once
  row.Profit = 1.1f;
  row.Difficulty = 1;
  game::AchievementMgr::Instance().InitDic();
  struct Case {
    const char* window;
    const char* before;  // a click that sets the case up, or null
    const char* button;
    bool closes;
    bool asks;
  };
  const Case cases[] = {
      {"UpgradeWindow", nullptr, "Win_UpgradeWindow/Root/BG/btnClose", true, true},
      {"CEOWindow", nullptr, "Win_CEOWindow/Root/BG/btnClose", true, true},
      {"AchievementWindow", nullptr, "Win_AchievementWindow/Root/BG/btnClose", true, true},
      {"AchievementWindow", "Win_AchievementWindow/Root/BG/Scroll View/Viewport/Content/Row/btnCollect",
       "Win_AchievementWindow/Root/Complete/Panel/btnOK", false, true},
      // The CEO detail is a step inside the CEO list: no advertisement of its own.
      {"CEOUpgradeWindow", nullptr, "Win_CEOUpgradeWindow/Root/BG/btnClose", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    game::WindowMgr::Instance().OpenWindow(c.window);
    Seconds(0.35);
    if (c.before) {
      ASSERT_TRUE(Driver().Click(c.before).ok);
    }
    eng::LogCapture cap;
    ASSERT_TRUE(Driver().Click(c.button).ok);
    EXPECT_EQ(game::WindowMgr::Instance().IsOpen(c.window), !c.closes);
    EXPECT_EQ(cap.ContainsSubstring(eng::LogLevel::Info, "interstitial"), c.asks);
    Seconds(0.35);
  }
}

}  // namespace
