// A finish spot: the player reaching it completes the level.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class GameManager;
class TypeRegistry;

class levelFiveManager : public Component {
  public:
    Ref<GameManager> mGameManager;  // looked up before the first frame

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
