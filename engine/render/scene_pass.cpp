/*
 * Queues a frame's draws and submits them in an order that makes depth testing and blending work.
 * Init runs once with a GL context; then each frame goes Begin, any number of Add calls, End. Add
 * needs the view stored by Begin to compute depths, and sorts each draw into the opaque or the
 * transparent list. End sets the shared uniforms and GL state, draws both lists through DrawOne
 * and puts the state back for the 2D drawing that follows.
 */
#include "engine/render/scene_pass.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

namespace eng {

namespace {

// uUvRect holds two corners that the mesh's uv blends between: with u from 0.5 to 1, a mesh u of
// 0.5 samples at 0.75.
const char* kVertex = R"(#version 330 core
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform vec4 uUvRect;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = uNormal * aNormal;
  vUv = mix(uUvRect.xy, uUvRect.zw, aUv);
  gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
}
)";

// Texels are taken as premultiplied while uColor is straight, so its rgb is multiplied by its
// alpha first. The ambient weight is n.y * 0.5 + 0.5: 1 facing up, 0 facing down, 0.5 for a wall.
// Back faces of two-sided draws flip the normal so they are lit from their own side.
const char* kFragment = R"(#version 330 core
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform int uLit;
uniform int uTwoSided;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTex, vUv) * vec4(uColor.rgb * uColor.a, uColor.a);
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    if (uTwoSided != 0 && !gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDir), 0.0);
    base.rgb *= mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5) + uLightColor * diffuse;
  }
  fragColor = base;
}
)";

}  // namespace

bool ScenePass::Init(std::string& error) {
  if (!program_.Build("scene", kVertex, kFragment, error)) return false;
  // Filled by position, so the order must match the fields of loc_. All are GLint, and a swapped
  // pair would still compile.
  loc_ = {program_.Uniform("uViewProj"), program_.Uniform("uModel"),         program_.Uniform("uNormal"),
          program_.Uniform("uColor"),    program_.Uniform("uLightDir"),      program_.Uniform("uLightColor"),
          program_.Uniform("uAmbient"),  program_.Uniform("uGroundAmbient"), program_.Uniform("uLit"),
          program_.Uniform("uUvRect"),   program_.Uniform("uTwoSided")};
  program_.Use();
  // Unit 0, the one End makes active before the textures are bound.
  GlProgram::Set(program_.Uniform("uTex"), 0);
  for (ShapeKind k : Values<ShapeKind>()) {
    auto mesh = std::make_unique<GpuMesh>();
    mesh->Upload(MakeShapeMesh(k));
    // The enum value is the index, so a ShapeKind value above 3 would need a larger meshes_ array.
    meshes_[static_cast<size_t>(k)] = std::move(mesh);
  }
  const uint8_t white[4] = {255, 255, 255, 255};
  // Stands in when a draw has no texture: sampling it gives 1, so a single shader serves both
  // cases.
  white_.Create(1, 1, white, false);
  return true;
}

void ScenePass::Begin(const glm::mat4& view, const glm::mat4& projection, const SceneLight& light) {
  view_ = view;
  viewProj_ = projection * view;
  light_ = light;
  opaque_.clear();
  transparent_.clear();
  stats_ = {};
}

// Copies the draw but not its texture, which must stay alive until End. Fully transparent draws
// are dropped here and do not reach the stats.
void ScenePass::Add(const SceneDraw& draw) {
  if (draw.color.a <= 0.0f) return;
  // Column 3 of the model matrix is the object's origin, so one depth stands for the whole shape.
  const float depth = -(view_ * draw.model[3]).z;
  if (draw.texture || draw.color.a < 1.0f) {
    transparent_.push_back({draw, depth, static_cast<uint32_t>(transparent_.size())});
  } else {
    opaque_.push_back({draw, depth, 0});
  }
}

void ScenePass::DrawOne(const SceneDraw& d) {
  GlProgram::Set(loc_.model, d.model);
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling, where
  // the model matrix itself would tilt them.
  glUniformMatrix3fv(loc_.normal, 1, GL_FALSE, &glm::inverseTranspose(glm::mat3(d.model))[0][0]);
  GlProgram::Set(loc_.color, d.color);
  GlProgram::Set(loc_.lit, d.lit ? 1 : 0);
  GlProgram::Set(loc_.twoSided, d.doubleSided ? 1 : 0);
  // The mesh's uv (0,0) is the image's top-left, as in the UI's UvRect.
  GlProgram::Set(loc_.uvRect, glm::vec4(d.uv.u0, d.uv.v0, d.uv.u1, d.uv.v1));
  if (d.doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  glBindTexture(GL_TEXTURE_2D, d.texture && d.texture->Valid() ? d.texture->Id() : white_.Id());
  meshes_[static_cast<size_t>(d.shape)]->Draw();
}

void ScenePass::End() {
  stats_ = {static_cast<int>(opaque_.size()), static_cast<int>(transparent_.size())};
  program_.Use();
  GlProgram::Set(loc_.viewProj, viewProj_);
  GlProgram::Set(loc_.lightDir, glm::normalize(light_.direction));
  GlProgram::Set(loc_.lightColor, light_.color);
  GlProgram::Set(loc_.ambient, light_.ambient);
  GlProgram::Set(loc_.groundAmbient, light_.groundAmbient);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The world is left-handed (+z forward); its view matrix mirrors z, which
  // turns outward-facing triangles clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  // Near first, so hidden fragments fail the depth test early.
  std::sort(opaque_.begin(), opaque_.end(), [](const Queued& a, const Queued& b) { return a.depth < b.depth; });
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const Queued& q : opaque_) DrawOne(q.draw);

  // Far first, so each blends over what lies behind it. Equal depths keep
  // their order of addition.
  // Far to near, equal depths in the order queued: a stable sort, but one
  // that needs no scratch buffer (std::stable_sort allocates one every frame).
  std::sort(transparent_.begin(), transparent_.end(), [](const Queued& a, const Queued& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent draws are still hidden by opaque ones but leave no depth, so they do not cut holes
  // into each other where they overlap.
  glDepthMask(GL_FALSE);
  for (const Queued& q : transparent_) DrawOne(q.draw);

  // glClear obeys the depth mask, so leaving it off would stop the next depth clear from working.
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

}  // namespace eng
