// Registration of the animation components (Animator, Animation, WaypointPathFollower) and of the
// ease and loop enums, and installation of the animation service with the "Motion" and
// "AnimatorController" asset loaders into an engine.
#pragma once

namespace mischief {

class Engine;
class TypeRegistry;

void registerAnimationTypes(TypeRegistry& reg);
// Adds the AnimationService and the asset loaders. Call once per engine.
void installAnimation(Engine& engine);

}  // namespace mischief
