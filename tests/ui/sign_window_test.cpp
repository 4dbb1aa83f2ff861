// The sign-in calendar played through the raycast: one card per day with
// its cash, today's claim button, the claimed mark and the locks; a claim
// pays once and the next day opens after midnight.
#include <gtest/gtest.h>

#include "core/local_save.h"
#include "goals/sign_mgr.h"
#include "model_window_fixture.h"
#include "model_windows/sign_window.h"
#include "refdata/ref_goals.h"

namespace {

using game::SignWindow;

class SignWindowTest : public uitest::ModelWindowTest {
 protected:
  void SetUp() override {
    ModelWindowTest::SetUp();
    const char* parts[] = {"K", "M", "B"};
    for (int32_t i = 0; i < 3; ++i) {
      auto& units = Put<game::RefUnits>(i);
      units.UnitsID = i;
      units.Part = parts[i];
    }
    const int32_t cash[] = {500, 1000, 2000, 5000};
    for (int32_t day = 1; day <= 4; ++day) {
      auto& row = Put<game::RefSign>(day);
      row.Day = day;
      row.RewardNum = cash[day - 1];
    }
    game::CurrencyMgr::Instance().Init();
  }
  SignWindow* Open() {
    game::SignMgr::Instance().Init();
    game::WindowMgr::Instance().OpenWindow<SignWindow>();
    Seconds(0.35);
    return SignWindow::Instance();
  }
  bool Active(const std::string& path) {
    eng::GameObject* go = eng::Scene::Active().Find(path);
    return go && go->ActiveInHierarchy();
  }
  std::string Card(const SignWindow& w, size_t i) { return w.Day(i).signGo->Path(); }
};

TEST_F(SignWindowTest, TodaysCardClaimsOnceAndTheNextOpensAfterMidnight) {
  SignWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->DayCount(), 4u);
  EXPECT_EQ(Text(Card(*w, 0) + "/txtDay"), "Day 1");
  EXPECT_EQ(Text(Card(*w, 3) + "/txtReward"), "5K");
  EXPECT_TRUE(Active(Card(*w, 0) + "/btnCanGet"));
  EXPECT_TRUE(Active(Card(*w, 1) + "/btnLock"));
  EXPECT_FALSE(Active(Card(*w, 1) + "/btnCanGet"));

  ASSERT_TRUE(Driver().Click(Card(*w, 0) + "/btnCanGet").ok);
  EXPECT_EQ(game::CurrencyMgr::Instance().Gold(), 500);
  EXPECT_TRUE(Active(Card(*w, 0) + "/imgGet"));
  EXPECT_FALSE(Active(Card(*w, 0) + "/btnCanGet"));
  EXPECT_TRUE(Active(Card(*w, 1) + "/btnLock")) << "tomorrow's";

  // The window stays open over midnight: a press refreshes it to the new date.
  Clock().Set(eng::DateTime::FromCivil(2026, 3, 8, 0, 0, 5));
  w->RefreshList();
  ASSERT_TRUE(Driver().Click(Card(*w, 1) + "/btnCanGet").ok);
  EXPECT_EQ(game::CurrencyMgr::Instance().Gold(), 1500);
  EXPECT_EQ(game::SignMgr::Instance().SignDay(), 2);
}

TEST_F(SignWindowTest, AClaimLeftOpenPastItsDateIsRefused) {
  game::LocalSave::SetDate("LastSignedTime", eng::DateTime::FromCivil(2026, 3, 6));
  SignWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Active(Card(*w, 0) + "/btnCanGet"));
  // The clock is set back to the day already claimed while the card shows.
  Clock().Set(eng::DateTime::FromCivil(2026, 3, 6, 12, 0, 0));
  ASSERT_TRUE(Driver().Click(Card(*w, 0) + "/btnCanGet").ok);
  EXPECT_EQ(game::CurrencyMgr::Instance().Gold(), 0);
  EXPECT_FALSE(Active(Card(*w, 0) + "/btnCanGet")) << "the calendar shows the date as it is now";
}

}  // namespace
