// Playback of named clips on an object's parts, without a state machine.
#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/animation/AnimationService.h"

namespace mischief {

Animation::Animation() = default;
Animation::~Animation() = default;

// insert reports true for a new key alone, so a problem met in each frame is logged once per
// component. Missing clips use the clip name as key and missing parts use "part:" plus the path,
// which keeps the two kinds apart.
void Animation::warnOnce(const std::string& key, const std::string& message) {
    if (warned_.insert(key).second) Log::warning(message);
}

// Brings states_ in line with the clip and clips fields. It compares them with the snapshot of the
// last build and returns at once when nothing changed, so the other methods can call it freely.
// States sit behind unique_ptr, so pointers given out by state() survive a rebuild as long as
// their clip stays; the state of a dropped scene clip is destroyed.
void Animation::ensureStates() {
    if (builtClip_ == clip && builtFrom_ == clips) return;
    builtClip_ = clip;
    builtFrom_ = clips;
    std::vector<std::shared_ptr<const Motion>> all;
    if (clip) all.push_back(clip);
    for (const auto& m : clips)
        if (m) all.push_back(m);
    // Keep the playback state of clips that stay; add new ones.
    std::vector<std::unique_ptr<AnimationState>> next;
    // Names identify states, and the first clip with a name wins. The default clip comes first in
    // the list, so having it in clips as well still gives one state.
    for (const auto& m : all) {
        if (std::any_of(next.begin(), next.end(), [&](const auto& s) { return s->name_ == m->name; }))
            continue;
        // States already moved into next leave null pointers behind in states_, hence the check on
        // s.
        auto it = std::find_if(states_.begin(), states_.end(),
                               [&](const auto& s) { return s && s->name_ == m->name; });
        // The same motion object keeps its time, speed and playing flag. Another motion under the
        // same name gets a fresh state instead.
        if (it != states_.end() && (*it)->motion_ == m) {
            next.push_back(std::move(*it));
            continue;
        }
        auto s = std::make_unique<AnimationState>();
        s->name_ = m->name;
        s->motion_ = m;
        s->loop = m->loop;
        next.push_back(std::move(s));
    }
    // Clips added at run time stay too.
    for (auto& s : states_)
        if (s &&
            std::none_of(next.begin(), next.end(), [&](const auto& n) { return n->name_ == s->name_; }) &&
            std::none_of(all.begin(), all.end(), [&](const auto& m) { return m->name == s->name_; }) &&
            s->runtime_)
            next.push_back(std::move(s));
    states_ = std::move(next);
}

std::string Animation::defaultClipName() const {
    return clip ? clip->name : std::string();
}

AnimationState* Animation::state(std::string_view name) {
    ensureStates();
    for (auto& s : states_)
        if (s->name_ == name) return s.get();
    warnOnce(std::string(name),
             "Animation on '" + object().path() + "': no clip \"" + std::string(name) + "\".");
    return nullptr;
}

std::vector<AnimationState*> Animation::states() {
    ensureStates();
    std::vector<AnimationState*> out;
    for (auto& s : states_) out.push_back(s.get());
    return out;
}

// A null motion is ignored. The states are brought up to date first, so a clip from the scene data
// with the same name is found and replaced rather than doubled.
void Animation::addClip(std::shared_ptr<const Motion> motion) {
    if (!motion) return;
    ensureStates();
    for (auto& s : states_)
        if (s->name_ == motion->name) {
            // Replacing the motion keeps the state's time, speed and playing flag, but takes the
            // loop setting from the new motion.
            s->motion_ = motion;
            s->loop = motion->loop;
            // parts_ runs parallel to the tracks of the old motion, so it is dropped and pose()
            // binds again.
            s->parts_.clear();
            s->bound_ = false;
            return;
        }
    auto s = std::make_unique<AnimationState>();
    s->name_ = motion->name;
    s->motion_ = motion;
    s->loop = motion->loop;
    // Marks the state so that ensureStates keeps it although it is in neither clip nor clips.
    s->runtime_ = true;
    states_.push_back(std::move(s));
}

bool Animation::play() {
    if (!clip) {
        warnOnce("", "Animation on '" + object().path() + "' has no default clip to play.");
        return false;
    }
    return play(clip->name);
}

// There is no blending: the other playing clips stop and go back to 0 at once, and the target goes
// on from its current time.
bool Animation::play(std::string_view name) {
    AnimationState* target = state(name);
    if (!target) return false;
    for (auto& s : states_)
        if (s.get() != target && s->playing_) {
            s->playing_ = false;
            s->time_ = 0;
        }
    // Set just when the clip was not playing, so calling play() in each frame does not fire the
    // events at its current time again.
    if (!target->playing_) target->entered_ = true;
    target->playing_ = true;
    // Posing here shows the clip at once instead of after the next advance().
    pose(*target, target->time_);
    return true;
}

void Animation::stop() {
    ensureStates();
    for (auto& s : states_) {
        s->playing_ = false;
        s->time_ = 0;
    }
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->playing_ = false;
        s->time_ = 0;
    }
}

