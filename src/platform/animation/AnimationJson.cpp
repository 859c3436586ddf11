// Reads motions and animator controllers from JSON. Strict: an unknown key, state, parameter or
// mode, a wrong type or an out-of-range value fails with the file and the JSON path, so a typo in
// content is caught at load instead of silently animating nothing.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "core/SceneLoader.h"
#include "core/JsonKind.h"
#include "core/JsonText.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Motion.h"

namespace mischief {

namespace {
// Deeper than any controller or motion file; deeper text is refused before it is parsed.
constexpr int kMaxJsonDepth = 64;
}  // namespace


using json = nlohmann::ordered_json;

namespace {


// Checked access to JSON values, shared by the motion and the controller reader. The functions
// take the JSON path of the value they look at and pass a longer one down, so an error deep in a
// file names its exact place, such as "layers[0].states.Run.speed".
struct Reader {
    std::string file;

    // Being noreturn, it lets functions that return a value end in a call to it without a return
    // statement.
    [[noreturn]] void fail(const std::string& path, const std::string& what) const {
        throw LoadError(file, path, what);
    }

    // The value that `name` stands for in `names`; anything else fails, listing the names.
    template <class E>
    E oneOf(const std::string& name, std::initializer_list<std::pair<const char*, E>> names,
            const std::string& path, const std::string& what) const {
        // Grows as names fail to match, so by the time fail() is reached it holds the complete
        // list for the message.
        std::string known;
        for (const auto& [n, value] : names) {
            if (name == n) return value;
            known += (known.empty() ? "" : ", ") + std::string(n);
        }
        fail(path, "unknown " + what + " '" + name + "' (" + known + ")");
    }

    // Problems found by the text check and errors thrown by the parser both end up as a LoadError
    // with an empty path, since no JSON path exists before the text is parsed.
    json parse(std::string_view text) const {
        if (const std::string bad = jsonTextProblem(text, kMaxJsonDepth); !bad.empty())
            fail("", "not valid JSON: " + bad);
        try {
            return json::parse(text.begin(), text.end());
        } catch (const json::exception& e) {
            fail("", std::string("not valid JSON: ") + e.what());
        }
    }

    // Refuses anything but an object and then any key outside the list. Callers run it before they
    // use contains() and [], so those calls work on an object, and [] on a const value must not be
    // used with a missing key.
    void onlyKeys(const json& j, const std::string& path, std::initializer_list<const char*> known,
                  const char* what) const {
        if (!j.is_object()) fail(path, std::string("expected an object, found ") + jsonKind(j));
        for (auto& item : j.items()) {
            const std::string& key = item.key();
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
                std::string list;
                for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
                fail(join(path, key), std::string("unknown field of ") + what + " (known: " + list + ")");
            }
        }
    }

