// The shipped scene templates: each builds without an error line, holds every
// child the scene code looks up (with the component it looks for), and the
// factories' camera settings make sense. Every map row names a template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/component_types.h"
#include "economy/factory_info.h"
#include "economy/floor_info.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/motion/spline.h"
#include "engine/render/render_components.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "scene/camera_property_proxy.h"

namespace {

namespace fs = std::filesystem;
using eng::GameObject;

// How many machine steps a floor shows: FloorInfo::GetShowStep at the top
// level (it starts at 1 and never falls).
constexpr int kSteps = (game::FactoryInfo::MAX_FLOOR_LEVEL - game::FloorInfo::LAST_STEP_Level) / 10 + 4;

// What a child must carry for the code that finds it.
enum class Needs { Object, Animator, Particles, Spline, Text, TextMesh, Image, Button, Proxy };

// Paths are looked up with Transform::Find from the root of the built template. An entry without a
// second value only asks that the object exists; an object needing two components takes two
// entries.
struct Child {
  const char* path;
  Needs needs = Needs::Object;
};

// Checked against each factory whose name lacks "_oil_". A path added to the scene code's lookups
// belongs here too, or a template without it still passes.
const std::vector<Child> kUprightFactory = {
    {"Floors"},
    {"FactoryUI"},
    {"FactoryUI/Lock"},
    {"FactoryUI/Lock/btndig", Needs::Button},
    {"FactoryUI/Lock/btndig/txtmoney", Needs::Text},
    {"FactoryUI/Lock/fillbg"},
    {"FactoryUI/Lock/fillbg/fill", Needs::Image},
    {"FactoryUI/Lock/fillbg/charicon"},
    {"FactoryUI/Lock/btnFree", Needs::Button},
    {"collectUI"},
    {"collectUI/Canvas/txtEarn", Needs::Text},
    {"collectUI/Canvas/txtCurCoin", Needs::Text},
    {"main tube"},
    {"ground"},
    {"Dig/dig"},
    {"Dig/dig/Workers"},
    {"Dig/dig/dig ground"},
    {"Workers"},
    {"EnterPoint"},
    {"OutPoint"},
    {"ElevatorEnterPoint"},
    {"ElevatorOutPoint"},
    {"Elevators"},
    {"Elevators/ElevatorPath", Needs::Spline},
    {"Elevators/plane"},
    {"Elevators/plane/plane"},
    {"ladder"},
    {"LadderPath", Needs::Spline},
    {"factory/Truck_1A"},
    {"factory/Truck_1A/oil"},
    {"factory/Truck_1A/oil/oilEffectDownPoint"},
    {"factory/Truck_1A/flow/flow", Needs::Animator},
    {"factory/Truck_1A/flow/OilEffectUp", Needs::Particles},
    {"factory/Truck_1A/flow/OilEffectDown", Needs::Particles},
    {"Camera", Needs::Proxy},
};

// Checked against factories with "_oil_" in their name, which share only a few paths with the
// upright ones.
const std::vector<Child> kOilFactory = {
    {"Floors"},
    {"FactoryUI"},
    {"FactoryUI/Lock"},
    {"OilTank"},
    {"Car"},
    {"Path"},
    {"plane/Block"},
    {"plane/seal"},
    {"fx_stone", Needs::Particles},
    {"Camera", Needs::Proxy},
};

// Serves both the standalone floor templates and the ten floors built into each "_bend_" factory,
// so a new entry must hold in both places. "upgrade/btnUnlock" is listed twice because it must
// carry a Button and an Animator, and one entry names one need.
const std::vector<Child> kFloor = {
    {"Root"},
    {"Root/coinCount", Needs::Animator},
    {"Root/Products"},
    {"Root/Path", Needs::Spline},
    {"HealOnce02", Needs::Particles},
    {"Root/line", Needs::Animator},
    {"upgrade"},
    {"upgrade/bg"},
    {"upgrade/bg/txtLV", Needs::Text},
    {"upgrade/bg/fillbg"},
    {"upgrade/bg/fillbg/fill", Needs::Image},
    {"upgrade/bg/txtLV/IconMedal", Needs::Image},
    {"upgrade/bg/btnupgrade", Needs::Button},
    {"upgrade/bg/btnupgrade/txtCost", Needs::Text},
    {"upgrade/bg/txtmoney", Needs::Text},
    {"upgrade/bg/btnReset", Needs::Button},
    {"upgrade/btnUnlock", Needs::Button},
    {"upgrade/btnUnlock", Needs::Animator},
    {"upgrade/btnUnlock/txtCost", Needs::Text},
    {"upgrade/bg/FX-money", Needs::Particles},
    {"upgrade/bg/fillbg/star"},
    {"upgrade/bg/btnAmount", Needs::Button},
    {"upgrade/bg/btnAmount/txtAmount", Needs::Text},
};

// Returns an empty string when the child is in order, otherwise a message saying whether the
// object itself or its component is absent. ExpectChildren relies on empty meaning a pass.
std::string Missing(GameObject& root, const Child& c) {
  eng::Transform* t = root.GetTransform().Find(c.path);
  if (!t) return std::string(c.path) + " is missing";
  GameObject& o = t->Owner();
  bool ok = true;
  switch (c.needs) {
    case Needs::Object:
      break;
    case Needs::Animator:
      ok = o.GetComponent<eng::Animator>() != nullptr;
      break;
    case Needs::Particles:
      ok = o.GetComponent<eng::ParticleSystem>() != nullptr;
      break;
    case Needs::Spline:
      // The component alone is not enough: a path with no length fails too, since nothing could
      // travel along it.
      ok = o.GetComponent<eng::Spline>() && o.GetComponent<eng::Spline>()->Length() > 0;
      break;
    case Needs::Text:
      ok = o.GetComponent<eng::Text>() != nullptr;
      break;
    case Needs::TextMesh:
      ok = o.GetComponent<eng::TextMesh>() != nullptr;
      break;
    case Needs::Image:
      ok = o.GetComponent<eng::Image>() != nullptr;
      break;
    case Needs::Button:
      // A button must have an Image on the same object with raycastTarget on. The null tests come
      // first, so a missing Image gives a failure message rather than a null dereference.
      ok = o.GetComponent<eng::Button>() && o.GetComponent<eng::Image>() && o.GetComponent<eng::Image>()->raycastTarget;
      break;
    case Needs::Proxy:
      ok = o.GetComponent<game::CameraPropertyProxy>() != nullptr;
      break;
  }
  return ok ? "" : std::string(c.path) + " lacks the component the code looks for";
}

// Lists the templates directly inside the folder, in the form Build takes: "Factory/x.prefab.json"
// becomes "Factory/x". Subfolders are not entered, the order is whatever the file system gives,
// and a folder that doesn't exist throws.
std::vector<std::string> Names(const char* folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::path(FACTORY_CONTENT_DIR) / folder)) {
    const std::string file = e.path().filename().string();
    const std::string suffix = ".prefab.json";
    // The strict size comparison leaves out a file called just ".prefab.json", which would give a
    // name with nothing after the slash.
    if (file.size() > suffix.size() && file.ends_with(suffix))
      names.push_back(std::string(folder) + "/" + file.substr(0, file.size() - suffix.size()));
  }
  return names;
}

