// A device that plays nothing audible but keeps exact books: every voice's clip, owner, gain, pitch,
// loop and position, a history of what was started, and a mono mix of the last advance (so tests and
// the headless trace can check what a player would have heard).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace mischief {

class NullAudioDevice : public AudioDevice {
  public:
    struct Voice {
        uint32_t id = 0;
        std::shared_ptr<const AudioClip> clip;
        std::string owner;
        VoiceParams params;
        double position = 0;  // seconds into the clip
        bool finished = false;
    };
    struct Started {
        std::string owner;
        std::string clip;
        double at = 0;  // device clock, seconds
    };

    explicit NullAudioDevice(int mixRate = 22050) : mixRate_(mixRate) {}

    const char* name() const override { return "null"; }
    uint32_t start(std::shared_ptr<const AudioClip> clip, float offset, const VoiceParams& params,
                   std::string_view owner) override;
    void update(uint32_t voice, const VoiceParams& params) override;
    void stop(uint32_t voice) override;
    bool playing(uint32_t voice) const override;
    float position(uint32_t voice) const override;
    void seek(uint32_t voice, float seconds) override;
    void advance(float seconds) override;

    // ---- the books ----
    const Voice* voice(uint32_t id) const;
    // Live voices (not stopped) of one owner, oldest first.
    std::vector<const Voice*> voicesOf(std::string_view owner) const;
    const std::map<uint32_t, Voice>& voices() const { return voices_; }
    const std::vector<Started>& history() const { return history_; }
    void clearHistory() { history_.clear(); }
    double clock() const { return clock_; }

    // Mono mix of the last advance at mixRate(); off turns mixing off. The mix is made when first
    // asked for, from what each voice was at that advance: most frames nobody listens.
    void setMixing(bool on) { mixing_ = on; }
    int mixRate() const { return mixRate_; }
    const std::vector<float>& lastMix() const;
    float lastPeak() const;

  private:
    // What one voice contributed to the last advance.
    struct Heard {
        std::shared_ptr<const AudioClip> clip;
        double from = 0;  // seconds into the clip
        double pitch = 1;
        float gain = 1;
        bool loop = false;
    };
    void mixHeard() const;

    std::map<uint32_t, Voice> voices_;
    std::vector<Started> history_;
    std::vector<Heard> heard_;
    size_t heardFrames_ = 0;
    mutable std::vector<float> mix_;
    mutable bool mixed_ = true;
    uint32_t nextId_ = 1;
    double clock_ = 0;
    double mixCarry_ = 0;
    int mixRate_;
    bool mixing_ = true;
};

}  // namespace mischief
