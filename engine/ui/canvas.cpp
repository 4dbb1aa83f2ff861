/*
 * Tells root canvases from nested ones and computes the scale factor of a canvas for a screen
 * size.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool Canvas::IsRoot() const {
  for (GameObject* o = Owner().Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

float CanvasScaler::FactorFor(const glm::vec2& screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logW = std::log2(screenSize.x / referenceResolution.x);
  const float logH = std::log2(screenSize.y / referenceResolution.y);
  // A 1500x1334 screen against 750x1334 gives logs 1 and 0; match 0.5 yields 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * match);
}

}  // namespace eng
