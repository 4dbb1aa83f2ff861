/*
 * Gathers tinted, textured quads in memory and draws them together in the order they were added.
 * After a successful Init, each pass runs Begin, then any mix of clip changes and quads, then End.
 * Adding a quad appends four vertices and extends the last batch, or opens a new one when texture
 * or clip differs; End uploads all vertices at once and issues one draw call per batch. Every call
 * that touches OpenGL, the destructor included, needs the context current.
 */
#include "engine/render/ui_batcher.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {

namespace {

// Maps pixels with the origin at the bottom left to clip space: on an 800 by 600 target, (400,
// 300) becomes (0, 0). Colour is multiplied by alpha here to suit the blend function set in End.
// The attribute locations must match those in Init.
const char* kVertex = R"(#version 330 core
uniform vec2 uScreen;
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
uniform sampler2D uTex;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// Clamps first, so colours outside 0 to 1 saturate instead of wrapping; 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

UiBatcher::~UiBatcher() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiBatcher::Init(std::string& error) {
  if (!program_.Build("ui", kVertex, kFragment, error)) return false;
  screenLoc_ = program_.Uniform("uScreen");
  program_.Use();
  // A uniform is set on the program in use, so Use comes first. Unit 0 is the one End binds
  // textures to.
  GlProgram::Set(program_.Uniform("uTex"), 0);
  const uint8_t white[4] = {255, 255, 255, 255};
  // Quads without a texture sample this one white pixel, so plain colour needs no second shader.
  white_.Create(1, 1, white, false);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalised, so bytes 0 to 255 reach the shader as 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  // The vertex array records this binding, so it must be made while vao_ is bound. The
  // GL_ARRAY_BUFFER binding is not recorded, which is why End binds vbo_ again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBindVertexArray(0);
  EnsureIndices(1024);
  return true;
}

// Indices depend only on a quad's number, so the buffer is kept between frames and rebuilt only to
// grow. From 1024 quads, a need of 5000 doubles it to 8192.
void UiBatcher::EnsureIndices(size_t quads) {
  if (quads <= indexQuads_) return;
  size_t n = std::max<size_t>(indexQuads_ * 2, 1024);
  while (n < quads) n *= 2;
  indexScratch_.resize(n * 6);
  for (size_t q = 0; q < n; ++q) {
    const uint32_t b = static_cast<uint32_t>(q * 4);
    uint32_t* i = &indexScratch_[q * 6];
    // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gets 4, 5, 6 and 4, 6, 7.
    i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b, i[4] = b + 2, i[5] = b + 3;
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)),
               indexScratch_.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  indexQuads_ = n;
}

void UiBatcher::Begin(glm::ivec2 targetSize) {
  // The vertex shader divides by this size, so a minimised window must not make it zero.
  target_ = glm::max(targetSize, glm::ivec2(1));
  vertices_.clear();
  batches_.clear();
  clip_.reset();
  stats_ = {};
}

void UiBatcher::SetClip(const std::optional<PixelRect>& clip) { clip_ = clip; }

void UiBatcher::AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uv,
                        const glm::vec4& color, const GlTexture* texture) {
  if (color.a <= 0.0f) return;
  // Nothing could show through an empty clip, and glScissor rejects negative sizes.
  if (clip_ && (clip_->w <= 0 || clip_->h <= 0)) return;
  // Only the texture's id is kept, so the texture must outlive the call to End.
  const GLuint tex = texture && texture->Valid() ? texture->Id() : white_.Id();
  const int quad = static_cast<int>(vertices_.size() / 4);
  // Only the last batch is compared, which preserves painting order: textures A, B, A make three
  // batches.
  if (batches_.empty() || batches_.back().texture != tex || batches_.back().clip != clip_) {
    batches_.push_back({tex, clip_, quad, 0});
  }
  ++batches_.back().quadCount;
  const uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uv[i], {c[0], c[1], c[2], c[3]}});
}

void UiBatcher::AddRect(glm::vec2 min, glm::vec2 max, const UvRect& uv, const glm::vec4& color,
                        const GlTexture* texture) {
  // Corners run anticlockwise from the bottom left. Texture rows count from the top, so the lower
  // edge takes v1.
  AddQuad({glm::vec2{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}},
          {glm::vec2{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}}, color, texture);
}

void UiBatcher::End() {
  stats_.quads = static_cast<int>(vertices_.size() / 4);
  if (vertices_.empty()) return;
  EnsureIndices(vertices_.size() / 4);
  // Depth, culling and blend state stay as set here after End; only the scissor test and the
  // vertex array binding are reset.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Source colours are already multiplied by alpha, so they are added at full weight.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  GlProgram::Set(screenLoc_, glm::vec2(target_));
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Orphan last frame's storage so the driver need not wait for it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
  for (const Batch& b : batches_) {
    if (b.clip) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(b.clip->x, b.clip->y, b.clip->w, b.clip->h);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, b.texture);
    // The last argument is a byte offset into the index buffer: a batch starting at quad 10 begins
    // at 10 * 6 * 4 = 240.
    glDrawElements(GL_TRIANGLES, b.quadCount * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstQuad) * 6 * sizeof(uint32_t)));
    ++stats_.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  vertices_.clear();
  batches_.clear();
}

}  // namespace eng
