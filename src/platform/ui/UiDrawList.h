// What the retained UI draws this frame, in screen pixels (origin bottom-left, y up), in draw
// order across all canvases of one display.
//
// Indexed triangles with texture coordinates and colours (canvas-group alpha already applied),
// grouped into commands by texture and clip rectangle. The renderer uploads each command's texture
// by id when its version changed and draws the commands in order with alpha blending. `items` lists
// every drawn graphic with its screen rectangle and final colour, so tests and scripts can check
// layout and visibility without GL.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "core/Object.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiAffine.h"
#include "platform/ui/UiRect.h"

namespace mischief {

class Graphic;
class SceneObject;

struct UiVertex {
    Vec2 position;
    Vec2 uv;         // texture coordinates, (0,0) at the bottom-left of the texture
    uint32_t color;  // RGBA8, red in the lowest byte
};

struct UiDrawCommand {
    // nullptr: untextured (use a white texel).
    std::shared_ptr<const Texture> texture;
    UiRect clip;  // scissor rectangle in screen pixels
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UiDrawItem {
    Ref<SceneObject> object;
    const Graphic* graphic = nullptr;  // valid until the next frame's end
    UiRect screenRect;                 // bounds of the graphic's rectangle
    Color color;                       // final colour: colour x tint x group alpha
    UiRect clip;
};

inline uint32_t packColor(Color c) {
    auto byte = [](float v) { return static_cast<uint32_t>(glm::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

class UiDrawList {
  public:
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    std::vector<UiDrawItem> items;
    Vec2 screenSize{0, 0};
    long frame = -1;  // frame count it was built in

    void clear();
    // Starts (or continues) a command for this texture and clip.
    void setState(std::shared_ptr<const Texture> texture, const UiRect& clip);
    // A quad from four corners (bottom-left, top-left, top-right, bottom-right) and their uvs.
    void addQuad(const Vec2 (&pos)[4], const Vec2 (&uv)[4], uint32_t color);
    // A triangle fan around a first point (radial fills).
    void addPolygon(const std::vector<Vec2>& pos, const std::vector<Vec2>& uv, uint32_t color);
    // The first drawn item of `object`, or nullptr: "is it on screen, and where".
    const UiDrawItem* find(const SceneObject& object) const;

  private:
    UiRect clip_;
    const Texture* texture_ = nullptr;
};

// What a graphic needs to draw itself.
struct UiDrawContext {
    UiAffine toScreen;      // the graphic's own space (origin at its pivot) to screen pixels
    UiRect rect;            // the graphic's rectangle in its own space, canvas units
    float canvasScale = 1;  // screen pixels per canvas unit
    float alpha = 1;        // canvas-group alpha
    UiRect clip;            // screen pixels
};

}  // namespace mischief
