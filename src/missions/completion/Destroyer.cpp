#include "missions/completion/Destroyer.h"

#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "missions/progression/GameManager.h"
#include "platform/physics/Collision.h"

namespace mischief {

void Destroyer::start() {
    mGameManager = GameManager::lookUp(*this);
}

void Destroyer::onCollisionEnter(const Collision&) {
    // Every collision schedules its own call; the first one shows the menu and pauses play, which
    // holds the rest.
    invoke("levelFaild", kFailDelaySeconds);
    Log::info("Collision Enter in Destroyer under city");
}

void Destroyer::levelFaild() {
    if (mGameManager) mGameManager->levelFailedBecause(failedReason);
}

void Destroyer::registerType(TypeRegistry& reg) {
    reg.type<Destroyer>("Destroyer")
        .field("mGameManager", &Destroyer::mGameManager)
        .field("failedReason", &Destroyer::failedReason)
        .method("levelFaild", &Destroyer::levelFaild);
}

}  // namespace mischief
