// On/off switch with an optional group that keeps one member on.
#include "platform/ui/Toggle.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace mischief {

// Keeps an on/off state and shows it through the alpha of a graphic. Clicks and action calls go
// through setIsOn, which applies the group's rule, updates the graphic, then tells the group and
// the listeners. Loading fields and enabling only refresh the graphic, without notifying anyone.
void Toggle::registerType(TypeRegistry& reg) {
    reg.type<Toggle>("Toggle")
        .base<Selectable>()
        .field("isOn", &Toggle::isOn_)
        .field("graphic", &Toggle::graphic)
        .field("group", &Toggle::group)
        .field("onValueChanged", &Toggle::onValueChanged)
        .method("setIsOn", &Toggle::setIsOn);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    if (!on && group && !group->allowSwitchOff && isActiveAndEnabled()) {
        // The last one on in a group that must keep one stays on.
        bool another = false;
        for (Toggle* t : engine().findObjectsOfType<Toggle>())
            if (t != this && t->group == group.get() && t->isOn()) another = true;
        if (!another) return;
    }
    // The state is stored before anyone is told, so a listener reading isOn() gets the new value,
    // and setting that same value again returns at once.
    isOn_ = on;
    refreshGraphic();
    if (on && group) group->notifyOn(*this);
    onValueChanged.invoke();
    valueChanged.invoke(isOn_);
}

// Skips the group's rule as well as the listeners, so the caller must keep the group consistent.
void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    refreshGraphic();
}

void Toggle::refreshGraphic() {
    if (Graphic* g = graphic.get()) g->setCrossFadeAlpha(isOn_ ? 1.f : 0.f);
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::onEnable() {
    refreshGraphic();
}

void Toggle::applyFields() {
    refreshGraphic();
}

}  // namespace mischief
