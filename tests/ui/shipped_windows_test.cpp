// The shipped windows at work: the loading cover of the Loading state, the
// rating prompt opened by the model, and the hidden log viewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/game_state_mgr.h"
#include "core/send.h"
#include "engine/core/log.h"
#include "goals/rate_mgr.h"
#include "sdk/platform_manager.h"
#include "ui/loading_window.h"
#include "ui/log_view.h"
#include "ui/rate_window.h"
#include "ui/window_hooks.h"
#include "window_fixture.h"

namespace {

using game::WindowMgr;

// Checks windows that the game's own code opens: the loading cover through a state switch, the
// rating prompt through RateMgr and the log viewer through PlatformManager. SetUp wires the window
// hooks once the base fixture is ready, before a test touches those models. Each test then drives
// the model, lets time or frames pass and reads the window object, while presses go through Driver
// by scene path.
class ShippedWindowsTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    game::WireWindowHooks();
  }
  // Built on the first press and kept for the rest of the test; a test that presses nothing, such
  // as the loading one, makes none.
  eng::ScriptDriver& Driver() {
    if (!driver_) driver_.emplace(host, out);
    return *driver_;
  }
  std::optional<eng::ScriptDriver> driver_;
};

TEST_F(ShippedWindowsTest, TheLoadingStateShowsTheCoverUntilTheMainState) {
  // Stopped before the cover opens, so its opening, spinner and closing all have to work without
  // game time.
  timeScale = 0;
  game::GameStateMgr::Instance().SwitchState(game::GameState::Loading);
  game::LoadingWindow* cover = game::LoadingWindow::Instance();
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->hasOpen);
  EXPECT_EQ(cover->Owner().Path(), "UIRoot/SystemPanel/Win_LoadingWindow");
  // The f suffix matters: message arguments travel as std::any, which gives a value back only as
  // its exact type, and a plain 0.25 would be a double.
  game::Send::SendMsg(game::SendType::LoadingProgress, {0.25f});
  EXPECT_FLOAT_EQ(cover->progress, 0.25f);
  eng::Transform* gear = cover->GetTransform().Find("Root/Spinner/Gear");
  ASSERT_NE(gear, nullptr);
  Seconds(0.4);
  EXPECT_NE(gear->LocalEulerAngles().z, 0.0f) << "the gear turns while the game is paused";
  game::GameStateMgr::Instance().SwitchState(game::GameState::Main);
  // hasOpen drops with the state switch itself; the object gets another 0.35 seconds to become
  // inactive.
  EXPECT_FALSE(cover->hasOpen);
  Seconds(0.35);
  EXPECT_FALSE(cover->Owner().ActiveSelf());
  // Closing deactivates the window without destroying it, so progress can still be read through
  // the old pointer.
  game::Send::SendMsg(game::SendType::LoadingProgress, {0.75f});
  EXPECT_FLOAT_EQ(cover->progress, 0.25f) << "a closed cover does not listen";
}

TEST_F(ShippedWindowsTest, TheRatingPromptOpensAtTheListedLevelAndEitherAnswerClosesIt) {
  // The second pass also shows that answering the prompt once does not stop it from opening at the
  // same level again.
  for (const char* answer : {"btnYes", "btnNo"}) {
    SCOPED_TRACE(answer);
    EXPECT_FALSE(game::RateMgr::Instance().ShowRateWindow(1, 14));
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("RateWindow"));
    EXPECT_TRUE(game::RateMgr::Instance().ShowRateWindow(1, 15));
    game::RateWindow* rate = game::RateWindow::Instance();
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(rate->hasOpen);
    ASSERT_NE(rate->mask, nullptr);
    Seconds(0.35);
    ASSERT_TRUE(Driver().Click(std::string("Win_RateWindow/Root/BG/") + answer).ok);
    // The window counts as closed right after the press; its object and mask are checked only
    // after the wait.
    EXPECT_FALSE(rate->hasOpen);
    Seconds(0.35);
    EXPECT_FALSE(rate->Owner().ActiveSelf());
    EXPECT_EQ(rate->mask, nullptr);
  }
}

TEST_F(ShippedWindowsTest, TheLogViewerListsTheRunsLinesWithAFewReusedRows) {
  game::PlatformManager& platform = game::PlatformManager::Instance();
  for (int i = 0; i < 60; ++i) eng::LogInfo("line " + std::to_string(i));
  platform.Tick(time);
  platform.openLogView();
  Frames(2);
  eng::GameObject* viewer = eng::Scene::Active().Find("SDKCanvas/Log");
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(platform.logGo.Get(), viewer);
  ASSERT_TRUE(platform.logScroll);
  EXPECT_EQ(&platform.logScroll->Owner(), viewer->Find("Scroll View"));
  auto* view = viewer->GetComponent<game::LogView>();
  ASSERT_NE(view, nullptr);
  // Compared with the platform's list and not with 60, since other code may log lines too.
  EXPECT_EQ(view->ShownCount(), platform.logList().size());
  const auto& rows = view->RowIndices();
  ASSERT_FALSE(rows.empty());
  EXPECT_LT(rows.size(), 30u) << "rows are reused, not one per line";
  // The newest line is in view, and a tap on its row shows the whole entry
  // below the list.
  const long newest = static_cast<long>(platform.logList().size()) - 1;
  const auto at = std::find(rows.begin(), rows.end(), newest);
  ASSERT_NE(at, rows.end());
  const std::string lastRow = "SDKCanvas/Log/Scroll View/Viewport/Content/Row" + std::to_string(at - rows.begin());
  ASSERT_TRUE(Driver().Click(lastRow).ok);
  EXPECT_EQ(Driver().TextOf("SDKCanvas/Log/Detail/Text"), platform.logList().back());
  // New lines follow while the reader is at the end.
  eng::LogInfo("one more line");
  // Same order as before the viewer opened: log, tick the platform, then look.
  platform.Tick(time);
  Frames(2);
  EXPECT_EQ(view->ShownCount(), platform.logList().size());
  ASSERT_TRUE(Driver().Click("SDKCanvas/Log/btnClose").ok);
  EXPECT_FALSE(viewer->ActiveSelf());
  platform.openLogView();
  EXPECT_EQ(eng::Scene::Active().Find("SDKCanvas/Log"), viewer) << "made once, shown again";
  EXPECT_TRUE(viewer->ActiveSelf());
}

}  // namespace
