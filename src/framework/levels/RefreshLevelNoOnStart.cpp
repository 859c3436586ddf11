// Selected-level label.
#include "framework/levels/RefreshLevelNoOnStart.h"

#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "platform/ui/Text.h"

namespace mischief {

void RefreshLevelNoOnStart::registerType(TypeRegistry& reg) {
    reg.type<RefreshLevelNoOnStart>("RefreshLevelNoOnStart")
        .field("LevelPrefix", &RefreshLevelNoOnStart::LevelPrefix)
        .field("Label", &RefreshLevelNoOnStart::Label);
}

void RefreshLevelNoOnStart::start() {
    // Replaces any Label set beforehand with the Text on this same object; without one nothing is
    // written. With the default prefix and a stored 4 the text becomes "Level 4".
    Label = object().getComponent<Text>();
    if (Label) Label->setText(LevelPrefix + std::to_string(prefs().getInt(PrefKeys::SelectedLevel)));
}

}  // namespace mischief