// Each test gets its own fixture object and so its own scene. Templates built in a loop stay in
// that scene together until TearDown clears it.
class ShippedTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SetContentRoot(FACTORY_CONTENT_DIR);
    game::RegisterComponentTypes();
  }
  void TearDown() override { scene.Clear(); }

  // Builds the template; every error line logged meanwhile fails the test.
  GameObject* Build(const std::string& name) {
    // The capture lives only for this call, so error lines are charged to the template being
    // built. Failures here don't stop the test and the result may be null, which is why callers
    // test it before use.
    eng::LogCapture log;
    GameObject* o = eng::Instantiate(name, nullptr, scene);
    for (const std::string& line : log.Texts(eng::LogLevel::Error)) ADD_FAILURE() << name << ": " << line;
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  // Reports without stopping, so one run lists every missing child of a template and not just the
  // first.
  void ExpectChildren(GameObject& root, const std::string& name, const std::vector<Child>& children) {
    for (const Child& c : children)
      if (std::string m = Missing(root, c); !m.empty()) ADD_FAILURE() << name << ": " << m;
  }

  eng::Scene scene;
};

TEST_F(ShippedTemplatesTest, EveryMapRowNamesAFactoryTemplate) {
  std::ifstream in(fs::path(FACTORY_CONTENT_DIR) / "refdata" / "map.tsv");
  std::string line;
  std::getline(in, line);  // titles
  std::getline(in, line);  // column names
  // Also catches a file that could not be opened: the line is then still empty and the name is not
  // found.
  ASSERT_NE(line.find("MapName"), std::string::npos);
  std::set<std::string> maps;
  while (std::getline(in, line)) {
    std::stringstream cells(line);
    std::string index, map;
    // The map name is the second tab-separated cell. Rows with fewer than two cells, such as a
    // blank line, are skipped, and the set folds repeated maps into one check.
    if (std::getline(cells, index, '\t') && std::getline(cells, map, '\t')) maps.insert(map);
  }
  // With no rows the loop below would check nothing and the test would pass.
  ASSERT_FALSE(maps.empty());
  for (const std::string& map : maps)
    EXPECT_TRUE(fs::exists(fs::path(FACTORY_CONTENT_DIR) / "Factory" / (map + ".prefab.json"))) << map;
}

