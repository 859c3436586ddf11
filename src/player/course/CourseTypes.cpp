// The arrow and the gates come before the controller that refers to them.
#include "player/course/CourseTypes.h"

#include "core/TypeRegistry.h"
#include "player/course/Checkpoint.h"
#include "player/course/CheckpointController.h"
#include "player/course/CourseRun.h"
#include "player/course/ForceTest.h"
#include "player/course/LookAtTargetController.h"

namespace mischief {

void registerCourseTypes(TypeRegistry& reg) {
    LookAtTargetController::registerType(reg);
    Checkpoint::registerType(reg);
    CheckpointController::registerType(reg);
    CourseRun::registerType(reg);
    ForceTest::registerType(reg);
}

}  // namespace mischief
