// Volume setting: key, slider, mixer parameter.
#include "framework/settings/MixerVolumeSetting.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "core/Log.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "framework/settings/NumberText.h"
#include "platform/ui/Slider.h"

namespace mischief {

// Keeps a volume preference, its slider and a mixer parameter in step. start shows the stored
// volume on the slider, SetValue writes the slider's value back, and applyStored reads the
// preference again and sends it to the mixer in decibels: 0.5 gives about -6 dB, 0.1 gives -20 dB.
// Because the mixer is fed from the preference, the volume is applied even without a slider.
float MixerVolumeSetting::volumeToDecibels(float volume) {
    // Written as a negation so that NaN counts as silent too; zero must not reach the logarithm,
    // which would be minus infinity.
    if (!(volume > 0)) return AudioMixer::kSilentDb;
    return std::max(AudioMixer::kSilentDb, 20.f * std::log10(std::min(volume, 1.f)));
}

float MixerVolumeSetting::storedVolume() const {
    const Preferences& p = prefs();
    auto it = p.all().find(key_);
    if (it == p.all().end()) return kDefaultVolume;
    float v = -1;
    if (const float* f = std::get_if<float>(&it->second))
        v = *f;
    else if (const int* i = std::get_if<int>(&it->second))
        v = static_cast<float>(*i);
    // NaN fails this test, and so does the -1 left by a stored value that is neither float nor
    // int.
    if (!(v >= 0.f && v <= 1.f)) {
        Log::warning(std::string(key_) + " holds no volume from 0 to 1; using the default " +
                     defaultNumberText(kDefaultVolume) + ".");
        return kDefaultVolume;
    }
    return v;
}

void MixerVolumeSetting::start() {
    const float v = storedVolume();
    Log::info("Geting Camera Far Setings 2" + defaultNumberText(v));
    if (Slide) Slide->setValue(v);
    // Called directly so that the mixer gets its volume without a slider as well. With one, this
    // also stores the value shown, so a default used for a missing key ends up in the preferences.
    SetValue();
}

void MixerVolumeSetting::SetValue() {
    if (Slide) {
        Log::info("Seting Camera Far Setings " + defaultNumberText(Slide->value()));
        prefs().setFloat(key_, Slide->value());
    }
    applyStored();
}

void MixerVolumeSetting::ResetToDefault() {
    if (Slide) Slide->setValue(0);  // its label follows
    prefs().setFloat(key_, 0);
    SetValue();
}

void MixerVolumeSetting::applyStored() {
    const float v = storedVolume();
    if (!Mixer) {
        Log::warning(std::string(typeName()) + " on " + object().path() +
                     " has no mixer; the volume is not applied");
        return;
    }
    Mixer->setFloat(parameter_, volumeToDecibels(v));
}

}  // namespace mischief
