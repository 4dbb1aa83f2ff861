#include "engine/render/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

glm::vec2 UvAt(glm::vec2 p, glm::vec2 size) {
  return {size.x > 0 ? p.x / size.x : 0.0f, size.y > 0 ? 1.0f - p.y / size.y : 0.0f};
}

void AddBox(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi, std::vector<LocalQuad>& out) {
  if (hi.x - lo.x <= 0 || hi.y - lo.y <= 0) return;
  // uvLo/uvHi are in "v up" terms here; the texture's v runs down.
  out.push_back({{glm::vec2{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}},
                 {glm::vec2{uvLo.x, 1 - uvLo.y}, {uvHi.x, 1 - uvLo.y}, {uvHi.x, 1 - uvHi.y}, {uvLo.x, 1 - uvHi.y}}});
}

// A convex polygon of few corners: a rectangle cut by two lines has at most six.
struct Poly {
  std::array<glm::vec2, 8> p;
  size_t n = 0;
};

// Keeps the part of a convex polygon on the left of the line through a
// along dir (cross(dir, p - a) >= 0).
Poly ClipLeftOf(const Poly& poly, glm::vec2 a, glm::vec2 dir) {
  auto side = [&](glm::vec2 p) { return dir.x * (p.y - a.y) - dir.y * (p.x - a.x); };
  Poly out;
  for (size_t i = 0; i < poly.n && out.n + 2 <= out.p.size(); ++i) {
    const glm::vec2 p = poly.p[i], q = poly.p[(i + 1) % poly.n];
    const float sp = side(p), sq = side(q);
    if (sp >= 0) out.p[out.n++] = p;
    if ((sp >= 0) != (sq >= 0)) out.p[out.n++] = p + (q - p) * (sp / (sp - sq));
  }
  return out;
}

// The part of the rectangle inside the wedge from angle a0 to a1 (radians,
// a1 > a0, at most a quarter turn) around the centre, as triangles.
void AddWedge(glm::vec2 size, glm::vec2 centre, float a0, float a1, std::vector<LocalQuad>& out) {
  if (a1 - a0 <= 1e-6f) return;
  Poly poly;
  poly.p[0] = {0, 0}, poly.p[1] = {size.x, 0}, poly.p[2] = {size.x, size.y}, poly.p[3] = {0, size.y};
  poly.n = 4;
  poly = ClipLeftOf(poly, centre, {std::cos(a0), std::sin(a0)});
  poly = ClipLeftOf(poly, centre, -glm::vec2(std::cos(a1), std::sin(a1)));
  for (size_t i = 1; i + 1 < poly.n; ++i) {
    const glm::vec2 a = poly.p[0], b = poly.p[i], c = poly.p[i + 1];
    out.push_back({{a, b, c, c}, {UvAt(a, size), UvAt(b, size), UvAt(c, size), UvAt(c, size)}});
  }
}

// Fills a sweep of total (radians, signed) from start around the centre.
void AddSweep(glm::vec2 size, glm::vec2 centre, float start, float sweep, std::vector<LocalQuad>& out) {
  const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
  const float quarter = std::numbers::pi_v<float> / 2;
  for (float a = lo; a < hi - 1e-6f; a += quarter) AddWedge(size, centre, a, std::min(a + quarter, hi), out);
}

}  // namespace

void SimpleQuads(glm::vec2 size, std::vector<LocalQuad>& out) { AddBox({0, 0}, size, {0, 0}, {1, 1}, out); }

