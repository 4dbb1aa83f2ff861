// The window manager's lifecycle: creation on first use, opening and
// closing, groups, masks, close-on-empty, animations on unscaled time, the
// failure lines, the UI root and the panels' raycaster.
#include <gtest/gtest.h>

#include "core/game_state_mgr.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "probe_windows.h"
#include "ui/ui_root_two_d.h"
#include "ui/window_hooks.h"
#include "ui/zem_graphic_raycaster.h"
#include "window_fixture.h"

namespace {

using game::WindowMgr;
using uitest::ProbeA;
using uitest::ProbeB;
using uitest::ProbeC;
using uitest::ProbeD;
using Events = std::vector<std::string>;

class WindowMgrTest : public uitest::WindowTest {
 protected:
  // The base SetUp points at the shipped content, so the probe templates replace it afterwards,
  // and the library is cleared to drop what belonged to the old root. The probes' shared record is
  // reset before it gets this test's log capture, or the reset would wipe the pointer.
  void SetUp() override {
    WindowTest::SetUp();
    eng::SetContentRoot(uitest::ProbeContentRoot());
    eng::TemplateLibrary::Get().Clear();
    uitest::Probes() = {};
    uitest::Probes().capture = &cap;
  }
  // The shared record outlives the fixture and points at its capture, so that pointer is dropped
  // before the fixture goes.
  void TearDown() override {
    uitest::Probes() = {};
    WindowTest::TearDown();
  }
  WindowMgr& Mgr() { return WindowMgr::Instance(); }
  // Returns the events and leaves the list empty, so each check sees only what happened since the
  // last one.
  Events TakeEvents() { return std::exchange(uitest::Probes().events, {}); }
  // Instance creates the window on first use, so this also serves to set up windowInfo before
  // opening. EXPECT is used because gtest's ASSERT works only in functions that return void; a
  // null window would still be dereferenced.
  template <class T>
  T& Window() {
    T* w = T::Instance();
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // Counts the log lines saying that the advert scene func_open has no strategy configured. One
  // such line is written per report, so the number of lines is the number of reports.
  size_t FuncOpens() { return cap.Count(eng::LogLevel::Info, "广告场景:func_open,没有配置广告策略"); }
  size_t FuncCloses() { return cap.Count(eng::LogLevel::Info, "广告场景:func_close,没有配置广告策略"); }

  eng::LogCapture cap;
};

TEST_F(WindowMgrTest, InstanceMakesTheWindowOnceClosedAndUnderItsPanel) {
  ProbeA* a = ProbeA::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(ProbeA::Instance(), a);
  EXPECT_EQ(Mgr().GetWindow("ProbeA"), a);
  EXPECT_FALSE(a->hasOpen);
  EXPECT_FALSE(a->Owner().ActiveSelf());
  EXPECT_EQ(a->Owner().Name(), "Win_ProbeA");
  EXPECT_EQ(a->Owner().Path(), "UIRoot/NormalPanel/Win_ProbeA");
  EXPECT_EQ(Window<ProbeC>().Owner().Path(), "UIRoot/ModalPanel/Win_ProbeC");
  // The alpha group is added when the template has none.
  EXPECT_NE(a->canvasGroup, nullptr);
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(WindowMgrTest, OpeningAnOpenWindowDoesNothing) {
  ProbeA& a = Window<ProbeA>();
  ProbeC& c = Window<ProbeC>();
  // Group 0 for both windows keeps the opening of ProbeB from closing ProbeA, which must stay open
  // for the repeated call.
  a.windowInfo().group = 0;
  Mgr().OpenWindow<ProbeA>();
  EXPECT_EQ(TakeEvents(), (Events{"ProbeA:PreOpen", "ProbeA:InitMsg", "ProbeA:Open"}));
  Window<ProbeB>().windowInfo().group = 0;
  Mgr().OpenWindow<ProbeB>();
  // Drops ProbeB's opening events, so that the next check sees only what the repeated call causes.
  TakeEvents();
  const size_t aIndex = a.GetTransform().SiblingIndex();
  Mgr().OpenWindow<ProbeA>();
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_EQ(a.GetTransform().SiblingIndex(), aIndex) << "an open window is not brought to the front";
  // Three calls were made but only two opened something, so the repeated one must not be reported.
  EXPECT_EQ(FuncOpens(), 2u);
  EXPECT_EQ(Mgr().openList, (std::vector<std::string>{"ProbeA", "ProbeB"}));
  (void)c;
}

TEST_F(WindowMgrTest, AWindowWithoutAnimationReportsFuncOpenBeforeItsOnOpen) {
  Mgr().OpenWindow<ProbeA>();
  EXPECT_TRUE(uitest::Probes().funcOpenBeforeOnOpen);
  EXPECT_EQ(TakeEvents().back(), "ProbeA:Open") << "within the same call";
  Mgr().CloseWindow<ProbeA>();
  // Messages are unhooked before the window's own closing steps, and with no animation all three
  // happen within the call.
  EXPECT_EQ(TakeEvents(), (Events{"ProbeA:ClearMsg", "ProbeA:PreClose", "ProbeA:Close"}));
  EXPECT_EQ(FuncCloses(), 1u);
  EXPECT_FALSE(Window<ProbeA>().Owner().ActiveSelf());
}

TEST_F(WindowMgrTest, OpeningAWindowOfAGroupClosesTheOthersOfThatGroupOnly) {
  struct Case {
    int groupA, groupB;
    bool aStaysOpen;
  };
  // Sharing group 3 closes the first window. Sharing group 0 does not, as 0 means no group, and
  // neither do the different groups 3 and 2.
  for (const Case& c : {Case{3, 3, false}, Case{0, 0, true}, Case{3, 2, true}}) {
    SCOPED_TRACE(std::to_string(c.groupA) + "/" + std::to_string(c.groupB));
    Window<ProbeA>().windowInfo().group = c.groupA;
    Window<ProbeB>().windowInfo().group = c.groupB;
    Mgr().OpenWindow<ProbeA>();
    Mgr().OpenWindow<ProbeB>();
    EXPECT_EQ(Window<ProbeA>().hasOpen, c.aStaysOpen);
    EXPECT_EQ(Window<ProbeA>().Owner().ActiveSelf(), c.aStaysOpen);
    EXPECT_TRUE(Window<ProbeB>().hasOpen);
    EXPECT_EQ(Mgr().openList.size(), c.aStaysOpen ? 2u : 1u);
    Mgr().CloseWindow<ProbeA>();
    Mgr().CloseWindow<ProbeB>();
    EXPECT_TRUE(Mgr().openList.empty());
  }
}

// Closing looks the window up as opening does, and that lookup creates it. It then stays inactive,
// with no closing events and no error.
TEST_F(WindowMgrTest, ClosingAWindowNeverRequestedMakesItAndDoesNothingElse) {
  Mgr().CloseWindow<ProbeC>();
  ASSERT_EQ(Mgr().allList.count("ProbeC"), 1u);
  ProbeC* c = ProbeC::Instance();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->Owner().ActiveSelf());
  EXPECT_FALSE(c->hasOpen);
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_TRUE(cap.Texts(eng::LogLevel::Error).empty());
}

TEST_F(WindowMgrTest, AWindowThatCannotBeMadeIsRememberedAndRefusedWithItsLine) {
  struct Case {
    const char* name;
    std::string firstLine;
  };
  // The first name has no template, and the log says its resource can't be obtained. The second
  // has a template without the matching script, and the log says so.
  const Case cases[] = {
      {"NoSuchWindow", "无法获得窗口NoSuchWindow资源！"},
      {"NoScript", "预制上没有挂对应的脚本:NoScript"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cap.Clear();
    Mgr().OpenWindow(c.name);
    EXPECT_EQ(cap.Count(eng::LogLevel::Error, c.firstLine), 1u);
    EXPECT_EQ(cap.Count(eng::LogLevel::Error, std::string("open window fail window is null ") + c.name), 1u);
    Mgr().OpenWindow(c.name);
    Mgr().CloseWindow(c.name);
    EXPECT_EQ(cap.Count(eng::LogLevel::Error, c.firstLine), 1u) << "the load is not tried again";
    // The opening before, the second opening and the closing each log a refusal, which makes 3,
    // while the load error stays at 1 because the failure is remembered.
    EXPECT_EQ(cap.Count(eng::LogLevel::Error, std::string("open window fail window is null ") + c.name), 3u);
    EXPECT_EQ(Mgr().GetWindow(c.name), nullptr);
    EXPECT_TRUE(Mgr().openList.empty());
  }
  EXPECT_EQ(eng::Scene::Active().Find("Win_NoScript"), nullptr) << "the orphan object does not linger";
}

TEST_F(WindowMgrTest, EachMaskedWindowHasAMaskDirectlyBehindItAndMasksAreReused) {
  Mgr().OpenWindow<ProbeC>();
  Mgr().OpenWindow<ProbeD>();
  ASSERT_EQ(Mgr().maskItemViewList.size(), 2u);
  for (game::BaseWindow* w :
       {static_cast<game::BaseWindow*>(&Window<ProbeC>()), static_cast<game::BaseWindow*>(&Window<ProbeD>())}) {
    ASSERT_NE(w->mask, nullptr);
    eng::GameObject* maskGo = w->mask->ItemGO.Get();
    ASSERT_NE(maskGo, nullptr);
    EXPECT_EQ(w->mask->State, game::UIMaskState::Use);
    EXPECT_TRUE(maskGo->ActiveSelf());
    EXPECT_EQ(maskGo->Name(), "Mask");
    EXPECT_EQ(maskGo->Parent(), w->Owner().Parent());
    // Siblings are drawn in order, so the mask must come immediately before its window: it then
    // covers what lies behind but not the window itself.
    EXPECT_EQ(maskGo->GetTransform().SiblingIndex() + 1, w->GetTransform().SiblingIndex());
  }
  EXPECT_NE(Window<ProbeC>().mask, Window<ProbeD>().mask);
  Mgr().CloseWindow<ProbeC>();
  Mgr().CloseWindow<ProbeD>();
  // Masks are freed only when closing has finished, so the animations are given 30 frames first.
  Seconds(0.5);
  for (const auto& m : Mgr().maskItemViewList) {
    EXPECT_EQ(m->State, game::UIMaskState::None);
    EXPECT_FALSE(m->ItemGO.Get()->ActiveSelf());
  }
  EXPECT_EQ(Window<ProbeC>().mask, nullptr);
  Window<ProbeA>().windowInfo().mask = true;
  Mgr().OpenWindow<ProbeA>();
  EXPECT_EQ(Mgr().maskItemViewList.size(), 2u) << "a free mask is taken from the pool";
  // ProbeC's mask stood under ModalPanel while ProbeA lives under NormalPanel, so a reused mask
  // has to end up under the parent of the window that takes it.
  EXPECT_EQ(Window<ProbeA>().mask->ItemGO.Get()->Parent(), Window<ProbeA>().Owner().Parent());
}

TEST_F(WindowMgrTest, AnimationsPlayOnUnscaledTimeWhileTheGameIsPaused) {
  using game::OpenAnimType;
  struct Case {
    OpenAnimType type;
    glm::vec3 startScale;
    float startAlpha;
    float startY;
  };
  // Each row gives the state right after opening, before any frame. A property the animation does
  // not touch already has its final value: scale 1, alpha 1 or y 0.
  const Case cases[] = {
      {OpenAnimType::Position, glm::vec3(1), 1, -1334},
      {OpenAnimType::Scale, glm::vec3(0), 1, 0},
      {OpenAnimType::Alpha, glm::vec3(1), 0, 0},
      {OpenAnimType::ScaleAndAlpha, glm::vec3(0), 0, 0},
  };
  // Scaled time stands still from here on, so only animations driven by unscaled time can get
  // anywhere.
  timeScale = 0;
  ProbeC& w = Window<ProbeC>();
  // The position animation starts here, one screen height of 1334 below the resting place. The
  // other types must ignore it and start at y 0.
  w.windowInfo().defaultPos = {0, -1334, 0};
  w.windowInfo().showAd = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::ToString(c.type));
    w.windowInfo().openAnimType = w.windowInfo().closeAnimType = c.type;
    TakeEvents();
    Mgr().OpenWindow<ProbeC>();
    EXPECT_EQ(w.GetTransform().LocalScale(), c.startScale);
    EXPECT_FLOAT_EQ(w.canvasGroup->alpha, c.startAlpha);
    EXPECT_FLOAT_EQ(w.GetTransform().LocalPosition().y, c.startY);
    EXPECT_EQ(TakeEvents(), (Events{"ProbeC:PreOpen", "ProbeC:InitMsg"})) << "OnOpen waits for the animation";
    // 21 frames, enough for the opening to finish and for the Open event to arrive.
    Seconds(0.35);
    EXPECT_EQ(TakeEvents(), (Events{"ProbeC:Open"}));
    EXPECT_EQ(w.GetTransform().LocalScale(), glm::vec3(1));
    EXPECT_FLOAT_EQ(w.canvasGroup->alpha, 1);
    EXPECT_NEAR(w.GetTransform().LocalPosition().y, 0, 1e-3);
    Mgr().CloseWindow<ProbeC>();
    // The closing events are complete only after the animation, and the object must stay active
    // until then to be seen moving.
    EXPECT_TRUE(w.Owner().ActiveSelf()) << "still closing";
    Seconds(0.35);
    EXPECT_EQ(TakeEvents(), (Events{"ProbeC:ClearMsg", "ProbeC:PreClose", "ProbeC:Close"}));
    EXPECT_FALSE(w.Owner().ActiveSelf());
  }
  // One report for each of the four animation types, so neither opening nor closing reports twice.
  EXPECT_EQ(FuncOpens(), 4u);
  EXPECT_EQ(FuncCloses(), 4u);
}

TEST_F(WindowMgrTest, ReopeningAClosingWindowSkipsItsCloseForThatCycle) {
  ProbeC& w = Window<ProbeC>();
  w.windowInfo().showAd = true;
  Mgr().OpenWindow<ProbeC>();
  Seconds(0.35);
  Mgr().CloseWindow<ProbeC>();
  // Six frames leave the closing animation under way, so the next call opens a window that is
  // inactive by flag but still visible.
  Seconds(0.1);
  Mgr().OpenWindow<ProbeC>();
  Seconds(0.5);
  const Events events = TakeEvents();
  // The interrupted closing must not finish later: its Close event and its report would otherwise
  // hit a window that is open again and switch it off.
  EXPECT_EQ(std::count(events.begin(), events.end(), "ProbeC:Close"), 0);
  EXPECT_EQ(FuncCloses(), 0u);
  EXPECT_TRUE(w.hasOpen);
  EXPECT_TRUE(w.Owner().ActiveSelf());
  EXPECT_EQ(w.GetTransform().LocalScale(), glm::vec3(1));
  EXPECT_FLOAT_EQ(w.canvasGroup->alpha, 1);
  ASSERT_NE(w.mask, nullptr);
  // The mask has to stay in use as well. If the old closing released it, the reopened window would
  // lose its cover.
  EXPECT_EQ(w.mask->State, game::UIMaskState::Use);
}

TEST_F(WindowMgrTest, ACustomAnimationIsReportedAndTheWindowOpensAtOnce) {
  Window<ProbeA>().windowInfo().openAnimType = game::OpenAnimType::Custom;
  Mgr().OpenWindow<ProbeA>();
  // The logged text means "not implemented". Custom has no animation to wait for, so the Open
  // event comes within the same call and no frame is run.
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "未实现"));
  EXPECT_EQ(TakeEvents().back(), "ProbeA:Open");
}

