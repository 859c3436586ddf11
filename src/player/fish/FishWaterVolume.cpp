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

// Diving and surfacing want forward held and the nose pointing the right way, which the player may
// do while already inside the surface volume.
void FishWaterVolume::onTriggerStay(Collider& other) {
    if (Kind != FishWaterVolumeKind::Top) return;
    if (FishSimulator* fish = fishOf(other)) fish->TestPlayerStateOnWaterTopCollission();
}

void FishWaterVolume::onTriggerExit(Collider& other) {
    FishSimulator* fish = fishOf(other);
    if (!fish) return;
    if (Kind == FishWaterVolumeKind::Up) fish->TestPlayerStateOnWaterUpNotColliding();
    else fish->TestPlayerStateOnWaterTopNotColliding();
}

}  // namespace mischief
