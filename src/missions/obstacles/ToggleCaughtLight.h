// A light that blinks once a scene event starts it; it raises no failure itself.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class ToggleCaughtLight : public Component {
  public:
    float startTime = 0;     // seconds before the first flip
    float intervalTime = 0;  // seconds between flips

    // Starts the blinking; bound to a scene event.
    void startToggling();
    // Flips the light's object; reached by name, repeatedly.
    void capture();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
