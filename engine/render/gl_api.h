#pragma once
// The OpenGL the engine draws with: 3.3 core through libepoxy on the desktop, OpenGL ES 3.0
// (WebGL2) in the browser. The drawing code is written once against the common subset; the
// context request and the shaders' version line are the only differences (gl_api.cpp and its
// web/ counterpart).
#include <string>

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace eng {

// Sets SDL's context attributes for the version this build draws with.
void RequestGlContextVersion();
// Empty when the current context offers that version, else why not in words.
std::string CheckGlContextVersion();
// The shader text for this context: the sources are written as "#version 330 core" and
// restated for GLSL ES 3.00 in the browser.
std::string ShaderTextForContext(const char* source);
// The depth buffer's clear value (glClearDepth on the desktop, glClearDepthf in GLES).
void GlClearDepth(float depth);

}  // namespace eng
