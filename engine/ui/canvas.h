#pragma once
// A canvas: the root of a UI tree drawn over the scene. A root canvas (one
// with no canvas above it) covers the screen: its rectangle is the screen
// size divided by the scale factor, its pivot sits at the screen centre and
// its scale is the scale factor, so every rectangle under it comes out in
// screen pixels (origin bottom-left, y up).
//
// Draw order: root canvases by sortingOrder (ties in hierarchy order); a
// nested canvas with overrideSorting draws as its own layer with its own
// sortingOrder; within a layer, depth-first hierarchy order (later siblings
// on top). Raycasts go the opposite way.
//
// renderMode WorldAnchored: the canvas sits on an object of the 3D scene (a
// panel over a floor) and is laid out and drawn in screen space, at its
// scaler's factor (the default scaler's without one), with its rectangle
// (the size set in its rect) centred at the screen point where the main
// camera sees its object. It is hidden while that point is behind the camera,
// more than one and a half rectangles off the screen, or there is no main
// camera. With keepInsideWidth, a world-anchored canvas whose point comes
// out near a side of the screen is moved sideways just enough to show its
// whole rectangle (a panel beside a near object of the scene, seen from a
// camera swung to the other side), unless it is wider than the screen.
// All world-anchored canvases draw under the
// screen canvases (windows cover them), among themselves by sortingOrder and
// then farthest first.
#include <glm/glm.hpp>

#include "engine/core/enum_reflect.h"
#include "engine/scene/game_object.h"

namespace eng {

FACTORY_ENUM(RenderMode, ScreenSpaceOverlay = 0, WorldAnchored = 1)

class Canvas : public Component {
 public:
  int32_t sortingOrder = 0;
  bool overrideSorting = false;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  bool keepInsideWidth = false;

  bool IsWorldAnchored() const { return renderMode == RenderMode::WorldAnchored; }
  // A world-anchored canvas: whether the last layout put it on screen, and
  // how far in front of the camera its point was.
  bool OnScreen() const { return onScreen_; }
  float Depth() const { return depth_; }

  // The factor set by the last layout pass (1 without a scaler).
  float ScaleFactor() const { return scaleFactor_; }
  // A root canvas has no canvas above it.
  bool IsRoot() const;

 private:
  friend class UiSystem;
  float scaleFactor_ = 1.0f;
  bool onScreen_ = true;
  float depth_ = 0.0f;
};

FACTORY_ENUM(ScaleMode, ConstantPixelSize = 0, ScaleWithScreenSize = 1)

// How big the UI is on a screen. With ScaleWithScreenSize the factor blends
// (logarithmically) between width/refWidth and height/refHeight by
// matchWidthOrHeight: 0 follows the width, 1 the height.
class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{750.0f, 1334.0f};
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;  // for ConstantPixelSize

  float FactorFor(const glm::vec2& screenSize) const;
};

}  // namespace eng
