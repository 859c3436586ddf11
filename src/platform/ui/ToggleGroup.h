// Keeps at most one of its member toggles on (exactly one unless switching off is allowed).
#pragma once

#include "core/Component.h"

namespace mischief {

class Toggle;
class TypeRegistry;

class ToggleGroup : public Component {
  public:
    static void registerType(TypeRegistry& reg);

    bool allowSwitchOff = false;

    // Called by a member toggle that turned on: turns the others off.
    void notifyOn(Toggle& toggle);
    bool anyOn() const;
};

}  // namespace mischief