TEST_F(ShippedTemplatesTest, FactoriesHaveTheirChildrenAndSaneCameras) {
  const std::vector<std::string> names = Names("Factory");
  // Keeps an empty or half-filled folder from passing because the loop had little to visit.
  ASSERT_GE(names.size(), 9u);
  for (const std::string& name : names) {
    GameObject* f = Build(name);
    if (!f) continue;
    const bool oil = name.find("_oil_") != std::string::npos;
    ExpectChildren(*f, name, oil ? kOilFactory : kUprightFactory);
    eng::Transform* cam = f->GetTransform().Find("Camera");
    const auto* p = cam ? cam->Owner().GetComponent<game::CameraPropertyProxy>() : nullptr;
    // ExpectChildren has already reported a missing camera or proxy, so this only avoids
    // dereferencing null. The remaining checks for this factory are skipped with it.
    if (!p) continue;
    EXPECT_GE(p->FOV, 20) << name;
    EXPECT_LE(p->FOV, 90) << name;
    // Deeper is lower in upright factories and farther in oil fields.
    if (oil) {
      EXPECT_GT(p->floorHeight, 0) << name;
    } else {
      EXPECT_LT(p->floorHeight, 0) << name;
    }
    // The objects checked from here on are in the upright table only.
    if (oil) continue;
    // Together with the loop below this pins the children to exactly "1" to "10": ten distinct
    // names found and ten children in all leave no room for an extra one.
    EXPECT_EQ(f->GetTransform().Find("main tube")->ChildCount(), 10u) << name;
    for (int n = 1; n <= 10; ++n)
      EXPECT_NE(f->GetTransform().Find("main tube/" + std::to_string(n)), nullptr) << name << " tube " << n;
    EXPECT_GT(f->GetTransform().Find("ground")->ChildCount(), 0u) << name;
    // The truck's oil grows from its bottom: scaled to nothing it has no height.
    EXPECT_EQ(f->GetTransform().Find("factory/Truck_1A/oil")->LocalScale().y, 0.0f) << name;
    EXPECT_FALSE(f->GetTransform().Find("factory/Truck_1A/flow/flow")->Owner().ActiveSelf()) << name;
    // These factories hold their floors in the template itself, so each floor gets the full floor
    // check in place.
    if (name.find("_bend_") != std::string::npos) {
      EXPECT_NE(f->GetTransform().Find("Dig/Path"), nullptr) << name;
      for (int n = 1; n <= 10; ++n) {
        // Sides alternate starting on the right: n = 1 gives "Floors/Floor_Tube_Right_1", n = 2
        // gives "Floors/Floor_Tube_Left_2".
        const std::string floor = std::string("Floors/Floor_Tube_") + (n % 2 ? "Right_" : "Left_") + std::to_string(n);
        eng::Transform* t = f->GetTransform().Find(floor);
        if (!t) {
          ADD_FAILURE() << name << ": " << floor << " is missing";
          // Moves on to the next floor, so one missing floor doesn't hide problems in the others.
          continue;
        }
        // The joined name tells which floor of which factory failed, as the same table is applied
        // ten times over.
        ExpectChildren(t->Owner(), name + "/" + floor, kFloor);
      }
    }
  }
}

