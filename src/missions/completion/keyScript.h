// A key that sings until the player picks it up; picking it up completes the level.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class AudioSource;
class Collider;
class GameManager;
class TypeRegistry;

class keyScript : public Component {
  public:
    Ref<AudioSource> levelSound;
    Ref<GameManager> mGameManager;  // looked up before the first frame

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
