// The question before a diamond spend: OK acts once, every other way out
// acts never, and only the latest question can be answered.
#include "ui/confirm_window.h"

#include <gtest/gtest.h>

#include <string>

#include "window_fixture.h"

namespace uitest {
namespace {

// Puts questions to the game's one dialog and counts in a local integer how often the passed
// action runs. Ask() lets some time pass after opening; the tests then call the buttons directly
// and wait again before checking whether the dialog is closed. The action holds the counter by
// reference, so the counter must outlive the question.
class ConfirmWindowTest : public WindowTest {
 protected:
  void Ask(int& runs, const char* key = "Spend {0} diamonds?") {
    game::ConfirmWindow::Ask(key, {std::string("50")}, [&runs] { ++runs; });
    Seconds(0.25);
  }
  static game::ConfirmWindow& Window() { return *game::ConfirmWindow::Instance(); }
  static bool Open() { return game::WindowMgr::Instance().IsOpen("ConfirmWindow"); }
};

TEST_F(ConfirmWindowTest, OKActsOnceWhateverTheTaps) {
  int runs = 0;
  Ask(runs);
  ASSERT_TRUE(Open());
  EXPECT_EQ(Window().txtDes->GetText(), "Spend 50 diamonds?");
  EXPECT_EQ(runs, 0) << "nothing before the answer";
  Window().btnOK->Click();
  // No time passes between the two taps, so the first must already have used up the action.
  Window().btnOK->Click();
  Seconds(0.3);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(Open());
}

TEST_F(ConfirmWindowTest, CancelTheCrossAndAClosingFromOutsideNeverAct) {
  struct Case {
    const char* what;
    void (*leave)(game::ConfirmWindow&);
  };
  const Case cases[] = {
      {"cancel", [](game::ConfirmWindow& w) { w.btnCancel->Click(); }},
      {"cross", [](game::ConfirmWindow& w) { w.btnClose->Click(); }},
      {"closed by name", [](game::ConfirmWindow&) { game::WindowMgr::Instance().CloseWindow("ConfirmWindow"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int runs = 0;
    Ask(runs);
    c.leave(Window());
    Seconds(0.3);
    EXPECT_FALSE(Open());
    Window().OnOKClick();  // a late OK on a closed dialog
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(Window().Pending());
  }
}

TEST_F(ConfirmWindowTest, ALaterQuestionReplacesTheEarlierOne) {
  int first = 0;
  int second = 0;
  Ask(first);
  // The first question is still unanswered here, and its action must be dropped, not queued.
  Ask(second);
  Window().btnOK->Click();
  Seconds(0.3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(ConfirmWindowTest, AnActionMayAskAgainAsTheDialogCloses) {
  int inner = 0;
  // The second question comes from inside the first one's action and uses the same dialog, so
  // closing the first must not close the second or clear its action.
  game::ConfirmWindow::Ask("Spend {0} diamonds?", {std::string("10")}, [&inner] {
    game::ConfirmWindow::Ask("Spend {0} diamonds?", {std::string("20")}, [&inner] { ++inner; });
  });
  Seconds(0.25);
  Window().btnOK->Click();
  Seconds(0.3);
  ASSERT_TRUE(Open()) << "the second question is up";
  EXPECT_EQ(Window().txtDes->GetText(), "Spend 20 diamonds?");
  Window().btnOK->Click();
  Seconds(0.3);
  EXPECT_EQ(inner, 1);
}

}  // namespace
}  // namespace uitest
