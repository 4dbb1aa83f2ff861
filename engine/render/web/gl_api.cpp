// The browser's OpenGL: an OpenGL ES 3.0 context, which emscripten gives as WebGL2.
#include "engine/render/gl_api.h"

#include <SDL.h>

#include <string_view>

namespace eng {

void RequestGlContextVersion() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

// A browser without WebGL2 fails at context creation already; this catches a WebGL1 fallback.
std::string CheckGlContextVersion() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version && std::string_view(version).starts_with("OpenGL ES 3")) return {};
  return std::string("WebGL 2 is needed; the browser offers ") + (version ? version : "no WebGL");
}

// "#version 330 core" becomes "#version 300 es" with the default precisions GLSL ES asks for.
std::string ShaderTextForContext(const char* source) {
  constexpr std::string_view kDesktop = "#version 330 core";
  std::string_view text(source);
  if (!text.starts_with(kDesktop)) return std::string(text);
  std::string out = "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;";
  out.append(text.substr(kDesktop.size()));
  return out;
}

void GlClearDepth(float depth) { glClearDepthf(depth); }

}  // namespace eng
