#pragma once
// A UI component whose hit test always fails: the graphics of its object
// (and of the objects below it) let touches pass to whatever lies behind,
// while still being drawn.
#include "engine/ui/graphic.h"

namespace game {

class TouchIgnore : public eng::RaycastFilter {
 public:
  bool IsRaycastLocationValid(const glm::vec2&) const override { return false; }
};

}  // namespace game
