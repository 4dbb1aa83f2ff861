#pragma once
// What the benchmarks of the running game draw with: an off-screen surface,
// the renderer, its UI and scene drawers, and the CPU side of drawing a frame
// (the UI laid out and batched, the scene's draw list collected).
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/ui_drawer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"

namespace benchsupport {

class RenderSubmission {
 public:
  RenderSubmission() = default;
  RenderSubmission(const RenderSubmission&) = delete;
  RenderSubmission& operator=(const RenderSubmission&) = delete;
  ~RenderSubmission() {
    CloseRenderer();
    surface_.reset();
  }

  // Opens the surface and the renderer at size; false with the reason
  // (no GL context here, say), and the benchmark skips its drawing part.
  bool Open(glm::ivec2 size, std::string& error) {
    size_ = size;
    eng::SurfaceOptions so;
    so.kind = eng::SurfaceKind::Offscreen;
    so.size = size;
    surface_ = eng::RenderSurface::Open(so, error);
    if (!surface_) return false;
    renderer_ = std::make_unique<eng::Renderer>();
    if (!renderer_->Init(error)) renderer_.reset();
    return renderer_ != nullptr;
  }
  // The drawers, then the renderer, go before the game they drew; the
  // surface (the GL context) stays until this ends.
  void CloseRenderer() {
    sceneDrawer_.reset();
    uiDrawer_.reset();
    renderer_.reset();
  }
  bool Ready() const { return renderer_ != nullptr; }

  // The UI, laid out by the caller, batched.
  void DrawUi(const eng::UiSystem& ui) {
    if (!renderer_) return;
    eng::UiBatcher& batch = renderer_->Batcher();
    batch.Begin(size_);
    if (!uiDrawer_) uiDrawer_ = std::make_unique<eng::UiDrawer>(renderer_->Sprites(), renderer_->Text());
    uiDrawer_->Draw(batch, ui);
  }
  // The scene's draw list for the frame.
  void CollectScene(const eng::Scene& scene) {
    if (!renderer_) return;
    if (!sceneDrawer_) sceneDrawer_ = std::make_unique<eng::SceneDrawer>(renderer_->Sprites(), renderer_->Text());
    sceneDrawer_->Collect(renderer_->Pass(), scene, size_);
    sceneDrawer_->EndFrame();
  }
  // A whole frame's submission: the UI laid out and batched, then the scene.
  void Submit(eng::UiSystem& ui, eng::Scene& scene) {
    if (!renderer_) return;
    ui.Layout(glm::vec2(size_), scene);
    DrawUi(ui);
    CollectScene(scene);
  }

 private:
  glm::ivec2 size_{0, 0};
  std::unique_ptr<eng::RenderSurface> surface_;
  std::unique_ptr<eng::Renderer> renderer_;
  std::unique_ptr<eng::UiDrawer> uiDrawer_;
  std::unique_ptr<eng::SceneDrawer> sceneDrawer_;
};

}  // namespace benchsupport
