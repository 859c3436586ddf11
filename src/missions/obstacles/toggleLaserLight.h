// A laser beam that blinks on its own timetable for the whole level; walking into it while it is
// shown fails the level. A hidden beam has no live trigger, so it cannot be touched.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class GameManager;
class TypeRegistry;

class toggleLaserLight : public Component {
  public:
    float startTime = 0;     // seconds before the first toggle
    float intervalTime = 0;  // seconds between toggles
    bool flag = true;        // carried for the scene; no operation uses it
    Ref<GameManager> mGameManager;  // found before the first frame
    std::string failedReason = "A laser beam caught you. The beams blink: cross while they are off.";

    void start() override;
    void onTriggerEnter(Collider& other) override;

    // Flips the beam between shown and hidden; reached by name, repeatedly.
    void toggleLaser();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
