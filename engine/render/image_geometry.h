#pragma once
// The quads of a UI image inside its rectangle, for each way an image can
// be drawn: simple, sliced (corners kept, edges and centre stretched),
// tiled, and filled (horizontal, vertical or radial around a corner, an
// edge or the centre). Positions are the rectangle's own units from its
// bottom-left corner, y up; uv has v = 0 at the sprite's top.
//
// A triangle comes out as a quad whose last two corners coincide, so every
// shape goes through the same quad batcher.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/ui/graphic.h"

namespace eng {

struct LocalQuad {
  std::array<glm::vec2, 4> pos;
  std::array<glm::vec2, 4> uv;
};

void SimpleQuads(glm::vec2 size, std::vector<LocalQuad>& out);
// border: left, bottom, right, top in the sprite's own pixels, which are
// the rectangle's units too; shrunk when the rectangle is smaller than the
// two borders together.
void SlicedQuads(glm::vec2 size, glm::vec2 spriteSize, glm::vec4 border, std::vector<LocalQuad>& out);
// Copies of the sprite at its own size from the bottom-left, the last row
// and column cut.
void TiledQuads(glm::vec2 size, glm::vec2 spriteSize, std::vector<LocalQuad>& out);
// origin follows the usual numbering: horizontal 0 left, 1 right; vertical
// 0 bottom, 1 top; radial 90 0 bottom-left, 1 top-left, 2 top-right,
// 3 bottom-right; radial 180 0 bottom, 1 left, 2 top, 3 right; radial 360
// 0 bottom, 1 right, 2 top, 3 left.
void FilledQuads(glm::vec2 size, FillMethod method, int32_t origin, bool clockwise, float amount,
                 std::vector<LocalQuad>& out);

// Fits a sprite's proportions inside size, placed by the pivot (0..1): the
// offset and size of the drawn area.
glm::vec4 PreserveAspect(glm::vec2 size, glm::vec2 spriteSize, glm::vec2 pivot);

}  // namespace eng
