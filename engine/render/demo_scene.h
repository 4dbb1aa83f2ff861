#pragma once
// The engine's demo scene: a camera over a green floor with rows of shapes
// of every kind in the kit's colours (a few of them see-through), a sun, a
// floating label and a coin sprite. Used to look at the renderer, and by its
// tests and benchmarks.
#include "engine/scene/game_object.h"

namespace eng {

struct DemoScene {
  GameObject* camera = nullptr;
  GameObject* shapes = nullptr;  // parent of the shapes
  GameObject* label = nullptr;
};

// shapeCount shapes in rows of ten, starting near the camera.
DemoScene BuildDemoScene(Scene& scene, int shapeCount = 30);

}  // namespace eng
