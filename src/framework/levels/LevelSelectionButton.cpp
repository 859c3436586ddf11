// Level button lock state.
#include "framework/levels/LevelSelectionButton.h"

#include <cmath>

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace mischief {

// Keeps a level button's lock state and answers clicks on a locked one with a sound and a shake of
// the lock object. LockButton and UnlockButton both go through setOpen(), which changes the flag,
// the controls and the lock object together. onPointerClick() reads that flag.
void LevelSelectionButton::registerType(TypeRegistry& reg) {
    reg.type<LevelSelectionButton>("LevelSelectionButton")
        .field("Lock", &LevelSelectionButton::Lock)
        .field("t", &LevelSelectionButton::t)
        .method("LockButton", &LevelSelectionButton::LockButton)
        .method("UnlockButton", &LevelSelectionButton::UnlockButton);
}

void LevelSelectionButton::onPointerClick(const PointerEvent&) {
    // On an open level this handler does nothing and leaves the click to the other components.
    if (!locked_) return;
    if (auto* svc = engine().service<AudioService>()) {
        AudioSource* source = object().getComponent<AudioSource>();
        if (!source) {
            // Added on the first locked click that finds no source, then found again on later
            // ones. The "UI" group is set only here, so a source already on the object keeps its
            // own group.
            source = object().addComponent<AudioSource>();
            source->outputGroup = "UI";
        }
        if (auto clip = svc->clip(kLockedClip)) source->playOneShot(clip);
    }
    if (Lock) startRoutine(shakeLock());
}

Routine LevelSelectionButton::shakeLock() {
    Transform& t = Lock->transform();
    const Vec3 rest = t.localPosition();
    // The swing fades with the time left, from at most 8 units at the start to at most 4 halfway
    // through. Unscaled time lets it run while the game is paused.
    for (float left = kShakeSeconds; left > 0; left -= time().unscaledDeltaTime()) {
        t.setLocalPosition(rest + Vec3{std::sin(left * 60.f) * 8.f * (left / kShakeSeconds), 0, 0});
        co_await NextFrame{};
    }
    // The last offset is rarely zero, so the lock is put back exactly where it was.
    t.setLocalPosition(rest);
}

// Button and Toggle are both optional. Change the state through here only, or locked_ and the
// visible lock would disagree.
void LevelSelectionButton::setOpen(bool open) {
    locked_ = !open;
    if (Button* b = object().getComponent<Button>()) b->interactable = open;
    if (Toggle* toggle = object().getComponent<Toggle>()) toggle->interactable = open;
    if (Lock) Lock->setActive(!open);
}

void LevelSelectionButton::LockButton() {
    setOpen(false);
}

void LevelSelectionButton::UnlockButton() {
    setOpen(true);
}

}  // namespace mischief
