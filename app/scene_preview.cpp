// factory-scene-preview: draws one factory template off-screen the way the
// game will show it, without the game's code: the floors placed at their
// heights, the first ones unlocked (each with another machine step), the next
// one waiting to be unlocked, products on the belts, a coin pop-up, filled-in
// panels, and the camera at the template's own settings. Writes one PNG.
//
//   factory-scene-preview --map factory_well_valley --size 750x1334 --out well.png
//   factory-scene-preview --map factory_bend_desert --scroll 4 --out deep.png
//
// --hud draws translucent bars where the game's top and bottom bars go, to
// judge what stays visible under them.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/component_types.h"
#include "engine/anim/anim_world.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/motion/spline.h"
#include "engine/render/render_components.h"
#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr float kFloorY[10] = {0.5f, -1.0f, -2.5f, -4.0f, -5.8f, -7.6f, -9.7f, -11.8f, -13.9f, -16.0f};

struct CameraValues {
  glm::vec3 pos{0, 0, -10};
  glm::vec3 eul{0};
  float floorHeight = -1.5f;
  float fov = 35;
  bool xy = true;
};

glm::vec3 Vec3(const nlohmann::json& j, glm::vec3 fallback) {
  if (!j.is_array() || j.size() != 3) return fallback;
  for (const auto& v : j)
    if (!v.is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// The factory's "Camera" child's CameraPropertyProxy, read from the file
// itself, so the preview needs none of the scene code.
bool ReadCamera(const std::filesystem::path& file, CameraValues& out) {
  std::ifstream in(file);
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (!root.is_object() || !root.contains("children")) return false;
  for (const auto& child : root["children"]) {
    if (child.value("name", "") != "Camera" || !child.contains("components")) continue;
    for (const auto& c : child["components"]) {
      if (c.value("type", "") != "CameraPropertyProxy") continue;
      out.pos = Vec3(c.value("DefaultPos", nlohmann::json()), out.pos);
      out.eul = Vec3(c.value("DefaultEul", nlohmann::json()), out.eul);
      out.floorHeight = c.value("floorHeight", out.floorHeight);
      out.fov = c.value("FOV", out.fov);
      out.xy = c.value("dir", std::string("XY")) == "XY";
      return true;
    }
  }
  return false;
}

eng::GameObject* Find(eng::GameObject& root, const std::string& path) {
  eng::Transform* t = root.GetTransform().Find(path);
  return t ? &t->Owner() : nullptr;
}

void SetText(eng::GameObject& root, const std::string& path, const std::string& value) {
  if (eng::GameObject* o = Find(root, path))
    if (auto* t = o->GetComponent<eng::Text>()) t->SetText(value);
}

void SetActive(eng::GameObject& root, const std::string& path, bool on) {
  if (eng::GameObject* o = Find(root, path)) o->SetActive(on);
}

std::string Cash(double v) {
  const char* units[] = {"", "K", "M", "B", "T"};
  int u = 0;
  while (v >= 1000 && u < 4) {
    v /= 1000;
    ++u;
  }
  return u == 0 ? fmt::format("{:.0f}", v) : fmt::format("{:.2f}{}", v, units[u]);
}

// A floor as the floor view would show it: unlocked with a machine step and
// sample figures, or waiting with its unlock button.
void DressFloor(eng::GameObject& floor, int n, bool unlocked, eng::Scene& scene) {
  floor.SetActive(true);
  const int step = (n - 1) % 5 + 1;
  SetActive(floor, "Root", unlocked);
  SetActive(floor, "upgrade/bg", unlocked);
  SetActive(floor, "upgrade/btnUnlock", !unlocked);
  SetText(floor, "upgrade/btnUnlock/txtCost", n == 1 ? "Free" : Cash(1500.0 * n * n * n));
  if (!unlocked) return;
  for (int s = 1; s <= 5; ++s) SetActive(floor, fmt::format("Root/line/tube_{}", s), s == step);
  const int level = std::min(25, step * 5 - 2);
  SetText(floor, "upgrade/bg/txtLV", fmt::format("Lv {}", level));
  SetText(floor, "upgrade/bg/btnupgrade/txtCost", Cash(120.0 * n * level * level));
  SetText(floor, "upgrade/bg/txtmoney", Cash(8.0 * n * level) + "/s");
  SetText(floor, "upgrade/bg/btnAmount/txtAmount", n % 3 == 0 ? "x10" : "x1");
  if (eng::GameObject* fill = Find(floor, "upgrade/bg/fillbg/fill"))
    if (auto* img = fill->GetComponent<eng::Image>()) img->SetFillAmount(0.2f + 0.15f * static_cast<float>(n % 5));
  for (int i = 0; i < 5; ++i) SetActive(floor, fmt::format("upgrade/bg/fillbg/star/star{}/lit", i + 1), i < step);
  // Two products on their way along the floor's path.
  eng::GameObject* products = Find(floor, "Root/Products");
  const eng::GameObject* pathObj = Find(floor, "Root/Path");
  const auto* path = pathObj ? pathObj->GetComponent<eng::Spline>() : nullptr;
  if (!products || !path) return;
  for (float at : {0.25f, 0.7f}) {
    eng::GameObject* product = eng::Instantiate("Product/Ball", &products->GetTransform(), scene);
    if (!product) continue;
    product->GetTransform().SetPosition(path->PointAtDistance(path->Length() * at));
    for (int s = 1; s <= 5; ++s) SetActive(*product, fmt::format("step{}", s), s == step);
  }
}

void AddHudGuides(eng::Scene& scene) {
  eng::GameObject& canvas = scene.CreateObject("HudGuides");
  canvas.AddComponent<eng::RectTransform>();
  canvas.AddComponent<eng::Canvas>().sortingOrder = 100;
  canvas.AddComponent<eng::CanvasScaler>();
  auto bar = [&](glm::vec2 anchor, float height) {
    eng::GameObject& o = canvas.CreateChild("bar");
    auto& rt = o.AddComponent<eng::RectTransform>();
    rt.SetAnchors({0, anchor.y}, {1, anchor.y});
    rt.SetPivot({0.5f, anchor.y});
    rt.SetSizeDelta({0, height});
    o.AddComponent<eng::Image>().color = {0.08f, 0.09f, 0.16f, 0.55f};
  };
  bar({0.5f, 1}, 150);  // currencies and the settings button
  bar({0.5f, 0}, 190);  // the bottom buttons
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws a factory scene template off-screen into a PNG"};
  std::string contentDir = FACTORY_CONTENT_DIR, map = "factory_well_valley", out = "factory_preview.png";
  std::string size = "750x1334";
  int floors = 4;
  float scroll = 0;
  bool hud = false, portal = false;
  app.add_option("--content", contentDir, "content folder");
  app.add_option("--map", map, "factory template (pool folder Factory)");
  app.add_option("--size", size, "picture size WxH (the phone's screen)");
  app.add_option("--floors", floors, "unlocked floors (0..10); the next one waits to be unlocked")
      ->check(CLI::Range(0, 10));
  app.add_option("--scroll", scroll, "camera moved down by this many floor heights")->check(CLI::Range(0.0f, 12.0f));
  app.add_option("--out", out, "PNG to write");
  app.add_flag("--hud", hud, "draw translucent bars where the game's top and bottom bars go");
  app.add_flag("--portal", portal, "draw the world portal (Portal/portal) instead of a factory");
  CLI11_PARSE(app, argc, argv);

  int w = 0, h = 0;
  if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 4096 || h > 4096) {
    std::cerr << "factory-scene-preview: --size wants WxH between 64 and 4096\n";
    return 2;
  }
  eng::SetContentRoot(contentDir);
  game::RegisterComponentTypes();
  CameraValues cam;
  if (!portal && !ReadCamera(std::filesystem::path(contentDir) / "Factory" / (map + ".prefab.json"), cam))
    std::cerr << "factory-scene-preview: no Camera values in " << map << "; using defaults\n";

  eng::SurfaceOptions options;
  options.kind = eng::SurfaceKind::Offscreen;
  options.size = {w, h};
  std::string error;
  auto surface = eng::RenderSurface::Open(options, error);
  if (!surface) {
    std::cerr << "factory-scene-preview: " << error << "\n";
    return 1;
  }
  int code = 0;
  {
    eng::Renderer renderer;
    if (!renderer.Init(error)) {
      std::cerr << "factory-scene-preview: " << error << "\n";
      return 1;
    }
    eng::Scene scene;
    if (portal) {
      // The portal brings its own camera; the main one is off meanwhile.
      map = "portal";
      floors = 0;
    }
    eng::GameObject* factory = eng::Instantiate(portal ? "Portal/portal" : "Factory/" + map, nullptr, scene);
    if (!factory) {
      std::cerr << "factory-scene-preview: no template Factory/" << map << "\n";
      return 1;
    }
    const bool bend = map.find("bend") != std::string::npos;
    std::vector<eng::ParticleSystem*> pendingBursts;
    eng::GameObject* floorParent = Find(*factory, "Floors");
    for (int n = 1; cam.xy && floorParent && n <= std::min(floors + 1, 10); ++n) {
      const std::string dir = n % 2 == 1 ? "Right" : "Left";
      eng::GameObject* floor = bend ? Find(*floorParent, fmt::format("Floor_Tube_{}_{}", dir, n))
                                    : eng::Instantiate("Floor/Floor_Tube_" + dir, &floorParent->GetTransform(), scene);
      if (!floor) continue;
      if (!bend) floor->GetTransform().SetLocalPosition({0, kFloorY[n - 1], 0});
      DressFloor(*floor, n, n <= floors, scene);
      SetActive(*factory, fmt::format("main tube/{}", n), n <= floors);
      if (n == 2 && n <= floors) {
        // The second floor was just upgraded: its coins jump.
        if (eng::GameObject* fx = Find(*floor, "upgrade/bg/FX-money"))
          if (auto* ps = fx->GetComponent<eng::ParticleSystem>()) pendingBursts.push_back(ps);
      }
      if (n == 1) {
        // A coin pop-up part way up over the first floor.
        eng::GameObject* coin = eng::Instantiate("Particles/coinCount", &floor->GetTransform(), scene);
        eng::GameObject* mark = Find(*floor, "Root/coinCount");
        if (coin && mark) {
          coin->GetTransform().SetPosition(mark->GetTransform().Position());
          if (eng::GameObject* txt = Find(*coin, "txt"))
            if (auto* t = txt->GetComponent<eng::TextMesh>()) t->text = "+1.25K";
        }
      }
    }
    // Ground layers above the dig are gone; the dig heap sits under the last floor.
    for (int k = 0; k < 5; ++k) SetActive(*factory, fmt::format("ground/layer{}", k + 1), 2 * k + 1 > floors + 1);
    if (eng::GameObject* dig = Find(*factory, "Dig/dig")) {
      dig->GetTransform().SetLocalPosition({0, kFloorY[std::min(floors + 1, 9)] - 0.2f, 0});
      dig->SetActive(floors < 10);
    }
    SetActive(*factory, "Elevators", floors + 1 > 3);
    SetActive(*factory, "ladder", floors + 1 <= 3);
    SetText(*factory, "collectUI/Canvas/txtCurCoin", "12.48K");
    SetText(*factory, "collectUI/Canvas/txtEarn", "356/s");
    if (eng::GameObject* lock = Find(*factory, "FactoryUI/Lock")) {
      lock->GetTransform().SetLocalPosition({0, kFloorY[std::min(floors + 1, 9)] + 0.45f, -0.7f});
      lock->SetActive(floors < 10);
    }
    SetText(*factory, "FactoryUI/Lock/btndig/txtmoney", "2.40K");
    SetText(*factory, "FactoryUI/Lock/fillbg/txtFill", "40.0%");
    if (eng::GameObject* fill = Find(*factory, "FactoryUI/Lock/fillbg/fill"))
      fill->GetComponent<eng::Image>()->SetFillAmount(0.4f);

    eng::GameObject& camObj = scene.CreateObject("Main Camera");
    camObj.SetActive(!portal);
    camObj.SetTag(eng::Camera::kMainTag);
    auto& camera = camObj.AddComponent<eng::Camera>();
    camera.background = eng::CameraBackground::Gradient;
    camera.gradientTop = {0.36f, 0.62f, 0.9f, 1};
    camera.gradientBottom = {0.85f, 0.93f, 0.98f, 1};
    // The camera manager's rule: tall screens see a wider angle.
    camera.fieldOfView = cam.fov * (static_cast<float>(w) / static_cast<float>(h) <= 0.5f ? 1.33f : 1.0f);
    glm::vec3 pos = cam.pos;
    if (cam.xy)
      pos.y += cam.floorHeight * scroll;
    else
      pos.z += cam.floorHeight * scroll;
    camObj.GetTransform().SetLocal(pos, cam.eul, glm::vec3(1));
    if (hud) AddHudGuides(scene);

    // A few frames of animation: state motions pose, particles move. The
    // bursts start once the panels are placed on screen.
    eng::UiSystem placed;
    placed.Layout(glm::vec2(w, h), scene);
    for (eng::ParticleSystem* ps : pendingBursts) ps->Play();
    eng::AnimWorld& world = eng::GetAnimWorld();
    for (int i = 0; i < 20; ++i) world.Step(1.0 / 60, 1.0 / 60);
    eng::UiSystem ui;
    renderer.DrawFrame(*surface, scene, ui);
    if (!surface->SavePng(out, error)) {
      std::cerr << "factory-scene-preview: " << error << "\n";
      code = 1;
    } else {
      const eng::RenderStats stats = renderer.Stats();
      std::cout << fmt::format("{} {}x{}: {} opaque and {} transparent draws, {} UI quads -> {}\n", map, w, h,
                               stats.scene.opaque, stats.scene.transparent, stats.ui.quads, out);
    }
    scene.Clear();
  }
  surface.reset();
  return code;
}