// Moves the time without posing the parts. Setting entered_ lets an event at time 0 fire on the
// next step.
void Animation::rewind(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->time_ = 0;
        s->entered_ = true;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->playing_; });
}

bool Animation::isPlaying(std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const auto& s) { return s->playing_ && s->name_ == name; });
}

// Writes the clip's pose at the given seconds to the parts, looking the parts up on first use and
// keeping them for later calls.
void Animation::pose(AnimationState& s, float seconds) {
    const Motion& m = *s.motion_;
    if (!s.bound_) {
        s.bound_ = true;
        s.parts_.clear();
        for (const MotionTrack& t : m.tracks) {
            SceneObject* part = nullptr;
            if (t.path.empty())
                part = &object();
            else if (Transform* tr = transform().find(t.path))
                part = &tr->object();
            if (!part)
                warnOnce("part:" + t.path, "Animation on '" + object().path() + "': no part '" + t.path +
                                               "' for clip \"" + m.name + "\"; its track is skipped.");
            // A missing part still gets an entry, so parts_[i] belongs to tracks[i]. The path is
            // not looked up again until the state is unbound.
            s.parts_.emplace_back(part);
        }
    }
    float t = seconds;
    // floor wraps negative times as well: with length 1, a time of 2.5 gives 0.5 and -0.25 gives
    // 0.75.
    if (s.loop) t = t - std::floor(t / m.length) * m.length;
    t = std::clamp(t, 0.f, m.length);
    for (size_t i = 0; i < m.tracks.size(); ++i) {
        SceneObject* part = s.parts_[i].get();
        if (!part) continue;
        const MotionTrack& track = m.tracks[i];
        Transform& tr = part->transform();
        switch (track.property) {
            case MotionProperty::LocalPosition:
                tr.setLocalPosition(track.sampleVec(t));
                break;
            case MotionProperty::LocalScale:
                tr.setLocalScale(track.sampleVec(t));
                break;
            case MotionProperty::LocalRotation:
                tr.setLocalRotation(track.sampleRot(t));
                break;
            case MotionProperty::Active: {
                const bool on = track.sampleActive(t);
                // A track on the component's own object is ignored, so a clip cannot switch off
                // the object that plays it. For other parts setActive is called on a change alone.
                if (part != &object() && part->activeSelf() != on) part->setActive(on);
                break;
            }
        }
    }
}

void Animation::sample() {
    ensureStates();
    for (auto& s : states_)
        if (s->playing_) pose(*s, s->time_);
}

