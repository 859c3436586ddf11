// The rotor axis enumeration comes before the rotor that holds it.
#include "player/flight/FlightTypes.h"

#include "core/TypeRegistry.h"
#include "player/flight/HeliRotorController.h"
#include "player/flight/HelicopterController.h"
#include "player/flight/Joystick.h"
#include "player/flight/speedhandler.h"

namespace mischief {

void registerFlightTypes(TypeRegistry& reg) {
    reg.enumeration<RotorAxis>("RotorAxis", {{"X", RotorAxis::X}, {"Y", RotorAxis::Y}, {"Z", RotorAxis::Z}});
    HeliRotorController::registerType(reg);
    HelicopterController::registerType(reg);
    Joystick::registerType(reg);
    speedhandler::registerType(reg);
}

}  // namespace mischief
