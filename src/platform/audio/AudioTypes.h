// Registration of the audio components, and installation of the audio service and the asset loaders
// ("AudioClip", "AudioMixer") into an engine.
#pragma once

namespace mischief {

class Engine;
class TypeRegistry;

void registerAudioTypes(TypeRegistry& reg);
// Adds the audio service (the recording null device when `nullDevice`, else OpenAL Soft with the
// null device as fallback) and the "AudioClip" and "AudioMixer" loaders.
void installAudio(Engine& engine, bool nullDevice);

}  // namespace mischief
