/*
 * Clears the bound target and, for a gradient camera, paints one triangle over it. Init must have
 * succeeded before a gradient is drawn, as it makes the program and the vertex array; a plain
 * colour needs neither.
 */
#include "engine/render/backdrop.h"

#include "engine/scene/camera.h"

namespace eng {

namespace {

// One triangle that covers the screen, made from the vertex number alone.
const char* kVertex = R"(#version 330 core
out float vHeight;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vHeight = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// vHeight runs from 0 at the bottom edge to 1 at the top, and to 2 at the corner above the screen.
// Colour is written multiplied by its alpha.
const char* kFragment = R"(#version 330 core
uniform vec4 uTop;
uniform vec4 uBottom;
in float vHeight;
out vec4 fragColor;
void main() {
  vec4 c = mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0));
  fragColor = vec4(c.rgb * c.a, c.a);
}
)";

void ClearTo(const glm::vec4& c) {
  glClearColor(c.r, c.g, c.b, c.a);
  GlClearDepth(1.0f);
  // glClear obeys the depth mask: left off by earlier drawing, it would keep the old depth.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

Backdrop::~Backdrop() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool Backdrop::Init(std::string& error) {
  if (!program_.Build("backdrop", kVertex, kFragment, error)) return false;
  top_ = program_.Uniform("uTop");
  bottom_ = program_.Uniform("uBottom");
  glGenVertexArrays(1, &vao_);
  return true;
}

void Backdrop::Clear(const Camera* camera, const glm::vec4& fallback) {
  // A scissor rectangle left on would limit the clear to its area.
  glDisable(GL_SCISSOR_TEST);
  if (!camera || camera->background != CameraBackground::Gradient) {
    ClearTo(camera ? camera->backgroundColor : fallback);
    return;
  }
  ClearTo(camera->gradientBottom);
  program_.Use();
  GlProgram::Set(top_, camera->gradientTop);
  GlProgram::Set(bottom_, camera->gradientBottom);
  // These three stay disabled on return.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace eng
