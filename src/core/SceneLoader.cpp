#include "core/SceneLoader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Engine.h"
#include "core/JsonKind.h"
#include "core/Layers.h"
#include "core/Log.h"
#include "core/TreeCopy.h"
#include "core/TypeRegistry.h"

namespace mischief {

using nlohmann::json;

SceneLoader::SceneLoader(Engine& engine)
    : engine_(engine), templates_(std::make_unique<Scene>(engine, "Templates", -1)) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::dropTemplates() {
    templates_.reset();
}

LoadError::LoadError(const std::string& file, const std::string& jsonPath, const std::string& what)
    : std::runtime_error(file + ": " + (jsonPath.empty() ? "" : jsonPath + ": ") + what),
      file_(file),
      path_(jsonPath) {}

namespace {

std::string readFile(const std::string& path, const std::string& shown) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError(shown, "", "cannot open " + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

json parse(const std::string& text, const std::string& file) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw LoadError(file, "", std::string("not valid JSON: ") + e.what());
    }
}

// One file being built: where errors point, and the references to resolve once every object exists.
struct Build {
    Engine& engine;
    SceneLoader& loader;
    std::string file;
    Scene& scene;
    SceneObject* prefabRoot = nullptr;  // set while building a prefab: paths resolve inside it

    struct PendingRef {
        std::function<bool(Object*)> set;
        std::string target;  // path, optionally "#TypeName"
        bool wantsComponent;
        std::string jsonPath;
    };
    std::vector<PendingRef> refs{};
    std::vector<std::pair<Component*, std::string>> created{};

    [[noreturn]] void fail(const std::string& path, const std::string& what) const {
        throw LoadError(file, path, what);
    }

    float number(const json& v, const std::string& path) const {
        if (!v.is_number()) fail(path, std::string("expected a number, found ") + jsonKind(v));
        return v.get<float>();
    }

    template <int N>
    glm::vec<N, float> vec(const json& v, const std::string& path) const {
        if (!v.is_array() || v.size() != N)
            fail(path, "expected an array of " + std::to_string(N) + " numbers");
        glm::vec<N, float> out;
        for (int i = 0; i < N; ++i) out[i] = number(v[i], path + "[" + std::to_string(i) + "]");
        return out;
    }

    Quat rotation(const json& v, const std::string& path) const {
        if (v.is_array() && v.size() == 3) return eulerToQuat(vec<3>(v, path));
        if (v.is_array() && v.size() == 4) {
            const Vec4 q = vec<4>(v, path);
            return glm::normalize(Quat{q.w, q.x, q.y, q.z});
        }
        fail(path, "expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
    }

    Color color(const json& v, const std::string& path) const {
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
                auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.f; };
                try {
                    return Color{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
                } catch (const std::exception&) {
                }
            }
            fail(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
        }
        if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
            Color c;
            c.r = number(v[0], path + "[0]");
            c.g = number(v[1], path + "[1]");
            c.b = number(v[2], path + "[2]");
            c.a = v.size() == 4 ? number(v[3], path + "[3]") : 1.f;
            return c;
        }
        fail(path, "expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"");
    }

    Arg arg(const json& v, ArgKind want, const std::string& path) const {
        if (v.is_null()) {
            if (want != ArgKind::None && want != ArgKind::Object)
                fail(path, std::string("the method takes ") + argKindName(want));
            return {};
        }
        switch (want) {
            case ArgKind::None:
                fail(path, "the method takes no argument");
            case ArgKind::Int:
                if (v.is_number_integer() ||
                    (v.is_number() && std::floor(v.get<double>()) == v.get<double>()))
                    return v.get<int>();
                break;
            case ArgKind::Float:
                if (v.is_number()) return v.get<float>();
                break;
            case ArgKind::Bool:
                if (v.is_boolean()) return v.get<bool>();
                break;
            case ArgKind::String:
                if (v.is_string()) return v.get<std::string>();
                break;
            case ArgKind::Object:
                break;  // set through a reference below
        }
        fail(path, std::string("expected ") + argKindName(want) + " argument, found " + jsonKind(v));
    }

