/*
 * Creates textures and uploads pixels, from raw bytes, SDL surfaces or one-byte coverage. Surfaces
 * are converted to RGBA8, premultiplied and then passed to Create and Update. Coverage takes one
 * of two routes: expanded to four equal channels in the browser, or kept as a single red channel
 * with a swizzle on the desktop. Uploads set the GL's shared unpack state and put it back to
 * alignment 4 and row length 0, and they leave the texture bound.
 */
#include "engine/render/gl_texture.h"

#include <SDL.h>

#include <utility>
#include <vector>

namespace eng {

void PremultiplyRgba(uint8_t* rgba, size_t pixelCount) {
  for (size_t i = 0; i < pixelCount; ++i, rgba += 4) {
    const unsigned a = rgba[3];
    if (a == 255) continue;
    // Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100. Alpha 0
    // turns the colour to 0.
    rgba[0] = static_cast<uint8_t>((rgba[0] * a + 127) / 255);
    rgba[1] = static_cast<uint8_t>((rgba[1] * a + 127) / 255);
    rgba[2] = static_cast<uint8_t>((rgba[2] * a + 127) / 255);
  }
}

SDL_Surface* ConvertToRgba(SDL_Surface* surface) {
  if (!surface) return nullptr;
  return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
}

GlTexture::~GlTexture() { Release(); }

GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  if (this != &other) {
    // Frees the texture held so far, whose name would otherwise be lost when overwritten.
    Release();
    id_ = std::exchange(other.id_, 0);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

void GlTexture::Release() {
  if (id_) glDeleteTextures(1, &id_);
  id_ = 0;
  width_ = height_ = 0;
}

bool GlTexture::Create(int width, int height, const uint8_t* pixels, bool smooth) {
  // Checked before Release, so a bad size leaves the existing texture as it was.
  if (width <= 0 || height <= 0) return false;
  Release();
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  // The default minifying filter expects mipmaps, and with only level 0 uploaded the texture would
  // be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  width_ = width;
  height_ = height;
  if (!pixels) ClearToTransparent();
  return true;
}

// Fresh texture memory is undefined; an atlas page must start clear.
void GlTexture::ClearToTransparent() {
  GLuint fbo = 0;
  GLint previous = 0;
  // A texture may be created in the middle of a frame, so the current draw target is saved and
  // bound again afterwards.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id_, 0);
  const GLfloat zero[4] = {0, 0, 0, 0};
  // Clears with its own value and leaves the glClearColor setting alone.
  glClearBufferfv(GL_COLOR, 0, zero);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
  glDeleteFramebuffers(1, &fbo);
}

#if defined(__EMSCRIPTEN__)

bool GlTexture::CreateCoverage(int width, int height) { return Create(width, height, nullptr); }

void GlTexture::UpdateCoverage(int x, int y, int width, int height, const uint8_t* coverage, int pitchBytes) {
  if (width <= 0 || height <= 0) return;
  // Kept between calls: a steady frame allocates nothing.
  static std::vector<uint8_t> rgba;
  // Resized to this rectangle; the capacity of the largest one so far is kept.
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  uint8_t* out = rgba.data();
  for (int row = 0; row < height; ++row) {
    const uint8_t* in = coverage + static_cast<ptrdiff_t>(row) * pitchBytes;
    // Coverage c becomes (c, c, c, c), which is white premultiplied by c: 128 gives
    // half-transparent white.
    for (int col = 0; col < width; ++col, out += 4) out[0] = out[1] = out[2] = out[3] = in[col];
  }
  Update(x, y, width, height, rgba.data(), width * 4);
}

#else

bool GlTexture::CreateCoverage(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  Release();
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const GLint white[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
  // Sampling returns red in all four channels, so the shader sees the same values as from an RGBA8
  // texture.
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  width_ = width;
  height_ = height;
  ClearToTransparent();
  return true;
}

void GlTexture::UpdateCoverage(int x, int y, int width, int height, const uint8_t* coverage, int pitchBytes) {
  if (!id_ || width <= 0 || height <= 0) return;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Row length counts pixels, and at one byte a pixel that equals the pitch. Alignment 1 is needed
  // as rows may have any width.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pitchBytes);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, coverage);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

#endif

// Works on a converted copy, so premultiplying never changes the caller's surface.
bool GlTexture::CreateFromSurface(SDL_Surface* surface, bool smooth) {
  SDL_Surface* rgba = ConvertToRgba(surface);
  if (!rgba) return false;
  SDL_LockSurface(rgba);
  const int w = rgba->w, h = rgba->h;
  auto* bytes = static_cast<uint8_t*>(rgba->pixels);
  bool ok = false;
  if (rgba->pitch == w * 4) {
    PremultiplyRgba(bytes, static_cast<size_t>(w) * static_cast<size_t>(h));
    ok = Create(w, h, bytes, smooth);
  } else {
    // Padded rows are handled one at a time to step over the padding. Create assumes tight rows,
    // so the texture is made empty and Update, which takes a pitch, fills it.
    for (int y = 0; y < h; ++y) PremultiplyRgba(bytes + y * rgba->pitch, static_cast<size_t>(w));
    ok = Create(w, h, nullptr, smooth);
    if (ok) Update(0, 0, w, h, bytes, rgba->pitch);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return ok;
}

void GlTexture::Update(int x, int y, int width, int height, const uint8_t* pixels, int pitchBytes) {
  if (!id_ || width <= 0 || height <= 0) return;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The pitch is in bytes but the GL wants pixels: 1024 bytes are 256 RGBA8 pixels.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pitchBytes / 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

}  // namespace eng
