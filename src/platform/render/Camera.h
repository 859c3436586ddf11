// A view into the scene: perspective (or orthographic) projection, clear mode, viewport rectangle,
// target display and depth order. Several enabled cameras draw in one frame, lowest depth first.
// Screen coordinates are pixels with the origin at the bottom left, as Input reports them. No GL.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace mischief {

class Engine;
class TypeRegistry;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 1};
    int targetDisplay = 0;  // only display 0 exists on a phone; others are not drawn
    float depth = 0;        // draw order: lower first, higher on top
    bool orthographic = false;
    float orthographicSize = 5;  // half the vertical extent in world units
    Vec4 rect{0, 0, 1, 1};       // viewport: x, y, width, height as fractions of the screen
    int cullingMask = -1;        // layer bits drawn; -1 draws every layer

    // The enabled camera on an active object tagged "MainCamera", else the first enabled one; null
    // when the current engine has none.
    static Camera* main();
    static Camera* main(const Engine& engine);
    // Enabled cameras on active objects, sorted by depth (stable for equal depths).
    static std::vector<Camera*> allCameras(const Engine& engine);

    // Size in pixels of this camera's viewport on the current screen.
    Vec2 pixelSize() const;
    Vec2 pixelOrigin() const;
    float aspect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const { return projectionMatrix(aspect()); }
    Mat4 projectionMatrix(float aspect) const;

    // A ray from the camera through a screen pixel (origin bottom left); the origin lies on the near plane.
    Ray screenPointToRay(Vec2 pixel) const;
    Ray viewportPointToRay(Vec2 viewport) const;
    // x, y in pixels (origin bottom left), z the distance in front of the camera (negative behind).
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    // `screen.z` is the distance in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;

    static void registerType(TypeRegistry& reg);

  private:
    Vec2 screenSize() const;
};

}  // namespace mischief
