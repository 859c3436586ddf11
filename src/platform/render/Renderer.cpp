// Renderer base registration.
#include "platform/render/Renderer.h"

#include "core/TypeRegistry.h"

namespace mischief {

void Renderer::registerType(TypeRegistry& reg) {
    reg.type<Renderer>("Renderer").field("color", &Renderer::color);
}

}  // namespace mischief
