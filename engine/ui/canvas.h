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
#include <glm/glm.hpp>

#include "engine/core/enum_reflect.h"
#include "engine/scene/game_object.h"

namespace eng {

class Canvas : public Component {
 public:
  int32_t sortingOrder = 0;
  bool overrideSorting = false;

  // The factor set by the last layout pass (1 without a scaler).
  float ScaleFactor() const { return scaleFactor_; }
  // A root canvas has no canvas above it.
  bool IsRoot() const;

 private:
  friend class UiSystem;
  float scaleFactor_ = 1.0f;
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
