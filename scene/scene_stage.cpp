/*
 * Gives the active scene a main camera and a directional light. Each has its own check, so a scene
 * that brings only one of them still gets the other.
 */
#include "scene/scene_stage.h"

#include "engine/render/render_components.h"
#include "engine/scene/camera.h"

namespace game {

void SetUpSceneStage() {
  eng::Scene& scene = eng::Scene::Active();
  if (!eng::Camera::Main(scene)) {
    eng::GameObject& go = scene.CreateObject("Main Camera");
    go.SetTag(eng::Camera::kMainTag);
    go.MarkPersistent();
    auto& camera = go.AddComponent<eng::Camera>();
    camera.fieldOfView = 35;
    // Ten units back on z, unrotated and at unit scale.
    go.GetTransform().SetLocal({0, 0, -10}, {0, 0, 0}, {1, 1, 1});
  }
  if (!scene.FindComponent<eng::DirectionalLight>()) {
    eng::GameObject& go = scene.CreateObject("Directional Light");
    go.MarkPersistent();
    go.AddComponent<eng::DirectionalLight>();
    // From above, slightly from the left and from the viewer's side.
    go.GetTransform().SetLocalEulerAngles({50, 30, 0});
  }
}

}  // namespace game
