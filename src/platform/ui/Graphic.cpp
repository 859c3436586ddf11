// Graphic base: registration and the rectangle hit test.
#include "platform/ui/Graphic.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace mischief {

// Registers the scene fields that drawable components share and supplies the default hit test,
// which accepts the whole rectangle.
void Graphic::registerType(TypeRegistry& reg) {
    reg.type<Graphic>("Graphic")
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return object().getComponent<RectTransform>();
}

// Colour and alpha play no part, so a fully transparent graphic passes too.
bool Graphic::hitTest(Vec2 local, const UiRect& rect) const {
    return rect.contains(local);
}

}  // namespace mischief
