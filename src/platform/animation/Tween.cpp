// Ease curves and the static tween entry points (the running tweens live in AnimationService).
#include "platform/animation/Tween.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "platform/animation/AnimationService.h"

namespace mischief {

namespace {

// Turns ease names, loop names and key/value arguments into a TweenSpec and passes it to the
// engine's AnimationService, which hands back the handle. The positional rotateTo, moveTo and
// scaleTo get there through start, the key/value ones through fromArgs. No state of a running
// tween is kept here, so cancelling and asking look the service up again on each call. The curve
// maths stands apart: evaluateEase needs no engine and depends only on its arguments.
constexpr float kPi = 3.14159265358979f;

// Four parabolas of equal steepness that meet at 1. Each later branch shifts t to the middle of
// its arc and adds that arc's lowest value: t = 0.5 falls in the second, becomes about -0.045 and
// gives 0.0156 + 0.75 = 0.766.
float outBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

struct EaseName {
    const char* name;
    Ease ease;
};
// Names must be stored as lowered() leaves them and without the "ease" prefix, because parseEase
// compares for exact equality; an entry with a capital or an underscore would never match.
constexpr EaseName kEaseNames[] = {
    {"linear", Ease::Linear},         {"inquad", Ease::InQuad},       {"outquad", Ease::OutQuad},
    {"inoutquad", Ease::InOutQuad},   {"incubic", Ease::InCubic},     {"outcubic", Ease::OutCubic},
    {"inoutcubic", Ease::InOutCubic}, {"inquart", Ease::InQuart},     {"outquart", Ease::OutQuart},
    {"inoutquart", Ease::InOutQuart}, {"insine", Ease::InSine},       {"outsine", Ease::OutSine},
    {"inoutsine", Ease::InOutSine},   {"inexpo", Ease::InExpo},       {"outexpo", Ease::OutExpo},
    {"inoutexpo", Ease::InOutExpo},   {"inback", Ease::InBack},       {"outback", Ease::OutBack},
    {"inoutback", Ease::InOutBack},   {"outbounce", Ease::OutBounce}, {"spring", Ease::Spring},
};

// Drops separators as well as case, so "ping_pong", "Ping-Pong" and "pingPong" all become
// "pingpong". The cast to unsigned char is needed because tolower is undefined for negative char
// values.
std::string lowered(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '_' && c != '-' && c != ' ')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The spec of the positional overloads: no delay, everything else given.
TweenSpec toSpec(TweenProperty property, Vec3 to, float seconds, Ease ease, LoopType loop, bool local) {
    return {.property = property, .to = to, .time = seconds, .ease = ease, .loop = loop, .local = local};
}

// Warns on every call that finds no service, and returns null, which callers must check. The
// cancel and isRunning functions bypass this helper and so stay silent.
AnimationService* serviceOf(SceneObject& target) {
    AnimationService* s = target.engine().service<AnimationService>();
    if (!s) Log::warning("Tween on '" + target.path() + "': the animation service is not installed.");
    return s;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The in-out curves scale the "in" curve into the first half and mirror it in the
            // second: here 0.25 gives 0.125 and 0.75 gives 0.875, meeting at 0.5.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * std::pow(1 - t, 3.f);
        case Ease::InQuart:
            return std::pow(t, 4.f);
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * std::pow(t, 4.f) : 1 - 8 * std::pow(1 - t, 4.f);
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return 0.5f * (1 - std::cos(t * kPi));
        case Ease::InExpo:
            // The power alone would start at 2^-10, about 0.001, so the end point is set by hand;
            // the other exponential eases do likewise.
            return t <= 0 ? 0.f : std::pow(2.f, 10 * (t - 1));
        case Ease::OutExpo:
            return t >= 1 ? 1.f : 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5f ? 0.5f * std::pow(2.f, 20 * t - 10) : 1 - 0.5f * std::pow(2.f, -20 * t + 10);
        case Ease::InBack: {
            const float s = 1.70158f;
            // Goes below 0 before rising: t = 0.4 gives about -0.1. Users of the result must
            // accept values outside 0..1; OutBack mirrors this and passes 1 by as much.
            return t * t * ((s + 1) * t - s);
        }
        case Ease::OutBack: {
            const float s = 1.70158f;
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            const float s = 1.70158f * 1.525f;
            if (t < 0.5f) return 0.5f * (4 * t * t * ((s + 1) * 2 * t - s));
            // Maps the second half to -1..0, so the OutBack shape can be reused at half height.
            const float u = 2 * t - 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::Spring: {
            if (t >= 1) return 1;
            // A sine that quickens with t and fades out as t nears 1, added to t and then
            // stretched. It can pass the target early: t = 0.5 gives about 1.05.
            const float v = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
                            (1 + 1.2f * (1 - t));
            return v;
        }
    }
    return t;
}

// The prefix is cut after lowering, so "easeInOutCubic" and "in_out_cubic" both reach
// "inoutcubic". On failure `out` keeps its value, which lets fromArgs fall back on the default of
// the spec.
bool parseEase(std::string_view name, Ease& out) {
    std::string n = lowered(name);
    if (n.rfind("ease", 0) == 0) n = n.substr(4);
    for (const EaseName& e : kEaseNames)
        if (n == e.name) {
            out = e.ease;
            return true;
        }
    return false;
}

bool parseLoopType(std::string_view name, LoopType& out) {
    const std::string n = lowered(name);
    if (n == "none" || n == "once")
        out = LoopType::None;
    else if (n == "loop")
        out = LoopType::Loop;
    else if (n == "pingpong")
        out = LoopType::PingPong;
    else
        return false;
    return true;
}

// Without the service the caller gets an empty handle, which tests false.
TweenHandle Tween::start(SceneObject& target, const TweenSpec& spec) {
    AnimationService* s = serviceOf(target);
    return s ? s->startTween(target, spec) : TweenHandle{};
}

TweenHandle Tween::rotateTo(SceneObject& target, Vec3 eulerDegrees, float seconds, Ease ease, LoopType loop,
                            bool local) {
    return start(target, toSpec(TweenProperty::Rotation, eulerDegrees, seconds, ease, loop, local));
}

TweenHandle Tween::moveTo(SceneObject& target, Vec3 position, float seconds, Ease ease, LoopType loop,
                          bool local) {
    return start(target, toSpec(TweenProperty::Position, position, seconds, ease, loop, local));
}

TweenHandle Tween::scaleTo(SceneObject& target, Vec3 scale, float seconds, Ease ease, LoopType loop) {
    // Scale is always given as local here; unlike the other two, this overload offers no choice.
    return start(target, toSpec(TweenProperty::Scale, scale, seconds, ease, loop, true));
}

namespace {

TweenHandle fromArgs(SceneObject& target, const TweenArgs& args, TweenProperty property,
                     const char* valueKey) {
    AnimationService* service = serviceOf(target);
    if (!service) return {};
    TweenSpec spec;
    spec.property = property;
    // Replaces the spec's default of true: rotations and positions given by key are world values
    // unless "islocal" says otherwise, whereas the positional rotateTo defaults to local.
    spec.local = property == TweenProperty::Scale;
    bool haveValue = false;
    // Accepts 2 as well as 2.f. A bool or any other type is refused and leaves `out` untouched.
    auto number = [&](const TweenValue& v, float& out) {
        if (auto* f = std::get_if<float>(&v))
            out = *f;
        else if (auto* i = std::get_if<int>(&v))
            out = static_cast<float>(*i);
        else
            return false;
        return true;
    };
    for (const auto& [rawKey, value] : args) {
        // Raw keys that differ only in case or separators set the same field, and the last in map
        // order wins: "time" sorts after "Time" and overrides it.
        const std::string key = lowered(rawKey);
        bool ok = true;
        // Only the caller's own value key counts; "position" passed to rotateTo ends up as an
        // unknown argument.
        if (key == valueKey) {
            if (auto* v = std::get_if<Vec3>(&value)) {
                spec.to = *v;
                haveValue = true;
            } else {
                ok = false;
            }
        } else if (key == "time") {
            ok = number(value, spec.time);
        } else if (key == "delay") {
            ok = number(value, spec.delay);
        } else if (key == "easetype") {
            auto* s = std::get_if<std::string>(&value);
            ok = s && parseEase(*s, spec.ease);
        } else if (key == "looptype") {
            auto* s = std::get_if<std::string>(&value);
            ok = s && parseLoopType(*s, spec.loop);
        } else if (key == "islocal") {
            auto* b = std::get_if<bool>(&value);
            ok = b != nullptr;
            if (b) spec.local = *b;
        } else {
            // The warning key holds the argument name but not the object, so the same mistake on
            // several objects shares one key.
            service->warnOnce("tweenkey:" + key, "Tween on '" + target.path() + "': unknown argument \"" +
                                                     rawKey + "\" ignored.");
            continue;
        }
        // A bad value does not stop the tween: the field keeps its default, for example 1 second
        // for "time".
        if (!ok)
            service->warnOnce("tweenval:" + key,
                              "Tween on '" + target.path() + "': bad value for \"" + rawKey + "\" ignored.");
    }
    // Also reached when the value was given with the wrong type, after the bad-value warning.
    // Starting anyway would move the object to the spec's default of zero.
    if (!haveValue) {
        service->warnOnce(std::string("tweennovalue:") + valueKey,
                          "Tween on '" + target.path() + "': no \"" + valueKey + "\" given; nothing to do.");
        return {};
    }
    return service->startTween(target, spec);
}

}  // namespace

// The value key must be lower case without separators, since fromArgs compares it with lowered
// keys.
TweenHandle Tween::rotateTo(SceneObject& target, const TweenArgs& args) {
    return fromArgs(target, args, TweenProperty::Rotation, "rotation");
}
TweenHandle Tween::moveTo(SceneObject& target, const TweenArgs& args) {
    return fromArgs(target, args, TweenProperty::Position, "position");
}
TweenHandle Tween::scaleTo(SceneObject& target, const TweenArgs& args) {
    return fromArgs(target, args, TweenProperty::Scale, "scale");
}

// Does nothing when the service is absent.
void Tween::cancel(Engine& engine, TweenHandle handle) {
    if (auto* s = engine.service<AnimationService>()) s->cancelTween(handle);
}
void Tween::cancel(SceneObject& target, TweenHandle handle) {
    cancel(target.engine(), handle);
}
void Tween::cancelAll(SceneObject& target) {
    if (auto* s = target.engine().service<AnimationService>()) s->cancelTweens(target);
}
bool Tween::isRunning(Engine& engine, TweenHandle handle) {
    auto* s = engine.service<AnimationService>();
    // Without the service no tween can be running, so the answer is false.
    return s && s->tweenRunning(handle);
}
bool Tween::isRunning(SceneObject& target, TweenHandle handle) {
    return isRunning(target.engine(), handle);
}

}  // namespace mischief
