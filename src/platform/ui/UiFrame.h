// Internal to the UI: where an object's rectangle sits on screen, computed from its canvas down.
// Used by RectTransform's queries and by the UI service's passes; game code uses RectTransform.
#pragma once

#include "platform/ui/UiAffine.h"
#include "platform/ui/UiRect.h"

namespace mischief {

class Canvas;
class SceneObject;

struct UiFrame {
    UiAffine toScreen;  // the object's own space to screen pixels
    UiRect rect;        // the object's rectangle in its own space
    Canvas* canvas = nullptr;
    float scale = 1;  // screen pixels per canvas unit of the canvas

    bool operator==(const UiFrame&) const = default;
};

// The frame of a root canvas's object.
UiFrame canvasFrame(Canvas& canvas);
// The frame of `child` given its parent's.
UiFrame childFrame(const UiFrame& parent, const SceneObject& child);
// Same, with the child's rectangle already looked up (nullptr: it has none).
class RectTransform;
UiFrame childFrame(const UiFrame& parent, const SceneObject& child, const RectTransform* rect);
// Walks up to the nearest root canvas; false when the object is under none.
bool computeUiFrame(const SceneObject& object, UiFrame& out);
// Where the screen point falls along the object's rectangle on `axis` (0: x, 1: y): 0 at its minimum
// edge, 1 at its maximum, beyond outside; false when it is under no canvas or has no extent there.
bool fractionAlong(const SceneObject& object, int axis, Vec2 screen, float& out);
// The canvas that lays `object` out (nearest ancestor-or-self canvas that is not nested), or nullptr.
Canvas* rootCanvasOf(const SceneObject& object);

}  // namespace mischief
