#include "app/ScenarioScript.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"

namespace mischief {

using nlohmann::json;

namespace {

const char* const kSteps[] = {"click", "call", "joystick", "touch", "key", "axis", "set", "teleport", "quit"};

struct Step {
    size_t index;
    bool byFrame;
    double when;
    std::string kind;
    json body;
};

Arg toArg(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) return v.get<std::string>();
    return {};
}

}  // namespace

struct ScenarioScript::Impl {
    std::string name;
    std::vector<Step> steps;
    size_t next = 0;

    [[noreturn]] void fail(size_t i, const std::string& what) const {
        throw ScriptError(name + ": step " + std::to_string(i) + ": " + what);
    }

    std::string str(const Step& s, const char* key) const {
        if (!s.body.contains(key) || !s.body[key].is_string())
            fail(s.index, std::string("needs \"") + key + "\" (a string)");
        return s.body[key].get<std::string>();
    }
    float num(const Step& s, const char* key) const {
        if (!s.body.contains(key) || !s.body[key].is_number())
            fail(s.index, std::string("needs \"") + key + "\" (a number)");
        return s.body[key].get<float>();
    }

    void check(const Step& s) const {
        // Validate up front, so a typo fails the run before it starts.
        if (s.kind == "click")
            str(s, "path");
        else if (s.kind == "call") {
            str(s, "path");
            str(s, "component");
            str(s, "method");
        } else if (s.kind == "joystick") {
            num(s, "x");
            num(s, "y");
        } else if (s.kind == "touch") {
            num(s, "x");
            num(s, "y");
            const std::string phase = str(s, "phase");
            if (phase != "began" && phase != "moved" && phase != "ended")
                fail(s.index, "phase must be began, moved or ended");
        } else if (s.kind == "key") {
            if (keyFromName(str(s, "name")) == Key::None)
                fail(s.index, "unknown key '" + str(s, "name") + "'");
            const std::string state = s.body.value("state", std::string("press"));
            if (state != "down" && state != "up" && state != "press")
                fail(s.index, "state must be down, up or press");
        } else if (s.kind == "axis") {
            str(s, "name");
            if (!s.body.contains("value") || !(s.body["value"].is_number() || s.body["value"].is_null()))
                fail(s.index, "needs \"value\" (a number, or null to release)");
        } else if (s.kind == "set") {
            str(s, "path");
            str(s, "component");
            str(s, "field");
            if (!s.body.contains("value")) fail(s.index, "needs \"value\"");
        } else if (s.kind == "teleport") {
            str(s, "path");
            const json& p = s.body.value("position", json());
            if (!p.is_array() || p.size() != 3) fail(s.index, "needs \"position\": [x, y, z]");
        }
    }

    std::vector<long> releases;  // frames at which pressed keys go up again
    std::vector<Key> releaseKeys;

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
            if (num(s, "x") == 0 && num(s, "y") == 0) {
                in.overrideAxis("Horizontal", std::nullopt);
                in.overrideAxis("Vertical", std::nullopt);
            }
        } else if (s.kind == "touch") {
            const std::string phase = str(s, "phase");
            const TouchPhase p = phase == "began"   ? TouchPhase::Began
                                 : phase == "moved" ? TouchPhase::Moved
                                                    : TouchPhase::Ended;
            in.touchEvent(0, {num(s, "x"), num(s, "y")}, p);
        } else if (s.kind == "key") {
            const Key k = keyFromName(str(s, "name"));
            const std::string state = s.body.value("state", std::string("press"));
            in.setKey(k, state != "up");
            if (state == "press") {
                releases.push_back(frame + 1);
                releaseKeys.push_back(k);
            }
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
            e.quit();
        }
    }
};

ScenarioScript::ScenarioScript() : impl_(std::make_unique<Impl>()) {}
ScenarioScript::~ScenarioScript() = default;
ScenarioScript::ScenarioScript(ScenarioScript&&) noexcept = default;
ScenarioScript& ScenarioScript::operator=(ScenarioScript&&) noexcept = default;

ScenarioScript ScenarioScript::fromFile(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw ScriptError(file + ": cannot open the script");
    std::stringstream text;
    text << in.rdbuf();
    return fromText(text.str(), file);
}

ScenarioScript ScenarioScript::fromText(const std::string& text, const std::string& name) {
    ScenarioScript script;
    Impl& impl = *script.impl_;
    impl.name = name;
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
        Step s{i, false, 0, {}, j};
        if (j.contains("at") && j["at"].is_number())
            s.when = j["at"].get<double>();
        else if (j.contains("frame") && j["frame"].is_number_integer()) {
            s.byFrame = true;
            s.when = j["frame"].get<double>();
        } else
            impl.fail(i, "needs \"at\" (seconds) or \"frame\" (a whole number)");
        if (!j.contains("do") || !j["do"].is_string()) impl.fail(i, "needs \"do\"");
        s.kind = j["do"].get<std::string>();
        bool known = false;
        for (const char* k : kSteps) known |= s.kind == k;
        if (!known) impl.fail(i, "unknown step \"" + s.kind + "\"");
        impl.check(s);
        impl.steps.push_back(std::move(s));
    }
    return script;
}

void ScenarioScript::runDue(Engine& engine, long frame, double seconds, const ClickHandler& click) {
    Impl& impl = *impl_;
    for (size_t i = 0; i < impl.releases.size();) {
        if (impl.releases[i] <= frame) {
            engine.input().setKey(impl.releaseKeys[i], false);
            impl.releases.erase(impl.releases.begin() + static_cast<long>(i));
            impl.releaseKeys.erase(impl.releaseKeys.begin() + static_cast<long>(i));
        } else
            ++i;
    }
    // Steps run in file order; a step waits until its moment even if later ones are earlier.
    while (impl.next < impl.steps.size()) {
        const Step& s = impl.steps[impl.next];
        const bool due = s.byFrame ? frame >= static_cast<long>(s.when) : seconds + 1e-9 >= s.when;
        if (!due) break;
        ++impl.next;
        impl.run(engine, s, frame, click);
    }
}

bool ScenarioScript::finished() const {
    return impl_->next >= impl_->steps.size() && impl_->releases.empty();
}

}  // namespace mischief
