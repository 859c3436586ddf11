// The order of a checkpoint course: only the current checkpoint is shown and holds the controller's
// callback; entering it makes the next one current and turns the arrow to it. After the last one
// the course is done: nothing is shown, the arrow is hidden.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Checkpoint;
class LookAtTargetController;
class TypeRegistry;

class CheckpointController : public Component {
  public:
    std::vector<Ref<Checkpoint>> CheckpointsList;
    Ref<LookAtTargetController> Arrow;
    Ref<Checkpoint> CurrentCheckpoint;
    int CheckpointId = 0;

    void start() override;
    void SetCurrentCheckpoint(Checkpoint* checkpoint);
    void CheckpointActivated();
    bool done() const { return CheckpointId >= static_cast<int>(CheckpointsList.size()); }

    static void registerType(TypeRegistry& reg);

  private:
    void release(Checkpoint& checkpoint);
};

}  // namespace mischief
