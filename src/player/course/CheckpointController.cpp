/*
 * Walks through CheckpointsList one gate at a time. Entering a gate runs its action list, which
 * calls CheckpointActivated() here; that advances CheckpointId and hands the callback, the arrow
 * and the visibility to the next gate through SetCurrentCheckpoint().
 */
#include "player/course/CheckpointController.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "player/course/Checkpoint.h"
#include "player/course/LookAtTargetController.h"

namespace mischief {

namespace {
// These two names are used to register, to add the callback and to find it again in release(), so
// all three must agree.
constexpr const char* kTypeName = "CheckpointController";
constexpr const char* kCallback = "CheckpointActivated";
}  // namespace

void CheckpointController::registerType(TypeRegistry& reg) {
    using C = CheckpointController;
    reg.type<C>(kTypeName)
        .field("CheckpointsList", &C::CheckpointsList)
        .field("Arrow", &C::Arrow)
        .field("CurrentCheckpoint", &C::CurrentCheckpoint)
        .field("CheckpointId", &C::CheckpointId)
        .method("CheckpointActivated", &C::CheckpointActivated);
}

void CheckpointController::start() {
    // All gates are hidden first, so that only the one made current below is showing.
    for (const Ref<Checkpoint>& c : CheckpointsList)
        if (c) c->object().setActive(false);
    CheckpointId = 0;
    if (!CheckpointsList.empty()) SetCurrentCheckpoint(CheckpointsList[0].get());
}

// Hides a gate and takes this controller's callback out of its list.
void CheckpointController::release(Checkpoint& checkpoint) {
    checkpoint.object().setActive(false);
    auto& entries = checkpoint.CheckpointActivated.entries();
    SceneObject* self = &object();
    // Only entries matching this object, component and method are removed; other actions on the
    // gate stay.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [self](const ActionEntry& e) {
                                     return e.target.get() == self && e.component == kTypeName &&
                                            e.method == kCallback;
                                 }),
                  entries.end());
}

void CheckpointController::SetCurrentCheckpoint(Checkpoint* checkpoint) {
    // Releasing before adding means that passing the current gate again leaves one callback, not
    // two. A null gate just releases the old one.
    if (Checkpoint* current = CurrentCheckpoint.get()) release(*current);
    CurrentCheckpoint = checkpoint;
    if (!checkpoint) return;
    checkpoint->CheckpointActivated.add({&object(), kTypeName, kCallback, {}});
    if (LookAtTargetController* arrow = Arrow.get()) arrow->Target = &checkpoint->object();
    checkpoint->object().setActive(true);
}

void CheckpointController::CheckpointActivated() {
    CheckpointId += 1;
    // With three gates the ids run 0, 1, 2; entering the third makes the id 3, which is the state
    // done() reports as finished.
    if (CheckpointId < static_cast<int>(CheckpointsList.size())) {
        SetCurrentCheckpoint(CheckpointsList[CheckpointId].get());
        return;
    }
    if (Checkpoint* current = CurrentCheckpoint.get()) release(*current);
    if (LookAtTargetController* arrow = Arrow.get()) arrow->object().setActive(false);
}

}  // namespace mischief
