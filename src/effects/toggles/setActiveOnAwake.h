// Gives its own object the active state `active` before the first frame (a scene's switch for
// objects that must be visible while authoring but start hidden, or the other way round).
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class setActiveOnAwake : public Component {
  public:
    bool active = false;

    void start() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
