// The listener component and the class-wide listener volume and pause. They act on the current
// engine's audio service; with none (a tool, a test without audio) the values are kept here.
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "platform/audio/AudioService.h"

namespace mischief {

namespace {

AudioService* currentService() {
    Engine* e = Engine::currentOrNull();
    return e ? e->service<AudioService>() : nullptr;
}

float gVolume = 1;
bool gPaused = false;

}  // namespace

float AudioListener::volume() {
    AudioService* s = currentService();
    return s ? s->listenerVolume() : gVolume;
}

void AudioListener::setVolume(float volume) {
    if (AudioService* s = currentService())
        s->setListenerVolume(volume);
    else
        gVolume = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
}

bool AudioListener::pause() {
    AudioService* s = currentService();
    return s ? s->listenerPaused() : gPaused;
}

void AudioListener::setPause(bool paused) {
    if (AudioService* s = currentService())
        s->setListenerPaused(paused);
    else
        gPaused = paused;
}

AudioListener::~AudioListener() {
    if (service_) service_->unregisterListener(*this);
}

void AudioListener::onEnable() {
    if (auto* s = engine().service<AudioService>()) s->registerListener(*this);
}

void AudioListener::onDisable() {
    if (service_) service_->unregisterListener(*this);
}

void AudioListener::registerType(TypeRegistry& reg) {
    reg.type<AudioListener>("AudioListener");
}

}  // namespace mischief
