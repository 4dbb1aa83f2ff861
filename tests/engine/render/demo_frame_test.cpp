// The demo scene with the demo panel over it, in each of the fifteen
// languages, drawn off-screen at the reference size. Pixel probes check the
// parts that matter; set FACTORY_SHOT_DIR to keep the frames as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/content/content.h"
#include "engine/render/demo_scene.h"
#include "engine/render/render_components.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "rendered_scene_fixture.h"

namespace eng {
namespace {

using test::Near;

// The language table's row of a key: the English key, then one cell per language.
std::vector<std::string> LanguageRow(const std::string& key) {
  std::ifstream in(std::string(FACTORY_CONTENT_DIR) + "/refdata/language.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + "\t", 0) != 0) continue;
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, '\t');) cells.push_back(cell);
    return cells;
  }
  return {};
}

class DemoFrameTest : public test::RenderedSceneTest {
 protected:
  void SetUp() override {
    OpenSurface({750, 1334});
    SetContentRoot(FACTORY_CONTENT_DIR);
    RegisterUiComponents();
    RegisterRenderComponents();
    RegisterCameraComponent();
    ASSERT_NO_FATAL_FAILURE(StartRenderer());
  }
  void Keep(const std::string& name) {
    if (const char* dir = std::getenv("FACTORY_SHOT_DIR")) {
      std::string error;
      EXPECT_TRUE(surface_->SavePng(std::string(dir) + "/" + name + ".png", error)) << error;
    }
  }
  // Ink (pixels far from the panel's cream) inside a screen rectangle.
  static int Ink(const test::Frame& f, glm::ivec2 lo, glm::ivec2 hi) {
    int n = 0;
    for (int y = lo.y; y < hi.y; ++y)
      for (int x = lo.x; x < hi.x; ++x) {
        const test::Pixel p = f.At(x, y);
        n += (p.r + p.g + p.b) < 400 ? 1 : 0;
      }
    return n;
  }

  UiSystem ui_;
};

TEST_F(DemoFrameTest, DemoSceneShowsShapesOverTheFloorUnderTheSky) {
  BuildDemoScene(scene_, 30);
  renderer_->DrawFrame(*surface_, scene_, ui_);
  const test::Frame f = Read();
  Keep("demo_scene");
  // Sky at the top, floor at the bottom, and the first shape where the camera math puts it.
  EXPECT_TRUE(Near(f.At(375, 1320), {135, 199, 237}, 8));
  const test::Pixel floor = f.At(375, 30);
  EXPECT_GT(floor.g, floor.r);
  EXPECT_GT(floor.g, floor.b);
  const Camera* cam = SceneDrawer::ViewCamera(scene_);
  ASSERT_NE(cam, nullptr);
  const glm::vec3 first = cam->WorldToScreenPoint({-3.6f, 0.3f, 0}, {750, 1334});
  ASSERT_TRUE(first.x >= 0 && first.x < 750 && first.y >= 0 && first.y < 1334);
  const test::Pixel shape = f.At(static_cast<int>(first.x), static_cast<int>(first.y));
  // The first shape is a box in the kit's blue (lit, so darker or lighter than the flat colour).
  EXPECT_GT(shape.b, shape.r + 60) << shape.r << "," << shape.g << "," << shape.b;
}

TEST_F(DemoFrameTest, DemoPanelReadsInEveryLanguage) {
  BuildDemoScene(scene_, 30);
  GameObject* panel = Instantiate("ui/Demo/DemoPanel", nullptr, scene_);
  ASSERT_NE(panel, nullptr);
  Text* title = panel->Find("Panel/Title") ? panel->Find("Panel/Title")->GetComponent<Text>() : nullptr;
  ASSERT_NE(title, nullptr);
  Text* label = nullptr;
  if (GameObject* l = panel->Find("Panel/BtnOk/Label")) label = l->GetComponent<Text>();
  const std::vector<std::string> settings = LanguageRow("Settings");
  const std::vector<std::string> collect = LanguageRow("Collect");
  const std::vector<std::string> codes = LanguageRow("Key");
  ASSERT_EQ(settings.size(), 15u);
  ASSERT_EQ(codes.size(), 15u);
  for (size_t lang = 0; lang < settings.size(); ++lang) {
    title->SetText(settings[lang]);
    if (label && collect.size() == 15) label->SetText(collect[lang]);
    renderer_->DrawFrame(*surface_, scene_, ui_);
    const test::Frame f = Read();
    Keep("demo_panel_" + codes[lang]);
    // The title's box (60 high, 30 below the panel's top) has letters in it, and only there:
    // the panel's cream shows on both sides of a centred word.
    const UiRect box = title->Owner().GetComponent<RectTransform>()->WorldRect();
    const glm::ivec2 lo(box.min), hi(box.Max());
    EXPECT_GT(Ink(f, lo, hi), 30) << codes[lang] << " " << settings[lang];
    EXPECT_EQ(Ink(f, lo, {lo.x + 20, hi.y}), 0) << codes[lang];
    EXPECT_EQ(Ink(f, {hi.x - 20, lo.y}, hi), 0) << codes[lang];
  }
}

TEST_F(DemoFrameTest, LongSentenceWrapsInsideTheTitleBoxInEveryLanguage) {
  const std::vector<std::string> row =
      LanguageRow("Please read and agree to the User Agreement and Privacy Policy before you start playing.");
  ASSERT_EQ(row.size(), 15u);
  GameObject& canvas = scene_.CreateObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasScaler>();
  GameObject& box = canvas.CreateChild("Box");
  auto& rt = box.AddComponent<RectTransform>();
  rt.SetSizeDelta({500, 400});
  auto& text = box.AddComponent<Text>();
  text.fontSize = 32;
  text.color = {0, 0, 0, 1};
  text.alignment = TextAnchor::MiddleCenter;
  renderer_->SetClearColor({1, 1, 1, 1});
  for (size_t lang = 0; lang < row.size(); ++lang) {
    text.SetText(row[lang]);
    renderer_->DrawFrame(*surface_, scene_, ui_);
    const test::Frame f = Read();
    Keep("wrap_" + std::to_string(lang));
    const UiRect r = rt.WorldRect();
    const glm::ivec2 lo(r.min), hi(r.Max());
    EXPECT_GT(Ink(f, lo, hi), 200) << row[lang];
    // Nothing spills left or right of the 500-wide box.
    EXPECT_EQ(Ink(f, {0, lo.y}, {lo.x - 1, hi.y}), 0) << row[lang];
    EXPECT_EQ(Ink(f, {hi.x + 1, lo.y}, {750, hi.y}), 0) << row[lang];
  }
}

}  // namespace
}  // namespace eng
