// The shipped digging content: every well and bend factory carries ground
// layers that sink downwards and differ in material band by band, a heap of
// as many cubes as a dig level takes with one table entry per layer, the
// points the diggers use and the dig panel's controls; the dust is a
// one-shot effect the pool can take back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/component_types.h"
#include "economy/factory_info.h"
#include "engine/anim/particle_system.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/render/render_components.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "scene/dig_ground.h"

namespace {

namespace fs = std::filesystem;
using eng::GameObject;

// Lists the template names that Instantiate takes: the folder plus the file name without its
// ending, so a file "a.prefab.json" becomes "Factory/a". Oil factories are left out because they
// are dug differently, with a seal and rock blocks. The order is that of the directory and is not
// fixed.
std::vector<std::string> UprightFactories() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::path(FACTORY_CONTENT_DIR) / "Factory")) {
    const std::string file = e.path().filename().string();
    if (file.find("_oil_") != std::string::npos || !file.ends_with(".prefab.json")) continue;
    names.push_back("Factory/" + file.substr(0, file.size() - std::string(".prefab.json").size()));
  }
  return names;
}

// Each test builds into a scene of its own, which is cleared afterwards. The content root and the
// component types have to be set before the first Build, since templates are found through the one
// and their components created through the other.
class ShippedDigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SetContentRoot(FACTORY_CONTENT_DIR);
    game::RegisterComponentTypes();
  }
  void TearDown() override { scene.Clear(); }
  GameObject* Build(const std::string& name) {
    // Captures the log while the template is built, so that an error logged there fails the test
    // by name even when an object comes back. The result may still be null, and callers check it
    // before use.
    eng::LogCapture log;
    GameObject* o = eng::Instantiate(name, nullptr, scene);
    for (const std::string& line : log.Texts(eng::LogLevel::Error)) ADD_FAILURE() << name << ": " << line;
    return o;
  }
  eng::Scene scene;
};

TEST_F(ShippedDigTest, GroundLayersSinkAndChangeMaterialBandByBand) {
  const std::vector<std::string> names = UprightFactories();
  // Without this an empty folder would skip the loop and pass with nothing checked.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    GameObject* f = Build(name);
    ASSERT_NE(f, nullptr);
    GameObject* ground = f->Find("ground");
    ASSERT_NE(ground, nullptr);
    ASSERT_EQ(ground->Children().size(), 5u);
    // Starts outside the colour range, so the topmost layer, which has no band above it, passes
    // the distance check: even from all zeros it is 2 away.
    glm::vec4 above{-1.0f};
    for (size_t k = 0; k < ground->Children().size(); ++k) {
      GameObject* layer = ground->Children()[k];
      auto* proxy = layer->GetComponent<game::GroundMoveProxy>();
      ASSERT_NE(proxy, nullptr) << layer->Name();
      // The id must equal the position among the children, counted from 0 at the top.
      EXPECT_EQ(proxy->id, static_cast<int32_t>(k));
      EXPECT_LT(proxy->endY, proxy->startY) << layer->Name();
      GameObject* soil = layer->Find("soil");
      ASSERT_NE(soil, nullptr);
      const glm::vec4 colour = soil->GetComponent<eng::ShapeRenderer>()->color;
      EXPECT_GT(glm::distance(colour, above), 0.05f) << layer->Name() << " looks like the band above it";
      above = colour;
    }
  }
}

TEST_F(ShippedDigTest, TheHeapHoldsALevelsCubesWithATableEntryPerLayer) {
  for (const std::string& name : UprightFactories()) {
    SCOPED_TRACE(name);
    GameObject* f = Build(name);
    ASSERT_NE(f, nullptr);
    GameObject* dig = f->Find("Dig/dig");
    ASSERT_NE(dig, nullptr);
    auto* heap = dig->GetComponent<game::DigGroundMoveProxy>();
    ASSERT_NE(heap, nullptr);
    // The number of ground layers sets the length of all four tables, so adding a layer means
    // adding an entry to each of them.
    const size_t layers = f->Find("ground")->Children().size();
    EXPECT_EQ(heap->startX.size(), layers);
    EXPECT_EQ(heap->endX.size(), layers);
    EXPECT_EQ(heap->startY.size(), layers);
    EXPECT_EQ(heap->endY.size(), layers);
    // Bounded by both tables: if their lengths differ, the checks above have already reported it,
    // and this loop must not read past the shorter one.
    for (size_t k = 0; k < heap->startY.size() && k < heap->endY.size(); ++k) EXPECT_LT(heap->endY[k], heap->startY[k]);
    EXPECT_EQ(heap->particleType, game::ParticleType::FX_Dig);
    size_t cubes = 0;
    // Counts only children that carry a Cube, so other objects under the heap do not add to the
    // 25.
    for (GameObject* c : dig->Find("dig ground")->Children()) cubes += c->GetComponent<game::Cube>() != nullptr;
    EXPECT_EQ(cubes, 25u);  // a dig level: FactoryInfo::maxGroundCount
    for (const char* point : {"EnterPoint", "OutPoint", "ElevatorOutPoint", "Workers"})
      EXPECT_NE(dig->Find(point), nullptr) << point;
    // A path that is not there yields a null component, so it is reported by name instead of
    // crashing on a null object.
    for (const char* path : {"FactoryUI/Lock/fillbg/txtFill", "FactoryUI/Lock/unlockWait/txtTime",
                             "FactoryUI/Lock/unlockWait/btnDiamond/txtCost"})
      EXPECT_NE(f->Find(path) ? f->Find(path)->GetComponent<eng::Text>() : nullptr, nullptr) << path;
    for (const char* path : {"FactoryUI/Lock/unlockWait/btnDiamond", "FactoryUI/Lock/unlockWait/btnAD"})
      EXPECT_NE(f->Find(path) ? f->Find(path)->GetComponent<eng::Button>() : nullptr, nullptr) << path;
    GameObject* icons = f->Find("FactoryUI/Lock/fillbg/charicon");
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->Children().size(), 5u);
    // An icon without a child would have nothing below it to show, so each of the five needs at
    // least one.
    for (GameObject* icon : icons->Children()) EXPECT_FALSE(icon->Children().empty()) << icon->Name();
  }
}

TEST_F(ShippedDigTest, DigDustIsAOneShotEffect) {
  GameObject* fx = Build("Particles/FX_Dig");
  ASSERT_NE(fx, nullptr);
  auto* ps = fx->GetComponent<eng::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  // A looping effect would keep emitting and never come to an end, and one that plays on awake
  // would start as soon as it is created instead of when it is called for. The burst has to be
  // above zero for the single shot to emit particles.
  EXPECT_FALSE(ps->loop);
  EXPECT_FALSE(ps->playOnAwake);
  EXPECT_GT(ps->burst, 0);
}

}  // namespace
