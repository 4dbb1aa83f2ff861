// Render costs per frame, off-screen on Mesa's llvmpipe (software): the CPU
// work of preparing a 750 x 1334 UI frame and a scene of 500 shapes, and the
// whole frame drawn and finished.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>

#include "engine/content/content.h"
#include "engine/render/demo_scene.h"
#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_drawer.h"
#include "engine/scene/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace eng;

// Three benchmarks share one fixture, which opens an off-screen surface, starts a renderer on it
// and fills a scene with demo shapes, the sample UI or both. Two of them drive a drawer of their
// own against the renderer's batcher or scene pass, to time preparation apart from the whole
// frame. The third sends everything through the renderer and waits for GL to finish. Each run
// builds its own fixture and has to check that it opened before touching the renderer.
constexpr glm::ivec2 kScreen{750, 1334};

// Adds the RectTransform itself, so an object should pass through here once. The canvas root gets
// its own directly.
RectTransform& Place(GameObject& o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pos, glm::vec2 size) {
  auto& rt = o.AddComponent<RectTransform>();
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetAnchoredPosition(pos);
  rt.SetSizeDelta(size);
  return rt;
}

// A busy screen: a title bar, currency counters, and a list of twelve rows
// each with an icon, a name, a rich-text amount and a button: about 90 elements.
void BuildUiSample(Scene& scene) {
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasScaler>();
  GameObject& bar = canvas.CreateChild("TitleBar");
  Place(bar, {0, 1}, {1, 1}, {0, -60}, {0, 120});
  bar.AddComponent<Image>().color = {0.24f, 0.55f, 0.99f, 1};
  const char* icons[] = {"Atlas/UI/coin_02", "Atlas/UI/diamond", "Atlas/UI/boost_x2", "Atlas/UI/ceo_01"};
  // The bar takes the first three icons, at x = 60, 300 and 540, each with its amount 110 further
  // right. The fourth icon appears only in the rows.
  for (int i = 0; i < 3; ++i) {
    GameObject& icon = bar.CreateChild("Icon");
    Place(icon, {0, 0.5f}, {0, 0.5f}, {60.0f + 240.0f * static_cast<float>(i), 0}, {64, 64});
    icon.AddComponent<Image>().SetSprite(icons[i]);
    GameObject& amount = bar.CreateChild("Amount");
    Place(amount, {0, 0.5f}, {0, 0.5f}, {170.0f + 240.0f * static_cast<float>(i), 0}, {140, 50});
    amount.AddComponent<Text>().SetText("12.5aa");
  }
  for (int row = 0; row < 12; ++row) {
    GameObject& panel = canvas.CreateChild("Row");
    // Rows step down by 95 and are 86 high, which leaves a gap of 9; the twelfth sits at -200 - 95
    // * 11 = -1245.
    Place(panel, {0, 1}, {1, 1}, {0, -200.0f - 95.0f * static_cast<float>(row)}, {-40, 86});
    auto& bg = panel.AddComponent<Image>();
    bg.color = {1, 0.96f, 0.86f, 1};
    GameObject& icon = panel.CreateChild("Icon");
    Place(icon, {0, 0.5f}, {0, 0.5f}, {50, 0}, {70, 70});
    icon.AddComponent<Image>().SetSprite(icons[row % 4]);
    GameObject& name = panel.CreateChild("Name");
    Place(name, {0, 0.5f}, {0, 0.5f}, {230, 15}, {260, 40});
    name.AddComponent<Text>().SetText("Floor " + std::to_string(row + 1) + " 工厂");
    GameObject& gain = panel.CreateChild("Gain");
    Place(gain, {0, 0.5f}, {0, 0.5f}, {230, -20}, {260, 36});
    auto& t = gain.AddComponent<Text>();
    t.fontSize = 22;
    // The figure differs from row to row (5K, 42K, up to 412K), so no two rows share the same
    // amount text.
    t.SetText("<color=#23994A>+" + std::to_string(row * 37 + 5) + "K</color> / s");
    GameObject& button = panel.CreateChild("Button");
    Place(button, {1, 0.5f}, {1, 0.5f}, {-90, 0}, {150, 70});
    button.AddComponent<Image>().color = {1, 0.78f, 0, 1};
    GameObject& label = button.CreateChild("Label");
    Place(label, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& l = label.AddComponent<Text>();
    l.SetText("Upgrade");
    l.alignment = TextAnchor::MiddleCenter;
  }
}

// Holds what a benchmark draws with. The flag ok turns true only at the end of the constructor;
// until then the surface or renderer may be null or not initialised.
struct Fixture {
  std::unique_ptr<RenderSurface> surface;
  std::unique_ptr<Renderer> renderer;
  Scene scene;
  UiSystem ui;
  bool ok = false;
  explicit Fixture(int shapes, bool withUi) {
    SetContentRoot(FACTORY_CONTENT_DIR);
    SurfaceOptions o;
    o.kind = SurfaceKind::Offscreen;
    o.size = kScreen;
    std::string error;
    surface = RenderSurface::Open(o, error);
    if (!surface) return;
    renderer = std::make_unique<Renderer>();
    if (!renderer->Init(error)) return;
    // Zero shapes or no UI leaves that half of the scene out, so each can be measured alone.
    if (shapes > 0) BuildDemoScene(scene, shapes);
    if (withUi) BuildUiSample(scene);
    ok = true;
  }
  // Left to themselves the members would go in reverse order, the scene before the renderer. Here
  // the renderer goes first, while the scene it drew and the surface it was initialised on still
  // exist; the surface goes last.
  ~Fixture() {
    renderer.reset();
    scene.Clear();
    surface.reset();
  }
};

void BM_PrepareUiFrame(benchmark::State& state) {
  Fixture f(0, true);
  if (!f.ok) return state.SkipWithError("no off-screen surface");
  // This drawer is separate from the renderer but uses the renderer's sprite and text objects, so
  // the frame drawn below warms the same caches the loop reads.
  UiDrawer drawer(f.renderer->Sprites(), f.renderer->Text());
  UiBatcher& batch = f.renderer->Batcher();
  f.renderer->DrawFrame(*f.surface, f.scene, f.ui);  // warm the caches
  for (auto _ : state) {
    // Layout runs on every pass although nothing in the UI changes, so its cost is part of the
    // result.
    f.ui.Layout(glm::vec2(kScreen), f.scene);
    batch.Begin(kScreen);
    drawer.Draw(batch, f.ui);
    benchmark::DoNotOptimize(batch.QueuedQuads());
  }
  state.counters["quads"] = static_cast<double>(batch.QueuedQuads());
  state.counters["elements"] = static_cast<double>(f.ui.DrawList().size());
}
BENCHMARK(BM_PrepareUiFrame)->Unit(benchmark::kMicrosecond);

void BM_PrepareScene500(benchmark::State& state) {
  Fixture f(500, false);
  if (!f.ok) return state.SkipWithError("no off-screen surface");
  SceneDrawer drawer(f.renderer->Sprites(), f.renderer->Text());
  ScenePass& pass = f.renderer->Pass();
  for (auto _ : state) {
    drawer.Collect(pass, f.scene, kScreen);
    benchmark::ClobberMemory();
  }
  // The pass is ended once, after the timing and before its statistics are read, so the loop
  // measures collecting alone.
  pass.End();
  state.counters["draws"] = pass.Stats().opaque + pass.Stats().transparent;
}
BENCHMARK(BM_PrepareScene500)->Unit(benchmark::kMicrosecond);

void BM_OffscreenFrame(benchmark::State& state) {
  // The first argument is the number of shapes, the second switches the UI on when it is not zero.
  Fixture f(static_cast<int>(state.range(0)), state.range(1) != 0);
  if (!f.ok) return state.SkipWithError("no off-screen surface");
  for (auto _ : state) {
    f.renderer->DrawFrame(*f.surface, f.scene, f.ui);
    glFinish();  // the software rasteriser's work included
  }
}
// Shapes alone, UI alone, then both, so the combined frame can be set against its two parts.
BENCHMARK(BM_OffscreenFrame)->Args({500, 0})->Args({0, 1})->Args({500, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
