// Registration of the physics, navigation and car types, and installation of their services.
#pragma once

namespace mischief {

class Engine;
class TypeRegistry;

void registerPhysicsTypes(TypeRegistry& reg);
// Adds the Physics and Navigation services to `engine` (once; a second call does nothing).
void installPhysics(Engine& engine);

}  // namespace mischief
