// The prank window seen, not only heard: while the prank controller's window is open, a badge by
// the prank button shows (the scene makes it pulse). The ticking sound alone leaves a player with the sound off
// (or without a device) guessing, and an early press fails at once.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class ClownPrankManager;
class SceneObject;
class TypeRegistry;

class PrankWindowCue : public Component {
  public:
    Ref<ClownPrankManager> prank;  // default: the scene's prank controller (also when hidden)
    Ref<SceneObject> badge;        // shown while the window is open

    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