// Appends the events crossed between two times, measured in clip lengths. The start is excluded
// and the end included, so an event exactly on the border of two steps fires in the first of them
// and not again in the second; entered_ adds the start for a clip that has just begun. For a
// looping clip of length 2 going from 1.8 to 2.4 the window is 0.9 to 1.2, so events at 0.95 and
// 0.1 fire, in that order.
void Animation::collectEvents(AnimationState& s, float from, float to, std::vector<const MotionEvent*>& out) {
    const Motion& m = *s.motion_;
    if (m.events.empty()) return;
    const float lo = from / m.length;
    const float hi = to / m.length;
    auto passed = [&](float e) {
        if (hi >= lo) return (e > lo || (s.entered_ && e == lo)) && e <= hi;
        return (e < lo || (s.entered_ && e == lo)) && e >= hi;
    };
    // Time 1 of one pass is the same point as time 0 of the next, so one pass below is searched
    // too. Going backwards from 1.2 to 1.0, floor gives pass 1, but an event at time 1 of pass 0
    // also lies at 1.0 and must fire.
    const int k0 = s.loop ? static_cast<int>(std::floor(std::min(lo, hi))) - 1 : 0;
    const int k1 = s.loop ? static_cast<int>(std::floor(std::max(lo, hi))) : 0;
    // Passes in the order playback met them; within a pass the events are sorted by time.
    if (hi >= lo) {
        for (int k = k0; k <= k1; ++k)
            for (const MotionEvent& e : m.events)
                if (passed(static_cast<float>(k) + e.time)) out.push_back(&e);
    } else {
        for (int k = k1; k >= k0; --k)
            for (auto it = m.events.rbegin(); it != m.events.rend(); ++it)
                if (passed(static_cast<float>(k) + it->time)) out.push_back(&*it);
    }
}

// Moves the playing clips in two stages: first the times and poses, then the collected events.
// With a dt of 0, as under a stopped time scale, nothing moves and no event fires.
void Animation::advance(float dt) {
    if (dt <= 0) return;
    ensureStates();
    std::vector<const MotionEvent*> events;
    std::vector<std::shared_ptr<const Motion>> keepAlive;
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.playing_) continue;
        const float len = s.motion_->length;
        const float from = s.time_;
        // A looping clip's time is not wrapped here; it keeps growing, or falls below 0 when
        // played backwards, and pose() does the wrapping.
        float to = from + dt * s.speed;
        bool finished = false;
        if (!s.loop) {
            // A clip that does not loop ends at either end: it keeps the end pose and rewinds.
            if (s.speed >= 0 && to >= len) {
                // Clamping before the events are collected makes the window end at exactly 1, so
                // an event at the very end still fires. With length 1, a step from 0.95 to 1.05 is
                // treated as 0.95 to 1.
                to = len;
                finished = true;
            } else if (s.speed < 0 && to <= 0) {
                // A backwards clip that starts at time 0 gets here on its first step, so it needs
                // a later start time to show any movement.
                to = 0;
                finished = true;
            }
        }
        const size_t before = events.size();
        collectEvents(s, from, to, events);
        // The collected pointers point into the motion's event list. Holding the motion keeps them
        // valid when a handler replaces the clip through addClip.
        if (events.size() != before) keepAlive.push_back(s.motion_);
        s.entered_ = false;
        pose(s, to);
        if (finished) {
            s.playing_ = false;
            s.time_ = 0;
        } else {
            s.time_ = to;
        }
    }
    // Events last: a handler may stop the clip, hide the object or play another clip.
    Ref<Animation> self(this);
    // A handler may destroy this component; the Ref then turns empty and the remaining events are
    // dropped before object() is used.
    for (const MotionEvent* e : events) {
        if (!self) break;
        object().sendMessage(e->function, e->arg, true);
    }
}

void Animation::awake() {
    ensureStates();
}

void Animation::applyFields() {
    ensureStates();
}

// Without a service the default clip is still posed by play(), but nothing here advances it.
// Disabling does not reset the states, so a default clip that was playing goes on from the time it
// had reached.
void Animation::onEnable() {
    service_ = engine().service<AnimationService>();
    if (service_) service_->registerAnimation(*this);
    ensureStates();
    if (playAutomatically && clip) play();
}

// Clearing service_ makes a second call harmless, which matters because onDestroy() calls this
// again.
void Animation::onDisable() {
    if (service_) service_->unregisterAnimation(*this);
    service_ = nullptr;
}

void Animation::onDestroy() {
    onDisable();
}

// play is overloaded, so the registry gets playByName, which takes one owned string; the cast on
// stop picks the overload without arguments.
void Animation::registerType(TypeRegistry& reg) {
    reg.type<Animation>("Animation")
        .field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically)
        .method("play", &Animation::playByName)
        .method("stop", static_cast<void (Animation::*)()>(&Animation::stop));
}

}  // namespace mischief
