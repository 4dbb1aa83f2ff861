/*
 * Draws off-screen into renderbuffers and reads the picture back as top-down opaque rows. Create
 * sets up the colour and depth storage, Bind directs drawing there, and ReadPixels copies the
 * result out, going through a temporary single-sample target when the frame is multisampled. A
 * sample count of 0 marks the plain case that can be read directly. Every call here works on the
 * current GL context.
 */
#include "engine/render/gl_framebuffer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace eng {

void ReadFramebufferRows(int width, int height, std::vector<uint8_t>& rgba) {
  const size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The GL's rows start at the bottom; images start at the top.
  std::vector<uint8_t> tmp(row);
  // Swaps rows from both ends towards the middle. With height 5, rows 0 and 4 then 1 and 3 change
  // places, and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

GlFramebuffer::~GlFramebuffer() { Release(); }

void GlFramebuffer::Release() {
  if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
  GLuint rbs[2] = {color_, depth_};
  // The GL skips zero names, so this is fine on a target that was never created.
  glDeleteRenderbuffers(2, rbs);
  drawFbo_ = color_ = depth_ = 0;
  width_ = height_ = samples_ = 0;
}

bool GlFramebuffer::Create(int width, int height, int samples, std::string& error) {
  Release();
  if (width <= 0 || height <= 0) {
    error = fmt::format("off-screen target: bad size {}x{}", width, height);
    return false;
  }
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  // One sample is the same as none; storing 0 lets ReadPixels take the direct path without a
  // resolve.
  if (samples == 1) samples = 0;

  glGenFramebuffers(1, &drawFbo_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = fmt::format("off-screen target {}x{} ({} samples) is incomplete: status 0x{:x}", width, height, samples,
                        status);
    // Also puts the names back to 0, so ReadPixels returns an empty picture after a failed Create.
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  samples_ = samples;
  return true;
}

void GlFramebuffer::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glViewport(0, 0, width_, height_);
}

// Both names belong to the caller, who must delete them even when this returns false.
bool GlFramebuffer::ResolveForReading(GLuint& fbo, GLuint& color) const {
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(1, &color);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
  // A multisampled source needs equal source and target rectangles, so the blit copies one to one.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // The blit had the multisampled target bound for reading; glReadPixels needs the resolved one.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  return true;
}

void GlFramebuffer::ReadPixels(std::vector<uint8_t>& rgba) {
  rgba.clear();
  if (!drawFbo_) return;
  if (samples_ == 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    ReadFramebufferRows(width_, height_, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    return;
  }
  GLuint fbo = 0, color = 0;
  if (ResolveForReading(fbo, color)) ReadFramebufferRows(width_, height_, rgba);
  // Puts the drawing target back for both reading and drawing, whether or not the resolve worked.
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &color);
}

}  // namespace eng
