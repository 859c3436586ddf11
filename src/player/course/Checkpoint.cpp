#include "player/course/Checkpoint.h"

#include "core/Log.h"
#include "core/TypeRegistry.h"

namespace mischief {

void Checkpoint::registerType(TypeRegistry& reg) {
    reg.type<Checkpoint>("Checkpoint").field("CheckpointActivated", &Checkpoint::CheckpointActivated);
}

void Checkpoint::onTriggerEnter(Collider&) {
    Log::info("Activate");
    // A copy: the controller's callback moves itself to the next gate while the list runs.
    const ActionList callbacks = CheckpointActivated;
    callbacks.invoke();
}

}  // namespace mischief
