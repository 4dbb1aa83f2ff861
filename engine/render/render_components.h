#pragma once
// Components only the renderer reads: the scene's shapes, sprites and 3D
// texts, the directional light, and an outline effect for UI texts and
// images. RegisterRenderComponents makes them available to templates.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh_data.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

namespace eng {

// One of the generated shapes at the object's transform, in a flat colour
// (alpha below 1 draws it transparent, sorted back to front).
class ShapeRenderer : public Component {
 public:
  ShapeKind shape = ShapeKind::Box;
  glm::vec4 color{1.0f};
  bool lit = true;
};

// A sprite on a quad in the scene, facing the camera when billboard is on
// (else along the object's orientation, facing -z like a quad). Its size in
// world units is its pixel size over pixelsPerUnit, times the object's scale.
class SpriteRenderer : public Component {
 public:
  std::string sprite;
  glm::vec4 color{1.0f};
  float pixelsPerUnit = 100.0f;
  bool billboard = false;
};

// A line of text in the scene (a label over a machine, a floating amount),
// drawn like a sprite: its height in world units is fontSize / pixelsPerUnit.
// With an outline colour (alpha above 0) the glyphs get a border
// outlineWidth times the font size wide, so the text reads on any floor.
class TextMesh : public Component {
 public:
  std::string text;
  int32_t fontSize = 32;
  glm::vec4 color{1.0f};
  float pixelsPerUnit = 100.0f;
  bool bold = false;
  bool billboard = true;
  glm::vec4 outlineColor{0.0f};
  float outlineWidth = 0.08f;
};

// The scene's sun: travels along the object's forward (+z) axis. ambient
// lights faces that look up, groundAmbient those that look down (alpha 0,
// the default: the same as ambient).
class DirectionalLight : public Component {
 public:
  glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;
  glm::vec4 ambient{0.45f, 0.47f, 0.52f, 1.0f};
  glm::vec4 groundAmbient{0.0f, 0.0f, 0.0f, 0.0f};
};

// A soft dark spot on the ground under the object, so shapes sit on their
// floor instead of floating: a round blur size.x by size.y world units (times
// the object's x and z scale), lift above the object's origin, flat in the
// world's x-z plane whatever the object's rotation.
class BlobShadow : public Component {
 public:
  glm::vec2 size{1.0f, 1.0f};
  float lift = 0.01f;
  float opacity = 0.35f;
};

// Draws a border around a UI text (or four offset copies of an image) in
// effectColor; effectDistance.x is the width in canvas units.
class Outline : public Shadow {};

void RegisterRenderComponents();

}  // namespace eng
