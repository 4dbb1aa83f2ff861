/*
 * Builds GameObject trees from JSON templates and compares both the trees and the exact error
 * lines logged on the way. A test writes its template files under a temporary content root, then
 * instantiates one by its logical name into the fixture's scene, and the library reads the file at
 * that moment. Since the library remembers what it has read, it is emptied around each test and
 * files must be written before the first instantiation that needs them. Probe, a component
 * registered by hand, shows which field values arrived, by which route, and whether they were
 * there when Awake ran. The parameterised suite feeds broken templates and expects one error each,
 * with the rest of the tree still loaded where that is possible.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_library.h"

namespace demo {

// Templates give a mood by enumerator name, so "Busy" becomes 1. The names also appear in
// declaration order in the expected error "expected one of Calm Busy", so adding or renaming a
// value changes that text.
FACTORY_ENUM(Mood, Calm = 0, Busy = 1)

struct Probe : eng::Component {
  // The defaults matter to the tests: a field whose JSON value is refused keeps them, as count
  // stays 0 when the template says "three".
  int32_t count = 0;
  float speed = 0;
  std::string label;
  glm::vec2 offset{0.0f};
  bool flag = false;
  Mood mood = Mood::Calm;
  std::vector<std::string> tags;
  // What the fields held when Awake ran.
  int32_t countAtAwake = -1;
  // Counts direct children alone. For a root with A and B, where B holds C, it is 2.
  size_t childrenAtAwake = 0;
  // Takes a snapshot instead of asserting, so the test can tell later whether the loader filled
  // the fields and attached the children before waking the component. A countAtAwake still at -1
  // means Awake did not run.
  void Awake() override {
    countAtAwake = count;
    childrenAtAwake = Owner().Children().size();
  }
  const std::string& Label() const { return label; }
  // The brackets leave a mark each time the setter runs. "hi" from a template reads back as
  // "[hi]", a label set straight into the field would lack them, and a clone that reads "[x]" and
  // sets it again ends with "[[x]]".
  void SetLabel(const std::string& v) { label = "[" + v + "]"; }
};

// Left out of RegisterProbe on purpose: the clone test needs a component type the registry does
// not know.
struct Unlisted : eng::Component {};

// Called from every SetUp, while the registrations outlast a single test. The static's initialiser
// runs on the first call and later calls skip it, so Probe is registered once per process.
void RegisterProbe() {
  static const bool once = [] {
    // The strings are the keys a template uses. label goes through its getter and setter, the
    // others straight to the member. The two AtAwake fields are not listed, so no template can set
    // them and a clone does not copy them as fields.
    eng::RegisterComponent<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Property("label", &Probe::Label, &Probe::SetLabel)
        .Field("offset", &Probe::offset)
        .Field("flag", &Probe::flag)
        .Field("mood", &Probe::mood)
        .Field("tags", &Probe::tags);
    return true;
  }();
  (void)once;
}

}  // namespace demo

namespace {

// Gives each test an empty content directory, an empty template library and a scene of its own.
class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    demo::RegisterProbe();
    // The process id keeps test processes running side by side apart, and the test name separates
    // tests within one process. A parameterised test's name contains a slash, as in ".../case0",
    // so the path can be more than one directory deep and needs create_directories.
    root_ = std::filesystem::path(::testing::TempDir()) /
            ("templates_" + std::to_string(::getpid()) + "_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was killed may have left files under the same process id; a stale template would
    // make a missing one look present.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    eng::SetContentRoot(root_);
    // Many tests reuse names such as ui/T and ui/Panel. Without this, a template read by an
    // earlier test could be served in place of the file written by this one.
    eng::TemplateLibrary::Get().Clear();
  }
  void TearDown() override {
    scene.Clear();
    eng::TemplateLibrary::Get().Clear();
    std::filesystem::remove_all(root_);
  }
  // Maps a logical name to its file: "ui/Panel" becomes root_/ui/Panel.prefab.json. The folders
  // are made first because an ofstream does not create them.
  void Write(const std::string& logical, const std::string& json) {
    const auto file = root_ / (logical + ".prefab.json");
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before a later Make reads it.
    std::ofstream(file) << json;
  }
  // The null parent makes the result a root of the fixture's scene. The result is null when the
  // template is absent or its root cannot be used, so tests check it before use.
  eng::GameObject* Make(const std::string& logical) { return eng::Instantiate(logical, nullptr, scene); }

  std::filesystem::path root_;
  eng::Scene scene;
};

// Sets every registered field kind at once, so a fault in one conversion shows up beside the ones
// that work.
TEST_F(TemplateTest, BuildsTheTreeWithTransformsAndFieldsSetBeforeAwake) {
  Write("ui/Panel", R"({
    "name": "Panel", "layer": 5, "tag": "UI",
    "transform": {"pos": [1, 2, 3], "rot": [0, 90, 0], "scale": [2, 2, 2]},
    "components": [{"type": "Probe", "count": 7, "speed": 1.5, "label": "hi", "offset": [3, 4],
                    "flag": true, "mood": "Busy", "tags": ["a", "b"]}],
    "children": [{"name": "A", "active": false}, {"name": "B", "children": [{"name": "C"}]}]
  })");
  eng::GameObject* o = Make("ui/Panel");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Name(), "Panel");
  EXPECT_EQ(o->Layer(), 5);
  EXPECT_EQ(o->Tag(), "UI");
  EXPECT_EQ(o->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(o->GetTransform().LocalEulerAngles(), glm::vec3(0, 90, 0));
  EXPECT_EQ(o->GetTransform().LocalScale(), glm::vec3(2));
  auto* p = o->GetComponent<demo::Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 1.5f);
  EXPECT_EQ(p->label, "[hi]");  // through the setter
  EXPECT_EQ(p->offset, glm::vec2(3, 4));
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->mood, demo::Mood::Busy);
  EXPECT_EQ(p->tags, (std::vector<std::string>{"a", "b"}));
  // These two values come from the snapshot in Awake. 7 rather than 0 proves the fields were set
  // first, and 2 proves that A and B were already attached.
  EXPECT_EQ(p->countAtAwake, 7);
  EXPECT_EQ(p->childrenAtAwake, 2u);
  // Find reaches inactive children too; otherwise this would dereference null.
  EXPECT_FALSE(o->Find("A")->ActiveSelf());
  EXPECT_NE(o->Find("B/C"), nullptr);
  EXPECT_TRUE(eng::TemplateLibrary::Get().Errors("ui/Panel").empty());
}

// The fallback name is the last part of the logical path, here "Coin" from "ui/Prefab/Coin". A
// nameless child has no file to take a name from and gets "GameObject".
TEST_F(TemplateTest, RootWithoutANameTakesTheFileName) {
  Write("ui/Prefab/Coin", R"({"children": [{}]})");
  eng::GameObject* o = Make("ui/Prefab/Coin");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Name(), "Coin");
  EXPECT_EQ(o->Children().at(0)->Name(), "GameObject");
}

// The first child uses ui/Button and changes it at three places: its own components, an added
// child, and existing children addressed through "overrides". The second uses it unchanged as a
// control.
TEST_F(TemplateTest, UseNestsATemplateWithOverrides) {
  Write("ui/Button", R"({"name": "Button", "components": [{"type": "Probe", "count": 1, "label": "base"}],
                         "children": [{"name": "Label", "components": [{"type": "Probe", "count": 10}]},
                                      {"name": "Icon"}]})");
  Write("ui/Dialog", R"({"name": "Dialog", "children": [
      {"use": "ui/Button", "name": "BtnOk", "transform": {"pos": [5, 0, 0]},
       "components": [{"type": "Probe", "count": 2}],
       "children": [{"name": "Extra"}],
       "overrides": {"Label": {"components": [{"type": "Probe", "label": "OK"}]},
                     "Icon": {"active": false}}},
      {"use": "ui/Button"}]})");
  eng::GameObject* d = Make("ui/Dialog");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(eng::TemplateLibrary::Get().Errors("ui/Dialog").empty());
  eng::GameObject* ok = d->Find("BtnOk");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->GetTransform().LocalPosition(), glm::vec3(5, 0, 0));
  // The override amends the used component instead of adding a second one.
  ASSERT_EQ(ok->Components().size(), 1u);
  // Fields merge one by one: the dialog's count 2 replaces 1, while label, which it does not
  // mention, keeps the button's "[base]".
  EXPECT_EQ(ok->GetComponent<demo::Probe>()->count, 2);
  EXPECT_EQ(ok->GetComponent<demo::Probe>()->label, "[base]");
  auto* label = ok->Find("Label")->GetComponent<demo::Probe>();
  // The same merge one level down: count 10 comes from ui/Button and "[OK]" from the override.
  EXPECT_EQ(label->count, 10);
  EXPECT_EQ(label->label, "[OK]");
  EXPECT_FALSE(ok->Find("Icon")->ActiveSelf());
  // Children added at the place of use come after the template's own, so the order is Label, Icon,
  // Extra.
  EXPECT_EQ(ok->Children().back()->Name(), "Extra");
  // The second use is untouched by the first one's overrides.
  eng::GameObject* plain = d->Find("Button");
  // Found as "Button" because a use without a name keeps the name of the used template. The first
  // use was renamed to BtnOk, so the lookup cannot hit it by mistake.
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Find("Label")->GetComponent<demo::Probe>()->label, "");
  EXPECT_TRUE(plain->Find("Icon")->ActiveSelf());
}

// One broken template set with the error it must log and, optionally, what must survive.
struct ErrorCase {
  const char* title;
  // Logical name to JSON text. ui/T is the one instantiated; other entries are there for it to
  // use.
  std::map<std::string, std::string> files;
  // Compared as a whole, so the file name, the pointer into the JSON and the wording must all
  // match.
  std::string error;  // the one error line expected
  // Checks on what still loaded from ui/T.
  std::function<void(eng::GameObject*)> check;
  // GoogleTest finds this by argument-dependent lookup and prints the title for a failing case,
  // instead of the raw bytes it shows for a type it cannot print.
  friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.title; }
};

class TemplateErrorTest : public TemplateTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(TemplateErrorTest, LoadsWhatItCanAndLogsOnePreciseError) {
  const ErrorCase& c = GetParam();
  for (const auto& [name, json] : c.files) Write(name, json);
  // Must exist before the first Make and stay alive through the second, since both are counted on
  // it.
  eng::LogCapture cap;
  eng::GameObject* o = Make("ui/T");
  const auto errors = cap.Texts(eng::LogLevel::Error);
  // An ASSERT, so that errors[0] below is not read from an empty list. The message prints the
  // lines that were logged.
  ASSERT_EQ(errors.size(), 1u) << c.title << ": " << ::testing::PrintToString(errors);
  EXPECT_EQ(errors[0], c.error) << c.title;
  // Empty when a case is about the error text alone. Otherwise it gets the object as it came, null
  // included, and has to test for that itself.
  if (c.check) c.check(o);
  // Read once: making it again logs nothing more.
  Make("ui/T");
  // The capture still holds the first error, so a total of 1 means the second Make added none.
  // This covers files that failed to parse as well: the failure is remembered too.
  EXPECT_EQ(cap.Texts(eng::LogLevel::Error).size(), 1u) << c.title;
}

// Builds a check for cases where the bad part must leave Probe's count intact. expected is
// captured by value because the check runs long after this call has returned. The inner lambda
// returns void, as ASSERT macros require.
auto probeCount = [](int expected) {
  return [expected](eng::GameObject* o) {
    ASSERT_NE(o, nullptr);
    ASSERT_NE(o->GetComponent<demo::Probe>(), nullptr);
    EXPECT_EQ(o->GetComponent<demo::Probe>()->count, expected);
  };
};

// Positions in the errors are JSON pointers with indices from 0, so /components/1/type is the
// second component's type, and a slash inside a key is written ~1. Byte positions count from 1:
// {"name": with its trailing space is 9 bytes, so byte 10 is where the input ran out, and byte 48
// is the last digit of 1e999. The tests are named by index because titles contain spaces, which
// GoogleTest does not accept in names; inserting a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrorTest,
    ::testing::Values(
        ErrorCase{"unknown component type",
                  {{"ui/T", R"({"components": [{"type": "Probe", "count": 3}, {"type": "Sparkle"}]})"}},
                  R"(Template ui/T.prefab.json: /components/1/type: unknown component type "Sparkle")",
                  probeCount(3)},
        ErrorCase{"wrong field type keeps the other fields",
                  {{"ui/T", R"({"components": [{"type": "Probe", "count": "three", "speed": 2}]})"}},
                  R"(Template ui/T.prefab.json: /components/0/count: expected a whole number, got "three")",
                  [](eng::GameObject* o) {
                    ASSERT_NE(o, nullptr);
                    // The refused value leaves the default, and speed, which comes after it in the
                    // same component, is still applied.
                    EXPECT_EQ(o->GetComponent<demo::Probe>()->count, 0);
                    EXPECT_FLOAT_EQ(o->GetComponent<demo::Probe>()->speed, 2.0f);
                  }},
        ErrorCase{"vector of the wrong length",
                  {{"ui/T", R"({"components": [{"type": "Probe", "count": 1, "offset": [1]}]})"}},
                  "Template ui/T.prefab.json: /components/0/offset: expected an array of 2 numbers, got an array of 1",
                  probeCount(1)},
        ErrorCase{"enumeration name",
                  {{"ui/T", R"({"components": [{"type": "Probe", "count": 1, "mood": "Angry"}]})"}},
                  R"(Template ui/T.prefab.json: /components/0/mood: expected one of Calm Busy, got "Angry")",
                  probeCount(1)},
        ErrorCase{"unknown field",
                  {{"ui/T", R"({"components": [{"type": "Probe", "count": 4, "colour": 1}]})"}},
                  R"(Template ui/T.prefab.json: /components/0/colour: unknown field "colour" of Probe)",
                  probeCount(4)},
        ErrorCase{"missing nested template skips only that child",
                  {{"ui/T", R"({"children": [{"name": "A"}, {"use": "ui/Nope"}, {"name": "B"}]})"}},
                  "Template ui/T.prefab.json: /children/1/use: missing template ui/Nope",
                  [](eng::GameObject* o) {
                    ASSERT_NE(o, nullptr);
                    // The skipped child leaves no gap: B, third in the file, is at index 1 in the
                    // tree.
                    ASSERT_EQ(o->Children().size(), 2u);
                    EXPECT_EQ(o->Children()[1]->Name(), "B");
                  }},
        ErrorCase{"template that uses itself through another",
                  {{"ui/T", R"({"children": [{"use": "ui/U"}]})"},
                   {"ui/U", R"({"name": "U", "children": [{"name": "Keep"}, {"use": "ui/T"}]})"}},
                  "Template ui/U.prefab.json: /children/1/use: template uses itself: ui/T -> ui/U -> ui/T",
                  [](eng::GameObject* o) {
                    ASSERT_NE(o, nullptr);
                    // The loop is cut where it closes, at the use of ui/T inside ui/U, so U itself
                    // and its other child remain. The error names ui/U for the same reason.
                    EXPECT_NE(o->Find("U/Keep"), nullptr);
                  }},
        ErrorCase{"override of a child the used template lacks",
                  {{"ui/Base", R"({"children": [{"name": "Label"}]})"},
                   {"ui/T", R"({"children": [{"use": "ui/Base", "overrides": {"Lable": {"active": false}}}]})"}},
                  R"(Template ui/T.prefab.json: /children/0/overrides/Lable: no child "Lable" in ui/Base)",
                  [](eng::GameObject* o) {
                    ASSERT_NE(o, nullptr);
                    // ui/Base has no name, so its object is called "Base" after the file. The
                    // misspelt override must not reach Label, which stays active.
                    EXPECT_TRUE(o->Find("Base/Label")->ActiveSelf());
                  }},
        ErrorCase{"path keys are escaped in the pointer",
                  {{"ui/Base", R"({"children": [{"name": "A"}]})"},
                   {"ui/T", R"({"children": [{"use": "ui/Base", "overrides": {"A/B": {}}}]})"}},
                  R"(Template ui/T.prefab.json: /children/0/overrides/A~1B: no child "A/B" in ui/Base)", nullptr},
        ErrorCase{"child that is not an object",
                  {{"ui/T", R"({"children": [5, {"name": "B"}]})"}},
                  "Template ui/T.prefab.json: /children/0: expected an object, got 5",
                  [](eng::GameObject* o) {
                    ASSERT_NE(o, nullptr);
                    // The number 5 is dropped and loading goes on with its next sibling.
                    EXPECT_NE(o->Find("B"), nullptr);
                  }},
        ErrorCase{"transform of the wrong shape",
                  {{"ui/T", R"({"transform": {"pos": [1, 2], "scale": [3, 3, 3]}})"}},
                  "Template ui/T.prefab.json: /transform/pos: expected an array of 3 numbers, got an array of 2",
                  [](eng::GameObject* o) {
                    ASSERT_NE(o, nullptr);
                    // Each part of a transform is judged alone: the two-number pos is refused and
                    // scale still takes effect.
                    EXPECT_EQ(o->GetTransform().LocalScale(), glm::vec3(3));
                  }},
        ErrorCase{"unknown key", {{"ui/T", R"({"name": "X", "childs": []})"}},
                  R"(Template ui/T.prefab.json: /childs: unknown key "childs")",
                  [](eng::GameObject* o) {
                    ASSERT_NE(o, nullptr);
                    EXPECT_EQ(o->Name(), "X");
                  }},
        ErrorCase{"component without a type", {{"ui/T", R"({"components": [{"count": 1}]})"}},
                  R"(Template ui/T.prefab.json: /components/0: component without "type")", nullptr},
        ErrorCase{"root that is not an object", {{"ui/T", "[1, 2]"}},
                  "Template ui/T.prefab.json: /: expected an object, got an array of 2",
                  [](eng::GameObject* o) { EXPECT_EQ(o, nullptr); }},
        ErrorCase{"not JSON", {{"ui/T", R"({"name": )"}}, "Template ui/T.prefab.json: not valid JSON (byte 10)",
                  [](eng::GameObject* o) { EXPECT_EQ(o, nullptr); }},
        ErrorCase{"a number beyond a double", {{"ui/T", R"({"components": [{"type": "Probe", "speed": 1e999}]})"}},
                  "Template ui/T.prefab.json: a number out of range (byte 48)",
                  [](eng::GameObject* o) { EXPECT_EQ(o, nullptr); }},
        ErrorCase{"rect without a registered RectTransform", {{"ui/T", R"({"rect": {"size": [1, 1]}})"}},
                  R"(Template ui/T.prefab.json: /rect: unknown component type "RectTransform")",
                  [](eng::GameObject* o) { EXPECT_NE(o, nullptr); }}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return "case" + std::to_string(info.index); });

// Deep input must end in a cut tree and a single error, not in one error per extra level or a
// stack overflow.
TEST_F(TemplateTest, DeepNestingIsCutAtTheLimitWithOneError) {
  std::string json;
  // Five levels past the limit, so several of them are beyond it while one error is still
  // expected.
  const int depth = eng::kMaxTemplateDepth + 5;
  // Each pass opens an object and its children array, and the later loop closes them in reverse.
  // With a depth of 2 the text is {"children": [{"children": [{}]}]}.
  for (int i = 0; i < depth; ++i) json += R"({"children": [)";
  json += "{}";
  for (int i = 0; i < depth; ++i) json += "]}";
  Write("ui/Deep", json);
  eng::LogCapture cap;
  eng::GameObject* o = Make("ui/Deep");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(cap.Texts(eng::LogLevel::Error).size(), 1u);
  // The 64 is spelt out here, so a change of kMaxTemplateDepth has to be followed in this text.
  EXPECT_TRUE(cap.ContainsSubstring(eng::LogLevel::Error, "nested deeper than 64 levels"));
}

// Asking for an absent template by name is a quiet null, with no line at any level. A "use" of an
// absent template inside another one is an error instead.
TEST_F(TemplateTest, MissingTemplateGivesNothingAndLogsNothing) {
  eng::LogCapture cap;
  EXPECT_EQ(Make("ui/Absent"), nullptr);
  EXPECT_TRUE(cap.Lines().empty());
}

// Cloning goes through the component registry, so what the registry knows is what gets copied.
TEST_F(TemplateTest, CloneCopiesTheSubtreeWithRegisteredFields) {
  Write("ui/Panel", R"({"name": "Panel", "transform": {"pos": [1, 2, 3]},
                        "components": [{"type": "Probe", "count": 7, "label": "x"}],
                        "children": [{"name": "Hidden", "active": false}]})");
  eng::GameObject* o = Make("ui/Panel");
  ASSERT_NE(o, nullptr);
  o->AddComponent<demo::Unlisted>();
  // Changed after loading, so a clone rebuilt from the template file would show 7 and fail; 9 has
  // to come from the live object.
  o->GetComponent<demo::Probe>()->count = 9;
  eng::GameObject& parent = scene.CreateObject("Parent");
  // Started after the template is made, so the error found below belongs to Clone.
  eng::LogCapture cap;
  eng::GameObject* copy = eng::Clone(*o, &parent.GetTransform());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, o);
  EXPECT_EQ(copy->Parent(), &parent);
  EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(copy->GetComponent<demo::Probe>()->count, 9);
  // The label goes through its setter once more, as a template field would.
  EXPECT_EQ(copy->GetComponent<demo::Probe>()->label, "[[x]]");
  // An unregistered component is dropped with an error naming it, and the rest of the clone is
  // still made.
  EXPECT_EQ(copy->GetComponent<demo::Unlisted>(), nullptr);
  EXPECT_FALSE(copy->Find("Hidden")->ActiveSelf());
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "Clone of Panel: component Unlisted is not registered; left out"));
}

}  // namespace
