/*
 * Lookup helpers for mission components: a tag test, the completion chat on a holder object and
 * the guide marker below the player. The two lookups return null after logging which component
 * asked, so callers must test the result.
 */
#include "missions/completion/CompletionLinks.h"

#include <string>

#include "core/Component.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "missions/completion/GameCompleteScript.h"
#include "platform/physics/Collider.h"

namespace mischief {

namespace {

// Child indices, walked from the player downwards. The warning in guideMarkerOf() spells out the
// same numbers, so change both together.
constexpr int kGuideMarkerPath[] = {8, 6, 0};

std::string who(const Component& c) {
    return std::string(c.typeName()) + " on '" + c.object().path() + "'";
}

}  // namespace

bool hasTag(const Collider& other, std::string_view tag) {
    return other.object().compareTag(tag);
}

// The warning tells two cases apart: a holder that is not set, and a holder that lacks the script.
GameCompleteScript* completionChatOn(const Ref<SceneObject>& holder, const Component& owner) {
    GameCompleteScript* chat = holder ? holder->getComponent<GameCompleteScript>() : nullptr;
    if (!chat)
        Log::warning(
            who(owner) + ": GameComplete " +
            (holder ? "'" + holder->path() + "' carries no GameCompleteScript" : std::string("is not set")) +
            "; the chat will not open");
    return chat;
}

SceneObject* guideMarkerOf(SceneObject* player, const Component& owner) {
    if (!player) {
        Log::warning(who(owner) + ": no object tagged \"MyPlayer\"; no guide marker to switch");
        return nullptr;
    }
    Transform* t = &player->transform();
    // Each index applies to the child found one step before, so the walk stops at the first gap: a
    // player with 8 children has indices 0 to 7 and fails at once on index 8.
    for (int index : kGuideMarkerPath) {
        t = t->child(index);
        if (!t) {
            Log::warning(who(owner) + ": the player '" + player->path() +
                         "' has no guide marker (child 8, its child 6, its child 0)");
            return nullptr;
        }
    }
    return &t->object();
}

}  // namespace mischief