    // An empty path is the root and adds no dot: join("", "length") gives "length", and
    // join("layers[0]", "name") gives "layers[0].name".
    static std::string join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static std::string at(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

    float number(const json& v, const std::string& path) const {
        if (!v.is_number()) fail(path, std::string("expected a number, found ") + jsonKind(v));
        const float f = v.get<float>();
        // A number can be valid JSON and still not fit a float: 1e39 becomes infinity and is
        // refused here, before it can reach a pose or a time.
        if (!std::isfinite(f)) fail(path, "expected a finite number");
        return f;
    }
    int integer(const json& v, const std::string& path) const {
        if (!v.is_number_integer()) fail(path, std::string("expected an integer, found ") + jsonKind(v));
        // The range is compared as double, which holds both int limits exactly. 3000000000 is
        // therefore refused instead of wrapping to a negative int.
        if (v.get<double>() < std::numeric_limits<int>::min() || v.get<double>() > std::numeric_limits<int>::max())
            fail(path, "the integer " + v.dump() + " is out of range");
        return v.get<int>();
    }
    bool boolean(const json& v, const std::string& path) const {
        if (!v.is_boolean()) fail(path, std::string("expected true or false, found ") + jsonKind(v));
        return v.get<bool>();
    }
    std::string string(const json& v, const std::string& path) const {
        if (!v.is_string()) fail(path, std::string("expected a string, found ") + jsonKind(v));
        return v.get<std::string>();
    }
    // Exactly three entries are required; a bad one is reported with its own index, such as "[2]".
    Vec3 vec3(const json& v, const std::string& path) const {
        if (!v.is_array() || v.size() != 3) fail(path, "expected an array of 3 numbers");
        return Vec3{number(v[0], at(path, 0)), number(v[1], at(path, 1)), number(v[2], at(path, 2))};
    }
    // The JSON kind decides the argument's type. The integer test must come before the general
    // number test, which is true for integers too: 3 becomes an int and 3.0 a float. A null gives
    // the same empty argument as leaving "arg" out.
    Arg arg(const json& v, const std::string& path) const {
        if (v.is_null()) return Arg{};
        if (v.is_boolean()) return Arg{v.get<bool>()};
        if (v.is_number_integer()) return Arg{integer(v, path)};
        if (v.is_number()) return Arg{number(v, path)};
        if (v.is_string()) return Arg{v.get<std::string>()};
        fail(path, std::string("expected a number, string or bool argument, found ") + jsonKind(v));
    }

    // ---- motions ----

    std::vector<MotionKey> keys(const json& v, MotionProperty prop, float length,
                                const std::string& path) const {
        if (!v.is_array() || v.empty()) fail(path, "expected a non-empty array of [time, value] keys");
        std::vector<MotionKey> out;
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string p = at(path, i);
            const json& k = v[i];
            if (!k.is_array() || k.size() != 2) fail(p, "expected a key [time, value]");
            MotionKey key;
            key.time = number(k[0], at(p, 0));
            // The slack of 0.0001 lets a slightly rounded length pass: with length 0.3333 a key at
            // 0.33335 is accepted, while one at 0.34 fails.
            if (key.time < 0 || key.time > length + 1e-4f)
                fail(at(p, 0),
                     "key time " + std::to_string(key.time) + " is outside 0.." + std::to_string(length));
            // Equal times are refused as well, so no two neighbouring keys span zero time.
            if (!out.empty() && key.time <= out.back().time) fail(at(p, 0), "key times must increase");
            if (prop == MotionProperty::Active) {
                // On/off keys share the vector key type: x holds 1 for on and 0 for off.
                key.value.x = boolean(k[1], at(p, 1)) ? 1.f : 0.f;
            } else {
                // A rotation key keeps the angles from the file in value and the quaternion made
                // from them in rotation.
                key.value = vec3(k[1], at(p, 1));
                if (prop == MotionProperty::LocalRotation) key.rotation = eulerToQuat(key.value);
            }
            out.push_back(key);
        }
        // Keep neighbouring rotation keys in the same hemisphere so interpolation takes the short way.
        for (size_t i = 1; i < out.size(); ++i)
            if (glm::dot(out[i - 1].rotation, out[i].rotation) < 0) out[i].rotation = -out[i].rotation;
        return out;
    }

    // Finds the latest key time over the tracks and the root motion, used as the length when the
    // file gives none. Malformed parts are skipped without an error, because motion() goes through
    // the same data afterwards and reports them with their path. Without a usable key the result
    // is 0, which motion() then refuses as a length.
    static float lastKeyTime(const json& j) {
        float t = 0;
        auto scan = [&](const json& list) {
            if (!list.is_array()) return;
            for (const json& k : list)
                if (k.is_array() && !k.empty() && k[0].is_number()) t = std::max(t, k[0].get<float>());
        };
        if (j.contains("tracks") && j["tracks"].is_object())
            for (auto& [p, props] : j["tracks"].items())
                if (props.is_object())
                    for (auto& [n, list] : props.items()) scan(list);
        if (j.contains("rootMotion") && j["rootMotion"].is_object())
            for (auto& [n, list] : j["rootMotion"].items()) scan(list);
        return t;
    }

