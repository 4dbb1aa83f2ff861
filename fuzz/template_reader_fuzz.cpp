// Fuzzes the template reader and what is built from its result: any text
// must read without a crash, leak or undefined behaviour; a text that gives
// no template must say why; every error line must name the file; and the
// template must instantiate, lay out, take a raycast and clone.
//
// Nested templates: "ui/Base" is a small fixed template with children to
// override, "ui/Self" is the input itself (up to three levels deep, so
// self-use and expansion limits are exercised), anything else is missing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/scene/template_reader.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr std::string_view kFile = "ui/Fuzz.prefab.json";

std::shared_ptr<const eng::TemplateNode> Base() {
  static const std::shared_ptr<const eng::TemplateNode> base = [] {
    eng::TemplateReadResult r = eng::ReadTemplate(
        R"({"name": "Base", "rect": {"size": [100, 40]}, "components": [{"type": "Image"}, {"type": "Button"}],
            "children": [{"name": "Label", "components": [{"type": "Text", "text": "x"}]}, {"name": "Icon"}]})",
        "ui/Base.prefab.json", "Base", nullptr);
    return std::shared_ptr<const eng::TemplateNode>(r.root);
  }();
  return base;
}

eng::TemplateReadResult Read(std::string_view text, int depth) {
  eng::TemplateResolver resolve = [text, depth](std::string_view path, std::string& why) {
    if (path == "ui/Base") return Base();
    if (path == "ui/Self" && depth < 3) {
      eng::TemplateReadResult inner = Read(text, depth + 1);
      return std::shared_ptr<const eng::TemplateNode>(inner.root);
    }
    why = "missing template " + std::string(path);
    return std::shared_ptr<const eng::TemplateNode>();
  };
  return eng::ReadTemplate(text, kFile, "Fuzz", resolve);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::SetLogLevel(eng::LogLevel::Off);
  eng::RegisterUiComponents();
  Check(Base() != nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::TemplateReadResult result = Read(text, 0);
  for (const std::string& e : result.errors) Check(e.rfind("Template ui/Fuzz.prefab.json: ", 0) == 0);
  if (!result.root) {
    Check(!result.errors.empty());
    return 0;
  }
  Check(result.root->CountNodes() <= eng::kMaxTemplateObjects + Base()->CountNodes());

  eng::Scene scene;
  eng::GameObject& canvas = scene.CreateObject("Canvas");
  eng::GameObject* made = eng::Instantiate(*result.root, &canvas.GetTransform(), scene);
  Check(made != nullptr);
  eng::UiSystem ui;
  ui.Layout({750, 1334}, scene);
  (void)ui.Raycast({375, 667});
  Check(eng::Clone(*made, nullptr) != nullptr);
  scene.Update();
  return 0;
}
