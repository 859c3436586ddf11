// Draws one of the built-in shapes scenes are made of, with a colour (alpha blends), an emission
// that glows regardless of light, and shadow flags. Shapes are scaled by the object's transform.
//
// Sizes at scale 1: Box 1x1x1 centred; Sphere diameter 1; Capsule and Cylinder height 2 along y,
// radius 0.5; Plane 10x10 in x-z facing +y; Cone height 1 along y (base at -0.5, tip at +0.5),
// base radius 0.5; Quad 1x1 in x-y, seen from both sides. No GL here.
#pragma once

#include <cstdint>

#include "core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace mischief {

class TypeRegistry;

enum class PrimitiveMesh : uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Cone, Quad };

class MeshRenderer : public Renderer {
  public:
    // The small fields first, in the room the base leaves after the tint: a character carries a
    // score of mesh renderers, and this keeps each in 88 bytes.
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    bool castShadows = true;
    bool receiveShadows = true;
    Color emission{0, 0, 0, 1};
    // Optional shared look: its colour multiplies `color`, its emission adds to `emission`. Owned
    // by the engine's asset cache, which outlives every scene.
    const Material* material = nullptr;

    Color finalColor() const;
    Color finalEmission() const;
    // Half extents of the shape at scale 1 (for culling and the shadow frustum).
    static Vec3 localHalfExtents(PrimitiveMesh mesh);

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