TEST_F(ShippedTemplatesTest, FloorsHaveAStepModelPerStepAndThumbSizedButtons) {
  for (const char* name : {"Floor/Floor_Tube_Right", "Floor/Floor_Tube_Left"}) {
    GameObject* f = Build(name);
    if (!f) continue;
    ExpectChildren(*f, name, kFloor);
    int models = 0;
    // Only direct children with "tube" in their name count as step models, so other objects may
    // sit beside them under the line. Renaming a model without "tube" breaks the count.
    for (const GameObject* c : f->GetTransform().Find("Root/line")->Owner().Children())
      if (c->Name().find("tube") != std::string::npos) ++models;
    EXPECT_EQ(models, kSteps) << name;
    int stars = 0;
    // A star slot counts only if it has a child of its own; an empty slot is passed over.
    for (const GameObject* c : f->GetTransform().Find("upgrade/bg/fillbg/star")->Owner().Children())
      if (!c->Children().empty()) ++stars;
    EXPECT_EQ(stars, kSteps) << name;
    EXPECT_FALSE(f->GetTransform().Find("Root/coinCount")->Owner().ActiveSelf()) << name;
    auto* canvas = f->GetTransform().Find("upgrade")->Owner().GetComponent<eng::Canvas>();
    // A fatal check, because the next line dereferences the canvas. It ends the whole test, so a
    // failure on the right floor leaves the left one unchecked.
    ASSERT_NE(canvas, nullptr) << name;
    EXPECT_TRUE(canvas->IsWorldAnchored()) << name;
    for (const char* b :
         {"upgrade/bg/btnupgrade", "upgrade/bg/btnReset", "upgrade/btnUnlock", "upgrade/bg/btnAmount"}) {
      const auto* rt = f->GetTransform().Find(b)->Owner().GetComponent<eng::RectTransform>();
      ASSERT_NE(rt, nullptr) << name << " " << b;
      EXPECT_GE(rt->Size().x, 88) << name << " " << b;
      EXPECT_GE(rt->Size().y, 88) << name << " " << b;
    }
  }
}

TEST_F(ShippedTemplatesTest, ProductPopUpAndPortal) {
  if (GameObject* ball = Build("Product/Ball")) {
    // Every direct child counts here, whatever its name, so a product template can hold nothing at
    // its top level but one object per step.
    EXPECT_EQ(static_cast<int>(ball->Children().size()), kSteps);
  }
  if (GameObject* coin = Build("Particles/coinCount")) {
    EXPECT_NE(coin->GetComponent<eng::Animator>(), nullptr);
    // Must stay fatal: front() on an empty list is undefined behaviour.
    ASSERT_FALSE(coin->Children().empty());
    EXPECT_NE(coin->Children().front()->GetComponentInChildren<eng::TextMesh>(true), nullptr);
  }
  // No child is looked up; the checks inside Build, a non-null result and no error lines, are the
  // whole test for this template.
  Build("Portal/portal");
}

TEST_F(ShippedTemplatesTest, PanelsThatFollowTheSceneAreWorldAnchored) {
  for (const std::string& name : Names("Factory")) {
    // "collectUI/Canvas" is required only of upright factories, and the lookup below dereferences
    // its result at once.
    if (name.find("_oil_") != std::string::npos) continue;
    GameObject* f = Build(name);
    if (!f) continue;
    for (const char* path : {"collectUI/Canvas", "FactoryUI/Lock"}) {
      // The null test in the expectation below makes a missing Canvas component fail in the same
      // way as one that isn't anchored.
      auto* c = f->GetTransform().Find(path)->Owner().GetComponent<eng::Canvas>();
      EXPECT_TRUE(c && c->IsWorldAnchored()) << name << " " << path;
    }
  }
}

}  // namespace
