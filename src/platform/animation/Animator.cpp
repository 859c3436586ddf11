// The animator's state machine, posing, root motion and events.
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <new>
#include <type_traits>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/ObjectPool.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/animation/AnimationService.h"

namespace mischief {

namespace {

// Plays a controller's states on the parts below a scene object. advance() drives it: layers move
// their play times on, gather root motion and passed events and pick transitions; then the blended
// pose is written to the bound transforms, root motion is delivered and events are sent. Queries
// and setters go through ensureReady(), which rebuilds the run state when `controller` changed.
// Parts are bound at the first pose, when their rest values are recorded. Parameters, layers,
// parts and contributions share one memory block, and `poseSerial_` tells a pose in progress that
// a callback has replaced it.
const std::string kEmpty;
constexpr size_t kCacheLine = 64;

// Rounds down, not toward zero, so backward play wraps too: -0.25 gives 0.75.
float frac(float v) {
    return v - std::floor(v);
}

// Seconds into one pass of a motion for a state's normalized time.
float passTime(float normalized, bool loops, float length) {
    // At normalized 1.25 and a length of 2 s, a loop gives 0.25 * 2 = 0.5 s, while a motion that
    // does not loop holds its end at 2 s.
    return (loops ? frac(normalized) : std::clamp(normalized, 0.f, 1.f)) * length;
}

// Root position and yaw at an unwrapped time: whole passes of a loop add up.
Vec3 rootAt(const Motion& m, float t, bool loops) {
    if (!loops) return m.rootPositionAt(std::clamp(t, 0.f, m.length));
    // With a length of 2 and t = 5, k is 2 and the result is two whole passes plus the root at 1
    // s. The difference of two such values therefore has no jump where the loop wraps.
    const float k = std::floor(t / m.length);
    return m.rootPositionPerPass * k + m.rootPositionAt(t - k * m.length);
}
float yawAt(const Motion& m, float t, bool loops) {
    if (!loops) return m.rootYawAt(std::clamp(t, 0.f, m.length));
    const float k = std::floor(t / m.length);
    return m.rootYawPerPass * k + m.rootYawAt(t - k * m.length);
}

// Whether normalized time `t` lies in the stretch covered by one step from `lo` to `hi`.
bool passed(float t, float lo, float hi, bool inclusiveLo) {
    // The start is open and the end closed: with steps 0.4 to 0.5 and 0.5 to 0.6, an event at 0.5
    // counts in the first step and not again in the second. `inclusiveLo` adds the start, or an
    // event at a state's very first moment would be missed.
    if (hi >= lo) return (t > lo || (inclusiveLo && t == lo)) && t <= hi;
    return (t < lo || (inclusiveLo && t == lo)) && t >= hi;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// ---- the tables ----

void Animator::Tables::allocate(size_t params, size_t layers, size_t parts, size_t contributions) {
    // release() gives the block back without running destructors, so none of these types may need
    // one.
    static_assert(std::is_trivially_destructible_v<ParamValue> &&
                  std::is_trivially_destructible_v<LayerRun> && std::is_trivially_destructible_v<Part> &&
                  std::is_trivially_destructible_v<Contribution>);
    // Has to come before the new counts are set: the old block is returned with a size worked out
    // from the old ones.
    release();
    paramCount_ = static_cast<uint32_t>(params);
    layerCount_ = static_cast<uint32_t>(layers);
    partRoom_ = static_cast<uint32_t>(parts);
    contributionRoom_ = static_cast<uint32_t>(contributions);
    if (bytes() == 0) return;
    block_ = static_cast<std::byte*>(ObjectPool::allocate(bytes()));
    // Parameters and layers are constructed now, as reset() fills them at once. Parts wait for
    // bindParts(), and contributions are constructed one by one in addContribution().
    std::uninitialized_default_construct_n(at<ParamValue>(paramsAt()), paramCount_);
    std::uninitialized_default_construct_n(at<LayerRun>(layersAt()), layerCount_);
}

void Animator::Tables::release() {
    if (block_) ObjectPool::release(block_, bytes());
    block_ = nullptr;
    paramCount_ = layerCount_ = partRoom_ = boundParts_ = contributionRoom_ = contributionCount_ = 0;
}

std::span<Animator::Part> Animator::Tables::bindParts() {
    std::uninitialized_default_construct_n(at<Part>(0), partRoom_);
    boundParts_ = partRoom_;
    return parts();
}

void Animator::Tables::addContribution(const Contribution& c) {
    // reset() sizes the room for the worst case, so a full table means that its count and
    // gatherContributions() disagree. With asserts off the entry is dropped, not written past its
    // room.
    assert(contributionCount_ < contributionRoom_);
    if (contributionCount_ == contributionRoom_) return;
    ::new (at<Contribution>(contributionsAt()) + contributionCount_++) Contribution(c);
}

// ---- set-up ----

bool Animator::ensureReady() const {
    // `held_` shares ownership of the controller the tables were built for, so its address cannot
    // be reused by another and comparing pointers does detect a change. The reset is lazy and
    // reachable from const queries, hence the cast.
    if (controller.get() != readyFor_ || (controller && tables_.layers().empty()))
        const_cast<Animator*>(this)->reset();
    return readyFor_ != nullptr;
}

void Animator::refreshParts() {
    // An unchanged count means that no bound part can have been destroyed, which spares resolving
    // the ids.
    const uint64_t now = Object::destructions();
    if (partsCheckedAt_ == now) return;
    partsCheckedAt_ = now;
    // The stored pointer dangles once its object is destroyed, so the id is resolved and the
    // pointer is not followed to find out.
    for (Part& p : tables_.parts())
        if (p.transform && !Object::resolve(p.object)) p.transform = nullptr;
}

void Animator::restoreRest() {
    if (tables_.parts().empty()) return;
    // The parts were bound for the controller in `held_`; `controller` may already be a new one
    // with other channels.
    const std::vector<AnimatorChannel>& channels = held_->channels();
    for (size_t c = 0; c < tables_.parts().size(); ++c) {
        refreshParts();  // a part's callbacks may destroy objects
        const Part& p = tables_.parts()[c];
        if (!p.transform) continue;
        Transform& t = *p.transform;
        SceneObject* part = &t.object();
        switch (channels[c].property) {
            case MotionProperty::LocalPosition:
                t.setLocalPosition(p.restVec());
                break;
            case MotionProperty::LocalRotation:
                t.setLocalRotation(p.restRot());
                break;
            case MotionProperty::LocalScale:
                t.setLocalScale(p.restVec());
                break;
            case MotionProperty::Active:
                // The animator's own object is left alone, here as in writePose(), so a motion
                // cannot switch off the object that plays it.
                if (part != &object() && part->activeSelf() != p.restActive())
                    part->setActive(p.restActive());
                break;
        }
    }
}

// The rest pose is restored while `held_` and the tables still describe the old controller; after
// that they are replaced. Parts stay unbound until the next applyPose(). Without a controller the
// tables stay empty.
void Animator::reset() {
    // A new controller starts from the parts' rest pose, not from the old controller's last pose.
    restoreRest();
    readyFor_ = controller.get();
    held_ = controller;
    tables_.release();
    bound_ = false;
    // Tells an applyPose() further up the call stack, whose callback led here, that its tables are
    // gone.
    ++poseSerial_;
    if (!controller) return;
    // A layer blends its current and next state, each from at most two motions (a 1D blend).
    size_t contributions = 0;
    // A layer with a blend state gets 2 * 2 = 4 entries, one with plain motions gets 2. One blend
    // state is enough to take the larger figure for the whole layer.
    for (const AnimatorLayer& l : controller->layers) {
        size_t perState = 1;
        for (const AnimatorState& s : l.states)
            if (!s.blend.empty()) perState = 2;
        contributions += 2 * perState;
    }
    tables_.allocate(controller->parameters.size(), controller->layers.size(), controller->channels().size(),
                     contributions);
    for (size_t i = 0; i < controller->parameters.size(); ++i) {
        const AnimatorParameter& p = controller->parameters[i];
        ParamValue& v = tables_.params()[i];
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
    }
    for (size_t i = 0; i < controller->layers.size(); ++i) {
        const AnimatorLayer& l = controller->layers[i];
        LayerRun& run = tables_.layers()[i];
        run.current.state = l.states.empty() ? -1 : l.defaultState;
        run.current.entered = true;
    }
}

// Finds the part for each channel and records its present value as the rest value, used where a
// motion has no track for it. Part c belongs to channel c. Parts must not be posed at this moment,
// or the pose would become their rest.
void Animator::bind() {
    bound_ = true;
    ++poseSerial_;
    tables_.unbindParts();
    partsCheckedAt_ = Object::destructions();
    if (!controller) return;
    const std::vector<AnimatorChannel>& channels = controller->channels();
    const std::span<Part> parts = tables_.bindParts();  // one per channel of the running controller
    for (size_t c = 0; c < std::min(channels.size(), parts.size()); ++c) {
        const AnimatorChannel& ch = channels[c];
        SceneObject* part = nullptr;
        if (ch.path.empty())
            part = &object();
        else if (Transform* tr = transform().find(ch.path))
            part = &tr->object();
        if (!part) {
            warnOnce("part:" + ch.path, "Animator '" + object().path() + "': no part '" + ch.path +
                                            "' for motion '" + ch.firstMotion->name +
                                            "'; its track is skipped.");
            continue;
        }
        Part& p = parts[c];
        p.transform = &part->transform();
        // The id can still be checked after the object is destroyed, unlike the pointer;
        // refreshParts() relies on it.
        p.object = part->id();
        const Transform& t = part->transform();
        // One Vec4 serves the four properties: position and scale use xyz, a rotation uses all
        // four numbers, the active flag uses w.
        switch (ch.property) {
            case MotionProperty::LocalPosition:
                p.rest = Vec4(t.localPosition(), 0);
                break;
            case MotionProperty::LocalScale:
                p.rest = Vec4(t.localScale(), 0);
                break;
            case MotionProperty::LocalRotation: {
                const Quat q = t.localRotation();
                p.rest = Vec4(q.x, q.y, q.z, q.w);
                break;
            }
            case MotionProperty::Active:
                p.rest = Vec4(0, 0, 0, part->activeSelf() ? 1 : 0);
                break;
        }
    }
}

// Looks the parts up again, for instance after children changed. With the same controller, play
// times and parameters are kept.
void Animator::rebind() {
    if (!ensureReady()) return;
    restoreRest();  // so the new rest values are not taken from a pose
    bind();
    applyPose();
}

namespace {
void prefetchLines(const void* at, size_t bytes) {
    const char* p = static_cast<const char*>(at);
    for (size_t i = 0; i < bytes; i += kCacheLine) __builtin_prefetch(p + i);
    // For 100 bytes that start 40 bytes into a line, the loop touches offsets 40 and 104, on two
    // lines; the last byte, at 139, lies on a third.
    if (bytes) __builtin_prefetch(p + bytes - 1);  // a block seldom starts on a line
}
}  // namespace

// First of three stages. prefetchTables() reads the animator's fields and prefetchParts() reads
// the parts table, so a stage gains most once the memory asked for by the one before has arrived.
void Animator::prefetchAnimator(const Animator* animator) {
    if (animator) prefetchLines(animator, sizeof(Animator));
}

void Animator::prefetchTables() const {
    prefetchLines(tables_.params().data(), tables_.params().size() * sizeof(ParamValue));
    prefetchLines(tables_.layers().data(), tables_.layers().size() * sizeof(LayerRun));
    // The full room, not the present count, as gatherContributions() empties the list and fills it
    // anew.
    prefetchLines(tables_.contributions().data(), tables_.contributionRoom() * sizeof(Contribution));
    prefetchLines(tables_.parts().data(), tables_.parts().size() * sizeof(Part));
    const SceneObject& o = object();
    __builtin_prefetch(&o);        // the receiver lookup reads its component list
    o.transform().prefetchPose();  // and root motion its pose, on the object's second line
}

void Animator::prefetchParts() const {
    // Only the line a transform's pose and change stamp are on (see Transform). A part
    // destroyed since the last look is harmless here, as prefetching never faults.
    for (const Part& p : tables_.parts())
        if (p.transform) p.transform->prefetchPose();
}

void Animator::awake() {
    ensureReady();
}

void Animator::applyFields() {
    ensureReady();
}

// Poses the parts right away, so they need not wait for the first advance().
void Animator::onEnable() {
    service_ = engine().service<AnimationService>();
    if (service_) service_->registerAnimator(*this);
    if (ensureReady()) applyPose();
}

void Animator::onDisable() {
    if (service_) service_->unregisterAnimator(*this);
    service_ = nullptr;
}

void Animator::onDestroy() {
    onDisable();
}

// ---- parameters ----

void Animator::warnOnce(const std::string& key, const std::string& message) const {
    // The set is made with the first warning, so an animator without any does not pay for it.
    // reset() leaves it alone: a key already reported stays silent under a new controller.
    if (!warned_) warned_ = std::make_unique<std::set<std::string, std::less<>>>();
    if (warned_->insert(key).second) Log::warning(message);
}

// The gate for typed parameter access. Returns an index that fits both `controller->parameters`
// and the params table, or -1 after a warning; callers turn -1 into false, 0 or no change.
int Animator::paramIndex(std::string_view name, AnimatorParameterType type, bool write) const {
    if (!ensureReady()) {
        warnOnce("", "Animator '" + object().path() + "' has no controller; parameter \"" +
                         std::string(name) + "\" is ignored.");
        return -1;
    }
    const int i = controller->findParameter(name);
    if (i < 0) {
        warnOnce(std::string(name), "Animator '" + object().path() + "': parameter \"" + std::string(name) +
                                        "\" does not exist in controller '" + controller->name + "'.");
        return -1;
    }
    const AnimatorParameterType actual = controller->parameters[i].type;
    // A trigger may be read as a bool but not written as one: getBool() works on it, setBool()
    // warns and changes nothing.
    const bool ok = actual == type || (!write && type == AnimatorParameterType::Bool &&
                                       actual == AnimatorParameterType::Trigger);
    if (!ok) {
        warnOnce(std::string(name), "Animator '" + object().path() + "': parameter \"" + std::string(name) +
                                        "\" is a " + animatorParameterTypeName(actual) + ", not a " +
                                        animatorParameterTypeName(type) + ".");
        return -1;
    }
    return i;
}

void Animator::emitChange(int i) const {
    const Trace& trace = engine().trace();
    if (!trace.active() || !trace.wants("anim")) return;
    const AnimatorParameter& p = controller->parameters[i];
    const ParamValue& v = tables_.params()[i];
    TraceValue value;
    switch (p.type) {
        case AnimatorParameterType::Float:
            value = static_cast<double>(v.f);
            break;
        case AnimatorParameterType::Int:
            value = v.i;
            break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            value = v.b;
            break;
    }
    trace.emit("anim", {{"path", object().path()}, {"param", p.name}, {"value", value}});
}

bool Animator::hasParameter(std::string_view name) const {
    return ensureReady() && controller->findParameter(name) >= 0;
}

bool Animator::getBool(std::string_view name) const {
    const int i = paramIndex(name, AnimatorParameterType::Bool, false);
    return i >= 0 && tables_.params()[i].b;
}

void Animator::setBool(std::string_view name, bool value) {
    const int i = paramIndex(name, AnimatorParameterType::Bool, true);
    if (i < 0 || tables_.params()[i].b == value) return;
    tables_.params()[i].b = value;
    emitChange(i);
}

float Animator::getFloat(std::string_view name) const {
    const int i = paramIndex(name, AnimatorParameterType::Float, false);
    return i >= 0 ? tables_.params()[i].f : 0.f;
}

void Animator::setFloat(std::string_view name, float value) {
    const int i = paramIndex(name, AnimatorParameterType::Float, true);
    if (i < 0) return;
    // Cleared before the equality test, so a plain set ends any damping even when the value is
    // already there.
    tables_.params()[i].velocity = 0;
    if (tables_.params()[i].f == value) return;
    tables_.params()[i].f = value;
    emitChange(i);
}

void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    const int i = paramIndex(name, AnimatorParameterType::Float, true);
    if (i < 0) return;
    ParamValue& p = tables_.params()[i];
    // The velocity is kept with the parameter between calls, as smoothDamp needs it to continue
    // its curve. A dampTime of 0 or less jumps to the target; otherwise a deltaTime of 0 or less
    // leaves value and velocity as they are.
    float next = p.f;
    if (dampTime <= 0) {
        next = value;
        p.velocity = 0;
    } else if (deltaTime > 0) {
        next = smoothDamp(p.f, value, p.velocity, dampTime, deltaTime);
    }
    if (next == p.f) return;
    p.f = next;
    emitChange(i);
}

int Animator::getInteger(std::string_view name) const {
    const int i = paramIndex(name, AnimatorParameterType::Int, false);
    return i >= 0 ? tables_.params()[i].i : 0;
}

void Animator::setInteger(std::string_view name, int value) {
    const int i = paramIndex(name, AnimatorParameterType::Int, true);
    if (i < 0 || tables_.params()[i].i == value) return;
    tables_.params()[i].i = value;
    emitChange(i);
}

void Animator::setTrigger(std::string_view name) {
    const int i = paramIndex(name, AnimatorParameterType::Trigger, true);
    // A trigger stays set until a transition that tests it is taken or resetTrigger() is called;
    // setting it twice before that counts once.
    if (i < 0 || tables_.params()[i].b) return;
    tables_.params()[i].b = true;
    emitChange(i);
}

void Animator::resetTrigger(std::string_view name) {
    const int i = paramIndex(name, AnimatorParameterType::Trigger, true);
    if (i < 0 || !tables_.params()[i].b) return;
    tables_.params()[i].b = false;
    emitChange(i);
}

// ---- queries ----

int Animator::layerCount() const {
    return ensureReady() ? static_cast<int>(tables_.layers().size()) : 0;
}

// The reference points into the controller, or to `kEmpty`, so it must not be kept longer than the
// controller lives. During a cross-fade this is still the state being left; nextStateName() gives
// the other.
const std::string& Animator::currentStateName(int layer) const {
    if (!ensureReady() || layer < 0 || layer >= static_cast<int>(tables_.layers().size())) return kEmpty;
    const int s = tables_.layers()[layer].current.state;
    return s < 0 ? kEmpty : controller->layers[layer].states[s].name;
}

bool Animator::isInState(std::string_view stateName, int layer) const {
    if (!ensureReady() || layer < 0 || layer >= static_cast<int>(tables_.layers().size())) return false;
    const int s = tables_.layers()[layer].current.state;
    return s >= 0 && controller->layers[layer].states[s].name == stateName;
}

float Animator::normalizedTime(int layer) const {
    if (!ensureReady() || layer < 0 || layer >= static_cast<int>(tables_.layers().size())) return 0;
    // Not wrapped: 2.25 is a quarter into the third pass of a loop.
    return tables_.layers()[layer].current.normalized;
}

float Animator::currentStateLength(int layer) const {
    if (!ensureReady() || layer < 0 || layer >= static_cast<int>(tables_.layers().size())) return 0;
    const int s = tables_.layers()[layer].current.state;
    if (s < 0) return 0;
    const AnimatorState& st = controller->layers[layer].states[s];
    return st.lengthAt(blendValue(st));
}

bool Animator::isInTransition(int layer) const {
    if (!ensureReady() || layer < 0 || layer >= static_cast<int>(tables_.layers().size())) return false;
    return tables_.layers()[layer].next.state >= 0;
}

const std::string& Animator::nextStateName(int layer) const {
    if (!ensureReady() || layer < 0 || layer >= static_cast<int>(tables_.layers().size())) return kEmpty;
    const int s = tables_.layers()[layer].next.state;
    return s < 0 ? kEmpty : controller->layers[layer].states[s].name;
}

// ---- jumping ----

void Animator::play(std::string_view stateName, int layer, float normalizedTime) {
    crossFade(stateName, 0, layer, normalizedTime);
}

void Animator::crossFade(std::string_view stateName, float duration, int layer, float normalizedTime) {
    if (!ensureReady()) {
        warnOnce("", "Animator '" + object().path() + "' has no controller; cannot play \"" +
                         std::string(stateName) + "\".");
        return;
    }
    if (layer < 0 || layer >= static_cast<int>(tables_.layers().size())) {
        warnOnce("layer" + std::to_string(layer),
                 "Animator '" + object().path() + "': no layer " + std::to_string(layer) + ".");
        return;
    }
    const int s = controller->layers[layer].findState(stateName);
    if (s < 0) {
        warnOnce("state:" + std::string(stateName), "Animator '" + object().path() + "': no state \"" +
                                                        std::string(stateName) + "\" in controller '" +
                                                        controller->name + "'.");
        return;
    }
    startTransition(layer, s, duration, normalizedTime);
    // A cut has to show at once. A fade starts with weight 0 for the new state, so it can wait for
    // the next advance().
    if (duration <= 0) applyPose();
}

// ---- evaluation ----

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    // Every condition has to hold; a transition with none passes, so its exit time alone can
    // decide.
    for (const AnimatorCondition& c : t.conditions) {
        const ParamValue& v = tables_.params()[c.parameter];
        const AnimatorParameterType type = controller->parameters[c.parameter].type;
        const float n = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v.b;
                break;
            case ConditionMode::IfNot:
                ok = !v.b;
                break;
            case ConditionMode::Greater:
                ok = n > c.threshold;
                break;
            case ConditionMode::Less:
                ok = n < c.threshold;
                break;
            case ConditionMode::Equals:
                // The threshold is a float, so it is rounded to the nearest integer: 2.9999
                // matches 3.
                ok = v.i == static_cast<int>(std::lround(c.threshold));
                break;
            case ConditionMode::NotEqual:
                ok = v.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::consumeTriggers(const AnimatorTransition& t) {
    // Called for the chosen transition, so a trigger tested by a rejected one stays set for a
    // later step.
    for (const AnimatorCondition& c : t.conditions)
        if (controller->parameters[c.parameter].type == AnimatorParameterType::Trigger &&
            tables_.params()[c.parameter].b) {
            tables_.params()[c.parameter].b = false;
            emitChange(c.parameter);
        }
}

float Animator::blendValue(const AnimatorState& s) const {
    return s.blendParameter >= 0 ? tables_.params()[s.blendParameter].f : 0.f;
}

float Animator::stateSpeed(const AnimatorState& s) const {
    // The factors multiply: 1 * 0.5 with a speed parameter of -2 gives -1, which plays backward.
    float v = speed * s.speed;
    if (s.speedParameter >= 0) v *= tables_.params()[s.speedParameter].f;
    return v;
}

// Picks the two neighbours around the parameter in a list ordered by threshold; at or beyond
// either end the outermost child plays alone at full weight.
Animator::BlendPick Animator::blendPick(const AnimatorState& s) const {
    BlendPick pick;
    if (s.blend.empty()) return pick;
    const float v = blendValue(s);
    const int last = static_cast<int>(s.blend.size()) - 1;
    if (v <= s.blend.front().threshold) {
        pick.first = 0;
        pick.firstWeight = 1;
        return pick;
    }
    if (v >= s.blend.back().threshold) {
        pick.first = last;
        pick.firstWeight = 1;
        return pick;
    }
    for (int i = 0; i < last; ++i)
        if (v <= s.blend[i + 1].threshold) {
            // With thresholds 0, 2 and 5 and a value of 3, i is 1 and f = (3 - 2) / (5 - 2) = 1/3:
            // child 1 gets 2/3, child 2 gets 1/3. The divisor is above zero even among equal
            // thresholds, as v is already past threshold i here.
            const float f = (v - s.blend[i].threshold) / (s.blend[i + 1].threshold - s.blend[i].threshold);
            pick.first = i;
            pick.firstWeight = 1 - f;
            pick.second = i + 1;
            pick.secondWeight = f;
            break;
        }
    return pick;
}

void Animator::startTransition(int layer, int toState, float duration, float offset) {
    LayerRun& run = tables_.layers()[layer];
    StatePlay next;
    next.state = toState;
    // Both times start at the offset, so the first step does not sweep over events that lie before
    // it.
    next.normalized = next.prevNormalized = offset;
    next.entered = true;
    // A cut, also taken when the layer has no current state to fade from. Clearing `next` ends a
    // fade under way.
    if (duration <= 0 || run.current.state < 0) {
        run.current = next;
        run.next = StatePlay{};
        run.fadeElapsed = run.fadeDuration = 0;
    } else {
        run.next = next;
        run.fadeDuration = duration;
        run.fadeElapsed = 0;
    }
}

void Animator::collectEvents(const AnimatorState& s, StatePlay& play) {
    const bool loops = s.loops();
    const float lo = play.prevNormalized;
    const float hi = play.normalized;
    const size_t first = pending_.size();
    // A pending event holds pointers to the name and argument, not copies, so it lasts no longer
    // than the controller and its motions; dispatchEvents() takes care of that.
    auto scan = [&](float e, const std::string& fn, const Arg& arg) {
        if (!loops) {
            if (passed(e, lo, hi, play.entered)) pending_.push_back({&fn, &arg, e});
            return;
        }
        // A loop's events repeat in each pass: from 0.9 to 2.1, an event at 0 is hit at 1 and at
        // 2. The extra pass at the low end is for an event at time 1, which lies on the boundary:
        // a state entered at exactly 1 finds it with k = 0.
        const int k0 = static_cast<int>(std::floor(std::min(lo, hi))) - 1;
        const int k1 = static_cast<int>(std::floor(std::max(lo, hi)));
        for (int k = k0; k <= k1; ++k)
            if (passed(static_cast<float>(k) + e, lo, hi, play.entered))
                pending_.push_back({&fn, &arg, static_cast<float>(k) + e});
    };
    for (const AnimatorEvent& e : s.events) scan(e.time, e.function, e.arg);
    const Motion* m = s.motion.get();
    if (!s.blend.empty()) m = s.blend[blendPick(s).dominant()].motion.get();  // the dominant child's events
    if (m)
        for (const MotionEvent& e : m->events) scan(e.time, e.function, e.arg);
    // The start counts this once; with the flag left on, an event on a step boundary would be sent
    // twice.
    play.entered = false;
    if (pending_.size() - first < 2) return;
    // In the order playback passed them (a long frame may cover several passes).
    const bool forward = hi >= lo;
    // Sorts this play's own events; those collected before keep their place ahead. At equal times
    // the state's events stay before the motion's.
    std::stable_sort(pending_.begin() + static_cast<std::ptrdiff_t>(first), pending_.end(),
                     [forward](const PendingEvent& a, const PendingEvent& b) {
                         return forward ? a.at < b.at : a.at > b.at;
                     });
}

void Animator::advancePlay(int layer, StatePlay& play, float dt, float rootWeight) {
    if (play.state < 0) return;
    const AnimatorState& s = controller->layers[layer].states[play.state];
    // The lower bound keeps a zero length from dividing by zero below.
    const float len = std::max(s.lengthAt(blendValue(s)), 1e-4f);
    play.prevNormalized = play.normalized;
    // Counts passes without wrapping: 0.1 s at speed 1 and a length of 2 s adds 0.05.
    play.normalized += dt * stateSpeed(s) / len;
    // Root motion comes from the base layer alone, scaled by the state's share in a cross-fade.
    if (layer == 0 && rootWeight > 0) {
        const bool loops = s.loops();
        auto add = [&](const Motion* m, float w) {
            if (!m || !m->hasRootMotion() || w <= 0) return;
            // Scaling by the motion's own length keeps blended motions of different lengths in
            // step. From 0.95 to 1.05 in a 2 s loop is 1.9 to 2.1 s, which takes in the end of one
            // pass and the start of the next.
            const float t0 = play.prevNormalized * m->length;
            const float t1 = play.normalized * m->length;
            rootLocal_ += (rootAt(*m, t1, loops) - rootAt(*m, t0, loops)) * (w * rootWeight);
            rootYaw_ += (yawAt(*m, t1, loops) - yawAt(*m, t0, loops)) * (w * rootWeight);
        };
        if (s.blend.empty()) {
            add(s.motion.get(), 1);
        } else if (const BlendPick pick = blendPick(s); pick.first >= 0) {
            add(s.blend[pick.first].motion.get(), pick.firstWeight);
            if (pick.second >= 0) add(s.blend[pick.second].motion.get(), pick.secondWeight);
        }
    }
    collectEvents(s, play);
}

void Animator::stepLayer(int layer, float dt) {
    LayerRun& run = tables_.layers()[layer];
    const AnimatorLayer& def = controller->layers[layer];
    if (run.current.state < 0) return;
    if (run.next.state >= 0) {
        // Cross-fading: both states play on; no other transition starts until this one is done.
        const float w = run.fadeDuration > 0 ? std::clamp(run.fadeElapsed / run.fadeDuration, 0.f, 1.f) : 1.f;
        // w is taken before `fadeElapsed` moves on, so root motion uses the weights from the start
        // of the step, while gatherContributions() later sees the new ones. In a fade's first step
        // the old state still gives the whole root motion.
        advancePlay(layer, run.current, dt, 1 - w);
        advancePlay(layer, run.next, dt, w);
        run.fadeElapsed += dt;
        if (run.fadeElapsed >= run.fadeDuration) {
            run.current = run.next;
            run.next = StatePlay{};
        }
        return;
    }
    // Time moves first, as the exit-time tests below need the stretch this step has covered.
    advancePlay(layer, run.current, dt, 1);
    const AnimatorState& s = def.states[run.current.state];
    const bool loops = s.loops();
    const AnimatorTransition* chosen = nullptr;
    // Any-state transitions are tried before the state's own, and in either list the first that
    // holds wins, so list order is priority.
    for (const AnimatorTransition& t : def.anyState) {
        // Without this, a condition that stays true would restart the state step after step.
        if (t.to == run.current.state && !t.canTransitionToSelf) continue;
        if (conditionsHold(t)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen)
        for (const AnimatorTransition& t : s.transitions) {
            if (t.hasExitTime) {
                // Playing forward, a loop reaches an exit time below 1 once per pass: for 0.75 and
                // a step from 1.7 to 1.8, floor(1.05) = 1 is above floor(0.95) = 0. A value of 1
                // or more counts passes: 2 is reached once, as the second pass ends. In both cases
                // the conditions have to hold in that very step.
                const float lo = run.current.prevNormalized, hi = run.current.normalized;
                bool reached;
                if (loops && t.exitTime < 1)
                    reached = std::floor(hi - t.exitTime) > std::floor(lo - t.exitTime);
                else if (loops)
                    reached = lo < t.exitTime && hi >= t.exitTime;
                else
                    reached = hi >= t.exitTime;  // a finished state waits at its end for the conditions
                if (!reached) continue;
            }
            if (conditionsHold(t)) {
                chosen = &t;
                break;
            }
        }
    if (chosen) {
        consumeTriggers(*chosen);
        startTransition(layer, chosen->to, chosen->duration, chosen->offset);
    }
}

// Turns the play states into a flat list of motions, times and weights, so that poseOf() need not
// walk the states for each channel. Entries are grouped by layer, lowest first; poseOf() depends
// on that order.
void Animator::gatherContributions() {
    tables_.clearContributions();
    for (size_t li = 0; li < tables_.layers().size(); ++li) {
        const AnimatorLayer& def = controller->layers[li];
        const LayerRun& run = tables_.layers()[li];
        auto add = [&](const Motion* m, int slot, float normalized, bool loops, float w) {
            if (w <= 0) return;
            if (!m) {
                // A state without a motion still counts: on the base layer it pulls the blend
                // toward the rest pose by its weight.
                tables_.addContribution({nullptr, nullptr, 0, w, static_cast<int>(li)});
                return;
            }
            tables_.addContribution({m, controller->tracksOf(slot), passTime(normalized, loops, m->length), w,
                                     static_cast<int>(li)});
        };
        auto addPlay = [&](const StatePlay& play, float w) {
            if (play.state < 0 || w <= 0) return;
            const AnimatorState& s = def.states[play.state];
            const bool loops = s.loops();
            if (s.blend.empty()) {
                add(s.motion.get(), s.motionSlot, play.normalized, loops, w);
                return;
            }
            const BlendPick pick = blendPick(s);
            if (pick.first < 0) return;
            const BlendChild& a = s.blend[pick.first];
            add(a.motion.get(), a.motionSlot, play.normalized, loops, w * pick.firstWeight);
            if (pick.second < 0) return;
            const BlendChild& b = s.blend[pick.second];
            add(b.motion.get(), b.motionSlot, play.normalized, loops, w * pick.secondWeight);
        };
        if (run.next.state >= 0) {
            const float f =
                run.fadeDuration > 0 ? std::clamp(run.fadeElapsed / run.fadeDuration, 0.f, 1.f) : 1.f;
            addPlay(run.current, 1 - f);
            addPlay(run.next, f);
        } else {
            addPlay(run.current, 1);
        }
    }
}

// Works out a channel's value without changing the scene. A `w` of 0 in the result means that no
// layer had a say, and writePose() then leaves the part alone.
Animator::Pose Animator::poseOf(size_t c) const {
    const MotionProperty property = controller->channels()[c].property;
    const Part& part = tables_.parts()[c];
    Pose out;
    if (tables_.contributions().size() == 1 && tables_.contributions()[0].layer == 0 &&
        tables_.contributions()[0].weight == 1) {
        // One motion at full weight, the usual case: its value, or the rest value where it has no track.
        const Contribution& from = tables_.contributions()[0];
        const int ti = from.tracks ? from.tracks[c] : -1;
        const MotionTrack* track = ti >= 0 ? &from.motion->tracks[ti] : nullptr;
        out.w = 1;
        switch (property) {
            case MotionProperty::LocalPosition:
            case MotionProperty::LocalScale:
                out.v = track ? track->sampleVec(from.time) : part.restVec();
                break;
            case MotionProperty::LocalRotation:
                out.q = track ? track->sampleRot(from.time) : part.restRot();
                break;
            case MotionProperty::Active:
                out.active = track ? track->sampleActive(from.time) : part.restActive();
                break;
        }
        return out;
    }
    for (size_t k = 0; k < tables_.contributions().size();) {
        // One layer: its motions blended by weight...
        const int layer = tables_.contributions()[k].layer;
        const bool base = layer == 0;
        Pose a;
        bool animated = false;
        for (; k < tables_.contributions().size() && tables_.contributions()[k].layer == layer; ++k) {
            const Contribution& from = tables_.contributions()[k];
            const int ti = from.tracks ? from.tracks[c] : -1;
            if (ti < 0 && !base) continue;  // upper layers leave parts they do not animate alone
            const MotionTrack* track = ti >= 0 ? &from.motion->tracks[ti] : nullptr;
            if (track) animated = true;
            const float w = from.weight;
            const float total = a.w + w;
            switch (property) {
                case MotionProperty::LocalPosition:
                case MotionProperty::LocalScale:
                    a.v += (track ? track->sampleVec(from.time) : part.restVec()) * w;
                    break;
                case MotionProperty::LocalRotation: {
                    // Rotations are folded in one after another by their share of the weight so
                    // far: weights 0.5, 0.25 and 0.25 give slerp factors of 0.25 / 0.75 = 1/3 and
                    // then 0.25 / 1.
                    Quat q = track ? track->sampleRot(from.time) : part.restRot();
                    if (a.w <= 0)
                        a.q = q;
                    else {
                        // q and -q are the same rotation; turning the sign makes slerp take the
                        // short way round.
                        if (glm::dot(a.q, q) < 0) q = -q;
                        a.q = slerp(a.q, q, w / total);
                    }
                    break;
                }
                case MotionProperty::Active: {
                    // On and off cannot be averaged, so the heaviest motion decides; at equal
                    // weights the earlier one stays.
                    const bool on = track ? track->sampleActive(from.time) : part.restActive();
                    if (w > a.bestActiveW) {
                        a.bestActiveW = w;
                        a.active = on;
                    }
                    break;
                }
            }
            a.w = total;
        }
        if (a.w <= 0) continue;
        // Divides by the weight that took part, which is under 1 when an upper layer's entries
        // were skipped: a value of 4 at weight 0.25 sums to 1 and comes back as 4.
        if (property == MotionProperty::LocalPosition || property == MotionProperty::LocalScale) a.v /= a.w;
        // ...then laid over the layers below: the base layer sets it, upper ones override by their weight.
        if (base) {
            out = a;
            out.w = 1;
            continue;
        }
        const float lw = controller->layers[layer].weight;
        if (!animated || lw <= 0) continue;
        if (out.w <= 0) {  // nothing below: blend against the rest pose
            out.v = part.restVec();
            out.q = part.restRot();
            out.active = part.restActive();
            out.w = 1;
        }
        // At a layer weight of 0.25, 2 below and 6 here give 3. Vector and rotation are both
        // blended whatever the property; writePose() reads the one that applies.
        out.v = out.v + (a.v - out.v) * lw;
        Quat q = a.q;
        if (glm::dot(out.q, q) < 0) q = -q;
        out.q = slerp(out.q, q, lw);
        if (lw >= 0.5f) out.active = a.active;
    }
    return out;
}

void Animator::writePose(size_t c, const Pose& pose) {
    Transform* tp = tables_.parts()[c].transform;
    // Without a transform the part was not found by bind() or has been destroyed since.
    if (!tp || pose.w <= 0) return;
    Transform& t = *tp;
    switch (controller->channels()[c].property) {
        case MotionProperty::LocalPosition:
            if (t.localPosition() != pose.v) t.setLocalPosition(pose.v);
            break;
        case MotionProperty::LocalScale:
            if (t.localScale() != pose.v) t.setLocalScale(pose.v);
            break;
        case MotionProperty::LocalRotation: {
            // Stored as compared (normalizing twice may move the last bit), so a pose that holds
            // writes nothing, frame after frame.
            const Quat q = glm::normalize(pose.q);
            if (t.localRotation() != q) t.setLocalUnitRotation(q);
            break;
        }
        case MotionProperty::Active: {
            SceneObject& part = t.object();
            if (&part != &object() && part.activeSelf() != pose.active) part.setActive(pose.active);
            break;
        }
    }
}

// Poses the parts for the present play times without moving them on. The first call binds, so the
// rest values are those the parts have at that moment.
void Animator::applyPose() {
    if (!controller) return;
    if (!bound_) bind();
    if (tables_.parts().empty()) return;
    refreshParts();
    gatherContributions();
    // Each pose takes a new number, and bind() and reset() raise it too; the last loop compares it
    // to learn whether a callback replaced this pose.
    const uint32_t serial = ++poseSerial_;
    const std::vector<AnimatorChannel>& channels = controller->channels();
    // Every transform's pose first, then all the writes in one tight pass: the parts are spread
    // over memory, and a pass that only reads and writes them overlaps their cache misses.
    static thread_local std::vector<Pose> poses;
    // The buffer is reused by the animators on this thread, which saves an allocation per pose;
    // its content is needed until the write pass below and no longer.
    poses.resize(tables_.parts().size());
    for (size_t c = 0; c < tables_.parts().size(); ++c)
        if (channels[c].property != MotionProperty::Active) poses[c] = poseOf(c);
    for (size_t c = 0; c < tables_.parts().size(); ++c)
        if (channels[c].property != MotionProperty::Active) writePose(c, poses[c]);
    if (!controller->animatesActive()) return;
    // Parts are switched on and off once every transform is posed, as their callbacks may look at
    // the pose, or re-pose or rebind this animator (then that newer pose stands).
    for (size_t c = 0; c < tables_.parts().size(); ++c) {
        if (channels[c].property != MotionProperty::Active) continue;
        refreshParts();  // a callback of the part before may have destroyed objects
        // Computed one at a time and not buffered, as a callback may start another pose that
        // reuses `poses`.
        writePose(c, poseOf(c));
        // Going on would use the `channels` reference and tables that the callback may have
        // replaced.
        if (poseSerial_ != serial) return;
    }
}

RootMotionReceiver* Animator::findReceiver(Component*& component) {
    const auto& components = object().components();
    ReceiverLookup& r = receiverLookup_;
    // The result is cached, a miss included, to avoid a dynamic_cast over the components in each
    // step. The component count alone would not notice one component taking another's place, so
    // the destruction count is compared too.
    if (components.size() != r.count || Object::destructions() != r.destructions) {
        r = ReceiverLookup{components.size(), Object::destructions(), nullptr, nullptr};
        for (const auto& c : components)
            if (auto* receiver = dynamic_cast<RootMotionReceiver*>(c.get())) {
                // Both pointers are kept: the component is asked whether it is enabled, the
                // interface gets the call.
                r.component = c.get();
                r.receiver = receiver;
                break;
            }
    }
    component = r.component;
    return r.receiver;
}

void Animator::deliverRootMotion() {
    // The deltas are cleared explicitly, because a receiver is called even in a step without
    // motion and would otherwise read the previous step's.
    if (rootLocal_ == Vec3{0, 0, 0} && rootYaw_ == 0) {
        deltaPosition_ = Vec3{0, 0, 0};
        deltaRotation_ = Quat{1, 0, 0, 0};
    } else {
        Transform& t = transform();
        const Quat rot = t.rotation();
        // From the object's own space to the world: scale first, then rotation. One unit forward
        // at a scale of 2 becomes 2 units.
        deltaPosition_ = rot * (rootLocal_ * t.lossyScale());
        // The yaw turns about the object's own up axis. Placed between `rot` and its inverse it is
        // expressed in world space, so multiplying it onto the left of the rotation gives rot *
        // yaw.
        deltaRotation_ = rot * angleAxis(rootYaw_, Vec3{0, 1, 0}) * glm::inverse(rot);
    }
    Component* receiverComponent = nullptr;
    if (RootMotionReceiver* receiver = findReceiver(receiverComponent)) {
        // The receiver owns root motion; while it is disabled the motion is dropped.
        if (receiverComponent->isActiveAndEnabled()) receiver->onAnimatorMove(*this);
        return;
    }
    if (applyRootMotion) applyBuiltinRootMotion();
}

void Animator::applyBuiltinRootMotion() {
    Transform& t = transform();
    if (deltaPosition_ == Vec3{0, 0, 0} && rootYaw_ == 0) return;
    t.setPositionAndRotation(t.position() + deltaPosition_, glm::normalize(deltaRotation_ * t.rotation()));
}

// Layers step before the pose, so a cut taken now shows in this frame. Root motion follows the
// pose, and events are sent once both are done. A step of 0 or less changes nothing.
void Animator::advance(float dt) {
    if (!ensureReady() || dt <= 0) return;
    rootLocal_ = Vec3{0, 0, 0};
    rootYaw_ = 0;
    pending_.clear();
    const AnimatorController* running = controller.get();
    for (size_t l = 0; l < tables_.layers().size(); ++l) stepLayer(static_cast<int>(l), dt);
    applyPose();
    deliverRootMotion();
    if (!pending_.empty()) dispatchEvents(running);
}

void Animator::dispatchEvents(const AnimatorController* running) {
    // Events last: a handler may change parameters, the controller or the object itself. The
    // events' names and arguments live in the running controller and its motions: once another
    // controller took over (a root-motion receiver may have swapped it) they are dropped, and
    // while they are called the controller is held.
    if (held_.get() != running) {
        pending_.clear();
        return;
    }
    const std::shared_ptr<const AnimatorController> keep = held_;
    std::vector<PendingEvent> events;
    // Swapped out because a handler may advance this animator again, which clears `pending_` while
    // the loop runs.
    events.swap(pending_);
    // Turns false when a handler destroys the animator, so it has to be tested before `controller`
    // is read.
    Ref<Animator> self(this);
    for (const PendingEvent& e : events) {
        if (!self || controller.get() != running) break;
        object().sendMessage(*e.function, *e.arg, true);
    }
}

void Animator::registerType(TypeRegistry& reg) {
    // Parameter values and play times are not among the registered fields; reset() sets them up
    // from the controller.
    reg.type<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .method("play", &Animator::playByName)
        .method("setTrigger", &Animator::setTriggerByName)
        .method("resetTrigger", &Animator::resetTriggerByName)
        .method("clearBool", &Animator::clearBoolByName)
        .method("rebind", &Animator::rebind);
}

}  // namespace mischief
