#pragma once
// One frame: the scene through its camera, then the UI's canvases over it,
// into whatever target is bound (a window or an off-screen framebuffer).
// Needs a current OpenGL 3.3 context (a RenderSurface) for its whole life,
// and must go before the surface does.
#include <glm/vec4.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/backdrop.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/scene_pass.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/text_renderer.h"
#include "engine/render/ui_batcher.h"
#include "engine/render/ui_drawer.h"

namespace eng {

class RenderSurface;
class UiSystem;
class Scene;

struct RenderStats {
  ScenePassStats scene;
  UiBatchStats ui;
  TextAtlasStats text;
  SpriteCacheStats sprites;
  size_t openFonts = 0;  // SDL_ttf fonts open (faces x sizes x weights x outlines)
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Shaders, fonts; false with the reason.
  bool Init(std::string& error);

  // Lays the UI out for the surface's size and draws the frame into the
  // surface's target (call Present on the surface after).
  void DrawFrame(RenderSurface& surface, Scene& scene, UiSystem& ui);
  // The same for any bound target of this size.
  void DrawFrame(glm::ivec2 size, Scene& scene, UiSystem& ui);

  // Behind everything when the scene has no camera (a camera brings its own
  // background colour or gradient).
  void SetClearColor(const glm::vec4& c) { clear_ = c; }
  RenderStats Stats() const;

  TextRenderer& Text() { return text_; }
  SpriteCache& Sprites() { return sprites_; }
  UiBatcher& Batcher() { return batch_; }
  ScenePass& Pass() { return pass_; }

 private:
  // Frames between two hand-backs of free heap pages (the caches' idle
  // checks run every 120 frames).
  static constexpr uint64_t kHeapReleaseFrames = 600;

  glm::vec4 clear_{0.53f, 0.78f, 0.93f, 1.0f};
  uint64_t frame_ = 0;
  UiBatcher batch_;
  Backdrop backdrop_;
  ScenePass pass_;
  TextRenderer text_;
  SpriteCache sprites_;
  UiDrawer uiDrawer_{sprites_, text_};
  SceneDrawer sceneDrawer_{sprites_, text_};
};

}  // namespace eng
