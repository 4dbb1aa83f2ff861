// The CPU cost of submitting the factory scene each frame: a shipped factory
// template with ten floors, products on every belt and every panel shown,
// off-screen at 750 x 1334 (Mesa's llvmpipe). Measures the 3D pass's
// collection (shapes, blob shadows, 3D texts), the same without the blob
// shadows, and the UI's layout and quad building with the world-anchored
// floor panels.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "app/component_types.h"
#include "engine/content/content.h"
#include "engine/motion/spline.h"
#include "engine/render/render_components.h"
#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_drawer.h"
#include "engine/scene/camera.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace eng;

// Off-screen target size in pixels, also passed to the collection and UI benchmarks so that they
// work at the size of the rendered frame.
constexpr glm::ivec2 kScreen{750, 1334};
// Local heights of the ten floors, read as kFloorY[n - 1] for floor n. The gaps widen on the way
// down: 1.5 as far as -4.0, 1.8 as far as -7.6, then 2.1.
constexpr float kFloorY[10] = {0.5f, -1.0f, -2.5f, -4.0f, -5.8f, -7.6f, -9.7f, -11.8f, -13.9f, -16.0f};

// Builds the whole scene before the timed loop starts. ok turns true only after the last step, so
// a failed surface, renderer or factory template returns early and leaves it false; each benchmark
// tests it before touching renderer, which may still be null.
struct Fixture {
  std::unique_ptr<RenderSurface> surface;
  std::unique_ptr<Renderer> renderer;
  Scene scene;
  UiSystem ui;
  bool ok = false;

  Fixture() {
    SetContentRoot(FACTORY_CONTENT_DIR);
    game::RegisterComponentTypes();
    SurfaceOptions o;
    o.size = kScreen;
    std::string error;
    surface = RenderSurface::Open(o, error);
    if (!surface) return;
    renderer = std::make_unique<Renderer>();
    if (!renderer->Init(error)) return;
    GameObject* factory = Instantiate("Factory/factory_well_valley", nullptr, scene);
    if (!factory) return;
    Transform* floors = factory->GetTransform().Find("Floors");
    for (int n = 1; n <= 10; ++n) {
      GameObject* floor = Instantiate(n % 2 ? "Floor/Floor_Tube_Right" : "Floor/Floor_Tube_Left", floors, scene);
      floor->GetTransform().SetLocalPosition({0, kFloorY[n - 1], 0});
      Transform* products = floor->GetTransform().Find("Root/Products");
      const auto* path = floor->GetTransform().Find("Root/Path")->Owner().GetComponent<Spline>();
      for (float at : {0.2f, 0.5f, 0.8f}) {
        GameObject* ball = Instantiate("Product/Ball", products, scene);
        // Places the ball by distance along the belt: on a path of length 10 the three balls land
        // at 2, 5 and 8.
        ball->GetTransform().SetPosition(path->PointAtDistance(path->Length() * at));
      }
    }
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag(Camera::kMainTag);
    cam.AddComponent<Camera>().fieldOfView = 35;
    cam.GetTransform().SetLocal({0, -2.0f, -14}, {6, 0, 0}, glm::vec3(1));
    renderer->DrawFrame(*surface, scene, ui);  // warm the caches
    ok = true;
  }
  // Left to themselves, members would go in reverse order of declaration, the scene before the
  // renderer. Here the renderer goes first and the surface last, so the surface is still open
  // while the other two are torn down.
  ~Fixture() {
    renderer.reset();
    scene.Clear();
    surface.reset();
  }
  void SetShadows(bool on) {
    scene.ForEach([&](GameObject& o) {
      if (auto* s = o.GetComponent<BlobShadow>()) s->SetEnabled(on);
    });
  }
};

// Argument 1 keeps the blob shadows and 0 switches them off, so the difference between the two
// runs is the shadows' share.
void BM_FactorySceneCollect(benchmark::State& state) {
  Fixture f;
  if (!f.ok) return state.SkipWithError("no off-screen surface or template");
  f.SetShadows(state.range(0) != 0);
  SceneDrawer drawer(f.renderer->Sprites(), f.renderer->Text());
  ScenePass& pass = f.renderer->Pass();
  for (auto _ : state) {
    drawer.Collect(pass, f.scene, kScreen);
    benchmark::ClobberMemory();
  }
  // Called after the loop, so ending the pass is not timed, and before its statistics are read for
  // the counters.
  pass.End();
  state.counters["draws"] = pass.Stats().opaque + pass.Stats().transparent;
  state.counters["transparent"] = pass.Stats().transparent;
}
BENCHMARK(BM_FactorySceneCollect)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_FactoryPanelsUi(benchmark::State& state) {
  Fixture f;
  if (!f.ok) return state.SkipWithError("no off-screen surface or template");
  UiDrawer drawer(f.renderer->Sprites(), f.renderer->Text());
  UiBatcher& batch = f.renderer->Batcher();
  for (auto _ : state) {
    // Layout comes first because the drawer builds its quads from the laid-out elements in f.ui.
    f.ui.Layout(glm::vec2(kScreen), f.scene);
    batch.Begin(kScreen);
    drawer.Draw(batch, f.ui);
    benchmark::DoNotOptimize(batch.QueuedQuads());
  }
  state.counters["quads"] = static_cast<double>(batch.QueuedQuads());
  state.counters["elements"] = static_cast<double>(f.ui.DrawList().size());
}
BENCHMARK(BM_FactoryPanelsUi)->Unit(benchmark::kMicrosecond);

void BM_FactoryFrame(benchmark::State& state) {
  Fixture f;
  if (!f.ok) return state.SkipWithError("no off-screen surface or template");
  for (auto _ : state) {
    f.renderer->DrawFrame(*f.surface, f.scene, f.ui);
    // Waits until GL has carried out the frame's commands, so the time covers the drawing itself
    // and not just its submission.
    glFinish();
  }
}
BENCHMARK(BM_FactoryFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