    // Reads a motion from a file's root or embedded in a controller. The length is settled before
    // the tracks, because the key times are checked against it.
    std::shared_ptr<Motion> motion(const json& j, const std::string& path, const std::string& name) const {
        onlyKeys(j, path, {"name", "length", "loop", "tracks", "events", "rootMotion"}, "a motion");
        auto m = std::make_shared<Motion>();
        // A name inside the JSON wins over the one the caller passes.
        m->name = j.contains("name") ? string(j["name"], join(path, "name")) : name;
        m->length = j.contains("length") ? number(j["length"], join(path, "length")) : lastKeyTime(j);
        // Playback divides by the length, so 0 must not get through. A motion whose sole key is at
        // time 0 therefore has to state its length.
        if (!(m->length > 0)) fail(join(path, "length"), "a motion needs a length above 0");
        if (j.contains("loop")) m->loop = boolean(j["loop"], join(path, "loop"));
        if (j.contains("tracks")) {
            const std::string tp = join(path, "tracks");
            const json& tracks = j["tracks"];
            if (!tracks.is_object()) fail(tp, "expected an object of part paths");
            for (auto& [partPath, props] : tracks.items()) {
                // An empty part path is accepted here; Animation::pose reads it as the animated
                // object itself.
                const std::string pp = tp + "." + partPath;
                onlyKeys(props, pp, {"localPosition", "localRotation", "localScale", "active"}, "a track");
                for (auto& [propName, list] : props.items()) {
                    // One track is made per property, so a part with a position and a rotation
                    // gives two tracks with the same path.
                    MotionTrack t;
                    t.path = partPath;
                    if (propName == "localPosition")
                        t.property = MotionProperty::LocalPosition;
                    else if (propName == "localRotation")
                        t.property = MotionProperty::LocalRotation;
                    else if (propName == "localScale")
                        t.property = MotionProperty::LocalScale;
                    else
                        t.property = MotionProperty::Active;
                    // Marks on/off tracks alone as stepped, as there is no value between on and
                    // off.
                    t.step = t.property == MotionProperty::Active;
                    t.keys = keys(list, t.property, m->length, pp + "." + propName);
                    // Has to follow the assignment of the keys, since it works on the finished
                    // rotation track.
                    if (t.property == MotionProperty::LocalRotation) t.measureArcs();
                    m->tracks.push_back(std::move(t));
                }
            }
        }
        if (j.contains("events")) m->events = motionEvents(j["events"], join(path, "events"));
        if (j.contains("rootMotion")) {
            const std::string rp = join(path, "rootMotion");
            const json& r = j["rootMotion"];
            onlyKeys(r, rp, {"position", "yaw"}, "root motion");
            if (r.contains("position"))
                m->rootPosition =
                    keys(r["position"], MotionProperty::LocalPosition, m->length, rp + ".position");
            if (r.contains("yaw")) {
                // Yaw keys carry a single number, so keys(), which expects three, cannot read
                // them. The angle stays in degrees in value.y and is not turned into a quaternion,
                // so a key of 720 remains two full turns.
                const json& list = r["yaw"];
                const std::string yp = rp + ".yaw";
                if (!list.is_array() || list.empty())
                    fail(yp, "expected a non-empty array of [time, degrees] keys");
                for (size_t i = 0; i < list.size(); ++i) {
                    const json& k = list[i];
                    if (!k.is_array() || k.size() != 2) fail(at(yp, i), "expected a key [time, degrees]");
                    MotionKey key;
                    key.time = number(k[0], at(at(yp, i), 0));
                    key.value.y = number(k[1], at(at(yp, i), 1));
                    // The first key has no predecessor to compare with; after it a time must be
                    // greater than the one before.
                    if (!m->rootRotation.empty() && key.time <= m->rootRotation.back().time)
                        fail(at(at(yp, i), 0), "key times must increase");
                    m->rootRotation.push_back(key);
                }
            }
            // Runs after both the position and the yaw keys are in, and is skipped for a motion
            // without root motion.
            m->measureRootPasses();
        }
        return m;
    }

