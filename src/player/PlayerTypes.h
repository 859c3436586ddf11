// Registration of the player, camera and character-animation types of src/player.
#pragma once

namespace mischief {

class TypeRegistry;

void registerPlayerTypes(TypeRegistry& reg);

}  // namespace mischief
