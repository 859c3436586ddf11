// The ground under the city: whatever hits it fails the level 2 s later.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

struct Collision;
class GameManager;
class TypeRegistry;

class Destroyer : public Component {
  public:
    Ref<GameManager> mGameManager;  // looked up before the first frame
    std::string failedReason = "You fell to the street. Keep over the rooftops.";

    static constexpr float kFailDelaySeconds = 2;

    void start() override;
    void onCollisionEnter(const Collision& collision) override;

    void levelFaild();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