    // Works for an event type that has time, function and arg members. Time and function are
    // required, arg may be left out, and an empty array gives an empty list.
    template <class E>
    std::vector<E> eventsOf(const json& v, const std::string& path) const {
        if (!v.is_array()) fail(path, "expected an array of events");
        std::vector<E> out;
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string p = at(path, i);
            onlyKeys(v[i], p, {"time", "function", "arg"}, "an event");
            if (!v[i].contains("time")) fail(join(p, "time"), "an event needs a normalized time");
            if (!v[i].contains("function"))
                fail(join(p, "function"), "an event needs the name of the method it calls");
            E e;
            e.time = number(v[i]["time"], join(p, "time"));
            // The time is a share of the motion's length with both ends allowed: 0.5 in a motion
            // of 2 seconds is reached at 1 second.
            if (e.time < 0 || e.time > 1) fail(join(p, "time"), "normalized time must be within 0..1");
            e.function = string(v[i]["function"], join(p, "function"));
            if (e.function.empty()) fail(join(p, "function"), "empty method name");
            if (v[i].contains("arg")) e.arg = arg(v[i]["arg"], join(p, "arg"));
            out.push_back(std::move(e));
        }
        // Animation::collectEvents walks the list in order and relies on it being sorted. The
        // stable sort keeps events with equal times in the order of the file, so their handlers
        // run in that order.
        std::stable_sort(out.begin(), out.end(), [](const E& a, const E& b) { return a.time < b.time; });
        return out;
    }
    std::vector<MotionEvent> motionEvents(const json& v, const std::string& path) const {
        return eventsOf<MotionEvent>(v, path);
    }
};

}  // namespace

// The given name is a fallback for a motion that does not name itself; file is used for error
// messages.
std::shared_ptr<const Motion> Motion::fromJson(std::string_view text, const std::string& file,
                                               const std::string& name) {
    Reader r{file};
    return r.motion(r.parse(text), "", name);
}

// ---- controllers ----

struct ControllerParser {
    // Fills the controller c from JSON while Reader does the checking. Parameter and state names
    // are turned into indices as they are read, so whatever a name refers to must have been read
    // before it. The order of calls in controller() and layer() provides for this.
    Reader r;
    // The resolver and the controller are borrowed by reference and must outlive the parser;
    // fromJson keeps both alive for the whole parse.
    const AnimatorController::MotionResolver& resolve;
    AnimatorController& c;

    // Gives the index into c.parameters, so the parameters have to be read before the layers that
    // mention them.
    int param(const json& v, const std::string& path) const {
        const std::string n = r.string(v, path);
        const int i = c.findParameter(n);
        if (i < 0) r.fail(path, "unknown parameter '" + n + "'");
        return i;
    }

