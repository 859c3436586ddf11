// The flight speed buttons: each reaches the scene's Joystick, which sets the helicopter's
// throttle.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Joystick;
class TypeRegistry;

class speedhandler : public Component {
  public:
    Ref<Joystick> js;  // the scene's, looked up before the first frame and whenever it is gone

    void speedup();       // raise the engine force
    void speedDown();     // hold it
    void SpeedLift();     // lower it
    void SpeedControl();  // hold it

    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);

  private:
    Joystick* joystick();
};

}  // namespace mischief
