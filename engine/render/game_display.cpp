/*
 * Ties a render surface, its renderer and the input forwarder into one display. Open builds them
 * in order, surface first, then renderer, then the first size report, and gives up with null if
 * either of the first two fails. Each frame then goes through Render, which draws into the
 * surface, and Present, which shows it.
 */
#include "engine/render/game_display.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"

namespace eng {

void InputForwarder::OnPointerDown(float x, float y) { input_.PointerDown({x, y}); }
void InputForwarder::OnPointerUp(float x, float y) { input_.PointerUp({x, y}); }
void InputForwarder::OnPointerMove(float x, float y) { input_.PointerMove({x, y}); }
void InputForwarder::OnBackKey() { input_.PressBack(); }
void InputForwarder::OnScreenSize(int width, int height) { input_.SetScreenSize({width, height}); }

void InputForwarder::OnFocus(bool hasFocus) {
  // An empty std::function throws when called, so an unset hook is skipped.
  if (hooks_.focus) hooks_.focus(hasFocus);
}

void InputForwarder::OnQuit() {
  if (hooks_.quit) hooks_.quit();
}

GameDisplay::GameDisplay(std::unique_ptr<RenderSurface> surface, Input& input, DisplayHooks hooks)
    : surface_(std::move(surface)), forwarder_(input, std::move(hooks)) {}

GameDisplay::~GameDisplay() {
  renderer_.reset();  // its GL objects go while the context is still there
  surface_.reset();
}

std::unique_ptr<GameDisplay> GameDisplay::Open(const SurfaceOptions& options, Input& input, DisplayHooks hooks,
                                               std::string& error) {
  auto surface = RenderSurface::Open(options, error);
  if (!surface) return nullptr;
  // The constructor is private, which make_unique cannot reach.
  std::unique_ptr<GameDisplay> d(new GameDisplay(std::move(surface), input, std::move(hooks)));
  d->renderer_ = std::make_unique<eng::Renderer>();
  if (!d->renderer_->Init(error)) return nullptr;
  // Passes the starting size through the forwarder, so the Input has it before Open returns.
  d->surface_->AnnounceSize(d->forwarder_);
  return d;
}

void GameDisplay::Render(Scene& scene, UiSystem& ui) {
  if (!surface_->Visible()) return;
  renderer_->DrawFrame(*surface_, scene, ui);
}

void GameDisplay::Present() {
  surface_->Present();
  if (surface_->Kind() == SurfaceKind::Window) pacer_.FramePresented();
}

}  // namespace eng
