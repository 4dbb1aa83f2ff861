/*
 * Opens a visible or hidden SDL window with an OpenGL context and carries frames through it: bind
 * the target, draw, read back if wanted, present. Open starts SDL's video subsystem, then
 * CreateContext makes the window, the context and, off-screen, the framebuffer. Later calls branch
 * on kind_, which is set before anything is created. For a window, Size reports what events_
 * holds, so a size change has to pass through Dispatch before drawing sees it.
 */
#include "engine/render/render_surface.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/heap_release.h"
#include "engine/core/log.h"
#include "engine/render/loaded_libraries.h"
#include "engine/render/png_file.h"
#include "engine/render/gl_api.h"

namespace eng {

namespace {

glm::ivec2 FitWindowToDesktop(glm::ivec2 wanted) {
  SDL_Rect usable{};
  // With no usable display bounds the wanted size stands. Otherwise both sides share one factor
  // that never enlarges: 540 x 960 on a usable 1366 x 728 gives about 0.698, so 377 x 670.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return wanted;
  // Leave room for the window's frame and the desktop's panels.
  const float fit = std::min({1.0f, 0.92f * static_cast<float>(usable.w) / static_cast<float>(wanted.x),
                              0.92f * static_cast<float>(usable.h) / static_cast<float>(wanted.y)});
  return {std::max(1, static_cast<int>(std::lround(static_cast<float>(wanted.x) * fit))),
          std::max(1, static_cast<int>(std::lround(static_cast<float>(wanted.y) * fit)))};
}

void SetContextAttributes(int samples, bool window) {
  // SDL reads these when the window and context are created, so they must be set before both; the
  // reset drops values left by an earlier try.
  SDL_GL_ResetAttributes();
  RequestGlContextVersion();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Off-screen frames go to our own framebuffer; the EGL surface only holds the context.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, window ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, window ? 8 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, window && samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, window && samples > 1 ? samples : 0);
}

}  // namespace

std::unique_ptr<RenderSurface> RenderSurface::Open(const SurfaceOptions& options, std::string& error) {
  std::unique_ptr<RenderSurface> s(new RenderSurface());
  s->kind_ = options.kind;
  // The driver's textures and targets are large blocks freed and made anew.
  ConfigureHeapRelease();
  // Taken before SDL starts, so that what the driver pulls in counts as new in KeepLoadedSince.
  const std::vector<std::string> librariesBefore = LoadedLibraries();
  if (options.kind == SurfaceKind::Offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    // Drops the override an earlier off-screen surface may have left, or the window would go to
    // the offscreen driver.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  // A touch is the pointer itself; SDL's mouse copies of touches would double it.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = fmt::format("the {} video driver does not start: {}",
                        options.kind == SurfaceKind::Offscreen ? "offscreen" : "desktop", SDL_GetError());
    return nullptr;
  }
  const bool ok = s->CreateContext(options, error);
  // Runs before ok is looked at: a failed attempt may have loaded the driver too, and destroying s
  // on return stops the video subsystem.
  KeepLoadedSince(librariesBefore);
  if (!ok) return nullptr;
  return s;
}

bool RenderSurface::CreateContext(const SurfaceOptions& options, std::string& error) {
  const bool window = kind_ == SurfaceKind::Window;
  glm::ivec2 size = options.size;
  // One side at zero or below replaces both, so a half-given size is not mixed with a default.
  if (size.x <= 0 || size.y <= 0) size = window ? FitWindowToDesktop(kDefaultWindowSize) : kDefaultOffscreenSize;
  const Uint32 flags = SDL_WINDOW_OPENGL | (window ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN);
  // Multisampled windows are not offered everywhere (some X servers): try without.
  for (int samples : {options.samples, 0}) {
    SetContextAttributes(samples, window);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               window ? size.x : 16, window ? size.y : 16, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      samples_ = window ? samples : 0;
      break;
    }
    error = fmt::format("no OpenGL 3.3 core context: {}", SDL_GetError());
    // The pixel format is fixed when a window is made, so the next try needs a new window.
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (samples <= 1) break;
  }
  if (!context_) return false;
  SDL_GL_MakeCurrent(window_, context_);
  // From here on a failure leaves window_ and context_ set; the destructor frees them when Open
  // drops the surface.
  if (std::string problem = CheckGlContextVersion(); !problem.empty()) {
    error = std::move(problem);
    return false;
  }
  if (window) {
    SDL_SetWindowMinimumSize(window_, 180, 320);
    vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    events_.SetSizes(WindowSize(), DrawableSize());
  } else {
    SDL_GL_SetSwapInterval(0);
    if (!offscreen_.Create(size.x, size.y, options.samples, error)) return false;
    events_.SetSizes(size, size);
  }
  LogInfo(fmt::format("render: {} {}x{}, {} ({})", window ? "window" : "off-screen", Size().x, Size().y,
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                      reinterpret_cast<const char*>(glGetString(GL_VERSION))));
  return true;
}