    void setField(void* field, const FieldType& t, const json& v, const std::string& path) {
        switch (t.kind) {
            case FieldKind::Bool:
                if (!v.is_boolean()) fail(path, std::string("expected true or false, found ") + jsonKind(v));
                *static_cast<bool*>(field) = v.get<bool>();
                return;
            case FieldKind::Int:
                if (v.is_number_integer() ||
                    (v.is_number() && std::floor(v.get<double>()) == v.get<double>())) {
                    *static_cast<int*>(field) = v.get<int>();
                    return;
                }
                fail(path, std::string("expected an integer, found ") + jsonKind(v));
            case FieldKind::Float:
                *static_cast<float*>(field) = number(v, path);
                return;
            case FieldKind::String:
                if (!v.is_string()) fail(path, std::string("expected a string, found ") + jsonKind(v));
                *static_cast<std::string*>(field) = v.get<std::string>();
                return;
            case FieldKind::Vec2:
                *static_cast<Vec2*>(field) = vec<2>(v, path);
                return;
            case FieldKind::Vec3:
                *static_cast<Vec3*>(field) = vec<3>(v, path);
                return;
            case FieldKind::Vec4:
                *static_cast<Vec4*>(field) = vec<4>(v, path);
                return;
            case FieldKind::Quat:
                *static_cast<Quat*>(field) = rotation(v, path);
                return;
            case FieldKind::Color:
                *static_cast<Color*>(field) = color(v, path);
                return;
            case FieldKind::Enum: {
                const TypeInfo* e = t.target ? *t.target : nullptr;
                if (v.is_number_integer()) return t.setEnum(field, v.get<int>());
                if (v.is_string() && e)
                    for (auto& [name, value] : e->enumValues)
                        if (name == v.get<std::string>()) return t.setEnum(field, value);
                std::string known;
                if (e)
                    for (auto& [name, value] : e->enumValues) known += (known.empty() ? "" : ", ") + name;
                fail(path, "expected one of: " + known);
            }
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef:
                return reference(field, t, v, path);
            case FieldKind::Asset: {
                if (v.is_null()) return t.setAsset(field, nullptr);
                if (!v.is_string()) fail(path, "expected the name of a " + t.assetKind);
                try {
                    t.setAsset(field, engine.assets().load(t.assetKind, v.get<std::string>()));
                } catch (const std::exception& e) {
                    fail(path, e.what());
                }
                return;
            }
            case FieldKind::Actions:
                return actions(*static_cast<ActionList*>(field), v, path);
            case FieldKind::List: {
                if (!v.is_array()) fail(path, std::string("expected an array, found ") + jsonKind(v));
                t.listResize(field, v.size());
                for (size_t i = 0; i < v.size(); ++i)
                    setField(t.listAt(field, i), *t.element, v[i], path + "[" + std::to_string(i) + "]");
                return;
            }
            case FieldKind::Record: {
                const TypeInfo* rec = t.target ? *t.target : nullptr;
                if (!rec) fail(path, "record type is not registered");
                if (!v.is_object()) fail(path, "expected an object of " + rec->name + " fields");
                for (auto& [key, value] : v.items()) {
                    const FieldInfo* f = rec->findField(key);
                    if (!f) fail(path + "." + key, "unknown field of " + rec->name);
                    setField(f->access(field), *f->type, value, path + "." + key);
                }
                if (rec->validator)
                    if (std::string bad = rec->validator(field); !bad.empty()) fail(path, bad);
                return;
            }
        }
    }

    void reference(void* field, const FieldType& t, const json& v, const std::string& path) {
        if (v.is_null()) {
            t.setRef(field, nullptr);
            return;
        }
        if (!v.is_string()) fail(path, "expected a path to an object, or null");
        const std::string s = v.get<std::string>();
        if (s.rfind("prefab:", 0) == 0) {
            if (t.kind != FieldKind::ObjectRef) fail(path, "a template can only be held by an object field");
            SceneObject* tmpl;
            try {
                tmpl = &loader.prefab(s.substr(7));
            } catch (const LoadError& e) {
                fail(path, std::string("in the template: ") + e.what());
            }
            t.setRef(field, tmpl);
            return;
        }
        const FieldType* type = &t;
        refs.push_back({[field, type](Object* o) { return type->setRef(field, o); }, s,
                        t.kind == FieldKind::ComponentRef, path});
    }

