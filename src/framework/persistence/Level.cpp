// Level record.
#include "framework/persistence/Level.h"

#include "core/TypeRegistry.h"

namespace mischief {

void Level::registerType(TypeRegistry& reg) {
    // Registered with record and not with type, since Level is a plain value, not a component.
    reg.record<Level>("Level")
        .field("StartPosition", &Level::StartPosition)
        .field("DifficultyFactor", &Level::DifficultyFactor);
}

}  // namespace mischief
