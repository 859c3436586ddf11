// The clip-animation component `Animation`: a set of named clips (motions) played directly, without a
// state machine, each with its own speed and normalized time.
//
// A negative speed plays backwards. A clip that does not loop stops when it reaches either end,
// keeping its end pose, and its time goes back to 0. Clips are posed on the object's parts and fire
// their events (by name, once per pass). Advanced by the AnimationService with scaled time; depends
// only on core.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "platform/animation/Motion.h"

namespace mischief {

class AnimationService;
class SceneObject;
class TypeRegistry;

// Playback state of one clip of an Animation.
class AnimationState {
  public:
    const std::string& name() const { return name_; }
    const Motion& motion() const { return *motion_; }
    float length() const { return motion_->length; }

    float speed = 1;
    bool loop = false;  // from the clip; may be changed at run time

    float time() const { return time_; }
    void setTime(float seconds) { time_ = seconds; }
    // 0 at the start, 1 at the end (beyond 1 for a looping clip in its later passes).
    float normalizedTime() const { return time_ / motion_->length; }
    void setNormalizedTime(float t) { time_ = t * motion_->length; }
    bool playing() const { return playing_; }

  private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<const Motion> motion_;
    float time_ = 0;
    bool playing_ = false;
    bool entered_ = false;                 // not advanced since play(): events at the start time fire
    std::vector<Ref<SceneObject>> parts_;  // per track of the motion; empty Ref when missing
    bool bound_ = false;
    bool runtime_ = false;  // added by addClip, not from scene data
};

class Animation : public Component {
  public:
    Animation();
    ~Animation() override;

    // ---- scene data ----
    std::shared_ptr<const Motion> clip;                // the default clip
    std::vector<std::shared_ptr<const Motion>> clips;  // every clip (the default one is added if missing)
    bool playAutomatically = true;                     // plays the default clip when enabled

    // Name of the default clip ("" when none).
    std::string defaultClipName() const;
    // The state of a clip by name, or nullptr (one warning per name).
    AnimationState* state(std::string_view name);
    AnimationState* operator[](std::string_view name) { return state(name); }
    std::vector<AnimationState*> states();

    // Plays the default clip / the named clip from its current time, stopping the others. False
    // (with one warning) when there is no such clip.
    bool play();
    bool play(std::string_view name);
    // Stops every clip (or one) and rewinds it to 0; the pose stays where it is.
    void stop();
    void stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    void rewind(std::string_view name);
    // Adds a clip at run time (replacing one of the same name).
    void addClip(std::shared_ptr<const Motion> motion);

    // One step of `dt` scaled seconds; the service calls it, tests may too.
    void advance(float dt);
    // Poses the parts from the current clip time at once (e.g. after setting a time while stopped).
    void sample();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void applyFields() override;

    static void registerType(TypeRegistry& reg);

  private:
    void ensureStates();
    void pose(AnimationState& s, float seconds);
    void collectEvents(AnimationState& s, float from, float to, std::vector<const MotionEvent*>& out);
    bool playByName(std::string name) { return play(name); }
    void warnOnce(const std::string& key, const std::string& message);

    AnimationService* service_ = nullptr;
    std::vector<std::unique_ptr<AnimationState>> states_;
    std::shared_ptr<const Motion> builtClip_;
    std::vector<std::shared_ptr<const Motion>> builtFrom_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace mischief
