// A collectable cube: the player touching it takes it away and counts it into the controller's
// score; the cube that reaches MaxScore completes the level. All cubes share the one score.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class GameManager;
class TypeRegistry;

class CubeHandler : public Component {
  public:
    Ref<GameManager> mGameManager;  // looked up before the first frame

    void start() override;
    void onTriggerEnter(Collider& other) override;

    void levelEnd();

    static void registerType(TypeRegistry& reg);

  private:
    void showScore();
};

}  // namespace mischief