TEST_F(WindowMgrTest, TappingOutsideTheContentClosesACloseOnEmptyWindow) {
  ProbeD& d = Window<ProbeD>();
  ASSERT_NE(d.emptyClose, nullptr);
  EXPECT_EQ(d.emptyClose->Name(), "EmptyClose");
  EXPECT_EQ(d.GetTransform().Child(0).Owner().Name(), "EmptyClose") << "drawn behind the content";
  Mgr().OpenWindow<ProbeD>();
  // Lets the opening animation finish, so that the content has its full size when it is clicked.
  Seconds(0.4);
  eng::ScriptDriver driver(host, out);
  EXPECT_TRUE(driver.Click("Win_ProbeD/Root").ok);
  EXPECT_TRUE(d.hasOpen) << "the content itself does not close it";
  // This point near the corner lies outside the content, so the tap lands on the EmptyClose object
  // behind it.
  EXPECT_TRUE(driver.ClickAt({40, 40}).ok);
  EXPECT_FALSE(d.hasOpen);
}

TEST_F(WindowMgrTest, TheGameStateSwitchClosesGroupsZeroToFour) {
  // The state manager reaches the window manager through these hooks, so they must be wired before
  // the switch.
  game::WireWindowHooks();
  struct Case {
    const char* name;
    int group;
    bool staysOpen;
  };
  // The groups are all different, so the windows don't close one another while opening. They cover
  // both ends of the closed range, 0 and 4, a value between, and 5 just beyond it.
  const Case cases[] = {{"ProbeA", 0, false}, {"ProbeB", 4, false}, {"ProbeC", 2, false}, {"ProbeD", 5, true}};
  for (const Case& c : cases) {
    Mgr().GetWindow(c.name)->windowInfo().group = c.group;
    Mgr().OpenWindow(c.name);
  }
  Seconds(0.5);
  game::GameStateMgr::Instance().SwitchState(game::GameState::Loading);
  Seconds(0.5);
  for (const Case& c : cases) EXPECT_EQ(Mgr().GetWindow(c.name)->hasOpen, c.staysOpen) << c.name;
  // The survivor keeps its place, and the loading window opened by the switch comes after it.
  EXPECT_EQ(Mgr().openList, (std::vector<std::string>{"ProbeD", "LoadingWindow"}));
}

