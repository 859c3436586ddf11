// Camera: the main-camera rule, depth order, and the projections between world, viewport and screen.
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

// Chooses which cameras count and converts points between world, viewport and screen. Screen
// pixels are first mapped into the camera's rectangle as 0 to 1 fractions, then through the
// inverse of projection times view into a world ray; the opposite direction runs the same steps
// forwards. Each conversion recomputes its matrices from the current fields and transform, so no
// cached state needs refreshing.
Camera* Camera::main() {
    Engine* engine = Engine::currentOrNull();
    return engine ? main(*engine) : nullptr;
}

Camera* Camera::main(const Engine& engine) {
    Camera* first = nullptr;
    for (Camera* c : engine.findObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        // A tagged camera ends the search at once; the first enabled one is used only after the
        // whole list has been passed without a tag.
        if (c->object().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras(const Engine& engine) {
    std::vector<Camera*> out;
    for (Camera* c : engine.findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Vec2 Camera::screenSize() const {
    Vec2 s = engine().input().screenSize();
    // The minimum of one pixel keeps later divisions by the size valid when the window reports
    // zero.
    return {std::max(s.x, 1.f), std::max(s.y, 1.f)};
}

Vec2 Camera::pixelOrigin() const {
    Vec2 s = screenSize();
    return {std::clamp(rect.x, 0.f, 1.f) * s.x, std::clamp(rect.y, 0.f, 1.f) * s.y};
}

Vec2 Camera::pixelSize() const {
    Vec2 s = screenSize();
    float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    // Both edges are clamped, not the width, so a rectangle partly off screen keeps its visible
    // part: x -0.25 with width 0.75 on 1000 pixels covers 0 to 0.5, or 500 pixels.
    float x1 = std::clamp(rect.x + rect.z, 0.f, 1.f), y1 = std::clamp(rect.y + rect.w, 0.f, 1.f);
    return {std::max((x1 - x0) * s.x, 1.f), std::max((y1 - y0) * s.y, 1.f)};
}

float Camera::aspect() const {
    Vec2 p = pixelSize();
    return p.x / p.y;
}

Mat4 Camera::viewMatrix() const {
    // The scene's convention is forward = +z; GL's view space looks down -z, so mirror z.
    const Transform& t = transform();
    // The object's scale is left out, so a scaled parent does not distort the view.
    Mat4 world = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix(float aspectRatio) const {
    // The near plane stays above zero and the far plane beyond it, as the projection divides by
    // their difference.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize;
        return glm::ortho(-h * aspectRatio, h * aspectRatio, -h, h, n, f);
    }
    float fov = std::clamp(fieldOfView, 1e-2f, 179.f);
    return glm::perspective(fov * kDegToRad, aspectRatio, n, f);
}

Ray Camera::viewportPointToRay(Vec2 viewport) const {
    Mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    Vec2 ndc = viewport * 2.f - 1.f;
    // The same point is unprojected at GL depths -1 and 1, giving its places on the near and far
    // planes. The line through them serves perspective and orthographic cameras alike.
    Vec4 nearH = inv * Vec4(ndc, -1, 1);
    Vec4 farH = inv * Vec4(ndc, 1, 1);
    Vec3 nearP = Vec3(nearH) / nearH.w;
    Vec3 farP = Vec3(farH) / farH.w;
    return Ray{nearP, glm::normalize(farP - nearP)};
}

Ray Camera::screenPointToRay(Vec2 pixel) const {
    return viewportPointToRay((pixel - pixelOrigin()) / pixelSize());
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec4 clip = projectionMatrix() * viewMatrix() * Vec4(world, 1);
    // w is zero in the camera's own plane, where the division would fail. Behind a perspective
    // camera it is negative and x and y come out mirrored, so callers should check the returned
    // distance.
    float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    Vec2 ndc = Vec2(clip) / w;
    float distance = glm::dot(world - transform().position(), transform().forward());
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = worldToViewportPoint(world);
    Vec2 p = pixelOrigin() + Vec2(v) * pixelSize();
    return {p.x, p.y, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Ray r = screenPointToRay(Vec2(screen));
    Vec3 fwd = transform().forward();
    if (orthographic)
        return r.origin + r.direction * (screen.z - glm::dot(r.origin - transform().position(), fwd));
    float along = glm::dot(r.direction, fwd);
    // z is measured along forward, not along the slanted ray: a z of 10 with `along` at 0.8
    // travels 12.5.
    return transform().position() + r.direction * (screen.z / std::max(along, 1e-6f));
}

void Camera::registerType(TypeRegistry& reg) {
    reg.enumeration<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                           {"SolidColor", CameraClearFlags::SolidColor},
                                                           {"Depth", CameraClearFlags::Depth},
                                                           {"Nothing", CameraClearFlags::Nothing}});
    reg.type<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("targetDisplay", &Camera::targetDisplay)
        .field("depth", &Camera::depth)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("rect", &Camera::rect)
        .field("cullingMask", &Camera::cullingMask);
}

}  // namespace mischief
