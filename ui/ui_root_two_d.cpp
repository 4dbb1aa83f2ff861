/*
 * Keeps one live window root in a weak static reference and sorts windows under its layer panels.
 * Ensure instantiates the template, Awake of the new root registers it and finds the panels, and
 * Ensure then returns what was registered.
 */
#include "ui/ui_root_two_d.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"

namespace game {

UIRootTwoD* UIRootTwoD::Instance() {
  UIRootTwoD* root = instance_.Get();
  // A root already being destroyed counts as absent, so Ensure can make its successor at once.
  return root && !root->Owner().Destroying() ? root : nullptr;
}

UIRootTwoD* UIRootTwoD::Ensure() {
  if (UIRootTwoD* root = Instance()) return root;
  // Load_UI covers windows only; the root is found by its own path, with
  // the locator's failure line when it is missing.
  auto asset = eng::GetContent().Load(kTemplate, eng::AssetKind::Template);
  if (!asset) {
    eng::LogError(std::string("Failed UIPrb_Local from ") + kTemplate);
    return nullptr;
  }
  eng::Instantiate(asset->logicalPath);
  return Instance();
}

eng::Transform* UIRootTwoD::Panel(WindowType type) const {
  switch (type) {
    case WindowType::Normal:
      return normalCanvas;
    case WindowType::Modal:
      return modalCanvas;
    case WindowType::Tips:
      return tipCanvas;
    case WindowType::System:
      return systemCanvas;
  }
  return nullptr;
}

void UIRootTwoD::SortWindow(eng::Transform& t, WindowType type) {
  if (eng::Transform* panel = Panel(type)) t.SetParent(panel, false);
}

void UIRootTwoD::Awake() {
  // This runs before instance_ is set, so a live root found here is another one and this one gives
  // way.
  if (Instance()) {
    eng::LogInfo(" UIRoot2D Already Awaked !!! ");
    Owner().Destroy();
    return;
  }
  instance_ = eng::MakeWeak(*this);
  eng::Transform& t = GetTransform();
  normalCanvas = t.Find("NormalPanel");
  modalCanvas = t.Find("ModalPanel");
  tipCanvas = t.Find("TipsPanel");
  systemCanvas = t.Find("SystemPanel");
  Owner().MarkPersistent();
}

void UIRootTwoD::OnDestroy() {
  // A rejected second root must not clear the reference to the live one.
  if (instance_.Get() == this) instance_.Reset();
}

}  // namespace game
