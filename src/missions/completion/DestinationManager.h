// A finish point for a named arrival (the car tagged "Player", say): its collision with, or its
// entry into, this object's collider completes the level.
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
struct Collision;
class GameManager;
class TypeRegistry;

class DestinationManager : public Component {
  public:
    std::string Tag;                // tag of the object that must arrive
    Ref<GameManager> mGameManager;  // looked up before the first frame

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
