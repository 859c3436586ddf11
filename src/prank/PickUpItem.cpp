// Pick-up prompt of a collectable item.
#include "prank/PickUpItem.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "prank/SceneList.h"

namespace mischief {

void PickUpItem::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    // The prompt is element 1, so a list with one entry logs a warning and shows nothing, while an
    // empty element is skipped silently. inTrigger is set in either case.
    setListActive(objectsToActivate, kPromptIndex, true, "objectsToActivate", *this);
    inTrigger = true;
}

void PickUpItem::onTriggerExit(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    // Uses the same index as the entry, and isPickedUp is not consulted: walking away hides the
    // prompt whether or not the item was taken.
    setListActive(objectsToActivate, kPromptIndex, false, "objectsToActivate", *this);
    inTrigger = false;
}

void PickUpItem::registerType(TypeRegistry& reg) {
    reg.type<PickUpItem>("PickUpItem")
        .field("objectsToDeactivate", &PickUpItem::objectsToDeactivate)
        .field("objectsToActivate", &PickUpItem::objectsToActivate)
        .field("particlesToActivate", &PickUpItem::particlesToActivate)
        .field("isPickedUp", &PickUpItem::isPickedUp)
        .field("itemName", &PickUpItem::itemName)
        .field("inTrigger", &PickUpItem::inTrigger)
        .field("count", &PickUpItem::count)
        .field("playerPrankItems", &PickUpItem::playerPrankItems);
}

}  // namespace mischief
