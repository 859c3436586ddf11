// One level of the XML level file: where the player starts and how hard it is.
#pragma once

#include "core/Math.h"

namespace mischief {

class TypeRegistry;

struct Level {
    Vec3 StartPosition{0, 0, 0};
    int DifficultyFactor = 0;

    bool operator==(const Level&) const = default;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
