// What the mission trigger components look up before their first frame: the completion chat on a
// scene object, the player by tag and the guide marker the player carries. A missing piece is a
// scene fault reported once with the object's path, never a crash.
#pragma once

#include <string_view>

#include "core/Object.h"

namespace mischief {

class Collider;
class Component;
class GameCompleteScript;
class SceneObject;

inline constexpr std::string_view kHeroTag = "MyPlayer";
inline constexpr std::string_view kPlayerTag = "Player";  // the player's collider, and the player's car

// Whether the collider's object carries `tag`.
bool hasTag(const Collider& other, std::string_view tag);

// The GameCompleteScript on `holder`; null with a warning naming `who` when there is none.
GameCompleteScript* completionChatOn(const Ref<SceneObject>& holder, const Component& who);

// The guide marker of the player: child 8 of the player, its child 6, and that one's child 0.
// Null with a warning naming `who` when the player's hierarchy has another shape.
SceneObject* guideMarkerOf(SceneObject* player, const Component& who);

}  // namespace mischief
