/*
 * Fills the given scene with a fixed set of objects: camera, sun, floor, a grid of shapes, a label
 * and a coin. Placement, kind and colour of a shape follow from its index alone, so the same count
 * gives the same layout. The returned pointers refer to objects created in the scene.
 */
#include "engine/render/demo_scene.h"

#include "engine/render/render_components.h"
#include "engine/scene/camera.h"

namespace eng {

namespace {

constexpr glm::vec4 kColors[] = {
    {0.24f, 0.55f, 0.99f, 1}, {1.00f, 0.78f, 0.00f, 1}, {0.24f, 0.78f, 0.35f, 1},
    {0.94f, 0.28f, 0.24f, 1}, {0.61f, 0.36f, 0.90f, 1}, {1.00f, 0.44f, 0.00f, 1},
};

}  // namespace

DemoScene BuildDemoScene(Scene& scene, int shapeCount) {
  DemoScene d;
  d.camera = &scene.CreateObject("Main Camera");
  d.camera->SetTag(Camera::kMainTag);
  d.camera->GetTransform().SetPosition({0, 7, -11});
  d.camera->GetTransform().SetEulerAngles({28, 0, 0});
  d.camera->AddComponent<Camera>().fieldOfView = 60;

  GameObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<DirectionalLight>();

  GameObject& floor = scene.CreateObject("Floor");
  floor.GetTransform().SetLocal({0, -0.05f, 40}, {0, 0, 0}, {60, 0.1f, 110});
  floor.AddComponent<ShapeRenderer>().color = {0.62f, 0.84f, 0.47f, 1};

  d.shapes = &scene.CreateObject("Shapes");
  for (int i = 0; i < shapeCount; ++i) {
    GameObject& o = d.shapes->CreateChild("Shape");
    // Shape 23 lands in row 2, column 3: x = -3.6 + 2.4 = -1.2, z = 1.8, turned by 391 % 90 = 31
    // degrees, and is a sphere (23 % 3 = 2). The ten columns span x from -3.6 to 3.6.
    const int row = i / 10, col = i % 10;
    const auto kind = static_cast<ShapeKind>(i % 3);  // box, cylinder, sphere
    // Cylinders are two units tall at scale one: scaled down to stand as high as the rest.
    const glm::vec3 scale = kind == ShapeKind::Cylinder ? glm::vec3(0.55f, 0.3f, 0.55f) : glm::vec3(0.6f);
    o.GetTransform().SetLocal({-3.6f + 0.8f * static_cast<float>(col), 0.3f, 0.9f * static_cast<float>(row)},
                              {0, static_cast<float>(i * 17 % 90), 0}, scale);
    auto& r = o.AddComponent<ShapeRenderer>();
    r.shape = kind;
    // With six colours and three kinds, a colour stays with one kind: the first and fourth go to
    // boxes.
    r.color = kColors[static_cast<size_t>(i) % std::size(kColors)];
    // Among the default 30 shapes these are 3, 10, 17 and 24.
    if (i % 7 == 3) r.color.a = 0.55f;  // a few see-through ones, blended back to front
  }

  d.label = &scene.CreateObject("Label");
  d.label->GetTransform().SetPosition({0, 3.2f, 2});
  auto& text = d.label->AddComponent<TextMesh>();
  text.text = "Factory";
  text.fontSize = 64;
  text.bold = true;

  GameObject& coin = scene.CreateObject("Coin");
  coin.GetTransform().SetPosition({2.6f, 3.0f, 2});
  auto& sprite = coin.AddComponent<SpriteRenderer>();
  sprite.sprite = "Atlas/UI/coin_02";
  sprite.billboard = true;
  return d;
}

}  // namespace eng
