/*
 * Describes a tutorial step to the registry as a plain record and attaches a check of its values.
 */
#include "effects/tutorial/TutorialHelp.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

void TutorialHelp::registerType(TypeRegistry& reg) {
    reg.record<TutorialHelp>("TutorialHelp")
        .field("HelpGO", &TutorialHelp::HelpGO)
        .field("ControlGO", &TutorialHelp::ControlGO)
        .field("GoOnCompletion", &TutorialHelp::GoOnCompletion)
        .field("Delay", &TutorialHelp::Delay)
        .validate([](const TutorialHelp& h) {
            // A delay of 0 passes and -0.5 yields the message; NaN is rejected too, because the
            // comparison is false.
            return h.Delay >= 0 ? std::string{} : std::string("Delay must not be negative");
        });
}

}  // namespace mischief
