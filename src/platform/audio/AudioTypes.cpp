// Registers the audio components and installs the service and asset loaders.
#include "platform/audio/AudioTypes.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"

namespace mischief {

// Makes the two audio components known to the type registry and, separately, wires an engine for
// sound. The service is added first because both asset loaders hold a reference to it and hand it
// what they load.
void registerAudioTypes(TypeRegistry& reg) {
    AudioSource::registerType(reg);
    AudioListener::registerType(reg);
}

void installAudio(Engine& engine, bool nullDevice) {
    AudioService& service = engine.addService(std::make_unique<AudioService>(engine, nullDevice));
    Assets& assets = engine.assets();
    // The loaders capture the engine's assets and the service by reference, so both must outlive
    // them. A clip that loads goes to the device at once; a null one is returned without that
    // step.
    assets.registerKind(AudioClip::kAssetKind,
                        [&assets, &service](const std::string& name) -> std::shared_ptr<const void> {
                            std::shared_ptr<const AudioClip> clip = AudioClip::load(assets.root(), name);
                            if (clip) service.device().prepare(clip);
                            return clip;
                        });
    assets.registerKind(AudioMixer::kAssetKind,
                        [&assets, &service](const std::string& name) -> std::shared_ptr<const void> {
                            std::shared_ptr<const AudioMixer> m = AudioMixer::load(assets.root(), name);
                            // Only the name "Main" falls back to a built default.
                            if (!m && name == "Main") m = AudioMixer::makeDefault(name);
                            service.addMixer(m);
                            return m;
                        });
}

}  // namespace mischief
