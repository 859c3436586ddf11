// What the UI event system tells a pointer handler: which pointer (a finger id; the mouse is -1),
// where it is in screen pixels (origin bottom-left), how far it moved since the last event, where
// it was pressed, and which objects took the press and the drag.
#pragma once

#include "core/Math.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;

struct PointerEvent {
    int pointerId = -1;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
    Vec2 pressPosition{0, 0};
    Ref<SceneObject> pressed;  // the object that received the press
    Ref<SceneObject> hit;      // the topmost object under the pointer now (may be empty)
    bool dragging = false;
};

}  // namespace mischief
