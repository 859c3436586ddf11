// Mesh renderer: final colours with the material applied, shape extents for culling, registration.
#include "platform/render/MeshRenderer.h"

#include "core/TypeRegistry.h"

namespace mischief {

// Combines a mesh renderer's own colour and emission with those of its optional material, gives
// the extents of the built-in shapes and registers the editable fields. The material is read on
// each call and never written, so renderers can share one and still keep their own tint. The check
// below stops the build when a field change grows the object past 88 bytes.
static_assert(sizeof(MeshRenderer) <= 88, "see the field order in MeshRenderer.h");

Color MeshRenderer::finalColor() const {
    if (!material) return color;
    const Color& m = material->color;
    // A white material leaves the tint unchanged. Alpha multiplies too: 0.5 on both sides gives
    // 0.25.
    return {color.r * m.r, color.g * m.g, color.b * m.b, color.a * m.a};
}

Color MeshRenderer::finalEmission() const {
    if (!material) return emission;
    const Color& m = material->emission;
    // The sum is not clamped, so 0.6 + 0.7 gives 1.3. Alpha is fixed at 1 rather than added.
    return {emission.r + m.r, emission.g + m.g, emission.b + m.b, 1};
}

Vec3 MeshRenderer::localHalfExtents(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Box:
        case PrimitiveMesh::Sphere:
        case PrimitiveMesh::Cone:
            return {0.5f, 0.5f, 0.5f};
        case PrimitiveMesh::Capsule:
        case PrimitiveMesh::Cylinder:
            return {0.5f, 1.f, 0.5f};
        case PrimitiveMesh::Plane:
            // Planes have no thickness, so callers must cope with a zero extent on y.
            return {5.f, 0.f, 5.f};
        case PrimitiveMesh::Quad:
            return {0.5f, 0.5f, 0.f};
    }
    return {0.5f, 0.5f, 0.5f};
}

void MeshRenderer::registerType(TypeRegistry& reg) {
    reg.enumeration<PrimitiveMesh>("PrimitiveMesh", {{"Box", PrimitiveMesh::Box},
                                                     {"Sphere", PrimitiveMesh::Sphere},
                                                     {"Capsule", PrimitiveMesh::Capsule},
                                                     {"Cylinder", PrimitiveMesh::Cylinder},
                                                     {"Plane", PrimitiveMesh::Plane},
                                                     {"Cone", PrimitiveMesh::Cone},
                                                     {"Quad", PrimitiveMesh::Quad}});
    reg.type<MeshRenderer>("MeshRenderer")
        .base<Renderer>()
        .field("mesh", &MeshRenderer::mesh)
        .field("emission", &MeshRenderer::emission)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows)
        .field("material", &MeshRenderer::material);
}

}  // namespace mischief
