#include "engine/render/renderer.h"


#include "engine/core/heap_release.h"
#include "engine/render/render_surface.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"
#include "engine/render/gl_api.h"

namespace eng {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::Init(std::string& error) {
  return batch_.Init(error) && backdrop_.Init(error) && pass_.Init(error) && text_.Init(error);
}

void Renderer::DrawFrame(RenderSurface& surface, Scene& scene, UiSystem& ui) {
  surface.BindTarget();
  DrawFrame(surface.Size(), scene, ui);
}

void Renderer::DrawFrame(glm::ivec2 size, Scene& scene, UiSystem& ui) {
  backdrop_.Clear(SceneDrawer::ViewCamera(scene), clear_);
  text_.BeginFrame();

  if (sceneDrawer_.Collect(pass_, scene, size)) pass_.End();

  // The draw list must match this frame's objects and this target's size;
  // the loop's late layout of this frame already does, unless something
  // changed since.
  ui.LayoutIfStale(glm::vec2(size), scene);
  batch_.Begin(size);
  uiDrawer_.Draw(batch_, ui, scene.Frame());
  batch_.End();

  sceneDrawer_.EndFrame();
  sprites_.EndFrame();
  // The caches let go of what sat idle; the heap's holes they leave go back
  // to the system, so resident memory follows what is in use.
  if (++frame_ % kHeapReleaseFrames == 0) ReleaseFreeHeap();
}

RenderStats Renderer::Stats() const {
  return {pass_.Stats(), batch_.Stats(), text_.Atlas().Stats(), sprites_.Stats(), text_.Fonts().OpenFonts()};
}

}  // namespace eng
