// The CEO windows played through the raycast: the free first hire, paid
// hires, levelling with diamonds or for a watched advertisement, and the
// cards and skill lines they show.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "economy/ceo_info.h"
#include "economy/ceo_mgr.h"
#include "engine/core/log.h"
#include "hud/ceo_panel_btn_view.h"
#include "model_windows/ceo_window.h"
#include "model_window_fixture.h"

namespace {

using game::WindowMgr;

// Puts skill and CEO rows into the reference data, then plays the list, the detail and the icon
// button against them. The tests share the game's managers: CEOMgr holds the CEO entries and the
// hire count, CurrencyMgr the diamonds and WindowMgr the open windows. Open() has to run before
// CEO() is used, because it builds the entries from the rows. A refused spend or a failed
// advertisement leaves its notice in tips, which gathers them over the whole test.
constexpr const char* kHire = "Win_CEOWindow/Root/BG/btnHire";
constexpr const char* kDetail = "Win_CEOUpgradeWindow/Root/BG/";

class CEOWindowTest : public uitest::ModelWindowTest {
 protected:
  void SetUp() override {
    ModelWindowTest::SetUp();
    // The last value is added per level, and percentages are fractions: 0.1 at level 2 shows as
    // +20%, and the 30 minutes of skill 2 at level 4 show as +120.
    AddSkill(1, game::CEOSkillType::Profits, "Floor profits {0}%", 0.1f);
    AddSkill(2, game::CEOSkillType::AwayTime, "Offline time {0} min", 30);
    AddSkill(3, game::CEOSkillType::FloorTime, "New floor wait {0}%", -0.05f);
    AddCEO(1, "Rosa Steel", "1", 10);
    AddCEO(2, "Hank Gears", "2,3", 10);
    AddCEO(3, "Mia Pipes", "1,99", 10);  // skill 99 is missing: skipped
  }
  static void AddSkill(int32_t id, game::CEOSkillType type, const char* desc, float add) {
    auto& s = Put<game::RefCEOSkill>(id);
    s.Index = id;
    s.CEOSkillType = type;
    s.Desc = desc;
    s.Add = add;
  }
  static void AddCEO(int32_t id, const char* name, const char* skills, int32_t cost) {
    auto& c = Put<game::RefCEO>(id);
    c.Index = id;
    c.Name = name;
    // The skill indexes are separated by commas, and their order is the order of the lines in the
    // detail.
    c.Skills = skills;
    c.Probability = 1;
    c.Cost = cost;
    // Index 2 gives ceo_02, which the icon button test expects under Atlas/UI/.
    c.Icon = "ceo_0" + std::to_string(id);
    c.Desc = "Founder of the company. Every product earns a little more.";
  }
  // The list is emptied before InitList fills it from the rows of SetUp, so a test begins with
  // nobody hired.
  game::CEOWindow* Open() {
    game::CEOMgr::Instance().infoList.clear();
    game::CEOMgr::Instance().InitList();
    game::CEOMgr::Instance().InitMsg();
    WindowMgr::Instance().OpenWindow<game::CEOWindow>();
    Seconds(0.35);
    return game::CEOWindow::Instance();
  }
  // The index must belong to an entry in the manager's list, as the result is dereferenced
  // unchecked.
  static game::CEOInfo& CEO(int32_t index) { return *game::FindCEO(index); }
  static double Diamonds() { return game::CurrencyMgr::Instance().Diamond(); }
  // Also false when the object is not there at all, so a check for a hidden control needs a
  // correct path to mean anything.
  bool Active(const std::string& path) {
    eng::GameObject* go = eng::Scene::Active().Find(path);
    return go && go->ActiveInHierarchy();
  }
};

// The price follows the number already hired: none is free, one makes it 20 and two make it 40.
// The 60 diamonds set below pay for both paid hires, leaving 40 and then 0.
TEST_F(CEOWindowTest, TheFirstHireIsFreeAndTheFirstCEOThenHiresCostTwentyMore) {
  game::CEOWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->CardCount(), 3u);
  EXPECT_EQ(Text(std::string(kHire) + "/Label"), "Free");
  EXPECT_FALSE(Active(std::string(kHire) + "/Icon"));
  EXPECT_FALSE(Active(w->Card(0).go->Path() + "/Lv")) << "not hired yet";
  ASSERT_TRUE(Driver().Click(kHire).ok);
  // All rows have the same probability, yet the free hire has to give CEO 1.
  EXPECT_EQ(CEO(1).Lv(), 1);
  EXPECT_EQ(game::CEOMgr::Instance().HireCount(), 1);
  EXPECT_EQ(Text(w->Card(0).go->Path() + "/Lv"), "Lv 1");
  EXPECT_EQ(Text(std::string(kHire) + "/Label"), "20");
  // 19 diamonds: the notice, and nobody hired.
  game::CurrencyMgr::Instance().SetDiamond(19);
  ASSERT_TRUE(Driver().Click(kHire).ok);
  EXPECT_EQ(tips, (std::vector<std::string>{"Not much diamonds"}));
  EXPECT_EQ(game::CEOMgr::Instance().HireCount(), 1);
  game::CurrencyMgr::Instance().SetDiamond(60);
  ASSERT_TRUE(Driver().Click(kHire).ok);
  EXPECT_DOUBLE_EQ(Diamonds(), 60) << "asked first";
  Answer("Spend 20 diamonds?");
  EXPECT_DOUBLE_EQ(Diamonds(), 40);
  EXPECT_EQ(Text(std::string(kHire) + "/Label"), "40");
  // The yes given for the first 20 still counts while the window stays open, so this tap spends 40
  // at once.
  ASSERT_TRUE(Driver().Click(kHire).ok);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("ConfirmWindow")) << "asked once per opening";
  EXPECT_DOUBLE_EQ(Diamonds(), 0);
  EXPECT_FALSE(Active(kHire)) << "everyone is hired";
}