    void actions(ActionList& list, const json& v, const std::string& path) {
        if (!v.is_array()) fail(path, "expected an array of actions");
        list.clear();
        list.entries().reserve(v.size());  // pending references point into the entries
        for (size_t i = 0; i < v.size(); ++i) {
            const json& a = v[i];
            const std::string p = path + "[" + std::to_string(i) + "]";
            if (!a.is_object()) fail(p, "expected {\"target\", \"component\", \"method\", \"arg\"}");
            for (auto& [key, value] : a.items())
                if (key != "target" && key != "component" && key != "method" && key != "arg")
                    fail(p + "." + key, "unknown key of an action");
            if (!a.contains("target") || !a["target"].is_string()) fail(p + ".target", "expected a path");
            if (!a.contains("component") || !a["component"].is_string())
                fail(p + ".component", "expected a type name");
            if (!a.contains("method") || !a["method"].is_string())
                fail(p + ".method", "expected a method name");
            ActionEntry e;
            e.component = a["component"].get<std::string>();
            e.method = a["method"].get<std::string>();
            const json argValue = a.value("arg", json());
            if (e.component == "SceneObject") {
                if (e.method != "SetActive" && e.method != "setActive")
                    fail(p + ".method", "SceneObject has only SetActive");
                e.arg = arg(argValue, ArgKind::Bool, p + ".arg");
            } else {
                const TypeInfo* type = TypeRegistry::global().find(e.component);
                if (!type || type->kind != TypeKind::Component)
                    fail(p + ".component", "unknown component type '" + e.component + "'");
                const MethodInfo* m = type->findMethod(e.method);
                if (!m)
                    fail(p + ".method", type->name + " has no method '" + e.method + "' reachable by name");
                if (m->arg == ArgKind::Object && argValue.is_string()) {
                    list.add(std::move(e));
                    ActionEntry* entry = &list.entries().back();
                    refs.push_back({[entry](Object* o) {
                                        auto* so = dynamic_cast<SceneObject*>(o);
                                        entry->arg = Ref<SceneObject>(so);
                                        return so != nullptr || o == nullptr;
                                    },
                                    argValue.get<std::string>(), false, p + ".arg"});
                    refs.push_back({[entry](Object* o) {
                                        entry->target = Ref<SceneObject>(dynamic_cast<SceneObject*>(o));
                                        return true;
                                    },
                                    a["target"].get<std::string>(), false, p + ".target"});
                    continue;
                }
                e.arg = arg(argValue, m->arg, p + ".arg");
            }
            list.add(std::move(e));
            ActionEntry* entry = &list.entries().back();
            refs.push_back({[entry](Object* o) {
                                entry->target = Ref<SceneObject>(dynamic_cast<SceneObject*>(o));
                                return true;
                            },
                            a["target"].get<std::string>(), false, p + ".target"});
        }
    }

    SceneObject* findPath(const std::string& path) const {
        if (prefabRoot) {
            const size_t slash = path.find('/');
            if (path.substr(0, slash) != prefabRoot->name()) return nullptr;
            if (slash == std::string::npos) return prefabRoot;
            Transform* t = prefabRoot->transform().find(path.substr(slash + 1));
            return t ? &t->object() : nullptr;
        }
        return scene.find(path);
    }

    void resolve() {
        for (PendingRef& r : refs) {
            std::string path = r.target;
            std::string typeName;
            if (const size_t hash = path.find('#'); hash != std::string::npos) {
                typeName = path.substr(hash + 1);
                path = path.substr(0, hash);
            }
            SceneObject* o = findPath(path);
            if (!o) fail(r.jsonPath, "no object at path '" + path + "'");
            if (!r.wantsComponent) {
                if (!r.set(o)) fail(r.jsonPath, "'" + path + "' is not a scene object");
                continue;
            }
            bool done = false;
            if (!typeName.empty()) {
                Component* c = o->getComponent(typeName);
                if (!c) fail(r.jsonPath, "'" + path + "' has no " + typeName);
                done = r.set(c);
            } else {
                for (auto& c : o->components())
                    if (r.set(c.get())) {
                        done = true;
                        break;
                    }
            }
            if (!done) fail(r.jsonPath, "'" + r.target + "' has no component of the type this field holds");
        }
        refs.clear();
    }

