#pragma once
// An RGBA8 texture holding premultiplied colour (every drawing path blends
// with ONE, ONE_MINUS_SRC_ALPHA, so scaled sprites get no dark fringes).

#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/render/gl_api.h"

struct SDL_Surface;

namespace eng {

class GlTexture {
 public:
  GlTexture() = default;
  ~GlTexture();
  GlTexture(GlTexture&& other) noexcept;
  GlTexture& operator=(GlTexture&& other) noexcept;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  // pixels: width * height RGBA8, already premultiplied; null leaves the
  // texture transparent (an atlas page filled later).
  bool Create(int width, int height, const uint8_t* pixels, bool smooth = true);
  // Any SDL surface, converted and premultiplied on the way.
  bool CreateFromSurface(SDL_Surface* surface, bool smooth = true);
  // A rectangle of premultiplied RGBA8 rows with the given pitch in bytes.
  void Update(int x, int y, int width, int height, const uint8_t* pixels, int pitchBytes);

  // A transparent white-only texture (text drawn in white and tinted): one
  // byte of coverage a pixel, read as premultiplied white (c, c, c, c), a
  // quarter of the memory of RGBA8. WebGL has no texture swizzle, so there
  // it is RGBA8 underneath; the uploads look the same to the caller.
  bool CreateCoverage(int width, int height);
  // A rectangle of coverage rows (one byte a pixel) with the given pitch.
  void UpdateCoverage(int x, int y, int width, int height, const uint8_t* coverage, int pitchBytes);

  bool Valid() const { return id_ != 0; }
  GLuint Id() const { return id_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  glm::ivec2 Size() const { return {width_, height_}; }

 private:
  void Release();
  void ClearToTransparent();
  GLuint id_ = 0;
  int width_ = 0;
  int height_ = 0;
};

// Turns straight-alpha RGBA8 into premultiplied in place.
void PremultiplyRgba(uint8_t* rgba, size_t pixelCount);

// A copy of any surface as tightly packed straight-alpha RGBA8 bytes
// (SDL_PIXELFORMAT_RGBA32); null when SDL cannot convert it. The caller frees it.
SDL_Surface* ConvertToRgba(SDL_Surface* surface);

}  // namespace eng
