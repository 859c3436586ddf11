// Scene scaffolding for physics: before the first frame builds a 5 x 5 wall of unit cubes with
// rigid bodies at (column, row, 0), next to its object's scene root.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class Test : public Component {
  public:
    static constexpr int kSide = 5;

    void start() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
