#pragma once
// A mesh uploaded once: positions, normals and texture coordinates with an
// index list, drawn as triangles.

#include "engine/render/mesh_data.h"
#include "engine/render/gl_api.h"

namespace eng {

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Upload(const MeshData& data);
  void Draw() const;
  bool Valid() const { return vao_ != 0; }
  GLsizei IndexCount() const { return count_; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei count_ = 0;
};

}  // namespace eng
