// Starts a fight level's count of gangsters: the count the gangsters' deaths take down to the
// level's end lives in PlayerPositionManager and nothing else sets it, so each fight sets it when
// its group first shows.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class EnemiesCountSetter : public Component {
  public:
    int enemies = 0;  // gangsters of this fight whose deaths count

    void awake() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
