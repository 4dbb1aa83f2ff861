#pragma once
// Turns the active parts of a scene into draws of the 3D pass, seen through
// the main camera: shapes, sprites, 3D texts and particles. Inactive
// objects (and everything under them) and disabled components are skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/scene_pass.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/camera.h"

namespace eng {

class BlobShadow;
class TextMesh;
class SpriteRenderer;
class ParticleSystem;

class SceneDrawer {
 public:
  SceneDrawer(SpriteCache& sprites, TextRenderer& text) : sprites_(sprites), text_(text) {}

  // The camera the scene is seen through: the main camera, else the first
  // active one; null when there is none (nothing of the scene is drawn).
  static const Camera* ViewCamera(const Scene& scene);
  // Fills the pass for a target of this size; false when there is no camera.
  bool Collect(ScenePass& pass, const Scene& scene, glm::ivec2 target);
  void EndFrame();

 private:
  struct TextTexture {
    WeakLife life;
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    // An outlined text is drawn in its own colours (glyphs and border).
    int outline = 0;
    glm::vec4 fill{1.0f}, border{0.0f};
    uint32_t fontGeneration = 0;
    GlTexture texture;
    uint64_t lastUsed = 0;
  };
  void Visit(const GameObject& o, ScenePass& pass);
  void AddSprite(const SpriteRenderer& s, float alpha, ScenePass& pass);
  void AddTextMesh(const TextMesh& t, float alpha, ScenePass& pass);
  void AddParticles(const ParticleSystem& p, ScenePass& pass);
  void AddShadow(const BlobShadow& s, ScenePass& pass);
  glm::mat4 Placement(const Transform& t, glm::vec2 size, bool billboard) const;
  // Screen pixels an object of this world height spans at that point.
  float PixelsFor(float worldHeight, const glm::vec3& at) const;
  const GlTexture* TextureFor(const TextMesh& t, int pixelSize, int outline);
  const GlTexture& Dot();
  const GlTexture& Blob();

  SpriteCache& sprites_;
  TextRenderer& text_;
  const Camera* camera_ = nullptr;
  glm::mat4 view_{1.0f};
  glm::quat cameraRotation_{1, 0, 0, 0};
  glm::ivec2 target_{1, 1};
  SceneLight light_;
  std::unordered_map<const TextMesh*, TextTexture> texts_;
  std::unique_ptr<GlTexture> dot_, blob_;
  TextLayout layout_;
  uint64_t frame_ = 0;
};

}  // namespace eng