RenderSurface::~RenderSurface() {
  if (context_) {
    // Deleting GL objects needs their context current. offscreen_ itself is destroyed only after
    // this body, when the context is gone, hence the explicit release.
    SDL_GL_MakeCurrent(window_, context_);
    offscreen_.Release();  // its GL names die with the context
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 RenderSurface::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 RenderSurface::DrawableSize() const {
  int w = 0, h = 0;
  // Differs from the window size on high-density screens: 540 x 960 at scale 2 has 1080 x 1920
  // pixels.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 RenderSurface::Size() const {
  return kind_ == SurfaceKind::Offscreen ? offscreen_.Size() : events_.DrawableSize();
}

void RenderSurface::BindTarget() {
  if (kind_ == SurfaceKind::Offscreen) {
    offscreen_.Bind();
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const glm::ivec2 size = Size();
  glViewport(0, 0, size.x, size.y);
}

void RenderSurface::Present() {
  if (kind_ == SurfaceKind::Window) {
    SDL_GL_SwapWindow(window_);
    return;
  }
  // Nothing is shown, but the frame must still be handed to the driver: a
  // software driver otherwise queues frame after frame of drawing (1.5 GB
  // after a few hundred frames on llvmpipe).
  glFinish();
}

void RenderSurface::ReadPixels(std::vector<uint8_t>& rgba) {
  if (kind_ == SurfaceKind::Offscreen) {
    offscreen_.ReadPixels(rgba);
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // A swap leaves the back buffer's contents undefined, which is why reading has to come before
  // Present.
  glReadBuffer(GL_BACK);
  ReadFramebufferRows(Size().x, Size().y, rgba);
}

bool RenderSurface::SavePng(const std::filesystem::path& file, std::string& error) {
  std::vector<uint8_t> rgba;
  ReadPixels(rgba);
  return WritePng(file, Size().x, Size().y, rgba, error);
}

bool RenderSurface::Resize(glm::ivec2 size, std::string& error) {
  if (kind_ != SurfaceKind::Offscreen) {
    error = "only an off-screen surface is resized by the program";
    return false;
  }
  const int samples = offscreen_.Samples();
  // On failure events_ keeps its old sizes; it is told only once the new framebuffer exists.
  if (!offscreen_.Create(size.x, size.y, samples, error)) return false;
  events_.SetSizes(size, size);
  return true;
}

void RenderSurface::AnnounceSize(InputSink& sink) const { sink.OnScreenSize(Size().x, Size().y); }

void RenderSurface::Dispatch(const SDL_Event& e, InputSink& sink) {
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && kind_ == SurfaceKind::Window) {
    // Both sizes are asked for afresh because the SDL event carries only the window size, not the
    // pixel size.
    events_.Resized(WindowSize(), DrawableSize(), sink);
    return;
  }
  events_.Handle(e, sink);
}

void RenderSurface::PumpEvents(InputSink& sink) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Dispatch(e, sink);
}

void RenderSurface::WaitEvents(InputSink& sink, int timeoutMs) {
  SDL_Event e;
  // SDL takes this event off the queue, so it has to be dispatched here, ahead of those still
  // waiting.
  if (SDL_WaitEventTimeout(&e, timeoutMs)) Dispatch(e, sink);
  PumpEvents(sink);
}

}  // namespace eng
