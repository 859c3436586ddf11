// A finish spot: the player reaching it completes the level.
#pragma once

#include "missions/completion/FinishSpot.h"

namespace mischief {

class TypeRegistry;

class levelFiveManager : public FinishSpot {
  public:
    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
