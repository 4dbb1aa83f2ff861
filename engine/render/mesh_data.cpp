/*
 * Builds vertex and index lists for a box, cylinder, sphere and quad. Flat faces go through one
 * helper that appends four vertices and two triangles; the curved shapes lay out rings of vertices
 * and join neighbours. Vertices are repeated where a normal or texture coordinate jumps, so edges
 * stay hard. Each builder ends with a pass that turns inward triangles round, judged by the vertex
 * normals, so those must be right before it runs.
 */
#include "engine/render/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace eng {

namespace {

// Adds one flat face from four corners listed anticlockwise as seen from
// outside (so that the winding rule of the header holds).
void AddFace(MeshData& m, const glm::vec3 (&c)[4], const glm::vec3& normal) {
  // Taken before the vertices are added, since the indices count from it: a second face has base 4
  // and gets 4, 5, 6 and 4, 6, 7.
  const auto base = static_cast<uint32_t>(m.vertices.size());
  const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) m.vertices.push_back({c[i], normal, uv[i]});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// Flips a triangle list whose winding came out inward.
void FixWinding(MeshData& m, size_t firstIndex) {
  for (size_t i = firstIndex; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    // The normals' sum stands for the outward side. A negative dot product means the triangle
    // faces inward, and swapping two corners reverses it.
    if (glm::dot(n, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

}  // namespace

MeshData MakeBoxMesh() {
  MeshData m;
  const float h = 0.5f;
  // For each face: its normal and two in-plane axes u, v with u x v = normal.
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // The helper must not be parallel to n, or the cross product is zero and cannot be normalised.
    // For n = (1, 0, 0) this gives u = (0, 0, -1) and v = (0, 1, 0).
    const glm::vec3 helper = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, n));
    const glm::vec3 v = glm::cross(n, u);
    const glm::vec3 centre = n * h;
    const glm::vec3 c[4] = {centre - u * h - v * h, centre + u * h - v * h, centre + u * h + v * h,
                            centre - u * h + v * h};
    AddFace(m, c, n);
  }
  FixWinding(m, 0);
  return m;
}

MeshData MakeCylinderMesh(int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  const float r = 0.5f, h = 1.0f;
  const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
  // Side: a ring of vertices at the bottom and the top, normals outward.
  for (int i = 0; i <= segments; ++i) {
    // The last column repeats the first position with u = 1 instead of 0, so the texture does not
    // run backwards across the seam: 24 segments make 25 columns.
    const float a = step * static_cast<float>(i);
    const glm::vec3 n(std::cos(a), 0, std::sin(a));
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    m.vertices.push_back({{n.x * r, -h, n.z * r}, n, {u, 1}});
    m.vertices.push_back({{n.x * r, h, n.z * r}, n, {u, 0}});
  }
  for (int i = 0; i < segments; ++i) {
    const auto b = static_cast<uint32_t>(i * 2);
    for (uint32_t k : {b, b + 2, b + 1, b + 1, b + 2, b + 3}) m.indices.push_back(k);
  }
  // Caps: a centre and a ring each.
  for (float y : {h, -h}) {
    const glm::vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
      const float a = step * static_cast<float>(i);
      m.vertices.push_back({{std::cos(a) * r, y, std::sin(a) * r}, n, {0.5f + std::cos(a) * 0.5f, 0.5f - std::sin(a) * 0.5f}});
    }
    for (int i = 0; i < segments; ++i) {
      // Both caps use the same order, which faces down, so FixWinding is what turns the top cap's
      // triangles up.
      const uint32_t a = centre + 1 + static_cast<uint32_t>(i);
      for (uint32_t k : {centre, a, a + 1}) m.indices.push_back(k);
    }
  }
  FixWinding(m, 0);
  return m;
}

MeshData MakeSphereMesh(int rings, int segments) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  MeshData m;
  const float r = 0.5f;
  const float pi = std::numbers::pi_v<float>;
  for (int ring = 0; ring <= rings; ++ring) {
    const float polar = pi * static_cast<float>(ring) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float azimuth = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
      m.vertices.push_back({n * r, n,
                            {static_cast<float>(s) / static_cast<float>(segments),
                             static_cast<float>(ring) / static_cast<float>(rings)}});
    }
  }
  const auto row = static_cast<uint32_t>(segments + 1);
  for (int ring = 0; ring < rings; ++ring) {
    for (int s = 0; s < segments; ++s) {
      // a is on this ring and b straight below it on the next; a row holds segments + 1 vertices
      // because of the seam.
      const uint32_t a = static_cast<uint32_t>(ring) * row + static_cast<uint32_t>(s);
      const uint32_t b = a + row;
      // The poles' degenerate triangles are left out.
      if (ring != 0)
        for (uint32_t k : {a, a + 1, b}) m.indices.push_back(k);
      if (ring != rings - 1)
        for (uint32_t k : {a + 1, b + 1, b}) m.indices.push_back(k);
    }
  }
  FixWinding(m, 0);
  return m;
}

MeshData MakeQuadMesh() {
  MeshData m;
  const glm::vec3 c[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  AddFace(m, c, {0, 0, -1});
  // The corners run anticlockwise as seen from +z while the normal is -z, so this pass is what
  // turns both triangles towards -z.
  FixWinding(m, 0);
  return m;
}

MeshData MakeShapeMesh(ShapeKind kind) {
  switch (kind) {
    case ShapeKind::Cylinder: return MakeCylinderMesh();
    case ShapeKind::Sphere: return MakeSphereMesh();
    case ShapeKind::Quad: return MakeQuadMesh();
    // Box shares the final return with values outside the enum.
    case ShapeKind::Box: break;
  }
  return MakeBoxMesh();
}

}  // namespace eng
