// Slider value label.
#include "framework/settings/SliderValueText.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/settings/NumberText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace mischief {

// Builds the label text from prefix, slider value and postfix, both on showing and from a listener
// on the slider. Start and enable each attach the listener and then refresh, and disable detaches
// it, so a hidden label does no work during a drag.
void SliderValueText::registerType(TypeRegistry& reg) {
    reg.type<SliderValueText>("SliderValueText")
        .field("Prefix", &SliderValueText::Prefix)
        .field("Postfix", &SliderValueText::Postfix)
        .field("T", &SliderValueText::T)
        .field("SliderValue", &SliderValueText::SliderValue)
        .method("refresh", &SliderValueText::refresh);
}

void SliderValueText::start() {
    T = object().getComponent<Text>();
    ready_ = true;
    listen();
    refresh();
}

void SliderValueText::onEnable() {
    // An enable that comes before start has no label yet; start does the same two steps itself.
    if (!ready_) return;
    listen();
    refresh();
}

void SliderValueText::onDisable() {
    stopListening();
}

void SliderValueText::refresh() {
    if (T && SliderValue) T->setText(Prefix + defaultNumberText(SliderValue->value()) + Postfix);
}

// A label that only changed when shown would lag behind a drag, so it also follows the slider.
void SliderValueText::listen() {
    // Dropping the old listener first keeps repeated calls from stacking up two.
    stopListening();
    if (!SliderValue) return;
    listened_ = SliderValue;
    Ref<SliderValueText> self(this);
    listener_ = SliderValue->valueChanged.add([self](float) {
        if (self) self->refresh();
    });
}

void SliderValueText::stopListening() {
    // Removal goes through the remembered slider, since SliderValue may have been reassigned
    // meanwhile.
    if (Slider* s = listened_.get()) s->valueChanged.remove(listener_);
    listened_ = nullptr;
    listener_ = 0;
}

}  // namespace mischief