    void transformKeys(SceneObject& o, const json& j, const std::string& path) const {
        if (j.contains("position")) o.transform().setLocalPosition(vec<3>(j["position"], path + ".position"));
        if (j.contains("rotation"))
            o.transform().setLocalRotation(rotation(j["rotation"], path + ".rotation"));
        if (j.contains("scale")) o.transform().setLocalScale(vec<3>(j["scale"], path + ".scale"));
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) fail(path + ".active", "expected true or false");
            o.setActiveFlag(j["active"].get<bool>());
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) fail(path + ".tag", "expected a string");
            o.setTag(j["tag"].get<std::string>());
        }
        if (j.contains("layer")) {
            const json& l = j["layer"];
            int layer = -1;
            if (l.is_number_integer())
                layer = l.get<int>();
            else if (l.is_string())
                layer = Layers::nameToLayer(l.get<std::string>());
            if (layer < 0 || layer > 31)
                fail(path + ".layer", "expected a layer number 0..31 or a layer name");
            o.setLayer(layer);
        }
    }

    void components(SceneObject& o, const json& list, const std::string& path, bool mergeExisting) {
        if (!list.is_array()) fail(path, "expected an array of components");
        for (size_t i = 0; i < list.size(); ++i) {
            const json& cj = list[i];
            const std::string p = path + "[" + std::to_string(i) + "]";
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                fail(p, "expected an object with a \"type\"");
            const std::string typeName = cj["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::global().find(typeName);
            if (!type || type->kind != TypeKind::Component)
                fail(p + ".type", "unknown component type '" + typeName + "'");
            if (!type->create) fail(p + ".type", "'" + typeName + "' cannot be created from data");
            Component* c = nullptr;
            if (mergeExisting)
                for (auto& existing : o.components())
                    if (existing->type() == type) {
                        c = existing.get();
                        break;
                    }
            if (!c) c = o.addComponent(*type);
            void* self = type->self(c);
            for (auto& [key, value] : cj.items()) {
                if (key == "type") continue;
                if (key == "enabled") {
                    if (!value.is_boolean()) fail(p + ".enabled", "expected true or false");
                    c->setEnabledFlag(value.get<bool>());
                    continue;
                }
                const FieldInfo* f = type->findField(key);
                if (!f) fail(p + "." + key, "unknown field of " + typeName);
                setField(f->access(self), *f->type, value, p + "." + key);
            }
            if (type->validator)
                if (std::string bad = type->validator(self); !bad.empty()) fail(p, bad);
            created.emplace_back(c, p);
        }
    }

    SceneObject& object(const json& j, SceneObject* parent, const std::string& path) {
        if (!j.is_object()) fail(path, "expected an object");
        static const char* const known[] = {"name",     "tag",      "layer",    "active",
                                            "position", "rotation", "scale",    "components",
                                            "children", "prefab",   "overrides"};
        for (auto& item : j.items()) {
            const std::string& key = item.key();
            if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return key == k; }) ==
                std::end(known))
                fail(path + "." + key, "unknown key of an object");
        }
        SceneObject* o;
        if (j.contains("prefab")) {
            if (!j["prefab"].is_string()) fail(path + ".prefab", "expected a prefab name");
            SceneObject* tmpl;
            try {
                tmpl = &loader.prefab(j["prefab"].get<std::string>());
            } catch (const LoadError& e) {
                fail(path + ".prefab", e.what());
            }
            const std::string templateName = tmpl->name();
            o = &TreeCopy::copy(*tmpl, scene);
            if (parent) o->transform().setParent(&parent->transform(), false);
            if (j.contains("name")) o->setName(j["name"].get<std::string>());
            transformKeys(*o, j, path);
            if (j.contains("components")) components(*o, j["components"], path + ".components", true);
            if (j.contains("overrides")) {
                const json& ov = j["overrides"];
                if (!ov.is_object()) fail(path + ".overrides", "expected an object of paths");
                for (auto& [target, change] : ov.items()) {
                    const std::string p = path + ".overrides." + target;
                    const size_t slash = target.find('/');
                    if (target.substr(0, slash) != templateName)
                        fail(p, "paths start at the prefab root '" + templateName + "'");
                    SceneObject* at = o;
                    if (slash != std::string::npos) {
                        Transform* t = o->transform().find(target.substr(slash + 1));
                        if (!t) fail(p, "no object at this path in prefab '" + templateName + "'");
                        at = &t->object();
                    }
                    if (!change.is_object()) fail(p, "expected an object");
                    transformKeys(*at, change, p);
                    if (change.contains("components"))
                        components(*at, change["components"], p + ".components", true);
                }
            }
        } else {
            if (!j.contains("name") || !j["name"].is_string())
                fail(path + ".name", "expected the object's name");
            o = &scene.createDormant(j["name"].get<std::string>());
            if (parent) o->transform().setParent(&parent->transform(), false);
            transformKeys(*o, j, path);
            if (j.contains("components")) components(*o, j["components"], path + ".components", false);
        }
        if (j.contains("children")) {
            const json& children = j["children"];
            if (!children.is_array()) fail(path + ".children", "expected an array of objects");
            for (size_t i = 0; i < children.size(); ++i)
                object(children[i], o, path + ".children[" + std::to_string(i) + "]");
        }
        return *o;
    }

    void finish() {
        resolve();
        for (auto& [c, path] : created) {
            try {
                c->applyFields();
            } catch (const std::exception& e) {
                fail(path, e.what());
            }
        }
    }
};

}  // namespace

