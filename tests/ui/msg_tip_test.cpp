// The one-line notices: they close by themselves 1.5 s + 0.5 s after
// opening, a second notice only changes the text, the close button starts
// the closing on the next frame, and the two tip windows are independent.
#include <gtest/gtest.h>

#include <optional>

#include "refdata/ref_language.h"
#include "ui/msg_tip_window.h"
#include "window_fixture.h"

namespace {

using game::MsgTipWindow;
using game::ZemMsgTipWindow;

class MsgTipTest : public uitest::WindowTest {
 protected:
  eng::ScriptDriver& Driver() {
    if (!driver_) driver_.emplace(host, out);
    return *driver_;
  }
  MsgTipWindow& Tip() {
    MsgTipWindow* tip = MsgTipWindow::Instance();
    EXPECT_NE(tip, nullptr);
    return *tip;
  }
  std::optional<eng::ScriptDriver> driver_;
};

TEST_F(MsgTipTest, ANoticeLeftAloneClosesTwoSecondsAfterItOpened) {
  Tip().ShowTip("Not much cash", {});
  EXPECT_TRUE(Tip().hasOpen);
  EXPECT_EQ(Tip().txtTitle->GetText(), "Not much cash");
  EXPECT_EQ(Tip().Owner().Path(), "UIRoot/TipsPanel/Win_MsgTipWindow");
  Seconds(1.45);
  EXPECT_FALSE(Tip().DelayPending());
  Seconds(0.1);
  EXPECT_TRUE(Tip().DelayPending()) << "the closing starts at 1.5 s";
  EXPECT_EQ(Tip().m_anim->CurrentState(), "Close");
  Seconds(0.4);
  EXPECT_TRUE(Tip().hasOpen);
  Seconds(0.1);
  EXPECT_FALSE(Tip().hasOpen);
  EXPECT_FALSE(Tip().Owner().ActiveSelf());
}

TEST_F(MsgTipTest, ASecondNoticeChangesTheTextButNotTheTimeShown) {
  Tip().ShowTip("Not much cash", {});
  Seconds(1.0);
  Tip().ShowTip("Get {0} Cash!", {std::any(std::string("5K"))});
  EXPECT_EQ(Tip().txtTitle->GetText(), "Get 5K Cash!");
  Seconds(0.55);
  EXPECT_TRUE(Tip().DelayPending());
  Seconds(0.55);
  EXPECT_FALSE(Tip().hasOpen);
}

TEST_F(MsgTipTest, TheCloseButtonStartsTheClosingAtTheNextTick) {
  Tip().ShowTip("Not much cash", {});
  Seconds(0.2);
  // The click lands in the frame's input phase; the tip's tick in the same
  // frame's update phase starts the closing.
  ASSERT_TRUE(Driver().Press("Win_MsgTipWindow/Root/btnClose").ok);
  EXPECT_FALSE(Tip().DelayPending());
  ASSERT_TRUE(Driver().Release("Win_MsgTipWindow/Root/btnClose").ok);
  EXPECT_TRUE(Tip().DelayPending());
  Seconds(0.5);
  EXPECT_FALSE(Tip().hasOpen);
}

TEST_F(MsgTipTest, TheTwoTipWindowsKeepTheirOwnState) {
  ZemMsgTipWindow* zem = ZemMsgTipWindow::Instance();
  ASSERT_NE(zem, nullptr);
  EXPECT_NE(static_cast<game::BaseWindow*>(zem), static_cast<game::BaseWindow*>(&Tip()));
  Tip().ShowTip("Not much cash", {});
  Seconds(1.0);
  zem->ShowNoAdTip();
  EXPECT_EQ(zem->txtTitle->GetText(), game::RefLanguage::GetValue("No Ad Ready!"));
  Seconds(1.1);
  EXPECT_FALSE(Tip().hasOpen);
  EXPECT_TRUE(zem->hasOpen);
  Seconds(1.0);
  EXPECT_FALSE(zem->hasOpen);
}

TEST_F(MsgTipTest, ANoticeWaitsInGameTimeWhileTheGameIsPaused) {
  timeScale = 0;
  Tip().ShowTip("Not much cash", {});
  Seconds(3);
  EXPECT_TRUE(Tip().hasOpen);
  EXPECT_EQ(Tip().GetTransform().Find("Root")->LocalScale(), glm::vec3(1)) << "its pop still played";
  timeScale = 1;
  Seconds(2.1);
  EXPECT_FALSE(Tip().hasOpen);
}

}  // namespace
