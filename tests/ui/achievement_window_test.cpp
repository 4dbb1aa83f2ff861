// The achievements window played through the raycast: rows of this and the
// later worlds, the collect button greyed until the goal, collecting with
// its completion panel and the world's bonus, and the rows' edge states.
#include <gtest/gtest.h>

#include "goals/achievement_info.h"
#include "goals/achievement_mgr.h"
#include "model_windows/achievement_window.h"
#include "model_window_fixture.h"
#include "refdata/ref_goals.h"

namespace {

using game::AchievementState;
using game::WindowMgr;

// Fills the reference data with achievement rows, opens the window on them and checks labels,
// button states and the collected bonus after taps. InitDic turns the rows into the entries that
// Data() reaches, so rows must be added before it runs. The tests set counts and states straight
// on those entries and call Refresh before reading the window, while a tap on a collect button
// needs no Refresh to show its effect.
constexpr const char* kPanel = "Win_AchievementWindow/Root/Complete";

class AchievementWindowTest : public uitest::ModelWindowTest {
 protected:
  void SetUp() override {
    ModelWindowTest::SetUp();
    // World 100 is this world for the tests; the rows' texts show 100 as world 1 and 101 as world
    // 2.
    game::FactoryMgr::Instance().SetCurWorldID(100);
  }
  // The goal is the condition times the difficulty, so the default of 1 leaves the condition as it
  // is.
  static void AddRow(int32_t index, int32_t world, int32_t condition, float profit, float difficulty = 1) {
    auto& r = Put<game::RefAchievement>(index);
    r.Index = index;
    r.WorldID = world;
    r.AchievementType = game::AchievementType::Product;
    r.Desc = "Make {0} products in world {1}";
    r.Condition = condition;
    r.Profit = profit;
    r.Difficulty = difficulty;
  }
  game::AchievementWindow* Open() {
    // The entries have to exist before the window opens, as it builds its rows from them.
    game::AchievementMgr::Instance().InitDic();
    WindowMgr::Instance().OpenWindow<game::AchievementWindow>();
    Seconds(0.35);
    return game::AchievementWindow::Instance();
  }
  // The lookup is dereferenced unchecked, so the index must be one that InitDic has already seen.
  static game::AchievementData& Data(int32_t index) { return *game::FindAchievement(index); }
  // A missing object counts as inactive, so false does not tell a hidden part from an absent one.
  bool Active(const std::string& path) {
    eng::GameObject* go = eng::Scene::Active().Find(path);
    return go && go->ActiveInHierarchy();
  }
};

TEST_F(AchievementWindowTest, CollectingAReachedGoalShowsThePanelAndRaisesTheWorldsBonus) {
  AddRow(1, 100, 10, 1.5f);
  AddRow(2, 100, 20, 2.0f);
  AddRow(3, 101, 30, 1.0f);
  AddRow(4, 103, 40, 1.0f);  // a later world beyond 102: not listed
  game::AchievementWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->RowCount(), 3u);
  // Row 1 stands exactly at its goal, 10 of 10, and row 2 stays short at 7 of 20.
  Data(1).SetCurValue(10);
  Data(2).SetCurValue(7);
  w->Refresh();
  const std::string first = w->Row(0).go->Path();
  const std::string second = w->Row(1).go->Path();
  EXPECT_EQ(Text(first + "/Desc"), "Make 10 products in world 1");
  EXPECT_EQ(Text(w->Row(2).go->Path() + "/Desc"), "Make 30 products in world 2");
  EXPECT_EQ(Text(first + "/Reward"), "Reward: Oil profit X1.5");
  EXPECT_EQ(Text(second + "/Bar/Label"), "7/20");
  EXPECT_FALSE(Active(first + "/btnCollect/Gray"));
  EXPECT_TRUE(Active(second + "/btnCollect/Gray")) << "not reached yet";
  // A greyed row does nothing.
  ASSERT_TRUE(Driver().Click(second + "/btnCollect").ok);
  // The click reports ok on a greyed button too, so only the state and the panel show that nothing
  // happened.
  EXPECT_EQ(Data(2).State(), AchievementState::Doing);
  EXPECT_FALSE(w->PanelShown());
  ASSERT_TRUE(Driver().Click(first + "/btnCollect").ok);
  EXPECT_EQ(Data(1).State(), AchievementState::Complete);
  // Only collected rows count: 1.5 comes from row 1, and the 2.0 of row 2 is left out.
  EXPECT_FLOAT_EQ(game::AchievementMgr::Instance().GetProfit(100), 1.5f);
  ASSERT_TRUE(w->PanelShown());
  EXPECT_EQ(Text(std::string(kPanel) + "/Panel/Tip"), "Reward: Oil profit X1.5");
  EXPECT_TRUE(Active(first + "/Done"));
  EXPECT_FALSE(Active(first + "/btnCollect"));
  // The panel covers the list: a tap on the list lands on the panel.
  ASSERT_TRUE(Driver().Click(second + "/btnCollect").ok);
  EXPECT_TRUE(w->PanelShown());
  ASSERT_TRUE(Driver().Click(std::string(kPanel) + "/Panel/btnOK").ok);
  EXPECT_FALSE(w->PanelShown());
  EXPECT_TRUE(w->hasOpen) << "OK only hides the panel";
  ASSERT_TRUE(Driver().Click("Win_AchievementWindow/Root/BG/btnClose").ok);
  EXPECT_FALSE(w->hasOpen);
}

