// Speed buttons to the joystick's throttle operations.
#include "player/flight/speedhandler.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "player/flight/Joystick.h"

namespace mischief {

Joystick* speedhandler::joystick() {
    if (!js) js = engine().findObjectOfType<Joystick>(true);
    return js.get();
}

void speedhandler::start() { joystick(); }

// A replaced joystick is picked up on the next frame. The handle empties when the old one goes,
// so a lookup is only paid for while there is none.
void speedhandler::update() { joystick(); }

void speedhandler::speedup() {
    Log::info("speed up");
    if (Joystick* j = joystick()) j->speeddownPointer();
}

void speedhandler::speedDown() {
    Log::info("speed down");
    if (Joystick* j = joystick()) j->speedupPointer();
}

void speedhandler::SpeedLift() {
    if (Joystick* j = joystick()) j->ButtonRealDownClick();
}

void speedhandler::SpeedControl() {
    if (Joystick* j = joystick()) j->ButtonRealDownLiftClick();
}

void speedhandler::registerType(TypeRegistry& reg) {
    reg.type<speedhandler>("speedhandler")
        .field("js", &speedhandler::js)
        .method("speedup", &speedhandler::speedup)
        .method("speedDown", &speedhandler::speedDown)
        .method("SpeedLift", &speedhandler::SpeedLift)
        .method("SpeedControl", &speedhandler::SpeedControl);
}

}  // namespace mischief
