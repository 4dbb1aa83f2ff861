#pragma once
// What lies behind the scene: the camera's background colour, or its
// vertical gradient drawn as one full-screen triangle before the 3D pass.
#include <glm/vec4.hpp>
#include <string>

#include "engine/render/gl_program.h"

namespace eng {

class Camera;

class Backdrop {
 public:
  Backdrop() = default;
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  bool Init(std::string& error);
  // Clears colour and depth of the bound target: to the camera's background,
  // or to fallback when there is no camera.
  void Clear(const Camera* camera, const glm::vec4& fallback);

 private:
  GlProgram program_;
  GLint top_ = -1, bottom_ = -1;
  GLuint vao_ = 0;
};

}  // namespace eng
