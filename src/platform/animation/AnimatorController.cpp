// Look-ups and derived values of the animator controller asset (parsing lives in AnimationJson.cpp).
#include "platform/animation/AnimatorController.h"

#include <algorithm>

namespace mischief {

// Derived data and look-ups that a loaded controller offers the animators running it. bindChannels
// numbers the distinct motions, gathers the part properties they animate into channels, and fills
// a table of motion slot by channel that tracksOf reads a row of. The slots, channels and table
// index one another, so they are rebuilt together. The remaining functions only read: they find
// states and parameters by name, or work out a state's length and looping from its motion or
// blend.
const char* animatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Outside the thresholds the nearest end child's length holds; between two children the length is
// interpolated like their weights. With children of 2 s at threshold 0 and 1 s at 1.5, a value of
// 0.75 gives f = 0.5 and a length of 1.5 s. A missing motion counts as one second.
float AnimatorState::lengthAt(float blendValue) const {
    if (blend.empty()) return motion ? motion->length : 1.f;
    if (blendValue <= blend.front().threshold || blend.size() == 1)
        return blend.front().motion ? blend.front().motion->length : 1.f;
    if (blendValue >= blend.back().threshold) return blend.back().motion ? blend.back().motion->length : 1.f;
    for (size_t i = 0; i + 1 < blend.size(); ++i) {
        const BlendChild& a = blend[i];
        const BlendChild& b = blend[i + 1];
        if (blendValue <= b.threshold) {
            // The divisor is above zero even when children share a threshold: the value is past
            // a's threshold here, or an earlier return would have taken it, and at most b's.
            const float f = (blendValue - a.threshold) / (b.threshold - a.threshold);
            const float la = a.motion ? a.motion->length : 1.f;
            const float lb = b.motion ? b.motion->length : 1.f;
            return la + (lb - la) * f;
        }
    }
    return 1.f;
}

bool AnimatorState::loops() const {
    // An override that holds false still wins over a looping motion, since this tests whether a
    // value is present, not what it is.
    if (loop) return *loop;
    // The first child alone decides for the whole blend, whatever the blend parameter's value.
    if (!blend.empty()) return blend.front().motion && blend.front().motion->loop;
    return motion && motion->loop;
}

int AnimatorLayer::findState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view paramName) const {
    auto it = parameterIndex_.find(paramName);
    return it == parameterIndex_.end() ? -1 : it->second;
}

void AnimatorController::bindChannels() {
    std::vector<const Motion*> motions;
    // Motions are told apart by pointer, so states sharing one share its slot. No motion gives -1,
    // which is not a row and must not be passed to tracksOf.
    auto slotOf = [&](const std::shared_ptr<const Motion>& m) {
        if (!m) return -1;
        auto it = std::find(motions.begin(), motions.end(), m.get());
        if (it != motions.end()) return static_cast<int>(it - motions.begin());
        motions.push_back(m.get());
        return static_cast<int>(motions.size()) - 1;
    };
    for (AnimatorLayer& l : layers)
        for (AnimatorState& s : l.states) {
            s.motionSlot = slotOf(s.motion);
            for (BlendChild& c : s.blend) c.motionSlot = slotOf(c.motion);
        }

    // Channels first (the table's width), then which track of each motion drives each of them.
    channels_.clear();
    auto channelOf = [&](const MotionTrack& track) {
        for (size_t c = 0; c < channels_.size(); ++c)
            if (channels_[c].property == track.property && channels_[c].path == track.path)
                return static_cast<int>(c);
        return -1;
    };
    for (const Motion* m : motions)
        for (const MotionTrack& track : m->tracks)
            if (channelOf(track) < 0) channels_.push_back({track.path, track.property, m});
    // One row per motion, as wide as the channel list: with 3 channels, slot 2 and channel 1 land
    // at index 7. Entries left at -1 mark channels the motion does not touch.
    trackTable_.assign(motions.size() * channels_.size(), -1);
    for (size_t slot = 0; slot < motions.size(); ++slot) {
        const std::vector<MotionTrack>& tracks = motions[slot]->tracks;
        // channelOf cannot return -1 here, because the pass above added a channel for every track
        // of these same motions. If a motion has two tracks for one channel, the later one wins.
        for (size_t t = 0; t < tracks.size(); ++t)
            trackTable_[slot * channels_.size() + static_cast<size_t>(channelOf(tracks[t]))] =
                static_cast<int>(t);
    }
    animatesActive_ = std::any_of(channels_.begin(), channels_.end(), [](const AnimatorChannel& c) {
        return c.property == MotionProperty::Active;
    });
}

}  // namespace mischief