    // A parameter has a short and a long form: "speed": "float", or "speed": {"type": "float",
    // "default": 1}. The short form leaves the default as AnimatorParameter sets it.
    void parameters(const json& v, const std::string& path) {
        if (!v.is_object()) r.fail(path, "expected an object of parameter names");
        for (auto& [name, spec] : v.items()) {
            const std::string p = path + "." + name;
            AnimatorParameter ap;
            ap.name = name;
            std::string type;
            // Points into the JSON being read and stays null without a default. It is read further
            // down because its expected kind depends on the type.
            const json* def = nullptr;
            if (spec.is_string()) {
                type = spec.get<std::string>();
            } else {
                r.onlyKeys(spec, p, {"type", "default"}, "a parameter");
                if (!spec.contains("type"))
                    r.fail(p + ".type", "a parameter needs a type (bool, int, float, trigger)");
                type = r.string(spec["type"], p + ".type");
                if (spec.contains("default")) def = &spec["default"];
            }
            // In the short form the type is the value itself, so an error points at the parameter
            // and not at a "type" field that is not there.
            const std::string tp = spec.is_string() ? p : p + ".type";
            ap.type = r.oneOf<AnimatorParameterType>(type,
                                                     {{"bool", AnimatorParameterType::Bool},
                                                      {"int", AnimatorParameterType::Int},
                                                      {"float", AnimatorParameterType::Float},
                                                      {"trigger", AnimatorParameterType::Trigger}},
                                                     tp, "parameter type");
            if (def) {
                const std::string dp = p + ".default";
                // The default must suit the declared type: 1.5 is refused for an int, while 1 is
                // fine for a float. A trigger takes true or false like a bool.
                switch (ap.type) {
                    case AnimatorParameterType::Bool:
                    case AnimatorParameterType::Trigger:
                        ap.defaultBool = r.boolean(*def, dp);
                        break;
                    case AnimatorParameterType::Int:
                        ap.defaultInt = r.integer(*def, dp);
                        break;
                    case AnimatorParameterType::Float:
                        ap.defaultFloat = r.number(*def, dp);
                        break;
                }
            }
            if (c.findParameter(name) >= 0) r.fail(p, "parameter '" + name + "' is declared twice");
            // The size before push_back is the index the new parameter is about to get, so these
            // two lines must stay in this order.
            c.parameterIndex_[name] = static_cast<int>(c.parameters.size());
            c.parameters.push_back(ap);
        }
    }

    // A string names a motion for the resolver to find, and an object is a motion written in
    // place. The fallback name goes to an embedded motion that has none of its own.
    std::shared_ptr<const Motion> motionRef(const json& v, const std::string& path,
                                            const std::string& fallbackName) {
        if (v.is_string()) {
            const std::string n = v.get<std::string>();
            try {
                return resolve(n);  // nullptr for a missing motion: the state holds the rest pose
            } catch (const std::exception& e) {
                // An error from the named motion is raised again with this controller's file and
                // path in front, so the message shows both the place that refers to the motion and
                // the trouble inside it.
                r.fail(path, std::string("in motion '") + n + "': " + e.what());
            }
        }
        if (v.is_object()) return r.motion(v, path, fallbackName);
        r.fail(path, std::string("expected a motion name or an embedded motion, found ") + jsonKind(v));
    }

    // Conditions are [parameter, mode] or [parameter, mode, threshold].
    AnimatorCondition condition(const json& v, const std::string& path) const {
        if (!v.is_array() || v.size() < 2 || v.size() > 3)
            r.fail(path, "expected [parameter, mode] or [parameter, mode, threshold]");
        AnimatorCondition cond;
        cond.parameter = param(v[0], Reader::at(path, 0));
        const std::string mode = r.string(v[1], Reader::at(path, 1));
        cond.mode = r.oneOf<ConditionMode>(mode,
                                           {{"If", ConditionMode::If},
                                            {"IfNot", ConditionMode::IfNot},
                                            {"Greater", ConditionMode::Greater},
                                            {"Less", ConditionMode::Less},
                                            {"Equals", ConditionMode::Equals},
                                            {"NotEqual", ConditionMode::NotEqual}},
                                           Reader::at(path, 1), "condition mode");
        const AnimatorParameterType type = c.parameters[cond.parameter].type;
        const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        const bool needsValue = cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot;
        // The two flags must differ. A bool with If gives true and false and passes; a bool with
        // Greater gives true and true and fails; a float with If gives false and false and fails.
        if (flag == needsValue)
            r.fail(Reader::at(path, 1), std::string("mode ") + mode + " does not apply to the " +
                                            animatorParameterTypeName(type) + " parameter '" +
                                            c.parameters[cond.parameter].name + "'");
        // Bools and triggers with these modes were refused just above, so this catches floats, for
        // which an exact comparison is unreliable. Greater and Less remain open to both int and
        // float.
        if ((cond.mode == ConditionMode::Equals || cond.mode == ConditionMode::NotEqual) &&
            type != AnimatorParameterType::Int)
            r.fail(Reader::at(path, 1), "Equals and NotEqual compare int parameters");
        // A mode and its threshold must come together: ["speed", "Greater"] fails for the lack of
        // a value, and ["grounded", "If", 1] for having one too many.
        if (needsValue != (v.size() == 3))
            r.fail(path, needsValue ? "the mode needs a threshold" : "If and IfNot take no threshold");
        if (needsValue) cond.threshold = r.number(v[2], Reader::at(path, 2));
        return cond;
    }