TEST_F(CEOWindowTest, AHiredCardOpensTheDetailWhereDiamondsBuyTheNextLevel) {
  game::CEOWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Driver().Click(w->Card(1).go->Path()).ok);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("CEOUpgradeWindow")) << "a locked card does nothing";
  ASSERT_TRUE(Driver().Click(kHire).ok);
  ASSERT_TRUE(Driver().Click(w->Card(0).go->Path()).ok);
  ASSERT_TRUE(WindowMgr::Instance().IsOpen("CEOUpgradeWindow"));
  Seconds(0.35);
  const std::string d = kDetail;
  EXPECT_EQ(Text(d + "Title/Title"), "Rosa Steel");
  EXPECT_EQ(Text(d + "Lv"), "Lv 1");
  EXPECT_EQ(Text(d + "Skills"), "Floor profits +10%");
  EXPECT_EQ(Text(d + "btnLevel/Label"), "10");
  EXPECT_TRUE(Active(d + "btnFree")) << "not affordable";
  // Exactly the price is enough. Setting the balance alone must hide the free button, as the test
  // neither refreshes nor reopens the detail.
  game::CurrencyMgr::Instance().SetDiamond(10);
  EXPECT_FALSE(Active(d + "btnFree"));
  ASSERT_TRUE(Driver().Click(d + "btnLevel").ok);
  Answer("Spend 10 diamonds?");
  EXPECT_EQ(CEO(1).Lv(), 2);
  EXPECT_DOUBLE_EQ(Diamonds(), 0);
  EXPECT_EQ(Text(d + "Lv"), "Lv 2");
  // With a cost of 10 the next level is priced 10 at level 1, 12 at level 2 and 16 at level 4.
  EXPECT_EQ(Text(d + "btnLevel/Label"), "12");
  EXPECT_EQ(Text(d + "Skills"), "Floor profits +20%");
  // Level 2 times 0.1 gives 0.2. CEO 3 has the same skill but is not hired, so it adds nothing.
  EXPECT_FLOAT_EQ(game::CEOMgr::Instance().GetTypeAddition(game::CEOSkillType::Profits), 0.2f);
  EXPECT_EQ(Text(w->Card(0).go->Path() + "/Lv"), "Lv 2") << "the list follows";
  ASSERT_TRUE(Driver().Click(d + "btnLevel").ok);
  EXPECT_EQ(tips, (std::vector<std::string>{"Not much diamonds"}));
  EXPECT_EQ(CEO(1).Lv(), 2);
}

TEST_F(CEOWindowTest, AWatchedAdvertisementGivesAFreeLevelAndAFailedOneOnlyTheNotice) {
  Open();
  ASSERT_TRUE(Driver().Click(kHire).ok);
  // Opens the detail by CEO index without a tap on a card; CEO 1 is the one the free hire has just
  // given.
  game::CEOUpgradeWindow::OpenFor(1);
  Seconds(0.35);
  const std::string free = std::string(kDetail) + "btnFree";
  // Result 2 stands for a video that fails and brings the notice; the 0 further down makes it
  // count as watched.
  SetVideoResult(2);
  ASSERT_TRUE(Driver().Click(free).ok);
  AdFrames(3);
  EXPECT_EQ(CEO(1).Lv(), 1);
  EXPECT_EQ(tips, (std::vector<std::string>{"No Ad Ready!"}));
  SetVideoResult(0);
  ASSERT_TRUE(Driver().Click(free).ok);
  AdFrames(3);
  EXPECT_EQ(CEO(1).Lv(), 2);
  EXPECT_DOUBLE_EQ(Diamonds(), 0);
  // Still the one notice from the failed video: the watched one adds none.
  EXPECT_EQ(tips.size(), 1u);
}

