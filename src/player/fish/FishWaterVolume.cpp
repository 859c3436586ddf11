#include "player/fish/FishWaterVolume.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "player/fish/FishSimulator.h"

namespace mischief {

void FishWaterVolume::registerType(TypeRegistry& reg) {
    reg.enumeration<FishWaterVolumeKind>("FishWaterVolumeKind",
                                         {{"Top", FishWaterVolumeKind::Top}, {"Up", FishWaterVolumeKind::Up}});
    reg.type<FishWaterVolume>("FishWaterVolume").field("Kind", &FishWaterVolume::Kind);
}

FishSimulator* fishOf(Collider& collider) {
    return collider.object().getComponentInParent<FishSimulator>();
}

void FishWaterVolume::onTriggerEnter(Collider& other) {
    FishSimulator* fish = fishOf(other);
    if (!fish) return;
    if (Kind == FishWaterVolumeKind::Up) fish->TestPlayerStateOnWaterUpCollission();
    else fish->TestPlayerStateOnWaterTopCollission();
}

// A fish resting in the surface layer dives when the player noses down and swims; the layer does
// not surface a fish that is already under water in it (it surfaces on entering from below, or by
// leaving the layer into the air above), so levelling out just after a dive does not undo it.
void FishWaterVolume::onTriggerStay(Collider& other) {
    if (Kind != FishWaterVolumeKind::Top) return;
    FishSimulator* fish = fishOf(other);
    if (fish && fish->CurrentState == FishState::WaterSurface) fish->TestPlayerStateOnWaterTopCollission();
}

void FishWaterVolume::onTriggerExit(Collider& other) {
    FishSimulator* fish = fishOf(other);
    if (!fish) return;
    if (Kind == FishWaterVolumeKind::Up) fish->TestPlayerStateOnWaterUpNotColliding();
    else fish->TestPlayerStateOnWaterTopNotColliding();
}

}  // namespace mischief
