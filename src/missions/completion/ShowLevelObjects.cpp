/*
 * Handles a pick-up in two steps around a delayed call: the arrival clears the point away and
 * raises the splash, and show then replaces the splash with the next goal. It does not touch the
 * GameManager, as completing the level is left to the drop-off.
 */
#include "missions/completion/ShowLevelObjects.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"

namespace mischief {

void ShowLevelObjects::start() {
    player = engine().findWithTag(kHeroTag);
}

void ShowLevelObjects::onTriggerEnter(Collider& other) {
    if (!hasTag(other, kHeroTag) && !hasTag(other, kPlayerTag)) return;
    if (sourceArrow) sourceArrow->setActive(false);
    // The delayed show still runs once the point is hidden.
    object().setActive(false);
    if (splashScreen) splashScreen->setActive(true);
    // Must name show exactly as it is registered below.
    invoke("show", kSplashSeconds);
}

void ShowLevelObjects::show() {
    if (splashScreen) splashScreen->setActive(false);
    // Starts from the player found by tag, whichever object entered, and is the counterpart of the
    // drop-off, which switches the marker off again.
    if (SceneObject* marker = guideMarkerOf(player.get(), *this)) marker->setActive(true);
    if (Destination) Destination->setActive(true);
}

void ShowLevelObjects::registerType(TypeRegistry& reg) {
    reg.type<ShowLevelObjects>("ShowLevelObjects")
        .field("charactermale", &ShowLevelObjects::charactermale)
        .field("player", &ShowLevelObjects::player)
        .field("Destination", &ShowLevelObjects::Destination)
        .field("sourceArrow", &ShowLevelObjects::sourceArrow)
        .field("splashScreen", &ShowLevelObjects::splashScreen)
        .method("show", &ShowLevelObjects::show);
}

}  // namespace mischief