// The detail's level button and skill lines, level by level.
TEST_F(CEOWindowTest, TheDetailFollowsTheLevelUpToMax) {
  // The field levels says whether the tap buys a level. Only then does a question come up, so only
  // those cases answer one.
  struct Case {
    int32_t lv;
    double diamonds;
    const char* price;
    bool freeShown;
    const char* skills;
    bool levels;
  };
  // At level 1 no diamonds face a price of 10. At level 4 the 16 diamonds meet the price exactly
  // and lead to level 5, where even 1e9 buys nothing more.
  const Case cases[] = {
      {1, 0, "10", true, "Offline time +30 min\nNew floor wait -5%", false},
      {4, 16, "16", false, "Offline time +120 min\nNew floor wait -20%", true},
      {5, 1e9, "Max", false, "Offline time +150 min\nNew floor wait -25%", false},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lv);
    // The level is set straight on the entry, past hiring and paying. Nothing closes the detail
    // between cases, so OpenFor must also bring an open window up to date.
    CEO(2).SetLv(c.lv);
    game::CurrencyMgr::Instance().SetDiamond(c.diamonds);
    game::CEOUpgradeWindow::OpenFor(2);
    Seconds(0.35);
    const std::string d = kDetail;
    EXPECT_EQ(Text(d + "btnLevel/Label"), c.price);
    EXPECT_EQ(Active(d + "btnFree"), c.freeShown);
    EXPECT_EQ(Text(d + "Skills"), c.skills);
    const int32_t before = CEO(2).Lv();
    ASSERT_TRUE(Driver().Click(d + "btnLevel").ok);
    if (c.levels) Answer(std::string("Spend ") + c.price + " diamonds?");
    EXPECT_EQ(CEO(2).Lv(), before + (c.levels ? 1 : 0)) << "short of diamonds or at Max: no level";
  }
}

TEST_F(CEOWindowTest, SkillLinesShowTheSignAndWhatTheNotationShowsForBadNumbers) {
  Open();
  CEO(3).SetLv(1);
  EXPECT_EQ(CEO(3).skillList.size(), 1u) << "the missing skill is skipped";
  AddSkill(4, game::CEOSkillType::Profits, "Floor profits {0}%", std::numeric_limits<float>::infinity());
  AddSkill(5, game::CEOSkillType::Profits, "Floor profits {0}%", std::nanf(""));
  AddCEO(4, "Otto Night", "4,5", 10);
  // Rows 4 and 5 came after Open() built the list, so this CEO is made directly from its row
  // instead of through CEO().
  game::CEOInfo odd(game::RefCEO::GetRef(4));
  odd.SetLv(1);
  // Infinity counts as positive and gets the plus sign, while NaN is shown without one.
  EXPECT_EQ(game::CEOSkillText(odd), "Floor profits +Infinity%\nFloor profits NaN%");
}

TEST_F(CEOWindowTest, TheCloseButtonClosesTheList) {
  game::CEOWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Driver().Click("Win_CEOWindow/Root/BG/btnClose").ok);
  EXPECT_FALSE(w->hasOpen);
}

// A CEO's icon button of the HUD's CEO column: the CEO's icon, and a tap
// opens that CEO's detail once the CEO is hired.
TEST_F(CEOWindowTest, ACEOIconButtonShowsItsCEOAndOpensItsDetail) {
  Open();
  // The view finds BtnCeo and its child Image by name under the item, so this small tree is all it
  // needs.
  eng::GameObject& item = eng::Scene::Active().CreateObject("Ceo01");
  eng::GameObject& btn = item.CreateChild("BtnCeo");
  btn.AddComponent<eng::Button>();
  auto& icon = btn.CreateChild("Image").AddComponent<eng::Image>();
  game::CEOPanelBtnView view;
  view.Init(&item, &CEO(2));
  EXPECT_EQ(icon.Sprite(), "Atlas/UI/ceo_02");
  // The click goes straight to the button, not through Driver(), as this tree has no canvas for a
  // raycast to hit.
  view.btnClick->Click();
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("CEOUpgradeWindow")) << "not hired yet";
  CEO(2).SetLv(1);
  view.btnClick->Click();
  ASSERT_TRUE(WindowMgr::Instance().IsOpen("CEOUpgradeWindow"));
  EXPECT_EQ(game::CEOUpgradeWindow::Instance()->ceoIndex, 2);
  // Bound again to another CEO: the tap follows, the old one is gone.
  view.Init(&item, &CEO(3));
  CEO(3).SetLv(1);
  view.btnClick->Click();
  // The detail is still open on CEO 2 from the tap before, so a 3 here shows that the tap switched
  // it.
  EXPECT_EQ(game::CEOUpgradeWindow::Instance()->ceoIndex, 3);
  EXPECT_EQ(icon.Sprite(), "Atlas/UI/ceo_03");
}

TEST_F(CEOWindowTest, ACEOIconButtonWithoutItsControlsNamesThemOnce) {
  Open();
  // The capture has to begin before Init, which is where missing controls are reported.
  eng::LogCapture log;
  eng::GameObject& item = eng::Scene::Active().CreateObject("Ceo01");
  game::CEOPanelBtnView view;
  view.Init(&item, &CEO(1));
  view.Init(&item, &CEO(2));
  // Two bindings of the same view give one warning for each missing control, not one for each
  // Init.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "MainWindow/Root/Top/LeftPanel/CEO button: no control BtnCeo"), 1u);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "MainWindow/Root/Top/LeftPanel/CEO button: no control BtnCeo/Image"),
            1u);
}

}  // namespace
