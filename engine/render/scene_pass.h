#pragma once
// The depth-buffered 3D pass: shapes and textured quads seen through a
// camera's view and projection, lit by one directional light and ambient.
// Opaque draws go first (depth written); then the transparent ones, sorted
// back to front by the depth of their centres, blended over them without
// writing depth. The draw lists keep their capacity between frames.
#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_program.h"
#include "engine/render/gl_texture.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/mesh_data.h"
#include "engine/render/ui_batcher.h"

namespace eng {

struct SceneLight {
  // The direction the light travels, in world space (unit length).
  glm::vec3 direction{0.0f, -0.766f, 0.643f};
  glm::vec3 color{1.0f, 0.96f, 0.9f};
  glm::vec3 ambient{0.45f, 0.47f, 0.52f};
  // Ambient of faces that look down; upward faces get ambient, and the rest
  // blend between the two (soft sky-and-ground light).
  glm::vec3 groundAmbient{0.45f, 0.47f, 0.52f};
};

struct SceneDraw {
  ShapeKind shape = ShapeKind::Box;
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};  // straight alpha; below 1 the draw is transparent
  const GlTexture* texture = nullptr;  // null: flat colour; a texture is always blended
  UvRect uv;
  bool lit = true;
  bool doubleSided = false;
};

struct ScenePassStats {
  int opaque = 0;
  int transparent = 0;
};

class ScenePass {
 public:
  bool Init(std::string& error);

  void Begin(const glm::mat4& view, const glm::mat4& projection, const SceneLight& light);
  void Add(const SceneDraw& draw);
  // Draws into the bound target, whose depth buffer the caller cleared.
  void End();

  ScenePassStats Stats() const { return stats_; }

 private:
  struct Queued {
    SceneDraw draw;
    float depth;     // distance in front of the camera
    uint32_t order;  // place in the queue (transparent draws)
  };
  void DrawOne(const SceneDraw& d);

  GlProgram program_;
  struct {
    GLint viewProj, model, normal, color, lightDir, lightColor, ambient, groundAmbient, lit, uvRect, twoSided;
  } loc_{};
  std::array<std::unique_ptr<GpuMesh>, 4> meshes_;
  GlTexture white_;
  glm::mat4 view_{1.0f}, viewProj_{1.0f};
  SceneLight light_;
  std::vector<Queued> opaque_, transparent_;
  ScenePassStats stats_;
};

}  // namespace eng
