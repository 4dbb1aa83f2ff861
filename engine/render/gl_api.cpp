/*
 * Desktop side of the GL setup: asks SDL for a 3.3 core context, then checks what was given.
 */
#include "engine/render/gl_api.h"

#include <SDL.h>
#include <fmt/format.h>

namespace eng {

void RequestGlContextVersion() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

std::string CheckGlContextVersion() {
  // epoxy reports major times ten plus minor, so 3.3 is 33 and 4.6 is 46.
  if (epoxy_gl_version() >= 33) return {};
  return fmt::format("OpenGL 3.3 is needed; the context offers {}.{}", epoxy_gl_version() / 10,
                     epoxy_gl_version() % 10);
}

std::string ShaderTextForContext(const char* source) { return source; }

void GlClearDepth(float depth) { glClearDepth(depth); }

}  // namespace eng
