#pragma once
// A linked GLSL program (OpenGL 3.3 core) with its uniform locations looked
// up once. Compile and link errors come back as text naming the program, so
// a broken shader is one clear log line instead of a black screen.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "engine/render/gl_api.h"

namespace eng {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with the compiler's or linker's message in error.
  bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string& error);
  bool Valid() const { return id_ != 0; }
  GLuint Id() const { return id_; }
  void Use() const { glUseProgram(id_); }

  // -1 for a uniform the program does not have (the GL ignores -1).
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  static void Set(GLint loc, int v) { glUniform1i(loc, v); }
  static void Set(GLint loc, float v) { glUniform1f(loc, v); }
  static void Set(GLint loc, const glm::vec2& v) { glUniform2f(loc, v.x, v.y); }
  static void Set(GLint loc, const glm::vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }
  static void Set(GLint loc, const glm::vec4& v) { glUniform4f(loc, v.x, v.y, v.z, v.w); }
  static void Set(GLint loc, const glm::mat4& m);

 private:
  GLuint id_ = 0;
};

}  // namespace eng
