/*
 * Measures the distance to the player on each update and, once it is short enough, sends
 * "ConvertCar" to the converter object and deactivates its own object.
 */
#include "missions/car/SitInTheCar.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "prank/Timer.h"

namespace mischief {

void SitInTheCar::start() {
    timer = object().getComponent<Timer>();
    if (!carConverter)
        Log::warning("SitInTheCar on '" + object().path() + "' has no carConverter; reaching it does nothing");
}

void SitInTheCar::update() {
    const SceneObject* player = playerPosition.get();
    if (!player) return;
    // Full 3D distance, height included: at 2.9 the marker fires, at exactly 3 it does not.
    if (glm::length(player->transform().position() - transform().position()) >= kReach) return;
    if (SceneObject* converter = carConverter.get()) converter->sendMessage("ConvertCar");
    // Runs even when no converter is set, so the marker is used up either way.
    object().setActive(false);
}

void SitInTheCar::registerType(TypeRegistry& reg) {
    reg.type<SitInTheCar>("SitInTheCar")
        .field("playerPosition", &SitInTheCar::playerPosition)
        .field("carConverter", &SitInTheCar::carConverter)
        .field("timer", &SitInTheCar::timer);
}

}  // namespace mischief
