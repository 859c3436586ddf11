// A finish spot: the player reaching it completes the level. The mission levels' own finish types
// are this under their names.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class GameManager;

class FinishSpot : public Component {
  public:
    Ref<GameManager> mGameManager;  // looked up before the first frame

    void start() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace mischief
