#pragma once
// The scene's shapes, generated in code, with the sizes of the usual engine
// primitives so templates can scale them the same way:
//   box       1 x 1 x 1, centred
//   cylinder  radius 0.5, height 2 (y from -1 to 1), centred
//   sphere    radius 0.5, centred
//   quad      1 x 1 in the xy plane, facing -z (towards a camera that looks along +z)
// Every triangle's vertices wind so that (b - a) x (c - a) points out of the shape.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/enum_reflect.h"

namespace eng {

FACTORY_ENUM(ShapeKind, Box = 0, Cylinder = 1, Sphere = 2, Quad = 3)

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

MeshData MakeBoxMesh();
MeshData MakeCylinderMesh(int segments = 24);
MeshData MakeSphereMesh(int rings = 12, int segments = 24);
MeshData MakeQuadMesh();
MeshData MakeShapeMesh(ShapeKind kind);

}  // namespace eng
