/*
 * Loads a JSON list of timed steps and plays it against an engine. Loading goes from text through
 * a depth check, the parser and a check of each step against one table of step kinds, and throws
 * ScriptError on the first problem. After that the driver calls runDue() before each frame, with
 * frame numbers that do not go back; it lets go of keys whose press is over, then runs the steps
 * that are due in file order. Progress is a cursor into the steps plus a queue of key releases, so
 * a loaded script plays through once. A step that finds no target while running is logged and the
 * run goes on.
 */
#include "app/ScenarioScript.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Engine.h"
#include "core/JsonText.h"
#include "core/JsonKind.h"
#include "core/Log.h"
#include "core/NearName.h"
#include "core/TypeRegistry.h"
#include "platform/ui/UiService.h"

namespace mischief {

using nlohmann::json;

namespace {

// What a value of a step must be; everything is checked when the script loads, so a run never
// meets a value it cannot use.
enum class Want { String, Number, NumberOrNull, Position, Arg, Value };

// One key a step may carry. A missing required key fails the load; for an optional one, run()
// supplies the default.
struct StepKey {
    const char* name;
    Want want;
    bool required = true;
};

struct StepKind {
    const char* name;
    std::vector<StepKey> keys;
};

// check() reads this table to learn which keys a step takes, while run() acts on the kind's name
// in a separate chain of branches. A new kind needs both: with a row here but no branch there it
// would load and then do nothing, without a message. The keys "at", "frame" and "do" belong to
// every kind and are added in check().
const StepKind kSteps[] = {
    {"click", {{"path", Want::String}}},
    {"call", {{"path", Want::String}, {"component", Want::String}, {"method", Want::String}, {"arg", Want::Arg, false}}},
    {"joystick", {{"x", Want::Number}, {"y", Want::Number}}},
    {"touch", {{"x", Want::Number}, {"y", Want::Number}, {"phase", Want::String}}},
    {"key", {{"name", Want::String}, {"state", Want::String, false}}},
    {"axis", {{"name", Want::String}, {"value", Want::NumberOrNull}}},
    {"set", {{"path", Want::String}, {"component", Want::String}, {"field", Want::String}, {"value", Want::Value}}},
    {"teleport", {{"path", Want::String}, {"position", Want::Position}}},
    {"quit", {}},
};

// A `set` value nests at most this deep: it is copied and printed recursively.
constexpr int kMaxValueDepth = 64;
// Frames are counted in a long; a later one could never come (2^31 frames is a year at 60 fps).
constexpr double kMaxFrame = 2147483647.0;
// 64 MiB, compared with the file's size before any of it is read. Text handed straight to
// fromText() does not pass this limit.
constexpr size_t kMaxScriptBytes = 64u << 20;

// Compares as a double, since narrowing a value beyond float's range is undefined. 1e39 is a good
// double but fails here, because the largest float is about 3.4e38.
bool finiteFloat(const json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// The integer test must come before the general number test, which is true for integers too: 3
// becomes an int and 3.0 a float. Null, which is also what a call step without "arg" passes, gives
// a default-constructed Arg.
Arg toArg(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return static_cast<int>(v.get<int64_t>());  // checked to fit at load
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) return v.get<std::string>();
    return {};
}

// A checked step. `when` is a frame number if `byFrame` is set and seconds otherwise; a double
// holds each frame number up to kMaxFrame exactly. `index` is the step's place in the array,
// counted from 0, for messages.
struct Step {
    size_t index;
    bool byFrame;
    double when;
    std::string kind;
    json body;
};

}  // namespace

struct ScenarioScript::Impl {
    std::string name;
    std::vector<Step> steps;
    // The first step that has not run yet; it only moves forward.
    size_t next = 0;

    // Steps are numbered from 0 in messages, so the first step of a script is "step 0".
    [[noreturn]] void fail(size_t i, const std::string& what) const {
        throw ScriptError(name + ": step " + std::to_string(i) + ": " + what);
    }

    // The key must be there: operator[] on a const json does not insert or report a missing key.
    // Test an optional key with contains() before calling this.
    std::string str(const Step& s, const char* key) const { return s.body[key].get<std::string>(); }
    float num(const Step& s, const char* key) const { return s.body[key].get<float>(); }