void SlicedQuads(glm::vec2 size, glm::vec2 spriteSize, glm::vec4 border, std::vector<LocalQuad>& out) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0) return SimpleQuads(size, out);
  // Borders on the rectangle: shrunk together when they would overlap.
  glm::vec4 b = border;
  if (b.x + b.z > size.x && b.x + b.z > 0) b.x = b.x * size.x / (b.x + b.z), b.z = size.x - b.x;
  if (b.y + b.w > size.y && b.y + b.w > 0) b.y = b.y * size.y / (b.y + b.w), b.w = size.y - b.y;
  const float xs[4] = {0, b.x, size.x - b.z, size.x};
  const float ys[4] = {0, b.y, size.y - b.w, size.y};
  const float us[4] = {0, border.x / spriteSize.x, 1 - border.z / spriteSize.x, 1};
  const float vs[4] = {0, border.y / spriteSize.y, 1 - border.w / spriteSize.y, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) AddBox({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, out);
}

void TiledQuads(glm::vec2 size, glm::vec2 spriteSize, std::vector<LocalQuad>& out) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0) return SimpleQuads(size, out);
  // A sprite much smaller than the area would make thousands of quads; cap the count.
  const glm::vec2 tile = glm::max(spriteSize, size / 64.0f);
  for (float y = 0; y < size.y; y += tile.y) {
    for (float x = 0; x < size.x; x += tile.x) {
      const glm::vec2 hi = glm::min(glm::vec2(x, y) + tile, size);
      AddBox({x, y}, hi, {0, 0}, (hi - glm::vec2(x, y)) / tile, out);
    }
  }
}

void FilledQuads(glm::vec2 size, FillMethod method, int32_t origin, bool clockwise, float amount,
                 std::vector<LocalQuad>& out) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  const float pi = std::numbers::pi_v<float>;
  switch (method) {
    case FillMethod::Horizontal: {
      const float w = size.x * amount;
      const float x0 = origin == 1 ? size.x - w : 0;
      AddBox({x0, 0}, {x0 + w, size.y}, {x0 / size.x, 0}, {(x0 + w) / size.x, 1}, out);
      return;
    }
    case FillMethod::Vertical: {
      const float h = size.y * amount;
      const float y0 = origin == 1 ? size.y - h : 0;
      AddBox({0, y0}, {size.x, y0 + h}, {0, y0 / size.y}, {1, (y0 + h) / size.y}, out);
      return;
    }
    case FillMethod::Radial90: {
      // Each corner's quarter, as [low, high] angles; clockwise runs from high to low.
      const glm::vec2 corners[4] = {{0, 0}, {0, size.y}, {size.x, size.y}, {size.x, 0}};
      const float lows[4] = {0, -pi / 2, pi, pi / 2};
      const int o = std::clamp(origin, 0, 3);
      const float sweep = pi / 2 * amount;
      AddSweep(size, corners[o], clockwise ? lows[o] + pi / 2 : lows[o], clockwise ? -sweep : sweep, out);
      return;
    }
    case FillMethod::Radial180: {
      const glm::vec2 centres[4] = {{size.x / 2, 0}, {0, size.y / 2}, {size.x / 2, size.y}, {size.x, size.y / 2}};
      const float lows[4] = {0, -pi / 2, pi, pi / 2};
      const int o = std::clamp(origin, 0, 3);
      const float sweep = pi * amount;
      AddSweep(size, centres[o], clockwise ? lows[o] + pi : lows[o], clockwise ? -sweep : sweep, out);
      return;
    }
    case FillMethod::Radial360: {
      const float starts[4] = {-pi / 2, 0, pi / 2, pi};
      const float sweep = 2 * pi * amount;
      AddSweep(size, size / 2.0f, starts[std::clamp(origin, 0, 3)], clockwise ? -sweep : sweep, out);
      return;
    }
  }
}

glm::vec4 PreserveAspect(glm::vec2 size, glm::vec2 spriteSize, glm::vec2 pivot) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || size.x <= 0 || size.y <= 0) return {0, 0, size.x, size.y};
  const float scale = std::min(size.x / spriteSize.x, size.y / spriteSize.y);
  const glm::vec2 drawn = spriteSize * scale;
  const glm::vec2 offset = (size - drawn) * pivot;
  return {offset.x, offset.y, drawn.x, drawn.y};
}

}  // namespace eng
