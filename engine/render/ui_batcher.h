#pragma once
// Textured, tinted quads in screen pixels (origin bottom-left), drawn in the
// order they were added. Consecutive quads with the same texture and clip
// rectangle go out in one draw call. The vertex and batch lists keep their
// capacity between frames, so a steady frame allocates nothing.
//
// Colours are straight (not premultiplied) RGBA in 0..1; a texture holds
// premultiplied colour (GlTexture). A null texture draws flat colour.

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/gl_program.h"
#include "engine/render/gl_texture.h"
#include "engine/render/gl_api.h"

namespace eng {

// Pixels: x, y of the bottom-left corner, then width and height.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// A region of a texture: u0, v0 at the image's top-left, u1, v1 at its
// bottom-right (texture rows start at the top of the image).
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

struct UiBatchStats {
  int quads = 0;
  int drawCalls = 0;
};

class UiBatcher {
 public:
  UiBatcher() = default;
  ~UiBatcher();
  UiBatcher(const UiBatcher&) = delete;
  UiBatcher& operator=(const UiBatcher&) = delete;

  bool Init(std::string& error);

  // Starts a frame over a target of this many pixels.
  void Begin(glm::ivec2 targetSize);
  // Quads added after this are cut to the rectangle; nullopt: no clipping.
  void SetClip(const std::optional<PixelRect>& clip);
  // Corners in the order bottom-left, bottom-right, top-right, top-left
  // (any rotation or skew); uv's corners follow the same order.
  void AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uv, const glm::vec4& color,
               const GlTexture* texture);
  // An upright rectangle: min corner (bottom-left) and max corner (top-right).
  void AddRect(glm::vec2 min, glm::vec2 max, const UvRect& uv, const glm::vec4& color, const GlTexture* texture);
  // Draws everything added since Begin (the GL state is left for the next pass).
  void End();

  UiBatchStats Stats() const { return stats_; }
  size_t QueuedQuads() const { return vertices_.size() / 4; }

 private:
  struct Vertex {
    glm::vec2 pos;
    glm::vec2 uv;
    uint8_t color[4];
  };
  struct Batch {
    GLuint texture;
    std::optional<PixelRect> clip;
    int firstQuad;
    int quadCount;
  };
  void EnsureIndices(size_t quads);

  GlProgram program_;
  GLint screenLoc_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t indexQuads_ = 0;
  GlTexture white_;
  glm::ivec2 target_{1, 1};
  std::optional<PixelRect> clip_;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<uint32_t> indexScratch_;
  UiBatchStats stats_;
};

}  // namespace eng