    // Needs a layer whose state names are all present, because the destination is stored as an
    // index into them.
    AnimatorTransition transition(const json& v, const std::string& path, const AnimatorLayer& layer,
                                  bool anyState) {
        // An any-state transition has no single source state, so it takes no exit time; in
        // exchange it may say whether it can lead back to the current state.
        if (anyState)
            r.onlyKeys(v, path, {"to", "conditions", "duration", "offset", "canTransitionToSelf"},
                       "an any-state transition");
        else
            r.onlyKeys(v, path, {"to", "conditions", "exitTime", "duration", "offset"}, "a transition");
        AnimatorTransition t;
        if (!v.contains("to")) r.fail(Reader::join(path, "to"), "a transition needs a destination state");
        const std::string to = r.string(v["to"], Reader::join(path, "to"));
        // The search covers this layer alone, so a transition cannot lead to a state of another
        // layer.
        t.to = layer.findState(to);
        if (t.to < 0) r.fail(Reader::join(path, "to"), "unknown state '" + to + "'");
        if (v.contains("conditions")) {
            const json& cs = v["conditions"];
            if (!cs.is_array()) r.fail(Reader::join(path, "conditions"), "expected an array of conditions");
            for (size_t i = 0; i < cs.size(); ++i)
                t.conditions.push_back(condition(cs[i], Reader::at(Reader::join(path, "conditions"), i)));
        }
        if (v.contains("exitTime")) {
            // Kept as a separate flag because 0 is a valid exit time and cannot stand for "none".
            // Values above 1 are accepted too.
            t.hasExitTime = true;
            t.exitTime = r.number(v["exitTime"], Reader::join(path, "exitTime"));
            if (t.exitTime < 0) r.fail(Reader::join(path, "exitTime"), "exit time must not be negative");
        }
        // Since exitTime is not a known key of an any-state transition, such a transition needs at
        // least one condition. An empty conditions array counts as none.
        if (!t.hasExitTime && t.conditions.empty())
            r.fail(path, "a transition needs conditions or an exit time (it would fire every frame)");
        if (v.contains("duration")) {
            t.duration = r.number(v["duration"], Reader::join(path, "duration"));
            if (t.duration < 0) r.fail(Reader::join(path, "duration"), "duration must not be negative");
        }
        if (v.contains("offset")) {
            t.offset = r.number(v["offset"], Reader::join(path, "offset"));
            // Both ends are allowed, unlike the duration, which has no upper limit.
            if (t.offset < 0 || t.offset > 1)
                r.fail(Reader::join(path, "offset"), "offset must be within 0..1");
        }
        if (v.contains("canTransitionToSelf"))
            t.canTransitionToSelf =
                r.boolean(v["canTransitionToSelf"], Reader::join(path, "canTransitionToSelf"));
        return t;
    }

