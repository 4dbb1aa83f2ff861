#pragma once
// An off-screen GL surface for pixel tests: small frames drawn with the real
// renderer code and read back. These run everywhere (Mesa's llvmpipe through
// SDL's offscreen driver), so a surface that cannot open is a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_surface.h"

namespace eng::test {

struct Pixel {
  int r = 0, g = 0, b = 0, a = 0;
};

// A frame read back from the surface; coordinates from the bottom-left.
class Frame {
 public:
  Frame() = default;
  Frame(glm::ivec2 size, std::vector<uint8_t> rgba) : size_(size), rgba_(std::move(rgba)) {}
  Pixel At(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) {
      ADD_FAILURE() << "probe (" << x << ", " << y << ") is outside the frame";
      return {};
    }
    const size_t row = static_cast<size_t>(size_.y - 1 - y);
    const uint8_t* p = &rgba_[(row * static_cast<size_t>(size_.x) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  glm::ivec2 Size() const { return size_; }
  const std::vector<uint8_t>& Bytes() const { return rgba_; }

 private:
  glm::ivec2 size_{0, 0};
  std::vector<uint8_t> rgba_;
};

// Within tol of the expected colour (0..255 per channel, alpha ignored).
inline ::testing::AssertionResult Near(const Pixel& p, const glm::ivec3& want, int tol = 6) {
  const int d = std::max({std::abs(p.r - want.r), std::abs(p.g - want.g), std::abs(p.b - want.b)});
  if (d <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") is not within " << tol
                                       << " of (" << want.r << ", " << want.g << ", " << want.b << ")";
}

class OffscreenTest : public ::testing::Test {
 protected:
  void OpenSurface(glm::ivec2 size) {
    SurfaceOptions o;
    o.kind = SurfaceKind::Offscreen;
    o.size = size;
    o.samples = 0;  // exact edges for pixel probes
    std::string error;
    surface_ = RenderSurface::Open(o, error);
    ASSERT_NE(surface_, nullptr) << error;
  }
  void BeginFrame(const glm::vec4& clear) {
    surface_->BindTarget();
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  Frame Read() {
    std::vector<uint8_t> rgba;
    surface_->ReadPixels(rgba);
    return Frame(surface_->Size(), std::move(rgba));
  }
  // Surface last: everything made with its context goes first.
  void TearDown() override { surface_.reset(); }

  std::unique_ptr<RenderSurface> surface_;
};

}  // namespace eng::test
