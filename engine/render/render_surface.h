#pragma once
// Where frames go: a resizable portrait window on the desktop, or an
// off-screen framebuffer under SDL's "offscreen" video driver (EGL on Mesa's
// llvmpipe), which needs neither an X server nor a GPU. Both give the same
// OpenGL 3.3 core context, so every frame is drawn by the same code.
//
// One surface per process: SDL's video subsystem is started with the
// surface's driver and stopped when it goes.
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_framebuffer.h"
#include "engine/render/window_events.h"

struct SDL_Window;

namespace eng {

class InputSink;

enum class SurfaceKind { Window, Offscreen };

struct SurfaceOptions {
  SurfaceKind kind = SurfaceKind::Offscreen;
  // 0 x 0: the window is 540 x 960 made to fit the desktop; off-screen it
  // is the 750 x 1334 reference canvas.
  glm::ivec2 size{0, 0};
  std::string title = "Factory";
  bool vsync = true;
  // Multisampling of the scene's edges; falls back to none when refused.
  int samples = 4;
};

class RenderSurface {
 public:
  static constexpr glm::ivec2 kDefaultWindowSize{540, 960};
  static constexpr glm::ivec2 kDefaultOffscreenSize{750, 1334};

  // Null with the reason when no context can be made (no display, no EGL).
  static std::unique_ptr<RenderSurface> Open(const SurfaceOptions& options, std::string& error);
  ~RenderSurface();
  RenderSurface(const RenderSurface&) = delete;
  RenderSurface& operator=(const RenderSurface&) = delete;

  SurfaceKind Kind() const { return kind_; }
  // Pixels of what is drawn.
  glm::ivec2 Size() const;
  // False while the window is minimised or hidden; off-screen always true.
  bool Visible() const { return kind_ == SurfaceKind::Offscreen || events_.Visible(); }

  // Binds the target of the frame (the window's back buffer or the
  // off-screen framebuffer) with the viewport over all of it.
  void BindTarget();
  // Shows the frame (window); nothing to do off-screen.
  void Present();
  // The frame as drawn so far (call before Present), rows from the top.
  void ReadPixels(std::vector<uint8_t>& rgba);
  bool SavePng(const std::filesystem::path& file, std::string& error);

  // Off-screen only: a new size for the following frames.
  bool Resize(glm::ivec2 size, std::string& error);

  // Feeds every waiting event to the sink; never blocks.
  void PumpEvents(InputSink& sink);
  // Blocks until an event arrives or timeoutMs passes, then pumps: the
  // loop's way to sleep while the window is minimised.
  void WaitEvents(InputSink& sink, int timeoutMs);
  // The first screen-size report to a newly attached sink.
  void AnnounceSize(InputSink& sink) const;

  SDL_Window* Window() const { return window_; }
  bool VsyncOn() const { return vsync_; }

 private:
  RenderSurface() = default;
  bool CreateContext(const SurfaceOptions& options, std::string& error);
  void Dispatch(const union SDL_Event& e, InputSink& sink);
  glm::ivec2 WindowSize() const;
  glm::ivec2 DrawableSize() const;

  SurfaceKind kind_ = SurfaceKind::Offscreen;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GlFramebuffer offscreen_;
  WindowEvents events_;
  int samples_ = 0;
  bool vsync_ = false;
};

// True when the desktop has a display to open a window on (DISPLAY or
// WAYLAND_DISPLAY is set; in the browser, always). Nothing is opened to find out.
bool DisplayAvailable();

}  // namespace eng
