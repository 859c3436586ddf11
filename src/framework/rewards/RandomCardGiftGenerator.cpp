// Gift card screen.
#include "framework/rewards/RandomCardGiftGenerator.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/SceneSearch.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "platform/ui/Text.h"

namespace mischief {

// Gives a gift from a tier and shows the result. GiveRandomGiftWithSelectedLevel works out the
// tier from the stored level and hands it to GiveRandomGiftFromTier, which draws, shows the
// message, hides the cards and reveals the done button. GiftMessage is a separate step that
// notifies another object and pays nothing.
void RandomCardGiftGenerator::registerType(TypeRegistry& reg) {
    reg.type<RandomCardGiftGenerator>("RandomCardGiftGenerator")
        .field("CardResultShowText", &RandomCardGiftGenerator::CardResultShowText)
        .field("Buttons", &RandomCardGiftGenerator::Buttons)
        .field("HideButtonsOnGiftGive", &RandomCardGiftGenerator::HideButtonsOnGiftGive)
        .field("Tiers", &RandomCardGiftGenerator::Tiers)
        .field("ObjectToRecieveMessageAfterGiftRecieve",
               &RandomCardGiftGenerator::ObjectToRecieveMessageAfterGiftRecieve)
        .field("Message", &RandomCardGiftGenerator::Message)
        .field("DoneButton", &RandomCardGiftGenerator::DoneButton)
        .method("GiveRandomGiftFromTier", &RandomCardGiftGenerator::GiveRandomGiftFromTier)
        .method("GiveRandomGiftWithSelectedLevel", &RandomCardGiftGenerator::GiveRandomGiftWithSelectedLevel)
        .method("GiftMessage", &RandomCardGiftGenerator::GiftMessage)
        .method("GetTotalTiersCount", &RandomCardGiftGenerator::GetTotalTiersCount);
}

// The done button stays hidden until a gift is given. A "RandomCardResult" text found in the scene
// replaces the assigned one; otherwise the assigned one stays.
void RandomCardGiftGenerator::start() {
    if (DoneButton) DoneButton->setActive(false);
    if (SceneObject* result = findInActiveScene(engine(), "RandomCardResult"))
        if (Text* t = result->getComponent<Text>()) CardResultShowText = t;
}

// Returns -1 when there are no tiers, which GiveRandomGiftFromTier rejects, and the first tier
// when the level total is unknown.
int RandomCardGiftGenerator::tierForLevel(int selected, int total, int tiers) {
    if (tiers <= 0) return -1;
    if (total <= 0) return 0;
    // Divides as double, because integer division would give 0 for levels below the total. Level 7
    // of 20 with 4 tiers gives 1.4, so tier 1; level 20 gives 4, which the clamp brings to 3.
    const int t = static_cast<int>(static_cast<double>(selected) / total * tiers);
    return std::clamp(t, 0, tiers - 1);
}

void RandomCardGiftGenerator::GiveRandomGiftFromTier(int t) {
    Log::info("Tier " + std::to_string(t));
    // Checked before the draw, so a bad index pays nothing and leaves the cards and the done
    // button as they are.
    if (t < 0 || t >= GetTotalTiersCount()) {
        Log::error("RandomCardGiftGenerator on " + object().path() + ": no tier " + std::to_string(t) +
                   " of " + std::to_string(GetTotalTiersCount()));
        return;
    }
    // This call pays the gift as well as wording it, so running the method again gives another
    // one.
    const std::string message = Tiers[t].GiveRandomGift();
    if (CardResultShowText) CardResultShowText->setText(message);
    if (HideButtonsOnGiftGive)
        for (auto& card : Buttons)
            if (card) card->setActive(false);
    Log::info("Gift Message 1");
    if (DoneButton) DoneButton->setActive(true);
}

void RandomCardGiftGenerator::GiveRandomGiftWithSelectedLevel() {
    const int selected = prefs().getInt(PrefKeys::SelectedLevel);
    const int total = prefs().getInt(PrefKeys::TotalLevels);
    Log::info("Selected Tier is " + std::to_string(selected) + "  Tier " + std::to_string(total));
    // The unclamped tier, used only to decide on the warning. For level 20 of 20 with 4 tiers it
    // is 4 while tierForLevel gives 3, so the fallback is logged.
    const int exact =
        total > 0 ? static_cast<int>(static_cast<double>(selected) / total * GetTotalTiersCount()) : -1;
    const int tier = tierForLevel(selected, total, GetTotalTiersCount());
    if (tier != exact)
        Log::warning("RandomCardGiftGenerator: level " + std::to_string(selected) + " of " +
                     std::to_string(total) + " has no tier of its own; giving from tier " +
                     std::to_string(tier));
    GiveRandomGiftFromTier(tier);
}

void RandomCardGiftGenerator::GiftMessage() {
    Log::info("Gift Message 2");
    // Needs both a receiver and a method name; without either the call only logs.
    if (ObjectToRecieveMessageAfterGiftRecieve && !Message.empty())
        ObjectToRecieveMessageAfterGiftRecieve->sendMessage(Message, {}, false);
}

}  // namespace mischief