void SceneLoader::loadInto(Scene& scene, const std::string& file) {
    loadTextInto(scene, readFile(engine_.assets().pathOf(file), file), file);
}

void SceneLoader::loadTextInto(Scene& scene, const std::string& text, const std::string& file) {
    const json doc = parse(text, file);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw LoadError(file, "", "expected {\"objects\": [...]}");
    for (auto& [key, value] : doc.items())
        if (key != "objects") throw LoadError(file, key, "unknown key of a scene file");
    Build b{engine_, *this, file, scene};
    const json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        b.object(objects[i], nullptr, "objects[" + std::to_string(i) + "]");
    b.finish();
}

void SceneLoader::setField(Component& component, const std::string& field, const std::string& jsonValue,
                           const std::string& where) {
    const TypeInfo* type = component.type();
    if (!type) throw LoadError(where, field, "the component's type is not registered");
    const FieldInfo* f = type->findField(field);
    if (!f) throw LoadError(where, field, "unknown field of " + type->name);
    Build b{engine_, *this, where, component.object().scene()};
    b.setField(f->access(type->self(&component)), *f->type, parse(jsonValue, where), field);
    b.resolve();
}

SceneObject& SceneLoader::prefab(const std::string& name) {
    if (auto it = prefabs_.find(name); it != prefabs_.end())
        if (SceneObject* o = it->second.get()) return *o;
    const std::string file = "prefabs/" + name + ".json";
    if (std::find(loadingPrefabs_.begin(), loadingPrefabs_.end(), name) != loadingPrefabs_.end())
        throw LoadError(file, "", "the prefab contains itself");
    loadingPrefabs_.push_back(name);
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{loadingPrefabs_};

    const json doc = parse(readFile(engine_.assets().pathOf(file), file), file);
    if (!doc.is_object() || !doc.contains("object"))
        throw LoadError(file, "", "expected {\"object\": {...}}");
    Build b{engine_, *this, file, templates()};
    SceneObject& root = b.object(doc["object"], nullptr, "object");
    b.prefabRoot = &root;
    try {
        b.finish();
    } catch (...) {
        engine_.destroyNow(root);
        throw;
    }
    prefabs_[name] = Ref<SceneObject>(&root);
    return root;
}

std::vector<BuildEntry> SceneLoader::readBuildList() {
    const std::string file = "scenes/build.json";
    const json doc = parse(readFile(engine_.assets().pathOf(file), file), file);
    if (!doc.is_array()) throw LoadError(file, "", "expected an array of scene names");
    std::vector<BuildEntry> out;
    for (size_t i = 0; i < doc.size(); ++i) {
        if (!doc[i].is_string())
            throw LoadError(file, "[" + std::to_string(i) + "]", "expected a scene name");
        const std::string name = doc[i].get<std::string>();
        out.push_back({name, "scenes/" + name + ".json"});
    }
    return out;
}

std::vector<std::string> SceneLoader::validateAll() {
    std::vector<std::string> problems;
    LogCapture capture;
    auto collectWarnings = [&](const std::string& file) {
        for (auto& line : capture.lines())
            if (line.level != LogLevel::Info) problems.push_back(file + ": " + line.text);
        capture.clear();
    };
    std::vector<BuildEntry> build;
    try {
        build = readBuildList();
    } catch (const LoadError& e) {
        problems.push_back(e.what());
    }
    for (const BuildEntry& entry : build) {
        Scene scene(engine_, entry.name, -1);
        try {
            loadInto(scene, entry.file);
        } catch (const LoadError& e) {
            problems.push_back(e.what());
        }
        collectWarnings(entry.file);
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto& f : fs::directory_iterator(engine_.assets().pathOf("prefabs"), ec)) {
        if (f.path().extension() != ".json") continue;
        try {
            prefab(f.path().stem().string());
        } catch (const LoadError& e) {
            problems.push_back(e.what());
        }
        collectWarnings("prefabs/" + f.path().filename().string());
    }
    return problems;
}

}  // namespace mischief
