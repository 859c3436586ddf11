// The scene fixture with the audio service on the recording null device, clips made in code, and helpers
// to add sources and step frames.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/NullAudioDevice.h"

namespace mischief::test {

// A clip holding one constant value, so the mixed output's level is exactly gain × level.
inline std::shared_ptr<const AudioClip> flatClip(const std::string& name, float seconds, float level = 0.5f,
                                                 int rate = 8000) {
    return std::make_shared<AudioClip>(name, rate,
                                       std::vector<float>(static_cast<size_t>(seconds * rate), level));
}

class AudioTest : public SceneFixture {
  protected:
    void registerTypes(TypeRegistry& reg) override { registerAudioTypes(reg); }
    void addServices() override {
        engine.assets().setRoot(MISCHIEF_ASSETS);
        installAudio(engine, true);
    }
    void SetUp() override {
        SceneFixture::SetUp();
        audio = engine.service<AudioService>();
        ASSERT_NE(audio, nullptr);
        device = audio->nullDevice();
        ASSERT_NE(device, nullptr);
        device->setMixing(true);  // these tests listen to what plays
    }

    // A source added to a live object at run time, as game code does.
    AudioSource& addSource(const std::string& objectName, std::shared_ptr<const AudioClip> clip = nullptr) {
        SceneObject* o = engine.find(objectName);
        if (!o) o = &engine.activeScene().createObject(objectName);
        AudioSource* s = o->addComponent<AudioSource>();
        s->clip = std::move(clip);
        return *s;
    }

    // The device's books for the clip voice of `source`'s object (the newest one).
    const NullAudioDevice::Voice* voiceOf(const std::string& path) const {
        auto v = device->voicesOf(path);
        return v.empty() ? nullptr : v.back();
    }

    AudioService* audio = nullptr;
    NullAudioDevice* device = nullptr;
};

}  // namespace mischief::test
