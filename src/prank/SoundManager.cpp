// Sound effects of the prank scene, one new audio source per request.
#include "prank/SoundManager.h"

#include <string>

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/audio/AudioSource.h"

namespace mischief {

// Returns a pointer to the list element and not the clip itself, so a bad index (null) stays
// distinct from an element whose clip is not set. The pointer holds only while the list is
// unchanged.
const std::shared_ptr<const AudioClip>* SoundManager::clipAt(const ClipList& list, std::string_view listName,
                                                             int index) const {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        Log::warning("SoundManager on '" + object().path() + "': " + std::string(listName) + " has no clip " +
                     std::to_string(index) + " (it holds " + std::to_string(list.size()) +
                     "); nothing plays");
        return nullptr;
    }
    return &list[static_cast<size_t>(index)];
}

AudioSource* SoundManager::playNew(const std::shared_ptr<const AudioClip>& clip) {
    // A source with default settings: added with no clip, so nothing plays on enable; then started.
    AudioSource* source = object().addComponent<AudioSource>();
    source->clip = clip;
    // An unset clip is only logged: play is still called and the new source is still returned, so
    // callers get a source either way.
    if (!clip) Log::warning("SoundManager on '" + object().path() + "': a requested clip is not set");
    source->play();
    return source;
}

void SoundManager::createActionSound(int index) {
    if (auto* clip = clipAt(actionSounds, "actionSounds", index)) playNew(*clip);
}

void SoundManager::createReactionSound(int index) {
    auto* clip = clipAt(reactionSounds, "reactionSounds", index);
    if (!clip) return;
    playNew(*clip);
    // Both sources start within this one call, so index 4 sounds twice at once on the first pass
    // and then goes on from the looping source. Neither source is remembered, so the two stop
    // methods here do not reach the loop.
    if (index == kLoopingReaction) {
        // Looping is set after the start, as on the first source the clip simply plays once.
        AudioSource* repeat = playNew(*clip);
        repeat->loop = true;
    }
}

void SoundManager::createDoorSound(int index) {
    // The reference changes only when the index is good. After a bad one, stopDoorSound still acts
    // on the door sound before it.
    if (auto* clip = clipAt(liftDoorSound, "liftDoorSound", index)) doorAudioSource = playNew(*clip);
}

void SoundManager::createTimerSound() {
    // A second call moves the reference to the newer source, and stopTimerSound then no longer
    // reaches the earlier one.
    timerAudioSource = playNew(timerSound);
}

void SoundManager::stopTimerSound() {
    // Does nothing before the first timer sound. The source is stopped but stays on the object.
    if (timerAudioSource) timerAudioSource->stop();
}

void SoundManager::stopDoorSound() {
    if (doorAudioSource) doorAudioSource->stop();
}

void SoundManager::registerType(TypeRegistry& reg) {
    reg.type<SoundManager>("SoundManager")
        .field("actionSounds", &SoundManager::actionSounds)
        .field("reactionSounds", &SoundManager::reactionSounds)
        .field("liftDoorSound", &SoundManager::liftDoorSound)
        .field("timerSound", &SoundManager::timerSound)
        .field("timerAudioSource", &SoundManager::timerAudioSource)
        .field("doorAudioSource", &SoundManager::doorAudioSource)
        .method("createActionSound", &SoundManager::createActionSound)
        .method("createReactionSound", &SoundManager::createReactionSound)
        .method("createDoorSound", &SoundManager::createDoorSound)
        .method("createTimerSound", &SoundManager::createTimerSound)
        .method("stopTimerSound", &SoundManager::stopTimerSound)
        .method("stopDoorSound", &SoundManager::stopDoorSound);
}

}  // namespace mischief