// One row's look by its state and count.
TEST_F(AchievementWindowTest, RowsShowTheirStateCountAndBar) {
  // The test compares gray only where collect is true, so its value in the skipped row plays no
  // part.
  struct Case {
    const char* what;
    int32_t condition;
    float difficulty;
    int32_t count;
    AchievementState state;
    const char* progress;
    bool collect;
    bool gray;
    bool done;
    float fill;
  };
  const Case cases[] = {
      {"open, half way", 10, 1.0f, 5, AchievementState::Doing, "5/10", true, true, false, 0.5f},
      {"target truncated: 3.3 gives 3", 10, 0.33f, 3, AchievementState::Doing, "3/3", true, false, false, 1.0f},
      {"target 0: collectable at once", 0, 1.0f, 0, AchievementState::Doing, "0/0", true, false, false, 1.0f},
      {"collected", 10, 1.0f, 10, AchievementState::Complete, "10/10", false, false, true, 1.0f},
      {"skipped: neither button nor mark", 10, 1.0f, 4, AchievementState::Skip, "4/10", false, true, false, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case reuses index 1, so both the reference rows and the entries made from them are
    // cleared first.
    game::RefDataMgr::ClearAll();
    game::AchievementMgr::Instance().infoDic.Clear();
    AddRow(1, 100, c.condition, 1.2f, c.difficulty);
    game::AchievementMgr::Instance().InitDic();
    Data(1).SetCurValue(c.count);
    Data(1).SetState(c.state);
    game::AchievementWindow* w = game::AchievementWindow::Instance();
    ASSERT_NE(w, nullptr);
    // The first case opens the window and nothing closes it, so in the later cases Refresh alone
    // has to bring in the new row.
    if (!w->hasOpen) WindowMgr::Instance().OpenWindow<game::AchievementWindow>();
    w->Refresh();
    Seconds(0.35);
    ASSERT_EQ(w->RowCount(), 1u);
    const std::string row = w->Row(0).go->Path();
    EXPECT_EQ(Text(row + "/Bar/Label"), c.progress);
    EXPECT_EQ(Active(row + "/btnCollect"), c.collect);
    if (c.collect) {
      EXPECT_EQ(Active(row + "/btnCollect/Gray"), c.gray);
    }
    EXPECT_EQ(Active(row + "/Done"), c.done);
    ASSERT_NE(w->Row(0).barFill, nullptr);
    // The fill is the count over the truncated goal: 5 of 10 gives 0.5 and 3 of 3 gives 1, while a
    // goal of 0 reads as full.
    EXPECT_FLOAT_EQ(w->Row(0).barFill->FillAmount(), c.fill);
  }
}

}  // namespace
