/*
 * Checks when a scene wakes, enables, starts, updates and destroys its components, and how objects
 * are found by path. A journal component appends its lifecycle calls to a log owned by the
 * fixture, and tests compare the whole log, so an extra or missing call fails just like a
 * misplaced one. Adding a component already logs Awake, and OnEnable if its object is shown, so
 * tests interested in later calls clear the log first. Start and Update come from the scene's
 * Update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace {

// Writes every lifecycle call as "<object>.<call>" into a shared journal.
struct Journal : eng::Component {
  explicit Journal(std::vector<std::string>& log) : log_(log) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    // Runs after the Update line is written, so whatever the callback causes appears behind it in
    // the log. Most journals leave it empty.
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* what) { log_.push_back(Owner().Name() + "." + what); }
  std::function<void()> onUpdate;
  std::vector<std::string>& log_;
};

class SceneTest : public ::testing::Test {
 protected:
  // May be called more than once for an object; each call adds another journal that logs under the
  // same name.
  Journal& Add(eng::GameObject& o) { return o.AddComponent<Journal>(log); }
  std::vector<std::string> log;  // outlives the scene, which writes to it as it goes
  eng::Scene scene;
};

using Lines = std::vector<std::string>;

TEST_F(SceneTest, LifecycleRunsAwakeEnableStartUpdateDisableDestroyInOrder) {
  eng::GameObject& a = scene.CreateObject("a");
  Add(a);
  scene.Update();
  scene.Update();
  a.SetActive(false);
  scene.Update();  // inactive: no update
  a.SetActive(true);
  // Outside the scene's Update, Destroy acts at once and disables the component before destroying
  // it. The log also shows that showing the object again did not repeat Start.
  a.Destroy();
  EXPECT_EQ(log, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update", "a.OnDisable", "a.OnEnable",
                        "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneTest, InactiveObjectWakesButEnablesOnlyWhenShown) {
  eng::GameObject& parent = scene.CreateObject("p");
  parent.SetActive(false);
  eng::GameObject& child = parent.CreateChild("c");
  Add(child);
  EXPECT_EQ(log, (Lines{"c.Awake"}));
  // The child's own flag is still on; it is the hidden parent that makes it inactive.
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(log, (Lines{"c.Awake", "c.OnEnable"}));
}

TEST_F(SceneTest, HidingAParentDisablesOnlyTheChildrenThatWereShown) {
  eng::GameObject& p = scene.CreateObject("p");
  eng::GameObject& shown = p.CreateChild("shown");
  eng::GameObject& hidden = p.CreateChild("hidden");
  Add(shown);
  Add(hidden);
  // Hidden by its own flag before the parent is, so hiding the parent changes nothing for it and
  // must log nothing.
  hidden.SetActive(false);
  log.clear();
  p.SetActive(false);
  EXPECT_EQ(log, (Lines{"shown.OnDisable"}));
  log.clear();
  hidden.SetActive(true);  // still under a hidden parent
  EXPECT_TRUE(log.empty());
  p.SetActive(true);
  EXPECT_EQ(log, (Lines{"shown.OnEnable", "hidden.OnEnable"}));
}

TEST_F(SceneTest, DisablingAComponentStopsItsUpdates) {
  eng::GameObject& a = scene.CreateObject("a");
  Journal& j = Add(a);
  scene.Update();
  log.clear();
  j.SetEnabled(false);
  scene.Update();
  j.SetEnabled(true);
  // No Update stands between the two lines, although the scene was updated while the component was
  // off.
  EXPECT_EQ(log, (Lines{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(SceneTest, UpdatesDepthFirstInSiblingOrder) {
  eng::GameObject& a = scene.CreateObject("a");
  eng::GameObject& b = scene.CreateObject("b");
  eng::GameObject& a1 = a.CreateChild("a1");
  eng::GameObject& a2 = a.CreateChild("a2");
  eng::GameObject& a11 = a1.CreateChild("a11");
  // Added in a scrambled order, to show that updates follow the tree and not the order in which
  // components were added.
  for (eng::GameObject* o : {&b, &a2, &a11, &a1, &a}) Add(*o);
  a2.GetTransform().SetAsFirstSibling();
  scene.Update();
  // Drops the Awake, OnEnable and Start lines, so the log holds one plain frame.
  log.clear();
  scene.Update();
  EXPECT_EQ(log, (Lines{"a.Update", "a2.Update", "a1.Update", "a11.Update", "b.Update"}));
}

TEST_F(SceneTest, ObjectsAndComponentsMadeDuringTheFrameFirstUpdateNextFrame) {
  eng::GameObject& a = scene.CreateObject("a");
  Journal& spawner = Add(a);
  bool spawned = false;
  spawner.onUpdate = [&] {
    // Without this guard each later frame would create more objects and the second log would not
    // match.
    if (spawned) return;
    spawned = true;
    Add(a.CreateChild("child"));           // a child visited after its parent
    Add(scene.CreateObject("root"));       // a new root
    Add(a);                                // a second component on a running object
  };
  scene.Update();
  // The new objects and the component wake and enable right inside the callback, but none of them
  // starts or updates in this frame.
  EXPECT_EQ(log, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "child.Awake", "child.OnEnable",
                        "root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable"}));
  log.clear();
  scene.Update();
  // The second journal on a shares its name: the first line is the old one's update, the next two
  // are the new one's start and update.
  EXPECT_EQ(log, (Lines{"a.Update", "a.Start", "a.Update", "child.Start", "child.Update", "root.Start",
                        "root.Update"}));
}

TEST_F(SceneTest, DestroyDuringTheFrameWaitsForItsEnd) {
  eng::GameObject& a = scene.CreateObject("a");
  eng::GameObject& b = scene.CreateObject("b");
  Journal& ja = Add(a);
  Add(b);
  eng::WeakRef<eng::GameObject> weakB = eng::MakeWeak(b);
  // During the frame b is marked and can no longer be found by name, yet it still exists, so
  // references held by running code stay valid until the frame ends.
  ja.onUpdate = [&] {
    b.Destroy();
    EXPECT_TRUE(b.Destroying());
    EXPECT_EQ(scene.Find("b"), nullptr);
    EXPECT_NE(weakB.Get(), nullptr);
  };
  scene.Update();
  EXPECT_EQ(weakB.Get(), nullptr);
  // b is destroyed before its turn came, so it has no Start or Update line, but it is still
  // disabled and destroyed properly.
  EXPECT_EQ(log, (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "a.Update", "b.OnDisable",
                        "b.OnDestroy"}));
}

TEST_F(SceneTest, DestroyOutsideTheFrameFreesChildrenFirstAndExpiresHandles) {
  eng::GameObject& p = scene.CreateObject("p");
  eng::GameObject& c = p.CreateChild("c");
  // The child's journal is added first and the parent's second, and Destroy starts at the parent,
  // so the log shows how it walks the tree.
  Journal& jc = Add(c);
  Add(p);
  auto weakComp = eng::MakeWeak(jc);
  log.clear();
  p.Destroy();
  EXPECT_EQ(log, (Lines{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_FALSE(weakComp.Alive());
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, AwakeBatchWakesAfterTheWholeTreeIsBuilt) {
  eng::GameObject* child = nullptr;
  // Stays at -1 as long as Awake has not run, which a count of children can't be.
  int childrenSeenInAwake = -1;
  struct Peek : eng::Component {
    int* seen = nullptr;
    void Awake() override { *seen = static_cast<int>(Owner().Children().size()); }
  };
  {
    // Holds back Awake until the end of this block. Without it Awake would run inside
    // AddComponent, before seen is set, and would write through a null pointer.
    eng::Scene::AwakeBatch batch(scene);
    eng::GameObject& root = scene.CreateObject("root");
    root.AddComponent<Peek>().seen = &childrenSeenInAwake;
    child = &root.CreateChild("child");
    EXPECT_EQ(childrenSeenInAwake, -1);
  }
  EXPECT_EQ(childrenSeenInAwake, 1);
  EXPECT_NE(child, nullptr);
}

TEST_F(SceneTest, FindBySlashPath) {
  eng::GameObject& ui = scene.CreateObject("UIRoot");
  eng::GameObject& win = ui.CreateChild("Win");
  eng::GameObject& btn = win.CreateChild("Btn");
  win.CreateChild("Btn");  // a later namesake is never the first match
  eng::GameObject& other = scene.CreateObject("Other");
  eng::GameObject& otherWin = other.CreateChild("Win");
  eng::GameObject& label = otherWin.CreateChild("Label");
  btn.SetActive(false);  // inactive objects are found too

  struct Case {
    const char* path;
    eng::GameObject* expected;
  };
  // A path may begin at any object unless it starts with a slash, which ties it to the roots:
  // hence /Win finds nothing. Win/Label shows that the search goes on after the first Win, which
  // has no Label. A doubled slash counts as one.
  const Case cases[] = {
      {"UIRoot", &ui},         {"UIRoot/Win/Btn", &btn}, {"Win/Btn", &btn},  {"/Win", nullptr},
      {"/Other/Win", &otherWin}, {"Win/Label", &label},  {"Btn", &btn},      {"UIRoot/Nope", nullptr},
      {"", nullptr},           {"UIRoot//Win", &win},
  };
  for (const Case& c : cases) EXPECT_EQ(scene.Find(c.path), c.expected) << c.path;
  EXPECT_EQ(ui.Find("Win/Btn"), &btn);
  // An empty path means the object itself here, while the scene, which has no such object, returns
  // null for it.
  EXPECT_EQ(ui.Find(""), &ui);
  EXPECT_EQ(btn.Path(), "UIRoot/Win/Btn");
}

TEST_F(SceneTest, ListenerDestroyingItsOwnObjectInAwakeIsSurvived) {
  struct SelfDestruct : eng::Component {
    void Awake() override { Owner().Destroy(); }
    // Reaching this is the failure: after Awake has destroyed the object, enabling must be
    // skipped.
    void OnEnable() override { ADD_FAILURE() << "enabled after destroy"; }
  };
  eng::GameObject& o = scene.CreateObject("doomed");
  // The returned reference is not used, because the component may already be gone when the call
  // returns.
  o.AddComponent<SelfDestruct>();
  EXPECT_EQ(scene.Find("doomed"), nullptr);
}

}  // namespace