    // Returns if the value suits the key and throws through fail() otherwise, which is what lets
    // run() convert values without testing them again.
    void checkValue(size_t i, const StepKey& k, const json& v) const {
        const std::string at = std::string("\"") + k.name + "\": ";
        switch (k.want) {
            case Want::String:
                if (!v.is_string()) fail(i, at + "expected a string, found " + jsonKind(v));
                return;
            // Null is accepted first; anything else must pass the same tests as a plain number.
            case Want::NumberOrNull:
                if (v.is_null()) return;
                [[fallthrough]];
            case Want::Number:
                if (!v.is_number()) fail(i, at + "expected a number, found " + jsonKind(v));
                if (!finiteFloat(v)) fail(i, at + "the number " + v.dump() + " is out of range");
                return;
            case Want::Position:
                if (!v.is_array() || v.size() != 3 || !finiteFloat(v[0]) || !finiteFloat(v[1]) || !finiteFloat(v[2]))
                    fail(i, at + "expected [x, y, z], three numbers in range");
                return;
            case Want::Arg:
                // Compared as doubles, which hold both int limits exactly, so a huge unsigned
                // value is not wrapped into range on the way: 2147483647 passes and 2147483648
                // fails. toArg() relies on this when it casts to int.
                if (v.is_number_integer() && (v.get<double>() < std::numeric_limits<int>::min() ||
                                              v.get<double>() > std::numeric_limits<int>::max()))
                    fail(i, at + "the integer " + v.dump() + " is out of range");
                if (v.is_number() && !finiteFloat(v)) fail(i, at + "the number " + v.dump() + " is out of range");
                if (v.is_structured()) fail(i, at + "expected a bool, number or string, found " + jsonKind(v));
                return;
            case Want::Value:
                return;  // any JSON; its depth is bounded before parsing
        }
    }

    void check(size_t i, const std::string& kind, const json& body) const {
        // Validate up front, so a typo fails the run before it starts.
        const StepKind* step = nullptr;
        // Collected so that the error for an unknown kind can hint at a similar one.
        std::vector<std::string> kinds;
        for (const StepKind& k : kSteps) {
            kinds.push_back(k.name);
            if (kind == k.name) step = &k;
        }
        if (!step) fail(i, "unknown step \"" + kind + "\"" + nameHint(kind, kinds));
        std::vector<std::string> allowed = {"at", "frame", "do"};
        for (const StepKey& k : step->keys) allowed.push_back(k.name);
        // Unknown keys are errors because an ignored one would hide a typo: "stat" for "state"
        // would otherwise load and quietly play as a press.
        for (auto& [key, value] : body.items())
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                fail(i, "unknown key \"" + key + "\" of a " + kind + " step" + nameHint(key, allowed));
        for (const StepKey& k : step->keys) {
            if (!body.contains(k.name)) {
                if (k.required) fail(i, std::string("needs \"") + k.name + "\"");
                continue;
            }
            checkValue(i, k, body[k.name]);
        }
        // The key loop has already proved that required keys exist and have the right type, so
        // these lookups are sound. Only the permitted words remain to be tested.
        if (kind == "touch") {
            const std::string phase = body["phase"].get<std::string>();
            if (phase != "began" && phase != "moved" && phase != "ended")
                fail(i, "phase must be began, moved or ended");
        } else if (kind == "key") {
            const std::string key = body["name"].get<std::string>();
            if (keyFromName(key) == Key::None) fail(i, "unknown key '" + key + "'");
            const std::string state = body.contains("state") ? body["state"].get<std::string>() : "press";
            if (state != "down" && state != "up" && state != "press")
                fail(i, "state must be down, up or press");
        }
    }

    // Pressed keys and the frame they go up again, in frame order (presses come in frame order).
    std::deque<std::pair<long, Key>> releases;

    // Looks in the active scene first, so an object there wins over one at the same path in the
    // persistent scene. On null the error is already logged, and callers just skip the step.
    SceneObject* target(Engine& e, const Step& s) {
        const std::string path = str(s, "path");
        SceneObject* o = e.activeScene().find(path);
        if (!o) o = e.persistentScene().find(path);
        if (!o) Log::error("script step " + std::to_string(s.index) + ": no object at '" + path + "'");
        return o;
    }

