// Vehicle selection.
#include "framework/levels/SelectionManager.h"

#include "core/Preferences.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"

namespace mischief {

void SelectionManager::registerType(TypeRegistry& reg) {
    reg.type<SelectionManager>("SelectionManager")
        .field("jets", &SelectionManager::jets)
        .field("descriptions", &SelectionManager::descriptions)
        .field("index", &SelectionManager::index)
        .method("jetSelection", &SelectionManager::jetSelection)
        .method("moveLeft", &SelectionManager::moveLeft)
        .method("moveRight", &SelectionManager::moveRight)
        .method("backToMain", &SelectionManager::backToMain)
        .method("showAndHide", &SelectionManager::showAndHide)
        .method("changeDiscription", &SelectionManager::changeDiscription);
}

void SelectionManager::awake() {
    // Sets normal speed on entry, whatever time scale was in force before.
    time().setTimeScale(1);
}

void SelectionManager::moveRight() {
    // Wraps past the last vehicle: from 2, (2 + 1) % 3 gives 0.
    index = (index + 1) % kVehicles;
    showAndHide(index);
    changeDiscription(index);
}

void SelectionManager::moveLeft() {
    // kVehicles is added first because % of a negative number is negative in C++: from 0, (0 + 3 -
    // 1) % 3 gives 2, where (0 - 1) % 3 would give -1.
    index = (index + kVehicles - 1) % kVehicles;
    showAndHide(index);
    changeDiscription(index);
}

// Switches off every entry but the one at `number`; null entries are skipped, and a number outside
// the list hides everything.
static void showOnly(const std::vector<Ref<SceneObject>>& list, int number) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->setActive(static_cast<int>(i) == number);
}

void SelectionManager::showAndHide(int number) {
    showOnly(jets, number);
}

void SelectionManager::changeDiscription(int number) {
    showOnly(descriptions, number);
}

// Stores the number the caller passes, not `index`, and does so before the scene change.
void SelectionManager::jetSelection(int num) {
    prefs().setInt(PrefKeys::SelectedJet, num);
    scenes().loadScene("levels");
}

void SelectionManager::backToMain() {
    scenes().loadScene("StartMenu");
}

}  // namespace mischief