TEST_F(WindowMgrTest, ClearForgetsWithoutDestroying) {
  Mgr().OpenWindow<ProbeC>();
  // Taken before Clear, since afterwards the manager no longer knows the window and asking for it
  // would make a new one.
  eng::GameObject* go = &Window<ProbeC>().Owner();
  Mgr().Clear();
  EXPECT_TRUE(Mgr().allList.empty());
  EXPECT_TRUE(Mgr().openList.empty());
  EXPECT_TRUE(Mgr().maskItemViewList.empty());
  // Only the manager's lists are emptied. The scene still owns the object, which is found under
  // its name at the same address.
  EXPECT_EQ(eng::Scene::Active().Find("Win_ProbeC"), go);
}

TEST_F(WindowMgrTest, OneUiRootOnly) {
  game::UIRootTwoD* root = game::UIRootTwoD::Ensure();
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->Panel(game::WindowType::System), nullptr);
  EXPECT_TRUE(root->Owner().Persistent());
  // A second root from the same template has to notice the first, log its line and be gone after
  // one frame, leaving the instance unchanged.
  eng::Instantiate(game::UIRootTwoD::kTemplate);
  Frames(1);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Info, " UIRoot2D Already Awaked !!! "));
  EXPECT_EQ(game::UIRootTwoD::Instance(), root);
  size_t roots = 0;
  // Adds 1 for each root object with that name, as the comparison converts to 0 or 1.
  for (eng::GameObject* r : eng::Scene::Active().Roots()) roots += r->Name() == "UIRoot";
  EXPECT_EQ(roots, 1u);
  // A type outside the four panels leaves the object where it is.
  eng::GameObject& loose = eng::Scene::Active().CreateObject("Loose");
  // 7 matches no panel, so this shows what happens to a value outside the enumeration.
  root->SortWindow(loose.GetTransform(), static_cast<game::WindowType>(7));
  EXPECT_EQ(loose.Parent(), nullptr);
}

