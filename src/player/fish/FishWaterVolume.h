// A water volume of a swimming level: tells the fish when it enters and leaves. The layer at the
// surface ("Top") drives the dive and surface tests; the volume just above it ("Up") tells the fish
// that leaving the surface layer there keeps it at the surface.
#pragma once

#include "core/Component.h"

namespace mischief {

class FishSimulator;
class TypeRegistry;

enum class FishWaterVolumeKind { Top = 0, Up = 1 };

class FishWaterVolume : public Component {
  public:
    FishWaterVolumeKind Kind = FishWaterVolumeKind::Top;

    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void registerType(TypeRegistry& reg);
};

// The fish a collider belongs to, if any (on its object or an ancestor).
FishSimulator* fishOf(Collider& collider);

}  // namespace mischief
