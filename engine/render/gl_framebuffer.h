#pragma once
// An off-screen colour + depth target. With samples > 1 the frame is drawn
// multisampled and resolved into a plain colour buffer before it is read;
// that buffer lives only while a picture is read (most frames are never
// read, and a software driver keeps every buffer in the process's memory).

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/render/gl_api.h"

namespace eng {

class GlFramebuffer {
 public:
  GlFramebuffer() = default;
  ~GlFramebuffer();
  GlFramebuffer(const GlFramebuffer&) = delete;
  GlFramebuffer& operator=(const GlFramebuffer&) = delete;

  // False with the reason when the GL refuses the attachments.
  bool Create(int width, int height, int samples, std::string& error);
  glm::ivec2 Size() const { return {width_, height_}; }
  int Samples() const { return samples_; }

  // Binds the target to draw into, with the viewport over all of it.
  void Bind() const;
  // Rows from the top, RGBA8, alpha forced opaque (a screenshot, not a mask).
  // Empty when the GL refuses the single-sample copy.
  void ReadPixels(std::vector<uint8_t>& rgba);
  // Frees the GL names (the context must be current).
  void Release();

 private:
  // Resolves the multisampled frame into a fresh single-sample target bound
  // for reading; false when the GL refuses it.
  bool ResolveForReading(GLuint& fbo, GLuint& color) const;

  GLuint drawFbo_ = 0;  // what is drawn into
  GLuint color_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
  int samples_ = 0;
};

// Reads the bound read framebuffer's width x height pixels as top-down
// opaque RGBA8 (shared by the window and the off-screen target).
void ReadFramebufferRows(int width, int height, std::vector<uint8_t>& rgba);

}  // namespace eng
