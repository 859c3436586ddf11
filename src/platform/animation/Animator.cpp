// The animator's state machine, posing, root motion and events.
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/animation/AnimationService.h"

namespace mischief {

namespace {

const std::string kEmpty;

float frac(float v) {
    return v - std::floor(v);
}

// Seconds into one pass of a motion for a state's normalized time.
float passTime(float normalized, bool loops, float length) {
    return (loops ? frac(normalized) : std::clamp(normalized, 0.f, 1.f)) * length;
}

// Root position and yaw at an unwrapped time: whole passes of a loop add up.
Vec3 rootAt(const Motion& m, float t, bool loops) {
    if (!loops) return m.rootPositionAt(std::clamp(t, 0.f, m.length));
    const float k = std::floor(t / m.length);
    const Vec3 perPass = m.rootPositionAt(m.length) - m.rootPositionAt(0);
    return perPass * k + m.rootPositionAt(t - k * m.length);
}
float yawAt(const Motion& m, float t, bool loops) {
    if (!loops) return m.rootYawAt(std::clamp(t, 0.f, m.length));
    const float k = std::floor(t / m.length);
    return (m.rootYawAt(m.length) - m.rootYawAt(0)) * k + m.rootYawAt(t - k * m.length);
}

// Whether normalized time `t` lies in the stretch covered by one step from `lo` to `hi`.
bool passed(float t, float lo, float hi, bool inclusiveLo) {
    if (hi >= lo) return (t > lo || (inclusiveLo && t == lo)) && t <= hi;
    return (t < lo || (inclusiveLo && t == lo)) && t >= hi;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// ---- set-up ----

bool Animator::ensureReady() const {
    if (controller.get() != readyFor_ || (controller && layers_.empty()))
        const_cast<Animator*>(this)->reset();
    return readyFor_ != nullptr;
}

void Animator::restoreRest() {
    for (const Channel& c : channels_) {
        SceneObject* part = c.target.get();
        if (!part) continue;
        Transform& t = part->transform();
        switch (c.property) {
            case MotionProperty::LocalPosition:
                t.setLocalPosition(c.restVec);
                break;
            case MotionProperty::LocalRotation:
                t.setLocalRotation(c.restRot);
                break;
            case MotionProperty::LocalScale:
                t.setLocalScale(c.restVec);
                break;
            case MotionProperty::Active:
                if (part != &object() && part->activeSelf() != c.restActive) part->setActive(c.restActive);
                break;
        }
    }
}

void Animator::reset() {
    // A new controller starts from the parts' rest pose, not from the old controller's last pose.
    restoreRest();
    readyFor_ = controller.get();
    held_ = controller;
    params_.clear();
    layers_.clear();
    channels_.clear();
    trackOf_.clear();
    bound_ = false;
    if (!controller) return;
    for (const AnimatorParameter& p : controller->parameters) {
        ParamValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        params_.push_back(v);
    }
    for (const AnimatorLayer& l : controller->layers) {
        LayerRun run;
        run.current.state = l.states.empty() ? -1 : l.defaultState;
        run.current.entered = true;
        layers_.push_back(run);
    }
}

void Animator::bind() {
    bound_ = true;
    channels_.clear();
    trackOf_.clear();
    if (!controller) return;
    for (const Motion* m : controller->allMotions()) {
        std::vector<int> map;
        for (size_t t = 0; t < m->tracks.size(); ++t) {
            const MotionTrack& track = m->tracks[t];
            int ch = -1;
            for (size_t c = 0; c < channels_.size(); ++c)
                if (channels_[c].property == track.property && channels_[c].path == track.path) {
                    ch = static_cast<int>(c);
                    break;
                }
            if (ch < 0) {
                Channel c;
                c.path = track.path;
                c.property = track.property;
                SceneObject* part = nullptr;
                if (track.path.empty())
                    part = &object();
                else if (Transform* tr = transform().find(track.path))
                    part = &tr->object();
                if (!part) {
                    warnOnce("part:" + track.path, "Animator '" + object().path() + "': no part '" +
                                                       track.path + "' for motion '" + m->name +
                                                       "'; its track is skipped.");
                } else {
                    c.target = Ref<SceneObject>(part);
                    c.restVec = track.property == MotionProperty::LocalScale
                                    ? part->transform().localScale()
                                    : part->transform().localPosition();
                    c.restRot = part->transform().localRotation();
                    c.restActive = part->activeSelf();
                }
                ch = static_cast<int>(channels_.size());
                channels_.push_back(std::move(c));
            }
            if (map.size() <= static_cast<size_t>(ch)) map.resize(ch + 1, -1);
            map[ch] = static_cast<int>(t);
        }
        trackOf_.emplace_back(m, std::move(map));
    }
}

void Animator::rebind() {
    if (!ensureReady()) return;
    restoreRest();  // so the new rest values are not taken from a pose
    bind();
    applyPose();
}

void Animator::awake() {
    ensureReady();
}

void Animator::applyFields() {
    ensureReady();
}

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
    if (warned_.insert(key).second) Log::warning(message);
}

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
    const ParamValue& v = params_[i];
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
    return i >= 0 && params_[i].b;
}

void Animator::setBool(std::string_view name, bool value) {
    const int i = paramIndex(name, AnimatorParameterType::Bool, true);
    if (i < 0 || params_[i].b == value) return;
    params_[i].b = value;
    emitChange(i);
}

float Animator::getFloat(std::string_view name) const {
    const int i = paramIndex(name, AnimatorParameterType::Float, false);
    return i >= 0 ? params_[i].f : 0.f;
}

void Animator::setFloat(std::string_view name, float value) {
    const int i = paramIndex(name, AnimatorParameterType::Float, true);
    if (i < 0) return;
    params_[i].velocity = 0;
    if (params_[i].f == value) return;
    params_[i].f = value;
    emitChange(i);
}

void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    const int i = paramIndex(name, AnimatorParameterType::Float, true);
    if (i < 0) return;
    ParamValue& p = params_[i];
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
    return i >= 0 ? params_[i].i : 0;
}

