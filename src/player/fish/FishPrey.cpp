#include "player/fish/FishPrey.h"

#include <cmath>

#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "player/fish/FishSimulator.h"
#include "player/fish/FishWaterVolume.h"

namespace mischief {

void FishPrey::registerType(TypeRegistry& reg) {
    reg.type<FishPrey>("FishPrey")
        .field("Radius", &FishPrey::Radius)
        .field("Speed", &FishPrey::Speed)
        .field("Phase", &FishPrey::Phase)
        .field("Caught", &FishPrey::Caught);
}

void FishPrey::start() {
    angle_ = Phase * kDegToRad;
    const Vec3 p = transform().position();
    centre_ = p - Vec3{std::cos(angle_), 0, std::sin(angle_)} * Radius;
}

void FishPrey::update() {
    if (Caught || Radius <= 0) return;
    angle_ += Speed / Radius * time().deltaTime();
    const Vec3 offset{std::cos(angle_), 0, std::sin(angle_)};
    Transform& t = transform();
    t.setPosition(centre_ + offset * Radius);
    // Nose along the circle: its right axis is the swimming direction, as for the player fish.
    t.setRotation(angleAxis(-(angle_ * kRadToDeg + 90), {0, 1, 0}));
}

void FishPrey::offer(Collider& other) {
    if (Caught) return;
    FishSimulator* fish = fishOf(other);
    if (!fish) return;
    fish->EatPrey(&object());
    Caught = fish->AttackedPrey.get() == &object();
}

void FishPrey::onTriggerEnter(Collider& other) { offer(other); }

// A prey the fish touched while still chewing the last one is offered again once the mouth is free.
void FishPrey::onTriggerStay(Collider& other) {
    if (FishSimulator* fish = fishOf(other); fish && !fish->AttackedPrey) offer(other);
}

}  // namespace mischief
