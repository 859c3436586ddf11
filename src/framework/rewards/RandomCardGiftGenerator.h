// The gift card screen: the player picks one of the face-down cards and gets a random gift from a
// tier chosen by how far into the game the selected level is (early levels, first tiers). The
// done button then tells the screen's owner, by a message, that the gift was given.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "framework/rewards/RandomCardTier.h"

namespace mischief {

class SceneObject;
class Text;
class TypeRegistry;

class RandomCardGiftGenerator : public Component {
  public:
    Ref<Text> CardResultShowText;  // the text of the object named "RandomCardResult" when there is one
    std::vector<Ref<SceneObject>> Buttons;  // the cards
    bool HideButtonsOnGiftGive = true;
    std::vector<RandomCardTier> Tiers;
    Ref<SceneObject> ObjectToRecieveMessageAfterGiftRecieve;
    std::string Message;  // method broadcast to that object's components by the done button
    Ref<SceneObject> DoneButton;

    void start() override;

    void GiveRandomGiftFromTier(int t);
    void GiveRandomGiftWithSelectedLevel();
    void GiftMessage();
    int GetTotalTiersCount() { return static_cast<int>(Tiers.size()); }

    // The tier for level `selected` of `total` among `tiers` tiers: floor(selected / total * tiers),
    // kept inside the list.
    static int tierForLevel(int selected, int total, int tiers);

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