void Animator::setInteger(std::string_view name, int value) {
    const int i = paramIndex(name, AnimatorParameterType::Int, true);
    if (i < 0 || params_[i].i == value) return;
    params_[i].i = value;
    emitChange(i);
}

void Animator::setTrigger(std::string_view name) {
    const int i = paramIndex(name, AnimatorParameterType::Trigger, true);
    if (i < 0 || params_[i].b) return;
    params_[i].b = true;
    emitChange(i);
}

void Animator::resetTrigger(std::string_view name) {
    const int i = paramIndex(name, AnimatorParameterType::Trigger, true);
    if (i < 0 || !params_[i].b) return;
    params_[i].b = false;
    emitChange(i);
}

// ---- queries ----

int Animator::layerCount() const {
    return ensureReady() ? static_cast<int>(layers_.size()) : 0;
}

const std::string& Animator::currentStateName(int layer) const {
    if (!ensureReady() || layer < 0 || layer >= static_cast<int>(layers_.size())) return kEmpty;
    const int s = layers_[layer].current.state;
    return s < 0 ? kEmpty : controller->layers[layer].states[s].name;
}

bool Animator::isInState(std::string_view stateName, int layer) const {
    if (!ensureReady() || layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    const int s = layers_[layer].current.state;
    return s >= 0 && controller->layers[layer].states[s].name == stateName;
}

float Animator::normalizedTime(int layer) const {
    if (!ensureReady() || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    return layers_[layer].current.normalized;
}

float Animator::currentStateLength(int layer) const {
    if (!ensureReady() || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    const int s = layers_[layer].current.state;
    if (s < 0) return 0;
    const AnimatorState& st = controller->layers[layer].states[s];
    return st.lengthAt(blendValue(st));
}

bool Animator::isInTransition(int layer) const {
    if (!ensureReady() || layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    return layers_[layer].next.state >= 0;
}

const std::string& Animator::nextStateName(int layer) const {
    if (!ensureReady() || layer < 0 || layer >= static_cast<int>(layers_.size())) return kEmpty;
    const int s = layers_[layer].next.state;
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
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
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
    if (duration <= 0) applyPose();
}

// ---- evaluation ----

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const ParamValue& v = params_[c.parameter];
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
    for (const AnimatorCondition& c : t.conditions)
        if (controller->parameters[c.parameter].type == AnimatorParameterType::Trigger &&
            params_[c.parameter].b) {
            params_[c.parameter].b = false;
            emitChange(c.parameter);
        }
}

float Animator::blendValue(const AnimatorState& s) const {
    return s.blendParameter >= 0 ? params_[s.blendParameter].f : 0.f;
}

float Animator::stateSpeed(const AnimatorState& s) const {
    float v = speed * s.speed;
    if (s.speedParameter >= 0) v *= params_[s.speedParameter].f;
    return v;
}

void Animator::blendWeights(const AnimatorState& s, std::vector<float>& out) const {
    out.assign(s.blend.size(), 0.f);
    if (s.blend.empty()) return;
    const float v = blendValue(s);
    if (v <= s.blend.front().threshold) {
        out.front() = 1;
        return;
    }
    if (v >= s.blend.back().threshold) {
        out.back() = 1;
        return;
    }
    for (size_t i = 0; i + 1 < s.blend.size(); ++i)
        if (v <= s.blend[i + 1].threshold) {
            const float f = (v - s.blend[i].threshold) / (s.blend[i + 1].threshold - s.blend[i].threshold);
            out[i] = 1 - f;
            out[i + 1] = f;
            return;
        }
}

void Animator::startTransition(int layer, int toState, float duration, float offset) {
    LayerRun& run = layers_[layer];
    StatePlay next;
    next.state = toState;
    next.normalized = next.prevNormalized = offset;
    next.entered = true;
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
    auto scan = [&](float e, const std::string& fn, const Arg& arg) {
        if (!loops) {
            if (passed(e, lo, hi, play.entered)) pending_.push_back({fn, arg, e});
            return;
        }
        const int k0 = static_cast<int>(std::floor(std::min(lo, hi))) - 1;
        const int k1 = static_cast<int>(std::floor(std::max(lo, hi)));
        for (int k = k0; k <= k1; ++k)
            if (passed(static_cast<float>(k) + e, lo, hi, play.entered))
                pending_.push_back({fn, arg, static_cast<float>(k) + e});
    };
    for (const AnimatorEvent& e : s.events) scan(e.time, e.function, e.arg);
    const Motion* m = s.motion.get();
    if (!s.blend.empty()) {  // the dominant child's events
        std::vector<float> w;
        blendWeights(s, w);
        m = s.blend[std::max_element(w.begin(), w.end()) - w.begin()].motion.get();
    }
    if (m)
        for (const MotionEvent& e : m->events) scan(e.time, e.function, e.arg);
    // In the order playback passed them (a long frame may cover several passes).
    const bool forward = hi >= lo;
    std::stable_sort(pending_.begin() + static_cast<std::ptrdiff_t>(first), pending_.end(),
                     [forward](const PendingEvent& a, const PendingEvent& b) {
                         return forward ? a.at < b.at : a.at > b.at;
                     });
    play.entered = false;
}

void Animator::advancePlay(int layer, StatePlay& play, float dt, float rootWeight) {
    if (play.state < 0) return;
    const AnimatorState& s = controller->layers[layer].states[play.state];
    const float len = std::max(s.lengthAt(blendValue(s)), 1e-4f);
    play.prevNormalized = play.normalized;
    play.normalized += dt * stateSpeed(s) / len;
    if (layer == 0 && rootWeight > 0) {
        const bool loops = s.loops();
        auto add = [&](const Motion* m, float w) {
            if (!m || !m->hasRootMotion() || w <= 0) return;
            const float t0 = play.prevNormalized * m->length;
            const float t1 = play.normalized * m->length;
            rootLocal_ += (rootAt(*m, t1, loops) - rootAt(*m, t0, loops)) * (w * rootWeight);
            rootYaw_ += (yawAt(*m, t1, loops) - yawAt(*m, t0, loops)) * (w * rootWeight);
        };
        if (s.blend.empty()) {
            add(s.motion.get(), 1);
        } else {
            std::vector<float> w;
            blendWeights(s, w);
            for (size_t i = 0; i < w.size(); ++i) add(s.blend[i].motion.get(), w[i]);
        }
    }
    collectEvents(s, play);
}

void Animator::stepLayer(int layer, float dt) {
    LayerRun& run = layers_[layer];
    const AnimatorLayer& def = controller->layers[layer];
    if (run.current.state < 0) return;
    if (run.next.state >= 0) {
        // Cross-fading: both states play on; no other transition starts until this one is done.
        const float w = run.fadeDuration > 0 ? std::clamp(run.fadeElapsed / run.fadeDuration, 0.f, 1.f) : 1.f;
        advancePlay(layer, run.current, dt, 1 - w);
        advancePlay(layer, run.next, dt, w);
        run.fadeElapsed += dt;
        if (run.fadeElapsed >= run.fadeDuration) {
            run.current = run.next;
            run.next = StatePlay{};
        }
        return;
    }
    advancePlay(layer, run.current, dt, 1);
    const AnimatorState& s = def.states[run.current.state];
    const bool loops = s.loops();
    const AnimatorTransition* chosen = nullptr;
    for (const AnimatorTransition& t : def.anyState) {
        if (t.to == run.current.state && !t.canTransitionToSelf) continue;
        if (conditionsHold(t)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen)
        for (const AnimatorTransition& t : s.transitions) {
            if (t.hasExitTime) {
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

void Animator::applyPose() {
    if (!controller) return;
    if (!bound_) bind();
    if (channels_.empty()) return;

    struct Acc {
        float w = 0;
        Vec3 v{0, 0, 0};
        Quat q{1, 0, 0, 0};
        float bestActiveW = -1;
        bool active = true;
    };
    auto motionMap = [&](const Motion* m) -> const std::vector<int>* {
        for (auto& [motion, map] : trackOf_)
            if (motion == m) return &map;
        return nullptr;
    };
    std::vector<Acc> finalPose(channels_.size());
    std::vector<Acc> acc;
    std::vector<float> weights;

    for (size_t li = 0; li < layers_.size(); ++li) {
        const AnimatorLayer& def = controller->layers[li];
        const LayerRun& run = layers_[li];
        const bool base = li == 0;
        acc.assign(channels_.size(), Acc{});
        std::vector<bool> animated(channels_.size(), false);

        auto contribute = [&](const Motion* m, float t, float w) {
            if (w <= 0) return;
            const std::vector<int>* map = m ? motionMap(m) : nullptr;
            for (size_t c = 0; c < channels_.size(); ++c) {
                const Channel& ch = channels_[c];
                const int ti = map && c < map->size() ? (*map)[c] : -1;
                if (ti < 0 && !base) continue;  // upper layers leave parts they do not animate alone
                const MotionTrack* track = ti >= 0 ? &m->tracks[ti] : nullptr;
                if (track) animated[c] = true;
                Acc& a = acc[c];
                const float total = a.w + w;
                switch (ch.property) {
                    case MotionProperty::LocalPosition:
                    case MotionProperty::LocalScale:
                        a.v += (track ? track->sampleVec(t) : ch.restVec) * w;
                        break;
                    case MotionProperty::LocalRotation: {
                        Quat q = track ? track->sampleRot(t) : ch.restRot;
                        if (a.w <= 0)
                            a.q = q;
                        else {
                            if (glm::dot(a.q, q) < 0) q = -q;
                            a.q = slerp(a.q, q, w / total);
                        }
                        break;
                    }
                    case MotionProperty::Active: {
                        const bool on = track ? track->sampleActive(t) : ch.restActive;
                        if (w > a.bestActiveW) {
                            a.bestActiveW = w;
                            a.active = on;
                        }
                        break;
                    }
                }
                a.w = total;
            }
        };
        auto contributePlay = [&](const StatePlay& play, float w) {
            if (play.state < 0 || w <= 0) return;
            const AnimatorState& s = def.states[play.state];
            const bool loops = s.loops();
            if (s.blend.empty()) {
                if (s.motion)
                    contribute(s.motion.get(), passTime(play.normalized, loops, s.motion->length), w);
                else
                    contribute(nullptr, 0, w);
                return;
            }
            blendWeights(s, weights);
            const std::vector<float> local = weights;
            for (size_t i = 0; i < s.blend.size(); ++i) {
                const Motion* m = s.blend[i].motion.get();
                contribute(m, m ? passTime(play.normalized, loops, m->length) : 0, w * local[i]);
            }
        };

        if (run.next.state >= 0) {
            const float f =
                run.fadeDuration > 0 ? std::clamp(run.fadeElapsed / run.fadeDuration, 0.f, 1.f) : 1.f;
            contributePlay(run.current, 1 - f);
            contributePlay(run.next, f);
        } else {
            contributePlay(run.current, 1);
        }

        for (size_t c = 0; c < channels_.size(); ++c) {
            Acc& a = acc[c];
            if (a.w <= 0) continue;
            if (channels_[c].property == MotionProperty::LocalPosition ||
                channels_[c].property == MotionProperty::LocalScale)
                a.v /= a.w;
            Acc& out = finalPose[c];
            if (base) {
                out = a;
                out.w = 1;
                continue;
            }
            if (!animated[c] || def.weight <= 0) continue;
            const float lw = def.weight;
            if (out.w <= 0) {  // nothing below: blend against the rest pose
                out.v = channels_[c].restVec;
                out.q = channels_[c].restRot;
                out.active = channels_[c].restActive;
                out.w = 1;
            }
            out.v = out.v + (a.v - out.v) * lw;
            Quat q = a.q;
            if (glm::dot(out.q, q) < 0) q = -q;
            out.q = slerp(out.q, q, lw);
            if (lw >= 0.5f) out.active = a.active;
        }
    }

    for (size_t c = 0; c < channels_.size(); ++c) {
        const Acc& a = finalPose[c];
        SceneObject* part = channels_[c].target.get();
        if (!part || a.w <= 0) continue;
        Transform& t = part->transform();
        switch (channels_[c].property) {
            case MotionProperty::LocalPosition:
                if (t.localPosition() != a.v) t.setLocalPosition(a.v);
                break;
            case MotionProperty::LocalScale:
                if (t.localScale() != a.v) t.setLocalScale(a.v);
                break;
            case MotionProperty::LocalRotation: {
                const Quat q = glm::normalize(a.q);
                if (t.localRotation() != q) t.setLocalRotation(q);
                break;
            }
            case MotionProperty::Active:
                if (part != &object() && part->activeSelf() != a.active) part->setActive(a.active);
                break;
        }
    }
}

void Animator::deliverRootMotion() {
    Transform& t = transform();
    const Quat rot = t.rotation();
    const Vec3 scale = t.lossyScale();
    deltaPosition_ = rot * (rootLocal_ * scale);
    const Quat yaw = angleAxis(rootYaw_, Vec3{0, 1, 0});
    deltaRotation_ = rot * yaw * glm::inverse(rot);
    RootMotionReceiver* receiver = nullptr;
    Component* receiverComponent = nullptr;
    for (const auto& c : object().components())
        if (auto* r = dynamic_cast<RootMotionReceiver*>(c.get())) {
            receiver = r;
            receiverComponent = c.get();
            break;
        }
    if (receiver) {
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

void Animator::advance(float dt) {
    if (!ensureReady() || dt <= 0) return;
    rootLocal_ = Vec3{0, 0, 0};
    rootYaw_ = 0;
    pending_.clear();
    const AnimatorController* running = controller.get();
    for (size_t l = 0; l < layers_.size(); ++l) stepLayer(static_cast<int>(l), dt);
    applyPose();
    deliverRootMotion();
    // Events last: a handler may change parameters, the controller or the object itself.
    std::vector<PendingEvent> events;
    events.swap(pending_);
    Ref<Animator> self(this);
    for (const PendingEvent& e : events) {
        if (!self || controller.get() != running) break;
        object().sendMessage(e.function, e.arg, true);
    }
}

void Animator::registerType(TypeRegistry& reg) {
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
