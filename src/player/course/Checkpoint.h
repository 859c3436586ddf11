// One gate of a checkpoint course: a trigger volume that runs its callback list whenever any
// collider enters it. The course controller puts itself in the list of the current gate only.
#pragma once

#include "core/ActionList.h"
#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class Checkpoint : public Component {
  public:
    ActionList CheckpointActivated;

    void onTriggerEnter(Collider& other) override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
