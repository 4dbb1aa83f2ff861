#pragma once
// A scene with screen canvases built in code, and a UI system of its own.
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace uitest {

class UiFixture : public ::testing::Test {
 protected:
  static constexpr glm::vec2 kScreen{750.0f, 1334.0f};
  // The screen pixel of a canvas point (the canvas centre is the origin).
  static glm::vec2 Px(float x, float y) { return kScreen * 0.5f + glm::vec2(x, y); }

  eng::GameObject& Canvas(const std::string& name, int order = 0) {
    eng::GameObject& o = scene.CreateObject(name);
    o.AddComponent<eng::RectTransform>();
    o.AddComponent<eng::Canvas>().sortingOrder = order;
    o.AddComponent<eng::CanvasScaler>();
    return o;
  }
  // A centred box at pos (from the parent's centre) of the given size.
  eng::RectTransform& Box(eng::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    eng::GameObject& o = parent.CreateChild(name);
    auto& rt = o.AddComponent<eng::RectTransform>();
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
    return rt;
  }
  eng::GameObject& ImageBox(eng::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    eng::GameObject& o = Box(parent, name, pos, size).Owner();
    o.AddComponent<eng::Image>();
    return o;
  }
  eng::Button& ButtonBox(eng::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                         int* clicks) {
    eng::GameObject& o = ImageBox(parent, name, pos, size);
    auto& b = o.AddComponent<eng::Button>();
    b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  void Layout(glm::vec2 screen = kScreen) { ui.Layout(screen, scene); }
  void SetUp() override { ui.Layout(kScreen, scene); }
  std::string HitName(glm::vec2 p) {
    Layout();
    eng::GameObject* o = ui.Raycast(p);
    return o ? o->Name() : "(none)";
  }
  void Tap(glm::vec2 p) {
    Layout();
    ui.PointerDown(p);
    ui.PointerUp(p);
  }

  eng::Scene scene;
  eng::UiSystem ui;
};

}  // namespace uitest