    // Reads a state except for its transitions, which layer() adds later. A state with neither a
    // motion nor a blend is accepted and keeps a null motion.
    void state(AnimatorState& s, const json& v, const std::string& path) {
        r.onlyKeys(v, path, {"motion", "blend", "speed", "speedParameter", "loop", "transitions", "events"},
                   "a state");
        if (v.contains("motion") && v.contains("blend"))
            r.fail(path, "a state plays a motion or a blend, not both");
        if (v.contains("motion")) s.motion = motionRef(v["motion"], Reader::join(path, "motion"), s.name);
        if (v.contains("blend")) {
            const std::string bp = Reader::join(path, "blend");
            const json& b = v["blend"];
            r.onlyKeys(b, bp, {"parameter", "motions"}, "a blend");
            if (!b.contains("parameter")) r.fail(bp + ".parameter", "a blend needs a float parameter");
            s.blendParameter = param(b["parameter"], bp + ".parameter");
            // The children are placed along a scale of float thresholds, so an int or bool
            // parameter is refused as the driver.
            if (c.parameters[s.blendParameter].type != AnimatorParameterType::Float)
                r.fail(bp + ".parameter", "a blend is driven by a float parameter");
            if (!b.contains("motions") || !b["motions"].is_array() || b["motions"].empty())
                r.fail(bp + ".motions", "expected a non-empty array of [motion, threshold]");
            const json& ms = b["motions"];
            for (size_t i = 0; i < ms.size(); ++i) {
                const std::string mp = Reader::at(bp + ".motions", i);
                if (!ms[i].is_array() || ms[i].size() != 2) r.fail(mp, "expected [motion, threshold]");
                BlendChild child;
                // An embedded child without a name is called after its state and position: the
                // second child of "Run" becomes "Run.1".
                child.motion = motionRef(ms[i][0], Reader::at(mp, 0), s.name + "." + std::to_string(i));
                child.threshold = r.number(ms[i][1], Reader::at(mp, 1));
                // Thresholds must rise strictly: 0, 0.5, 1 passes and 0, 0.5, 0.5 fails. The
                // children thus come in sorted order and no two share a threshold.
                if (!s.blend.empty() && child.threshold <= s.blend.back().threshold)
                    r.fail(Reader::at(mp, 1), "blend thresholds must increase");
                s.blend.push_back(std::move(child));
            }
        }
        // Any finite number is accepted, including 0 and negative ones.
        if (v.contains("speed")) s.speed = r.number(v["speed"], Reader::join(path, "speed"));
        if (v.contains("speedParameter")) {
            s.speedParameter = param(v["speedParameter"], Reader::join(path, "speedParameter"));
            // The check needs the parameter's type, which is known because the parameters are read
            // before the layers.
            if (c.parameters[s.speedParameter].type != AnimatorParameterType::Float)
                r.fail(Reader::join(path, "speedParameter"), "a speed multiplier is a float parameter");
        }
        // Set on the state just when the file mentions it; otherwise the state keeps its initial
        // value.
        if (v.contains("loop")) s.loop = r.boolean(v["loop"], Reader::join(path, "loop"));
        if (v.contains("events")) {
            // Reuses the reader for motion events, so a state's events get the same checks and the
            // same order by time, and are then moved into the controller's own event type.
            auto evs = r.eventsOf<MotionEvent>(v["events"], Reader::join(path, "events"));
            for (auto& e : evs)
                s.events.push_back(AnimatorEvent{e.time, std::move(e.function), std::move(e.arg)});
        }
    }

