// The UI's per-frame cost: laying out 200 elements (ten lists under layout
// groups, each list an image with nineteen rows, images and texts in turn),
// a raycast over them, and making the demo panel from its template.
#include <benchmark/benchmark.h>

#include "engine/content/content.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "ui/lang_proxy.h"

namespace {

eng::RectTransform& Rect(eng::GameObject& o, glm::vec2 pos, glm::vec2 size) {
  auto& rt = o.AddComponent<eng::RectTransform>();
  rt.SetAnchoredPosition(pos);
  rt.SetSizeDelta(size);
  return rt;
}

// 10 lists x (1 list + 19 rows) = 200 elements with a RectTransform.
void BuildScreen(eng::Scene& scene) {
  eng::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<eng::RectTransform>();
  canvas.AddComponent<eng::Canvas>();
  canvas.AddComponent<eng::CanvasScaler>();
  for (int l = 0; l < 10; ++l) {
    eng::GameObject& list = canvas.CreateChild("List");
    Rect(list, {0, 600 - l * 130.0f}, {700, 120});
    list.AddComponent<eng::Image>();
    auto& group = list.AddComponent<eng::HorizontalLayoutGroup>();
    group.spacing = 4;
    group.childControlHeight = true;
    for (int r = 0; r < 19; ++r) {
      eng::GameObject& row = list.CreateChild("Row");
      Rect(row, {0, 0}, {32, 100});
      if (r % 2 == 0)
        row.AddComponent<eng::Image>();
      else
        row.AddComponent<eng::Text>().SetText("<color=#FFC800>12.5</color>K");
    }
  }
}

void BM_Layout200Elements(benchmark::State& state) {
  eng::Scene scene;
  BuildScreen(scene);
  eng::UiSystem ui;
  for (auto _ : state) {
    ui.Layout({1080, 2400}, scene);
    benchmark::DoNotOptimize(ui.DrawList().data());
  }
  state.counters["draw items"] = static_cast<double>(ui.DrawList().size());
}
BENCHMARK(BM_Layout200Elements);

void BM_Raycast200Elements(benchmark::State& state) {
  eng::Scene scene;
  BuildScreen(scene);
  eng::UiSystem ui;
  ui.Layout({1080, 2400}, scene);
  for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({540, 300}));
}
BENCHMARK(BM_Raycast200Elements);

void BM_InstantiateDemoPanel(benchmark::State& state) {
  eng::SetContentRoot(FACTORY_CONTENT_DIR);
  game::RegisterViewComponents();
  eng::Scene scene;
  eng::TemplateLibrary::Get().Load("ui/Demo/DemoPanel");  // parsed once, as in play
  for (auto _ : state) {
    eng::GameObject* o = eng::Instantiate("ui/Demo/DemoPanel", nullptr, scene);
    benchmark::DoNotOptimize(o);
    o->Destroy();
  }
}
BENCHMARK(BM_InstantiateDemoPanel);

}  // namespace

BENCHMARK_MAIN();
