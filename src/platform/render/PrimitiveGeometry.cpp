// Built-in shape geometry: boxes, spheres, capsules, cylinders, cones and flat squares.
#include "platform/render/PrimitiveGeometry.h"

#include <cmath>

namespace mischief {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments =
    20;  // around the y axis (a multiple of 4 keeps the extents exact); cheap on software GL

class Builder {
  public:
    explicit Builder(MeshData& m) : m_(m) {}
    uint16_t vertex(Vec3 p, Vec3 n) {
        m_.vertices.push_back({p, glm::normalize(n)});
        return static_cast<uint16_t>(m_.vertices.size() - 1);
    }
    // Orders the corners so the triangle faces the way its vertices' normals point.
    void triangle(uint16_t a, uint16_t b, uint16_t c) {
        const Vec3& pa = m_.vertices[a].position;
        Vec3 face = glm::cross(m_.vertices[b].position - pa, m_.vertices[c].position - pa);
        Vec3 n = m_.vertices[a].normal + m_.vertices[b].normal + m_.vertices[c].normal;
        if (glm::dot(face, n) < 0) std::swap(b, c);
        m_.indices.insert(m_.indices.end(), {a, b, c});
    }
    void quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

  private:
    MeshData& m_;
};

void box(Builder& b) {
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.f, 1.f}) {
            Vec3 n = axes[axis] * s;
            Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            uint16_t i[4];
            int k = 0;
            for (float du : {-1.f, 1.f})
                for (float dv : {-1.f, 1.f}) i[k++] = b.vertex(0.5f * (n + u * du + v * (du * dv)), n);
            b.quad(i[0], i[1], i[2], i[3]);
        }
}

// Rings of a sphere of radius r from the south to the north pole; the upper half is raised by
// `lift` and the lower half lowered by it (a capsule).
void sphere(Builder& b, float r, float lift, int rings) {
    std::vector<uint16_t> prev, cur;
    for (int ring = 0; ring <= rings; ++ring) {
        float phi = -kPi / 2 + kPi * static_cast<float>(ring) / static_cast<float>(rings);
        float y = std::sin(phi), rr = std::cos(phi);
        float offset = ring * 2 < rings ? -lift : (ring * 2 > rings ? lift : 0);
        auto emitRing = [&](float off) {
            cur.clear();
            for (int s = 0; s <= kSegments; ++s) {
                float th = 2 * kPi * static_cast<float>(s) / kSegments;
                Vec3 n{rr * std::cos(th), y, rr * std::sin(th)};
                cur.push_back(b.vertex(n * r + Vec3(0, off, 0), n));
            }
            if (!prev.empty())
                for (int s = 0; s < kSegments; ++s) b.quad(prev[s], prev[s + 1], cur[s + 1], cur[s]);
            prev = cur;
        };
        if (ring * 2 == rings && lift > 0) {
            emitRing(-lift);  // the equator twice: the cylinder part joins the two halves
            emitRing(lift);
        } else {
            emitRing(offset);
        }
    }
}

void cylinder(Builder& b, float radius, float bottom, float top, float topRadius) {
    // Side normals lean outward by the slope so cones shade smoothly.
    float slope = (radius - topRadius) / (top - bottom);
    std::vector<uint16_t> lo, hi;
    for (int s = 0; s <= kSegments; ++s) {
        float th = 2 * kPi * static_cast<float>(s) / kSegments;
        Vec3 dir{std::cos(th), 0, std::sin(th)};
        Vec3 n = dir + Vec3(0, slope, 0);
        lo.push_back(b.vertex(dir * radius + Vec3(0, bottom, 0), n));
        hi.push_back(b.vertex(dir * topRadius + Vec3(0, top, 0), n));
    }
    for (int s = 0; s < kSegments; ++s) b.quad(lo[s], lo[s + 1], hi[s + 1], hi[s]);
    auto cap = [&](float y, float r, float ny) {
        if (r <= 0) return;
        uint16_t centre = b.vertex({0, y, 0}, {0, ny, 0});
        std::vector<uint16_t> rim;
        for (int s = 0; s <= kSegments; ++s) {
            float th = 2 * kPi * static_cast<float>(s) / kSegments;
            rim.push_back(b.vertex({std::cos(th) * r, y, std::sin(th) * r}, {0, ny, 0}));
        }
        for (int s = 0; s < kSegments; ++s) b.triangle(centre, rim[s], rim[s + 1]);
    };
    cap(bottom, radius, -1);
    cap(top, topRadius, 1);
}

void square(Builder& b, Vec3 u, Vec3 v, Vec3 n, float half) {
    uint16_t a = b.vertex((-u - v) * half, n), c = b.vertex((u - v) * half, n);
    uint16_t d = b.vertex((u + v) * half, n), e = b.vertex((-u + v) * half, n);
    b.quad(a, c, d, e);
}

}  // namespace

MeshData PrimitiveGeometry::build(PrimitiveMesh mesh) {
    MeshData m;
    Builder b(m);
    switch (mesh) {
        case PrimitiveMesh::Box:
            box(b);
            break;
        case PrimitiveMesh::Sphere:
            sphere(b, 0.5f, 0, 12);
            break;
        case PrimitiveMesh::Capsule:
            sphere(b, 0.5f, 0.5f, 12);
            break;
        case PrimitiveMesh::Cylinder:
            cylinder(b, 0.5f, -1, 1, 0.5f);
            break;
        case PrimitiveMesh::Cone:
            cylinder(b, 0.5f, -0.5f, 0.5f, 0);
            break;
        case PrimitiveMesh::Plane:
            square(b, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 5);
            break;
        case PrimitiveMesh::Quad:
            // Both faces, so a quad reads from either side.
            square(b, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 0.5f);
            square(b, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.5f);
            break;
    }
    return m;
}

}  // namespace mischief
