// The real game, headless, on a fake clock: the player leaves for ten
// minutes (focus lost, clock on, focus gained) and the welcome-back offer
// pays the capped absence's income once, twice or three times.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_runner.h"
#include "core/game_state_mgr.h"
#include "core/launch.h"
#include "core/time_mgr.h"
#include "economy/currency_mgr.h"
#include "economy/factory_mgr.h"
#include "economy/offline_mgr.h"
#include "engine/core/clock.h"
#include "monetization/my_ad_manager.h"
#include "sdk/platform_manager.h"
#include "support/agreed_save.h"
#include "support/session_fixture.h"
#include "ui/confirm_window.h"
#include "ui/msg_tip_window.h"
#include "ui/window_mgr.h"
#include "windows/offline_window.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Diamonds: the spend is asked about and the player says yes (DiamondsNo: no).
enum class Answer { Collect, Ad, AdFails, Diamonds, DiamondsNo, TooFewDiamonds };

struct OfflineCase {
  const char* what;
  Answer answer;
  double diamonds;
  int mul;  // 0: nothing paid, the offer stays open
  double diamondsAfter;
  const char* tip;
  friend void PrintTo(const OfflineCase& c, std::ostream* os) { *os << c.what; }
};

class OfflineSession : public testsupport::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    opts.seed = 3;
    testsupport::AgreeInSave(saveDir);
    ASSERT_NO_FATAL_FAILURE(StartToMainState(kFrame));
    ASSERT_TRUE(game::BattleMgr::Instance().Playing());
    auto* floor = game::FactoryMgr::Instance().GetCurrentFactory()->GetFloorInfoFromID(1);
    ASSERT_TRUE(floor->TryUnlock(false, false));
    floor->SetViewFinish(true);
    Play(2);
    ASSERT_GT(game::FactoryMgr::Instance().FactorysPerSecondIncome, 0);
  }
  void Play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) session->RunFrame(kFrame);
  }
  void Away(double seconds) {
    session->SetFocus(false);
    session->RunFrame(kFrame);
    // Away exactly `seconds`, the frame included: the game stamps whole
    // seconds, so a frame's excess over 299 s could round up to 300 s
    // depending on where in its second the fake clock started.
    session->Fake()->Advance(seconds - kFrame);
    session->SetFocus(true);
    Play(0.5);
  }
  static bool OfferOpen() { return game::WindowMgr::Instance().IsOpen("OfflineWindow"); }

};

class OfflineWindowSession : public OfflineSession, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineWindowSession, TenMinutesAwayPaysTheChosenMultiple) {
  const OfflineCase& c = GetParam();
  auto& currency = game::CurrencyMgr::Instance();
  currency.SetDiamond(c.diamonds);
  std::vector<std::string> tips;
  game::MyAdManager::Instance().showMsgTip = [&](std::string_view key) { tips.emplace_back(key); };
  if (c.answer == Answer::AdFails) game::PlatformManager::Instance().Adapter().SetVideoResult(2);

  const double income = game::FactoryMgr::Instance().FactorysPerSecondIncome;
  Away(600);
  ASSERT_TRUE(OfferOpen()) << "ten minutes away";
  game::OfflineWindow* offer = game::OfflineWindow::Instance();
  ASSERT_NE(offer, nullptr);
  // Ten minutes are cut to the five-minute cap (no CEO skills).
  EXPECT_DOUBLE_EQ(offer->Reward(), income * 300);

  const double goldBefore = currency.Gold();
  eng::Button* button = c.answer == Answer::Collect                                 ? offer->btnClose
                        : c.answer == Answer::Ad || c.answer == Answer::AdFails ? offer->btnAD
                                                                                    : offer->btnDiamond;
  ASSERT_NE(button, nullptr);
  button->Click();
  // A second tap before the window has gone pays nothing more (a failed ad
  // is a request of its own and would tell its notice again).
  if (c.answer != Answer::AdFails) button->Click();
  if (c.answer == Answer::Diamonds || c.answer == Answer::DiamondsNo) {
    Play(0.3);
    game::ConfirmWindow* question = game::ConfirmWindow::Instance();
    ASSERT_TRUE(question && question->hasOpen) << "a diamond spend is asked about";
    EXPECT_DOUBLE_EQ(currency.Diamond(), c.diamonds) << "nothing spent before the answer";
    eng::Button* answer = c.answer == Answer::Diamonds ? question->btnOK : question->btnCancel;
    ASSERT_NE(answer, nullptr);
    answer->Click();
    answer->Click();  // a double tap answers once
  }
  Play(1);
  // Cash is kept in whole units.
  EXPECT_EQ(currency.Gold() - goldBefore, std::nearbyint(income * 300 * c.mul)) << c.what;
  EXPECT_DOUBLE_EQ(currency.Diamond(), c.diamondsAfter) << c.what;
  EXPECT_EQ(OfferOpen(), c.mul == 0) << c.what;
  EXPECT_EQ(game::WindowMgr::Instance().IsOpen("MsgTipWindow"), c.answer == Answer::TooFewDiamonds)
      << "the notice \"Not much diamonds\"";
  EXPECT_EQ(tips, c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{}) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OfflineWindowSession,
    ::testing::Values(OfflineCase{"collect", Answer::Collect, 0, 1, 0, nullptr},
                      OfflineCase{"watch an ad", Answer::Ad, 0, 2, 0, nullptr},
                      OfflineCase{"the ad cannot load", Answer::AdFails, 0, 0, 0, "No Ad Ready!"},
                      OfflineCase{"pay 50 diamonds", Answer::Diamonds, 60, 3, 10, nullptr},
                      OfflineCase{"asked to pay 50 diamonds, the player says no", Answer::DiamondsNo, 60, 0, 60,
                                  nullptr},
                      OfflineCase{"49 diamonds are too few", Answer::TooFewDiamonds, 49, 0, 49, nullptr}),
    [](const ::testing::TestParamInfo<OfflineCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(OfflineSession, ShortAbsencesAndABackwardClockOpenNothing) {
  Away(299);
  EXPECT_FALSE(OfferOpen()) << "299 s";
  Away(-3600);
  EXPECT_FALSE(OfferOpen()) << "the clock set back an hour";
  Away(300);
  EXPECT_TRUE(OfferOpen()) << "300 s";
}

TEST_F(OfflineSession, AColdStartAnHourAfterQuittingOffersTheCappedIncome) {
  const double income = game::FactoryMgr::Instance().FactorysPerSecondIncome;
  session->Quit();
  const int64_t quitSecond = game::TimeMgr::GetTimeStamp(true);
  session.reset();
  std::string error;
  session = game::GameSession::Create(opts, error);
  ASSERT_TRUE(session) << error;
  session->Fake()->Set(eng::DateTime::FromUnixMicros((quitSecond + 3600) * eng::DateTime::kMicrosPerSecond));
  for (int i = 0; i < 120 && !game::Launch::Instance().Started(); ++i) session->RunFrame(kFrame);
  Play(0.5);
  ASSERT_TRUE(OfferOpen()) << "the offer waits when play starts";
  EXPECT_DOUBLE_EQ(game::OfflineWindow::Instance()->Reward(), income * 300);
}

}  // namespace
