// Quality level setting.
#include "framework/settings/QualitySettingsDropDown.h"

#include <variant>

#include "core/Log.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Dropdown.h"

namespace mischief {

// Ties a drop-down to the stored quality level and the platform's quality settings, with the entry
// index used directly as the level number. start fills an empty list and loads the stored level; a
// pick or a reset follows later. All three paths end in storeAndApply, so the preference and the
// applied level change together.
void QualitySettingsDropDown::registerType(TypeRegistry& reg) {
    reg.type<QualitySettingsDropDown>("QualitySettingsDropDown")
        .field("Quality", &QualitySettingsDropDown::Quality)
        .method("SetInitialValue", &QualitySettingsDropDown::SetInitialValue)
        .method("SetValue", &QualitySettingsDropDown::SetValue)
        .method("ResetToDefault", &QualitySettingsDropDown::ResetToDefault);
}

// A missing key gives the default quietly; a value of another type or outside the platform's range
// gives it with a warning. With three levels, 0 to 2 are accepted and 3 is not.
int QualitySettingsDropDown::storedLevel() const {
    const Preferences& p = prefs();
    auto it = p.all().find(PrefKeys::QualityLevel);
    if (it == p.all().end()) return kDefaultLevel;
    const int* level = std::get_if<int>(&it->second);
    const int count = static_cast<int>(QualitySettings::levels().size());
    if (!level || *level < 0 || *level >= count) {
        Log::warning("QualityLevel holds no quality level of this platform (0.." + std::to_string(count - 1) +
                     "); using the default level " + std::to_string(kDefaultLevel) + ".");
        return kDefaultLevel;
    }
    return *level;
}

void QualitySettingsDropDown::start() {
    // Replaces whatever the field held before, so the drop-down must sit on this same object.
    Quality = object().getComponent<Dropdown>();
    // The list is the platform's, so the entries always match the levels they apply.
    if (Quality && Quality->options.empty()) {
        Quality->options = QualitySettings::names();
        Quality->refreshShownValue();
    }
    SetInitialValue();
}

void QualitySettingsDropDown::SetInitialValue() {
    const int level = storedLevel();
    // Set without notifying, since the level is stored and applied just below, with or without a
    // drop-down.
    if (Quality) Quality->setValueWithoutNotify(level);
    // Stores as well as applies, so a missing or rejected preference is replaced by the default.
    storeAndApply(level);
}

void QualitySettingsDropDown::SetValue() {
    // Without a drop-down there is no new pick, and the stored level is applied again.
    storeAndApply(Quality ? Quality->value() : storedLevel());
}

void QualitySettingsDropDown::ResetToDefault() {
    if (Quality) Quality->setValueWithoutNotify(kDefaultLevel);
    storeAndApply(kDefaultLevel);
}

void QualitySettingsDropDown::storeAndApply(int level) {
    prefs().setInt(PrefKeys::QualityLevel, level);
    QualitySettings::setQualityLevel(level, true);
}

}  // namespace mischief
