// Vertex data of the built-in shapes (positions and normals, 16-bit indices), built on the CPU so
// that sizes and normals are testable without a GL context. Sizes are those MeshRenderer documents.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace mischief {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // triangles; counter-clockwise seen from the side the normal points to
};

class PrimitiveGeometry {
  public:
    static MeshData build(PrimitiveMesh mesh);
};

}  // namespace mischief
