/*
 * Runs a timed cue in two steps: startDrama() plays the music and schedules startChase(), which
 * enables both chasers' agents, stops the music and hides the button. Enabling an agent is what
 * lets NavMeshController::update() begin its chase.
 */
#include "player/combat/StartTheDrama.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/ui/Button.h"

namespace mischief {

void StartTheDrama::start() { audio = object().getComponent<AudioSource>(); }

void StartTheDrama::startDrama() {
    Log::info("Music is played");
    if (AudioSource* music = audio.get()) music->play();
    // The button is hidden only in startChase(), so it stays visible during these five seconds.
    invoke("startChase", kChaseDelay);
}

// The field name serves only the warning. A person without an agent is reported and skipped, so
// the other one is still released.
void StartTheDrama::release(const Ref<SceneObject>& person, const char* field) {
    NavMeshAgent* agent = person ? person->getComponent<NavMeshAgent>() : nullptr;
    if (!agent) {
        Log::warning("StartTheDrama on '" + object().path() + "': " + field + " carries no navigation agent");
        return;
    }
    agent->setEnabled(true);
}

void StartTheDrama::startChase() {
    release(person1, "person1");
    release(person2, "person2");
    if (AudioSource* music = audio.get()) music->stop();
    if (Button* button = btn.get()) button->object().setActive(false);
}

void StartTheDrama::registerType(TypeRegistry& reg) {
    reg.type<StartTheDrama>("StartTheDrama")
        .field("person1", &StartTheDrama::person1)
        .field("person2", &StartTheDrama::person2)
        .field("audio", &StartTheDrama::audio)
        .field("btn", &StartTheDrama::btn)
        .method("startDrama", &StartTheDrama::startDrama)
        .method("startChase", &StartTheDrama::startChase);
}

}  // namespace mischief