    void run(Engine& e, const Step& s, long frame, const ClickHandler& click) {
        Input& in = e.input();
        if (s.kind == "click") {
            if (SceneObject* o = target(e, s)) {
                // An empty handler counts as a failed click with its own reason, since calling an
                // empty std::function would throw.
                const std::string why = click ? click(*o) : std::string("no UI service to click with");
                if (!why.empty())
                    Log::error("script step " + std::to_string(s.index) + ": cannot click '" + o->path() +
                               "': " + why);
            }
        } else if (s.kind == "call") {
            if (SceneObject* o = target(e, s)) {
                Component* c = o->getComponent(str(s, "component"));
                const std::string method = str(s, "method");
                if (!c || !c->callMethod(method, toArg(s.body.value("arg", json()))))
                    Log::error("script step " + std::to_string(s.index) + ": no " + str(s, "component") +
                               "." + method + " on '" + o->path() + "'");
            }
        } else if (s.kind == "joystick") {
            in.overrideAxis("Horizontal", num(s, "x"));
            in.overrideAxis("Vertical", num(s, "y"));
            // A stick at rest passes std::nullopt for both axes instead of leaving them overridden
            // with 0. With x 0 and y 1 both overrides stay, Horizontal at 0.
            if (num(s, "x") == 0 && num(s, "y") == 0) {
                in.overrideAxis("Horizontal", std::nullopt);
                in.overrideAxis("Vertical", std::nullopt);
            }
        } else if (s.kind == "touch") {
            const std::string phase = str(s, "phase");
            // The last case needs no test of its own, as check() let through just three phases.
            const TouchPhase p = phase == "began"   ? TouchPhase::Began
                                 : phase == "moved" ? TouchPhase::Moved
                                                    : TouchPhase::Ended;
            in.touchEvent(0, {num(s, "x"), num(s, "y")}, p);
        } else if (s.kind == "key") {
            const Key k = keyFromName(str(s, "name"));
            const std::string state = s.body.contains("state") ? str(s, "state") : "press";
            // Both "down" and "press" put the key down; "down" leaves it so until a later "up"
            // step.
            in.setKey(k, state != "up");
            // A press at frame 90 is queued for 91, so the key is down while frame 90 runs and
            // goes up before frame 91 does.
            if (state == "press") releases.emplace_back(frame + 1, k);
        } else if (s.kind == "axis") {
            const json& v = s.body["value"];
            in.overrideAxis(str(s, "name"),
                            v.is_null() ? std::nullopt : std::optional<float>(v.get<float>()));
        } else if (s.kind == "set") {
            if (SceneObject* o = target(e, s)) {
                Component* c = o->getComponent(str(s, "component"));
                if (!c) {
                    Log::error("script step " + std::to_string(s.index) + ": no " + str(s, "component") +
                               " on '" + o->path() + "'");
                    return;
                }
                // setField() is handed JSON text, so its failures show up only now. They are
                // caught here so that one bad field becomes a log line and not the end of the run.
                try {
                    e.loader().setField(*c, str(s, "field"), s.body["value"].dump(),
                                        "script step " + std::to_string(s.index));
                } catch (const std::exception& ex) {
                    Log::error(ex.what());
                }
            }
        } else if (s.kind == "teleport") {
            if (SceneObject* o = target(e, s)) {
                const json& p = s.body["position"];
                o->transform().setPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
            }
        } else if (s.kind == "quit") {
            // Does not stop the loop in runDue(): later steps that are already due still run in
            // the same call.
            e.quit();
        }
    }
};

// The handler keeps a reference to the engine, so it must not outlive it. The UI service is looked
// up at each click, not when the handler is made.
ScenarioScript::ClickHandler ScenarioScript::clickThroughUi(Engine& engine) {
    return [&engine](SceneObject& target) -> std::string {
        auto* ui = engine.service<UiService>();
        if (!ui) return "no UI service";
        std::string reason;
        // An empty string means success to the caller, so a refusal without a reason needs a text
        // of its own.
        return ui->click(target, &reason) ? std::string{}
                                          : (reason.empty() ? std::string("not clickable") : reason);
    };
}

ScenarioScript::ScenarioScript() : impl_(std::make_unique<Impl>()) {}
// The destructor and moves are defined here because unique_ptr needs the complete Impl to delete
// it. A script that was moved from has no Impl and may only be destroyed or assigned to.
ScenarioScript::~ScenarioScript() = default;
ScenarioScript::ScenarioScript(ScenarioScript&&) noexcept = default;
ScenarioScript& ScenarioScript::operator=(ScenarioScript&&) noexcept = default;

ScenarioScript ScenarioScript::fromFile(const std::string& file) {
    std::error_code ec;
    // If the size cannot be read this test is passed over, and a missing file is reported by the
    // open below.
    if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kMaxScriptBytes)
        throw ScriptError(file + ": the script is " + std::to_string(size >> 20) + " MB, more than the " +
                          std::to_string(kMaxScriptBytes >> 20) + " MB a script may hold");
    std::ifstream in(file);
    if (!in) throw ScriptError(file + ": cannot open the script");
    std::stringstream text;
    text << in.rdbuf();
    return fromText(text.str(), file);
}

