// Click sound of a control.
#include "framework/settings/ButtonClickSound.h"

#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace mischief {

void ButtonClickSound::registerType(TypeRegistry& reg) {
    reg.type<ButtonClickSound>("ButtonClickSound")
        .field("Clip", &ButtonClickSound::Clip)
        .field("Mixer", &ButtonClickSound::Mixer)
        .field("Audio", &ButtonClickSound::Audio)
        .method("ProduceSound", &ButtonClickSound::ProduceSound);
}

void ButtonClickSound::start() {
    // The handler holds a handle, not `this`: the control may outlive this component.
    Ref<ButtonClickSound> self(this);
    Action = [self] {
        if (self) self->ProduceSound();
    };
    SceneObject& o = object();
    if (Button* b = o.getComponent<Button>()) b->clicked.add(Action);
    if (Dropdown* d = o.getComponent<Dropdown>()) d->valueChanged.add([a = Action](int) { a(); });
    if (Slider* s = o.getComponent<Slider>()) s->valueChanged.add([a = Action](float) { a(); });
    if (Toggle* t = o.getComponent<Toggle>()) t->valueChanged.add([a = Action](bool) { a(); });

    AudioSource* source = o.addComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = Clip;
    source->spatialBlend = 0;
    source->outputGroup = Mixer;
    Audio = source;
}

void ButtonClickSound::ProduceSound() {
    if (!Audio) return;
    if (Audio->isActiveAndEnabled()) {
        Audio->play();
        return;
    }
    // A button whose click hides it (start, OK) would swallow its own click; the scene's shared
    // click player takes over.
    SceneObject* shared = engine().find(kSharedPlayerName);
    if (!shared) {
        shared = &engine().activeScene().createObject(kSharedPlayerName);
        AudioSource* s = shared->addComponent<AudioSource>();
        s->playOnAwake = false;
        s->spatialBlend = 0;
    }
    if (AudioSource* s = shared->getComponent<AudioSource>()) {
        s->outputGroup = Mixer;
        s->playOneShot(Clip);
    }
}

}  // namespace mischief