    // Goes through the states three times: names, then bodies, then transitions. The any-state
    // transitions and the default state come after that, as they look up names too.
    void layer(AnimatorLayer& l, const json& v, const std::string& path) {
        r.onlyKeys(v, path, {"name", "weight", "defaultState", "states", "anyState"}, "a layer");
        if (v.contains("name")) l.name = r.string(v["name"], Reader::join(path, "name"));
        if (v.contains("weight")) {
            l.weight = r.number(v["weight"], Reader::join(path, "weight"));
            if (l.weight < 0 || l.weight > 1)
                r.fail(Reader::join(path, "weight"), "weight must be within 0..1");
        }
        const std::string sp = Reader::join(path, "states");
        // An empty object is refused as well, so a layer that loads has at least one state.
        if (!v.contains("states") || !v["states"].is_object() || v["states"].empty())
            r.fail(sp, "a layer needs an object of states");
        // Names first, so transitions can point at states declared later.
        for (auto& [name, body] : v["states"].items()) {
            if (name.empty()) r.fail(sp, "a state needs a name");
            AnimatorState s;
            s.name = name;
            l.states.push_back(std::move(s));
        }
        // Pairs the JSON entries with l.states by position. This works because ordered_json
        // iterates in file order on each pass, and because l.states no longer grows, which also
        // keeps references into it valid.
        size_t i = 0;
        for (auto& [name, body] : v["states"].items()) state(l.states[i++], body, sp + "." + name);
        i = 0;
        for (auto& [name, body] : v["states"].items()) {
            AnimatorState& s = l.states[i++];
            // A state without transitions is fine, but i has already moved on in the line above,
            // so the pairing holds for the states after it.
            if (!body.contains("transitions")) continue;
            const std::string tp = sp + "." + name + ".transitions";
            const json& ts = body["transitions"];
            if (!ts.is_array()) r.fail(tp, "expected an array of transitions");
            for (size_t k = 0; k < ts.size(); ++k)
                s.transitions.push_back(transition(ts[k], Reader::at(tp, k), l, false));
        }
        if (v.contains("anyState")) {
            const std::string ap = Reader::join(path, "anyState");
            const json& ts = v["anyState"];
            if (!ts.is_array()) r.fail(ap, "expected an array of transitions");
            for (size_t k = 0; k < ts.size(); ++k)
                l.anyState.push_back(transition(ts[k], Reader::at(ap, k), l, true));
        }
        if (v.contains("defaultState")) {
            const std::string d = r.string(v["defaultState"], Reader::join(path, "defaultState"));
            // The result is checked right after, so -1 for an unknown name does not survive.
            // Without this field the layer keeps its initial default state.
            l.defaultState = l.findState(d);
            if (l.defaultState < 0) r.fail(Reader::join(path, "defaultState"), "unknown state '" + d + "'");
        }
    }

    // Parameters are read first wherever they stand in the file, because conditions, blends and
    // speed parameters turn their names into indices as they are read. A controller without
    // parameters is allowed; one without layers is not.
    void controller(const json& j) {
        r.onlyKeys(j, "", {"parameters", "layers"}, "an animator controller");
        if (j.contains("parameters")) parameters(j["parameters"], "parameters");
        if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
            r.fail("layers", "a controller needs at least one layer");
        const json& ls = j["layers"];
        for (size_t i = 0; i < ls.size(); ++i) {
            AnimatorLayer l;
            // A fallback set before layer() runs, so a name in the file replaces it. The first
            // layer without a name is "Base Layer" and the second is "Layer 1".
            l.name = i == 0 ? "Base Layer" : "Layer " + std::to_string(i);
            layer(l, ls[i], Reader::at("layers", i));
            // The layer is added once it is complete, and its position in the file becomes its
            // index.
            c.layers.push_back(std::move(l));
        }
    }
};

// Builds the controller in a local shared_ptr, so an error at any point throws and the caller gets
// no half-read controller. The result is const from the moment it is returned.
std::shared_ptr<const AnimatorController> AnimatorController::fromJson(std::string_view text,
                                                                       const std::string& file,
                                                                       const std::string& name,
                                                                       const MotionResolver& motions) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    ControllerParser p{Reader{file}, motions, *c};
    p.controller(p.r.parse(text));
    // Comes last because it works on the finished controller, with the layers, states and motions
    // in place.
    c->bindChannels();
    return c;
}

}  // namespace mischief