// Builds the script step by step and returns it only when each one has passed; the first bad step
// throws, so no partly loaded script gets out. `name` is used just to begin the messages.
ScenarioScript ScenarioScript::fromText(const std::string& text, const std::string& name) {
    ScenarioScript script;
    Impl& impl = *script.impl_;
    impl.name = name;
    // Steps sit two levels down and their values at most kMaxValueDepth below that.
    if (const std::string bad = jsonTextProblem(text, kMaxValueDepth + 2); !bad.empty())
        throw ScriptError(name + ": not valid JSON: " + bad);
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        throw ScriptError(name + ": not valid JSON: " + e.what());
    }
    if (!doc.is_array()) throw ScriptError(name + ": expected an array of steps");
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& j = doc[i];
        if (!j.is_object()) impl.fail(i, "expected an object");
        Step s{i, false, 0, {}, {}};
        // Equal answers mean both keys or neither; a step needs exactly one.
        if (j.contains("at") == j.contains("frame"))
            impl.fail(i, "needs \"at\" (seconds) or \"frame\" (a whole number), one of them");
        if (j.contains("at")) {
            if (!j["at"].is_number() || !(j["at"].get<double>() >= 0) || !std::isfinite(j["at"].get<double>()))
                impl.fail(i, "\"at\": expected seconds, a number from 0");
            s.when = j["at"].get<double>();
        } else {
            const json& f = j["frame"];
            // 90 is accepted but 90.0 is not, since the parser stores it as a float.
            if (!f.is_number_integer() || f.get<double>() < 0 || f.get<double>() > kMaxFrame)
                impl.fail(i, "\"frame\": expected a whole number from 0 to " + std::to_string(long(kMaxFrame)));
            s.byFrame = true;
            s.when = f.get<double>();
        }
        if (!j.contains("do") || !j["do"].is_string()) impl.fail(i, "needs \"do\" (a string)");
        s.kind = j["do"].get<std::string>();
        // Must come before the step is stored, because run() trusts the body it is given.
        impl.check(i, s.kind, j);
        s.body = j;
        impl.steps.push_back(std::move(s));
    }
    return script;
}

void ScenarioScript::runDue(Engine& engine, long frame, double seconds, const ClickHandler& click) {
    Impl& impl = *impl_;
    // Releases go before the steps so that presses of one key at frames 10 and 11 stay apart: at
    // 11 the key goes up first and then down again. The other order would let the old release end
    // the new press.
    while (!impl.releases.empty() && impl.releases.front().first <= frame) {
        engine.input().setKey(impl.releases.front().second, false);
        impl.releases.pop_front();
    }
    // Steps run in file order; a step waits until its moment even if later ones are earlier.
    while (impl.next < impl.steps.size()) {
        const Step& s = impl.steps[impl.next];
        // The small slack lets a clock that falls short by rounding still count: at 1.4999999995
        // seconds a step set for 1.5 is due now and not a frame later.
        const bool due = s.byFrame ? frame >= static_cast<long>(s.when) : seconds + 1e-9 >= s.when;
        // Stops at the first step that is not due. With steps at 5 and then 2 seconds, both run at
        // 5.
        if (!due) break;
        ++impl.next;
        impl.run(engine, s, frame, click);
    }
}

// A press as the last step keeps this false until a later runDue() has let the key go.
bool ScenarioScript::finished() const {
    return impl_->next >= impl_->steps.size() && impl_->releases.empty();
}

}  // namespace mischief