TEST_F(WindowMgrTest, APanelsRaycasterFindsItsOwnGraphicsInDrawOrder) {
  WindowMgr::Instance().OpenWindow<ProbeC>();
  Seconds(0.4);
  game::UIRootTwoD* root = game::UIRootTwoD::Instance();
  ASSERT_NE(root, nullptr);
  auto* modal = root->modalCanvas->Owner().GetComponent<game::ZemGraphicRaycaster>();
  auto* normal = root->normalCanvas->Owner().GetComponent<game::ZemGraphicRaycaster>();
  ASSERT_NE(modal, nullptr);
  ASSERT_NE(normal, nullptr);
  // The middle of the 750 by 1334 screen, where both the full-screen mask and the window's content
  // lie.
  const glm::vec2 centre(375, 667);
  std::vector<game::UiRaycastHit> hits;
  modal->Raycast(centre, hits, ui);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].graphic->Owner().Name(), "Mask") << "bottom first";
  EXPECT_EQ(hits[1].graphic->Owner().Path(), "UIRoot/ModalPanel/Win_ProbeC/Root");
  EXPECT_LT(hits[0].depth, hits[1].depth);
  // The order is that of the modal panel's canvas, which the raycaster passes on with each hit.
  EXPECT_EQ(hits[1].sortingOrder, 200);
  // The same graphics as the UI system's raycast, which lists the top first.
  std::vector<eng::Graphic*> all = ui.RaycastAll(centre);
  ASSERT_GE(all.size(), 2u);
  // The two results run in opposite directions, so the first entry here is the last of the panel's
  // hits.
  EXPECT_EQ(all[0], hits[1].graphic);
  EXPECT_EQ(all[1], hits[0].graphic);
  // Another panel's raycaster, and a point off the screen, find nothing.
  std::vector<game::UiRaycastHit> none;
  // Both calls write to the same list, so one check at the end covers them: the normal panel has
  // nothing open, and x = -5 is left of the screen.
  normal->Raycast(centre, none, ui);
  modal->Raycast({-5, 667}, none, ui);
  EXPECT_TRUE(none.empty());
  // The event camera is found once the scene has one.
  EXPECT_EQ(modal->TargetCamera(), nullptr);
  eng::GameObject& camGo = eng::Scene::Active().CreateObject("Main Camera");
  camGo.SetTag(eng::Camera::kMainTag);
  auto& cam = camGo.AddComponent<eng::Camera>();
  // The earlier lookup gave null, so a missing camera must not be remembered as the final answer.
  EXPECT_EQ(modal->TargetCamera(), &cam);
}

}  // namespace
