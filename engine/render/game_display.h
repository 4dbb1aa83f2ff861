#pragma once
// The game's screen: a window (or an off-screen target) with its renderer,
// feeding the player's input to the engine's input service and the window's
// focus and close to the game. The executable owns one; headless runs have none.
//
// While the window is minimised or hidden nothing is drawn and the loop
// sleeps in WaitWhileHidden, so a game in the background costs next to no CPU.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/input_sink.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/render_surface.h"
#include "engine/render/renderer.h"

namespace eng {

class Input;
class Scene;
class UiSystem;

struct DisplayHooks {
  std::function<void(bool hasFocus)> focus;
  std::function<void()> quit;
};

// Passes pointer, back key and screen size to an Input, focus and quit to hooks.
class InputForwarder : public InputSink {
 public:
  InputForwarder(Input& input, DisplayHooks hooks) : input_(input), hooks_(std::move(hooks)) {}
  void OnPointerDown(float x, float y) override;
  void OnPointerUp(float x, float y) override;
  void OnPointerMove(float x, float y) override;
  void OnBackKey() override;
  void OnFocus(bool hasFocus) override;
  void OnQuit() override;
  void OnScreenSize(int width, int height) override;

 private:
  Input& input_;
  DisplayHooks hooks_;
};

class GameDisplay {
 public:
  // Null with the reason when no surface can be made.
  static std::unique_ptr<GameDisplay> Open(const SurfaceOptions& options, Input& input, DisplayHooks hooks,
                                           std::string& error);
  ~GameDisplay();

  void PumpEvents() { surface_->PumpEvents(forwarder_); }
  bool Visible() const { return surface_->Visible(); }
  // Sleeps until an event comes or timeoutMs passes (the loop's pause while hidden).
  void WaitWhileHidden(int timeoutMs) { surface_->WaitEvents(forwarder_, timeoutMs); }

  void Render(Scene& scene, UiSystem& ui);
  // Shows the frame, then (a window only: off-screen frames run flat out) lets
  // the frame pacer wait out what is left of a 60th of a second when vsync did not.
  void Present();
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error) { return surface_->SavePng(file, error); }

  RenderSurface& Surface() { return *surface_; }
  eng::Renderer& GetRenderer() { return *renderer_; }

 private:
  GameDisplay(std::unique_ptr<RenderSurface> surface, Input& input, DisplayHooks hooks);

  std::unique_ptr<RenderSurface> surface_;
  std::unique_ptr<eng::Renderer> renderer_;
  InputForwarder forwarder_;
  FramePacer pacer_;
};

}  // namespace eng
