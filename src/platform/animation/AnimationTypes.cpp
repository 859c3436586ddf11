// Registers the animation components and enums; installs the service and the asset loaders.
#include "platform/animation/AnimationTypes.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationService.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Motion.h"
#include "platform/animation/Tween.h"
#include "platform/animation/WaypointPathFollower.h"

namespace mischief {

// Describes the animation enums and components to a type registry, and wires the runtime side into
// an engine. The two functions are independent: one fills the registry and touches no engine, the
// other creates the service and then gives the engine's asset store two loaders that call back
// into it. The quoted names are what the registry is told for the enum values.
void registerAnimationTypes(TypeRegistry& reg) {
    reg.enumeration<Ease>(
        "Ease",
        {{"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
         {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
         {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},     {"OutQuart", Ease::OutQuart},
         {"InOutQuart", Ease::InOutQuart}, {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
         {"InOutSine", Ease::InOutSine},   {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
         {"InOutExpo", Ease::InOutExpo},   {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
         {"InOutBack", Ease::InOutBack},   {"OutBounce", Ease::OutBounce}, {"Spring", Ease::Spring}});
    reg.enumeration<LoopType>(
        "LoopType", {{"None", LoopType::None}, {"Loop", LoopType::Loop}, {"PingPong", LoopType::PingPong}});
    Animator::registerType(reg);
    Animation::registerType(reg);
    WaypointPathFollower::registerType(reg);
}

void installAnimation(Engine& engine) {
    // The service has to exist before the loaders below, as both capture this reference and use it
    // at load time.
    AnimationService& service = engine.addService(std::make_unique<AnimationService>(engine));
    // A loader returns its asset as a pointer to const void, so the kind constant is what tells
    // motions and controllers apart.
    engine.assets().registerKind(Motion::kAssetKind,
                                 [&service](const std::string& name) -> std::shared_ptr<const void> {
                                     return service.loadMotionFile(name);
                                 });
    engine.assets().registerKind(AnimatorController::kAssetKind,
                                 [&service](const std::string& name) -> std::shared_ptr<const void> {
                                     return service.loadControllerFile(name);
                                 });
}

}  // namespace mischief
