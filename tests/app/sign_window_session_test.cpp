// The real game, headless, on a fake clock in UTC: the sign-in calendar
// opens by itself once a start, when a day can be claimed and the player
// already earns; a first game goes straight to its factory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/game_state_mgr.h"
#include "core/launch.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "engine/core/clock.h"
#include "goals/sign_mgr.h"
#include "model_windows/sign_window.h"
#include "support/agreed_save.h"
#include "support/session_fixture.h"
#include "ui/window_mgr.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class SignSession : public testsupport::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
    setenv("TZ", "UTC0", 1);
    tzset();
    testsupport::AgreeInSave(saveDir);
    opts.clockStart = "3/7/2026 10:00:00 AM";
  }
  void TearDown() override {
    SessionFixture::TearDown();
    if (oldTz_.empty()) unsetenv("TZ");
    else setenv("TZ", oldTz_.c_str(), 1);
    tzset();
  }
  // A start at that moment, up to the main state and half a second on.
  void StartAt(const char* when) {
    if (session) {
      session->Quit();
      session.reset();
    }
    opts.clockStart = when;
    Start();
    for (int i = 0; i < 120 && !game::Launch::Instance().Started(); ++i) session->RunFrame(kFrame);
    ASSERT_TRUE(game::BattleMgr::Instance().Playing());
    Play(0.5);
  }
  void Play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) session->RunFrame(kFrame);
  }
  static bool CalendarOpen() { return game::WindowMgr::Instance().IsOpen("SignWindow"); }

  std::string oldTz_;
};

TEST_F(SignSession, TheCalendarOpensOnceADayForAPlayerWhoEarns) {
  StartAt("3/7/2026 10:00:00 AM");
  EXPECT_FALSE(CalendarOpen()) << "a first game earns nothing yet";
  auto* floor = game::FactoryMgr::Instance().GetCurrentFactory()->GetFloorInfoFromID(1);
  ASSERT_TRUE(floor->TryUnlock(false, false));
  floor->SetViewFinish(true);
  Play(2);

  StartAt("3/7/2026 11:00:00 AM");
  ASSERT_TRUE(CalendarOpen()) << "day 1 waits";
  game::SignWindow* w = game::SignWindow::Instance();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->DayCount(), 7u);
  const double diamonds = game::CurrencyMgr::Instance().Diamond();
  ASSERT_NE(w->Day(0).btnCanGet, nullptr);
  w->Day(0).btnCanGet->Click();
  EXPECT_EQ(game::CurrencyMgr::Instance().Diamond(), diamonds + 5) << "the shipped day 1";
  w->btnClose->Click();
  Play(0.5);
  EXPECT_FALSE(CalendarOpen());

  StartAt("3/7/2026 9:00:00 PM");
  EXPECT_FALSE(CalendarOpen()) << "claimed today";
  StartAt("3/8/2026 12:30:00 AM");
  EXPECT_TRUE(CalendarOpen()) << "day 2 after midnight";
}

}  // namespace
