/*
 * Builds scenes, prefab templates and single field values from JSON text, and reports what is
 * wrong with the data as LoadErrors that carry a file and a path inside it. Text is parsed into a
 * tree, then a Build walks it: objects are made dormant, their components filled through
 * registered type information, and references by path queued. Once the tree is walked, finish()
 * resolves the queue, runs applyFields() on the components and throws the collected problems as
 * one error. A prefab met on the way is built by its own nested Build into the template scene,
 * cached by name, and copied from there.
 */
#include "core/SceneLoader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "core/Engine.h"
#include "core/JsonText.h"
#include "core/JsonTree.h"
#include "core/Layers.h"
#include "core/Log.h"
#include "core/NearName.h"
#include "core/TreeCopy.h"
#include "core/TypeRegistry.h"

namespace mischief {

// Prefab roots live in a scene of their own, so no loaded scene owns them. Nothing in the methods
// below takes that scene live, so templates stay dormant while they are copied.
SceneLoader::SceneLoader(Engine& engine)
    : engine_(engine), templates_(std::make_unique<Scene>(engine, "Templates", -1)) {}

// Defaulted here because destroying the unique_ptr needs Scene to be a complete type, which it is
// in this file.
SceneLoader::~SceneLoader() = default;

// Destroys the template scene together with the templates it owns. The entries of prefabs_ stay
// behind, so a lookup there has to test the Ref and not just the presence of the name.
void SceneLoader::dropTemplates() {
    templates_.reset();
}

// The message reads "file: path: what", and the path part drops out when empty, as for text that
// does not parse. The base class is initialised first, so what() already returns the finished
// message when problems_ copies it.
LoadError::LoadError(const std::string& file, const std::string& jsonPath, const std::string& what)
    : std::runtime_error(file + ": " + (jsonPath.empty() ? "" : jsonPath + ": ") + what),
      file_(file),
      path_(jsonPath),
      problems_{runtime_error::what()} {}

namespace {
// Flattens the errors to one line per problem. An error that already stands for several
// contributes each of its lines, and the separator is put before a line, so the text has no
// trailing newline.
std::string joinProblems(const std::vector<LoadError>& problems) {
    std::string all;
    for (const LoadError& p : problems)
        for (const std::string& line : p.problems()) all += (all.empty() ? "" : "\n") + line;
    return all;
}
}  // namespace

// Merges several errors into one whose file and path are those of the first. The list must not be
// empty, since at(0) would throw std::out_of_range instead; throwProblems() checks that before it
// comes here.
LoadError::LoadError(const std::vector<LoadError>& problems)
    : std::runtime_error(joinProblems(problems)), file_(problems.at(0).file()), path_(problems.at(0).jsonPath()) {
    // Takes over the single lines rather than the joined text, so problems() still has one entry
    // per problem after merging.
    for (const LoadError& p : problems) problems_.insert(problems_.end(), p.problems().begin(), p.problems().end());
}

namespace {

// Far past any real file (objects nest at most 256 deep, each two JSON levels); deeper text is
// refused before the parser spends time and memory building it.
constexpr int kMaxJsonDepth = 100000;

// Both ways the text can be refused, the check beforehand and the parser's own
// std::invalid_argument, come out as a LoadError with an empty path, since there is no tree yet to
// point into.
JsonTree parse(const std::string& text, const std::string& file) {
    if (const std::string bad = jsonTextProblem(text, kMaxJsonDepth); !bad.empty())
        throw LoadError(file, "", "not valid JSON: " + bad);
    try {
        return JsonTree(text);
    } catch (const std::invalid_argument& e) {
        throw LoadError(file, "", std::string("not valid JSON: ") + e.what());
    }
}

// Where in a file a value is, as errors name it ("objects[2].components[0].speed"). Built up
// segment by segment on the stack as the build descends, and spelt out only for a problem: the
// build of a good file never pays for it. A segment points at its parent, so it must not outlive it.
class JsonPath {
  public:
    // The segment keeps a view of the name, not a copy, so the characters must outlive the path as
    // well.
    explicit JsonPath(std::string_view first) : key_(first) {}
    // The child points at this segment. Passing path.key("x") straight into a call is fine,
    // because the temporary lives until the full expression ends; storing the result needs a
    // parent that is a named variable.
    JsonPath key(std::string_view name) const { return JsonPath(this, name, kNoIndex); }
    JsonPath at(size_t index) const { return JsonPath(this, {}, index); }

    std::string str() const {
        std::string out;
        appendTo(out);
        return out;
    }
    // Recurses to the parent first, so the text comes out from the root down. It appends and never
    // clears, which lets component() put many paths end to end in one string.
    void appendTo(std::string& out) const {
        if (up_) up_->appendTo(out);
        if (index_ != kNoIndex) {
            out += '[';
            out += std::to_string(index_);
            out += ']';
            return;
        }
        // The dot depends on having a parent, not on `out` being empty: `out` may already hold
        // other paths, and a first segment such as "objects" must not get a dot in front.
        if (up_) out += '.';
        out += key_;
    }

  private:
    // The largest size_t, which no array index reaches, marks a segment that is a key.
    static constexpr size_t kNoIndex = ~size_t(0);
    JsonPath(const JsonPath* up, std::string_view key, size_t index) : up_(up), key_(key), index_(index) {}

    const JsonPath* up_ = nullptr;
    std::string_view key_;
    size_t index_ = kNoIndex;
};

// One file being built: where errors point, and the references to resolve once every object exists.
struct Build {
    // Objects nest at most this deep, so hostile data cannot exhaust the stack.
    static constexpr int kMaxDepth = 256;
    // Past this many, more problems would only bury the first ones.
    static constexpr size_t kMaxProblems = 50;

    Engine& engine;
    // Called back for prefabs named inside this file, which starts a separate Build for each one
    // not yet cached.
    SceneLoader& loader;
    std::string file;
    Scene& scene;
    SceneObject* prefabRoot = nullptr;  // set while building a prefab: paths resolve inside it

    struct PendingRef {
        // Stores the found object or component and returns false when the field does not accept
        // it. It holds raw addresses, so whatever it writes to must not move before resolve()
        // runs.
        std::function<bool(Object*)> set;
        std::string target;  // path, optionally "#TypeName"
        // True makes resolveOne() look for a component on the object found; false hands over the
        // object itself.
        bool wantsComponent;
        // Spelt out when the reference is queued, because the JsonPath segments on the stack are
        // gone by the time it is resolved.
        std::string jsonPath;
    };
    std::vector<PendingRef> refs{};
    // Components made, for their fix-up hook once every field is set; their paths, for its
    // errors, end to end in one string (one allocation, not one per component).
    struct Created {
        Component* component;
        // Offsets into createdPaths rather than views, since that string may reallocate as later
        // paths are appended.
        size_t pathStart, pathEnd;
    };
    // Filled only by components that came through without a problem. A component changed again by
    // an override is entered again, and its hook then runs once per entry.
    std::vector<Created> created{};
    std::string createdPaths{};
    // Problems so far: the build goes on past a bad part so one run shows them all.
    std::vector<LoadError> problems{};

    // Throws rather than notes, so that the code after a failed check can rely on it. The nearest
    // attempt() up the stack decides how much of the build is skipped.
    [[noreturn]] void fail(const JsonPath& path, const std::string& what) const {
        throw LoadError(file, path.str(), what);
    }
    // The same for references, whose path was saved as text.
    [[noreturn]] void fail(const std::string& jsonPath, const std::string& what) const {
        throw LoadError(file, jsonPath, what);
    }

    // With a limit of 50, problems 1 to 50 are kept, the 51st is replaced by the closing line, and
    // later ones are dropped because the size is then 51 and matches neither branch.
    void note(const LoadError& e) {
        if (problems.size() < kMaxProblems)
            problems.push_back(e);
        else if (problems.size() == kMaxProblems)
            problems.emplace_back(file, "", "more problems follow; fix these first");
    }

    // Runs one part of the build; a problem in it is noted and the build goes on with the next part.
    template <class F>
    bool attempt(F&& part) {
        // Only LoadError is caught. Another exception, such as std::bad_alloc, goes through and
        // ends the whole build.
        try {
            part();
            return true;
        } catch (const LoadError& e) {
            note(e);
            return false;
        }
    }

    void throwProblems() const {
        if (!problems.empty()) throw LoadError(problems);
    }

    float number(JsonValue v, const JsonPath& path) const {
        if (!v.isNumber()) fail(path, std::string("expected a number, found ") + v.kindName());
        const double d = v.asDouble();
        // Written as a negated "in range" test so that NaN, for which each comparison is false, is
        // refused too. 1e39 is a valid double but exceeds the largest float, about 3.4e38, and
        // fails here instead of turning into infinity.
        if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
            fail(path, "the number " + v.dump() + " is out of range");
        return static_cast<float>(d);
    }

    // A whole number that fits an int (whole floats count). Compared as a double: every int is exact
    // there, and a 64-bit value past the int range stays past it.
    int integer(JsonValue v, const JsonPath& path) const {
        // 3.0 passes because flooring leaves it unchanged; 3.5 does not.
        if (!v.isNumber() || std::floor(v.asDouble()) != v.asDouble())
            fail(path, std::string("expected an integer, found ") + v.kindName());
        const double d = v.asDouble();
        // 3000000000 is a whole number but exceeds 2147483647, so it is refused here. The check
        // has to come before the cast, which is undefined for a value that does not fit.
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            fail(path, "the integer " + v.dump() + " is out of range");
        return static_cast<int>(d);
    }

    template <int N>
    glm::vec<N, float> vec(JsonValue v, const JsonPath& path) const {
        // The length must match exactly: neither missing components nor extra ones are tolerated.
        if (!v.isArray() || v.size() != N)
            fail(path, "expected an array of " + std::to_string(N) + " numbers");
        glm::vec<N, float> out;
        for (int i = 0; i < N; ++i) out[i] = number(v[i], path.at(i));
        return out;
    }

    // The length of the array decides the meaning: three numbers are Euler angles in degrees, four
    // are a quaternion.
    Quat rotation(JsonValue v, const JsonPath& path) const {
        if (v.isArray() && v.size() == 3) return eulerToQuat(vec<3>(v, path));
        if (v.isArray() && v.size() == 4) {
            const Vec4 q = vec<4>(v, path);
            // The file has w last while the glm constructor takes it first, hence the reordering.
            // Normalising lets hand-written values be of other than unit length: [0, 0, 0, 2]
            // becomes [0, 0, 0, 1].
            return glm::normalize(Quat{q.w, q.x, q.y, q.z});
        }
        fail(path, "expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
    }

    Color color(JsonValue v, const JsonPath& path) const {
        if (v.isString()) {
            const std::string s = std::string(v.asString());
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
                // Reads the two hex digits at position i and scales 0..255 to 0..1. For "#ff8000"
                // the pairs at 1, 3 and 5 give 1, about 0.502 and 0, and alpha defaults to 1.
                auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.f; };
                // std::stoi throws when a pair does not start with a number. The empty handler
                // lets control fall to the fail() below, so such text gets the same message as one
                // of the wrong length.
                try {
                    return Color{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
                } catch (const std::exception&) {
                }
            }
            fail(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
        }
        // Channels given as numbers are stored as they are, with no scaling or clamping to 0..1,
        // so values above 1 are kept.
        if (v.isArray() && (v.size() == 3 || v.size() == 4)) {
            Color c;
            c.r = number(v[0], path.at(0));
            c.g = number(v[1], path.at(1));
            c.b = number(v[2], path.at(2));
            c.a = v.size() == 4 ? number(v[3], path.at(3)) : 1.f;
            return c;
        }
        fail(path, "expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"");
    }

    Arg arg(JsonValue v, ArgKind want, const JsonPath& path) const {
        // Null, which is also what a missing "arg" reads as, suits a method without an argument
        // and stands for no object. For the other kinds it is an error, as there is no default to
        // call the method with.
        if (v.isNull()) {
            if (want != ArgKind::None && want != ArgKind::Object)
                fail(path, std::string("the method takes ") + argKindName(want));
            return {};
        }
        switch (want) {
            case ArgKind::None:
                fail(path, "the method takes no argument");
            case ArgKind::Int:
                if (v.isNumber()) return integer(v, path);
                break;
            case ArgKind::Float:
                if (v.isNumber()) return number(v, path);
                break;
            case ArgKind::Bool:
                if (v.isBool()) return v.asBool();
                break;
            case ArgKind::String:
                if (v.isString()) return std::string(v.asString());
                break;
            // A path string for an object argument does not get this far, because action() queues
            // it as a reference. A value that does arrive here is of the wrong type and reaches
            // the fail() below.
            case ArgKind::Object:
                break;  // set through a reference below
        }
        fail(path, std::string("expected ") + argKindName(want) + " argument, found " + v.kindName());
    }

    // Writes one JSON value into the memory at `field`, whose real type must be the one `t`
    // describes, since the casts below trust it. Lists and records recurse through here. A bad
    // value throws, and the callers wrap each field or element in attempt(), so its neighbours are
    // still set.
    void setField(void* field, const FieldType& t, JsonValue v, const JsonPath& path) {
        switch (t.kind) {
            case FieldKind::Bool:
                if (!v.isBool()) fail(path, std::string("expected true or false, found ") + v.kindName());
                *static_cast<bool*>(field) = v.asBool();
                return;
            case FieldKind::Int:
                *static_cast<int*>(field) = integer(v, path);
                return;
            case FieldKind::Float:
                *static_cast<float*>(field) = number(v, path);
                return;
            case FieldKind::String:
                if (!v.isString()) fail(path, std::string("expected a string, found ") + v.kindName());
                *static_cast<std::string*>(field) = std::string(v.asString());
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
            case FieldKind::LayerMask:
                *static_cast<LayerMask*>(field) = layerMask(v, path);
                return;
            case FieldKind::Enum: {
                // `target` points at a pointer that may itself be null, so both levels are tested.
                // Without type information a number can still be stored, but no name can be
                // matched.
                const TypeInfo* e = t.target ? *t.target : nullptr;
                // A number goes in without being looked up among the enum's names; a string has to
                // equal one of them exactly.
                if (v.isNumber()) return t.setEnum(field, integer(v, path));
                std::vector<std::string> names;
                if (e)
                    for (auto& [name, value] : e->enumValues) names.push_back(name);
                if (v.isString() && e) {
                    for (auto& [name, value] : e->enumValues)
                        if (name == std::string(v.asString())) return t.setEnum(field, value);
                    // A near miss gets a single suggestion; with nothing close, the full list of
                    // names follows below.
                    if (std::string near = closestName(std::string(v.asString()), names); !near.empty())
                        fail(path, "'" + std::string(v.asString()) + "' is no " + e->name + "; did you mean " + near + "?");
                }
                std::string known;
                for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
                fail(path, "expected one of: " + known);
            }
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef:
                return reference(field, t, v, path);
            case FieldKind::Asset: {
                if (v.isNull()) return t.setAsset(field, nullptr);
                if (!v.isString()) fail(path, "expected the name of a " + t.assetKind);
                // The name is checked before the asset system is asked to load it, and printable()
                // prepares it for the message, since a refused name may hold characters unfit for
                // output.
                if (const std::string bad = Assets::nameProblem(std::string(v.asString())); !bad.empty())
                    fail(path, "\"" + Assets::printable(std::string(v.asString())) + "\": " + bad);
                // Whatever the asset loader throws is turned into a LoadError here, so it gets
                // this field's path and attempt() can catch it.
                try {
                    t.setAsset(field, engine.assets().load(t.assetKind, std::string(v.asString())));
                } catch (const std::exception& e) {
                    fail(path, e.what());
                }
                return;
            }
            case FieldKind::Actions:
                return actions(*static_cast<ActionList*>(field), v, path);
            case FieldKind::List: {
                if (!v.isArray()) fail(path, std::string("expected an array, found ") + v.kindName());
                // The list takes its full size before any element is set, because reference
                // elements queue their own address and growing the list step by step could move
                // them.
                t.listResize(field, v.size());
                for (size_t i = 0; i < v.size(); ++i)
                    attempt([&] {
                        setField(t.listAt(field, i), *t.element, v[i], path.at(i));
                    });
                return;
            }
            case FieldKind::Record: {
                const TypeInfo* rec = t.target ? *t.target : nullptr;
                if (!rec) fail(path, "record type is not registered");
                if (!v.isObject()) fail(path, "expected an object of " + rec->name + " fields");
                // Remembers the count so that the validator below, which looks at the record as a
                // whole, is skipped when a field of it has just added a problem.
                const size_t before = problems.size();
                for (const auto& item : v.members())
                    attempt([&, &key = item.key, &value = item.value] {
                        const FieldInfo* f = rec->findField(key);
                        if (!f) fail(path.key(key), "unknown field of " + rec->name + fieldHint(*rec, key));
                        setField(f->access(field), *f->type, value, path.key(key));
                    });
                if (problems.size() == before && rec->validator)
                    if (std::string bad = rec->validator(field); !bad.empty()) fail(path, bad);
                return;
            }
        }
    }

    // Accepts null, "prefab:Name" or a path. A template is fetched and stored at once; a path is
    // only queued, because it may lead to an object that comes later in the file.
    void reference(void* field, const FieldType& t, JsonValue v, const JsonPath& path) {
        if (v.isNull()) {
            t.setRef(field, nullptr);
            return;
        }
        if (!v.isString()) fail(path, "expected a path to an object, or null");
        const std::string s = std::string(v.asString());
        // rfind with start 0 matches only at the beginning of the text. The prefix is 7 characters
        // long, so "prefab:Tank" asks for "Tank".
        if (s.rfind("prefab:", 0) == 0) {
            if (t.kind != FieldKind::ObjectRef) fail(path, "a template can only be held by an object field");
            SceneObject* tmpl;
            try {
                tmpl = &loader.prefab(s.substr(7));
            } catch (const LoadError& e) {
                // The template's own error is rethrown under the path of this field, so the reader
                // sees both where it was asked for and what is wrong inside.
                fail(path, std::string("in the template: ") + e.what());
            }
            t.setRef(field, tmpl);
            return;
        }
        // The closure keeps the addresses of the field and its type description, not copies, so
        // both have to stay valid until resolve() has run.
        const FieldType* type = &t;
        refs.push_back({[field, type](Object* o) { return type->setRef(field, o); }, s,
                        t.kind == FieldKind::ComponentRef, path.str()});
    }

    void actions(ActionList& list, JsonValue v, const JsonPath& path) {
        if (!v.isArray()) fail(path, "expected an array of actions");
        // The file replaces the list as a whole, so entries that came with a copied prefab do not
        // survive beside the new ones.
        list.clear();
        list.entries().reserve(v.size());  // pending references point into the entries
        for (size_t i = 0; i < v.size(); ++i) attempt([&] { action(list, v[i], path.at(i)); });
    }

    // Checks one entry completely before adding it: an entry with a problem is left out of the
    // list and queues no references.
    void action(ActionList& list, JsonValue a, const JsonPath& p) {
        if (!a.isObject()) fail(p, "expected {\"target\", \"component\", \"method\", \"arg\"}");
        static const std::vector<std::string> keys = {"target", "component", "method", "arg"};
        // An unknown key is noted without stopping, so the checks that follow can report their
        // problems in the same run. The flag then keeps the entry from being added further down.
        bool keysOk = true;
        for (const auto& item : a.members())
            if (const std::string_view key = item.key; std::find(keys.begin(), keys.end(), key) == keys.end())
                keysOk &= attempt([&] { fail(p.key(key), "unknown key of an action" + nameHint(key, keys)); });
        if (!a.contains("target") || !a["target"].isString()) fail(p.key("target"), "expected a path");
        if (!a.contains("component") || !a["component"].isString())
            fail(p.key("component"), "expected a type name");
        if (!a.contains("method") || !a["method"].isString()) fail(p.key("method"), "expected a method name");
        ActionEntry e;
        e.component = std::string(a["component"].asString());
        e.method = std::string(a["method"].asString());
        const JsonValue argValue = a["arg"];  // null when absent
        bool argIsReference = false;
        // SceneObject is not looked up as a component type; its one method callable from data is
        // handled by hand and requires a bool argument.
        if (e.component == "SceneObject") {
            if (e.method != "SetActive" && e.method != "setActive")
                fail(p.key("method"), "SceneObject has only SetActive");
            e.arg = arg(argValue, ArgKind::Bool, p.key("arg"));
        } else {
            const TypeInfo* type = componentType(e.component, p.key("component"));
            const MethodInfo* m = type->findMethod(e.method);
            if (!m) {
                std::vector<std::string> names;
                for (const MethodInfo* mi : type->allMethods()) names.push_back(mi->name);
                fail(p.key("method"),
                     type->name + " has no method '" + e.method + "' reachable by name" + nameHint(e.method, names));
            }
            // A string for an object argument is a path, so it waits for resolve(). Any other
            // value is checked against the method's kind right away.
            argIsReference = m->arg == ArgKind::Object && argValue.isString();
            if (!argIsReference) e.arg = arg(argValue, m->arg, p.key("arg"));
        }
        if (!keysOk) return;
        list.add(std::move(e));
        // The pointer must be taken after add(), when the entry has reached its final place. It
        // stays valid while further entries are added because actions() reserved room for the
        // whole array.
        ActionEntry* entry = &list.entries().back();
        if (argIsReference)
            refs.push_back({[entry](Object* o) {
                                auto* so = dynamic_cast<SceneObject*>(o);
                                entry->arg = Ref<SceneObject>(so);
                                // Refuses something found that is not a SceneObject, which
                                // resolveOne() then reports; null counts as a valid empty value.
                                return so != nullptr || o == nullptr;
                            },
                            std::string(argValue.asString()), false, p.key("arg").str()});
        refs.push_back({[entry](Object* o) {
                            entry->target = Ref<SceneObject>(dynamic_cast<SceneObject*>(o));
                            return true;
                        },
                        std::string(a["target"].asString()), false, p.key("target").str()});
    }

    // A registered component type by name; the error names the closest one.
    const TypeInfo* componentType(const std::string& name, const JsonPath& path) const {
        // A registered type of another kind, such as a record, counts as unknown here, and the
        // suggestions below are limited to components for the same reason.
        const TypeInfo* type = TypeRegistry::global().find(name);
        if (type && type->kind == TypeKind::Component) return type;
        std::vector<std::string> names;
        for (const auto& t : TypeRegistry::global().types())
            if (t->kind == TypeKind::Component) names.push_back(t->name);
        fail(path, "unknown component type '" + name + "'" + nameHint(name, names));
    }

    // Static because SceneLoader::setField() needs the hint before it has a Build.
    static std::string fieldHint(const TypeInfo& type, std::string_view key) {
        std::vector<std::string> names;
        for (const FieldInfo* f : type.allFields()) names.push_back(f->name);
        return nameHint(key, names);
    }

    SceneObject* findPath(const std::string& path) const {
        // Templates share one scene, so a search through it could find an object of another
        // prefab. The first step is therefore compared with this prefab's root, and the rest is
        // searched below it: for "Tank/Turret/Gun" the root must be "Tank" and "Turret/Gun" is
        // looked up from there.
        if (prefabRoot) {
            const size_t slash = path.find('/');
            if (path.substr(0, slash) != prefabRoot->name()) return nullptr;
            if (slash == std::string::npos) return prefabRoot;
            Transform* t = prefabRoot->transform().find(path.substr(slash + 1));
            return t ? &t->object() : nullptr;
        }
        return scene.find(path);
    }

    // For a path that leads nowhere: the path with its first wrong step replaced by the closest
    // name found there, when there is one.
    std::string pathHint(const std::string& path) const {
        // Starts from the same roots as findPath(), so a suggestion leads somewhere the reference
        // could really go.
        std::vector<const Transform*> roots;
        if (prefabRoot)
            roots.push_back(&prefabRoot->transform());
        else
            for (SceneObject* root : scene.roots()) roots.push_back(&root->transform());
        const std::string near = closestPath(path, std::move(roots));
        return near.empty() ? near : "; did you mean '" + near + "'?";
    }

    // `path` among the objects `level` and below, its first wrong step replaced by the closest
    // name there; "" when nothing is close.
    static std::string closestPath(const std::string& path, std::vector<const Transform*> level) {
        // Walks down one level per step and replaces each step that has no exact match. With an
        // object Tank/Turret/Gun, "Tank/Turet/Gun" keeps "Tank", swaps "Turet" for "Turret", goes
        // on among the children of Turret and keeps "Gun".
        std::vector<std::string> parts;
        for (size_t start = 0;;) {
            const size_t slash = path.find('/', start);
            // On the last part `slash` is npos; the length then becomes huge and substr cuts it to
            // the end of the text.
            parts.push_back(path.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        std::string good;
        for (const std::string& part : parts) {
            const Transform* next = nullptr;
            std::vector<std::string> names;
            for (const Transform* t : level) {
                names.push_back(t->object().name());
                if (!next && t->object().name() == part) next = t;
            }
            // closestName() has to return one of the names it was given, or empty. Any other text
            // would leave `next` null, and it is dereferenced at the end of this step.
            const std::string step = next ? part : closestName(part, names);
            if (step.empty()) return {};
            good += (good.empty() ? "" : "/") + step;
            if (!next) {
                for (const Transform* t : level)
                    if (t->object().name() == step) next = t;
            }
            level.assign(next->children().begin(), next->children().end());
        }
        // An unchanged path means that nothing needed correcting, so there is nothing to suggest.
        return good == path ? std::string() : good;
    }

    // Must run after the last object is made, since a path may point forward in the file. Each
    // reference is tried on its own, so one dead path does not hide the others.
    void resolve() {
        for (PendingRef& r : refs) attempt([&] { resolveOne(r); });
        refs.clear();
    }

    void resolveOne(PendingRef& r) {
        std::string path = r.target;
        std::string typeName;
        // "Tank/Gun#Weapon" splits into the object path "Tank/Gun" and the type name "Weapon".
        // Without '#' the type name stays empty.
        if (const size_t hash = path.find('#'); hash != std::string::npos) {
            typeName = path.substr(hash + 1);
            path = path.substr(0, hash);
        }
        SceneObject* o = findPath(path);
        if (!o) fail(r.jsonPath, "no object at path '" + path + "'" + pathHint(path));
        if (!r.wantsComponent) {
            if (!r.set(o)) fail(r.jsonPath, "'" + path + "' is not a scene object");
            return;
        }
        if (!typeName.empty()) {
            Component* c = o->getComponent(typeName);
            if (!c) {
                std::vector<std::string> names;
                for (auto& each : o->components())
                    if (each->type()) names.push_back(each->type()->name);
                fail(r.jsonPath, "'" + path + "' has no " + typeName + nameHint(typeName, names));
            }
            // The named component exists but the field may still refuse it; control then falls to
            // the message at the end.
            if (r.set(c)) return;
        } else {
            // With no type named, the first component the field accepts wins, in the order of
            // components(). An object with two suitable ones needs "#TypeName" only to choose by
            // type.
            for (auto& c : o->components())
                if (r.set(c.get())) return;
        }
        fail(r.jsonPath, "'" + r.target + "' has no component of the type this field holds");
    }

    // The keys an object shares with the entries of a prefab instance's overrides; `rename` when
    // `name` changes the name of an object that has one already.
    void objectKeys(SceneObject& o, JsonValue j, const JsonPath& path, bool rename) {
        // A plain object was created with its name and had a missing one reported there, so it
        // passes false. Each key below has its own attempt(), so a bad position does not keep the
        // rotation from being applied.
        if (rename && j.contains("name"))
            attempt([&] {
                if (!j["name"].isString()) fail(path.key("name"), "expected a string");
                o.setName(std::string(j["name"].asString()));
            });
        if (j.contains("position"))
            attempt([&] { o.transform().setLocalPosition(vec<3>(j["position"], path.key("position"))); });
        if (j.contains("rotation"))
            attempt([&] { o.transform().setLocalRotation(rotation(j["rotation"], path.key("rotation"))); });
        if (j.contains("scale")) attempt([&] { o.transform().setLocalScale(vec<3>(j["scale"], path.key("scale"))); });
        if (j.contains("active"))
            attempt([&] {
                if (!j["active"].isBool()) fail(path.key("active"), "expected true or false");
                o.setActiveFlag(j["active"].asBool());
            });
        if (j.contains("tag"))
            attempt([&] {
                if (!j["tag"].isString()) fail(path.key("tag"), "expected a string");
                o.setTag(std::string(j["tag"].asString()));
            });
        if (j.contains("layer")) attempt([&] { o.setLayer(layer(j["layer"], path.key("layer"))); });
    }

    int layer(JsonValue l, const JsonPath& path) const {
        if (l.isString()) return layerNamed(std::string(l.asString()), path);
        // The range matters because a layer is used as a bit position in a 32-bit mask.
        if (l.isInteger() && l.asDouble() >= 0 && l.asDouble() <= 31) return static_cast<int>(l.asInt64());
        fail(path, "expected a layer number 0..31 or a layer name");
    }

    int layerNamed(const std::string& name, const JsonPath& path) const {
        const int layer = Layers::nameToLayer(name);
        // A negative number means that no layer has this name. The hint is drawn from the 32
        // slots, leaving out those without a name.
        if (layer >= 0) return layer;
        std::vector<std::string> names;
        for (int i = 0; i < 32; ++i)
            if (std::string n = Layers::layerToName(i); !n.empty()) names.push_back(n);
        fail(path, "no layer is named '" + name + "'" + nameHint(name, names));
    }

    // Layer names, {"allBut": names}, "Everything", "Nothing", or the raw bits as an integer.
    LayerMask layerMask(JsonValue v, const JsonPath& path) const {
        // Sets one bit per named layer, so a repeated name changes nothing and an empty array
        // gives 0.
        auto bitsOf = [&](JsonValue list, const JsonPath& at) {
            if (!list.isArray()) fail(at, "expected an array of layer names");
            uint32_t bits = 0;
            for (size_t i = 0; i < list.size(); ++i) {
                const JsonPath p = at.at(i);
                if (!list[i].isString()) fail(p, "expected a layer name");
                bits |= 1u << layerNamed(std::string(list[i].asString()), p);
            }
            return bits;
        };
        if (v.isString() && std::string(v.asString()) == "Everything") return {Layers::kEverything};
        if (v.isString() && std::string(v.asString()) == "Nothing") return {0};
        if (v.isArray()) return {bitsOf(v, path)};
        // Inverts the mask of the listed layers. If "Ground" is layer 3, {"allBut": ["Ground"]}
        // gives ~0x8, which is 0xFFFFFFF7. The size check refuses any second key next to "allBut".
        if (v.isObject() && v.size() == 1 && v.contains("allBut")) return {~bitsOf(v["allBut"], path.key("allBut"))};
        if (v.isInteger()) {
            const double d = v.asDouble();
            // Raw bits may be written signed or unsigned: -1 and 4294967295 both end up as
            // 0xFFFFFFFF once the 64-bit value is cut to 32 bits.
            if (d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<uint32_t>::max())
                return {static_cast<uint32_t>(v.isUnsigned() ? v.asUint64() : uint64_t(v.asInt64()))};
        }
        fail(path, "expected layer names [\"Ground\", ...], {\"allBut\": [...]}, \"Everything\" or \"Nothing\"");
    }

    void components(SceneObject& o, JsonValue list, const JsonPath& path, bool mergeExisting) {
        if (!list.isArray()) fail(path, "expected an array of components");
        // One bad component is noted and the rest of the list is still built.
        for (size_t i = 0; i < list.size(); ++i)
            attempt([&] { component(o, list[i], path.at(i), mergeExisting); });
    }

    void component(SceneObject& o, JsonValue cj, const JsonPath& p, bool mergeExisting) {
        if (!cj.isObject() || !cj.contains("type") || !cj["type"].isString())
            fail(p, "expected an object with a \"type\"");
        const std::string typeName = std::string(cj["type"].asString());
        const TypeInfo* type = componentType(typeName, p.key("type"));
        // Some registered component types have no create function; they can be found by name but
        // not made from a file.
        if (!type->create) fail(p.key("type"), "'" + typeName + "' cannot be created from data");
        Component* c = nullptr;
        // When merging, an entry changes the first component of exactly this type and leaves
        // fields it does not mention alone. Two entries of one type therefore both change that
        // first component. Without a match, or when not merging, a new component is added.
        if (mergeExisting)
            for (auto& existing : o.components())
                if (existing->type() == type) {
                    c = existing.get();
                    break;
                }
        if (!c) c = o.addComponent(*type);
        // Field access works from the address of the concrete object, which need not equal that of
        // its Component base.
        void* self = type->self(c);
        const size_t before = problems.size();
        for (const auto& item : cj.members()) {
            if (item.key == "type") continue;
            attempt([&, &key = item.key, &value = item.value] {
                // "enabled" belongs to the component itself, not to the registered fields, so it
                // is handled before the lookup that would reject it.
                if (key == "enabled") {
                    if (!value.isBool()) fail(p.key("enabled"), "expected true or false");
                    c->setEnabledFlag(value.asBool());
                    return;
                }
                const FieldInfo* f = type->findField(key);
                if (!f) fail(p.key(key), "unknown field of " + typeName + fieldHint(*type, key));
                setField(f->access(self), *f->type, value, p.key(key));
            });
        }
        if (problems.size() != before) return;  // the validator would only repeat the problem
        if (type->validator)
            if (std::string bad = type->validator(self); !bad.empty()) fail(p, bad);
        // Only a component that passed its checks is recorded for the hook. The path is written
        // out now, because `p` does not outlive the call.
        const size_t start = createdPaths.size();
        p.appendTo(createdPaths);
        created.push_back({c, start, createdPaths.size()});
    }

    void checkKeys(JsonValue j, const std::vector<std::string>& known, const JsonPath& path,
                   const std::string& what) {
        // Unknown keys are noted and otherwise ignored, so a misspelt key does not stop the object
        // from being built.
        for (const auto& item : j.members())
            if (std::find(known.begin(), known.end(), item.key) == known.end())
                attempt([&] { fail(path.key(item.key), "unknown key of " + what + nameHint(item.key, known)); });
    }

    // Builds one object and its children; nullptr when the object itself could not be made (the
    // problem is noted).
    SceneObject* object(JsonValue j, SceneObject* parent, const JsonPath& path, int depth) {
        // Stays null when objectOrFail() throws. The failures it throws itself come before the
        // object is created, and later ones are caught part by part, so null means there is
        // nothing to clean up.
        SceneObject* made = nullptr;
        attempt([&] { made = &objectOrFail(j, parent, path, depth); });
        return made;
    }

    SceneObject& objectOrFail(JsonValue j, SceneObject* parent, const JsonPath& path, int depth) {
        // Roots have depth 0, so depth 256 is still accepted and 257 is refused. The check comes
        // first because each level of children adds to the call stack.
        if (depth > kMaxDepth)
            fail(path, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        if (!j.isObject()) fail(path, "expected an object");
        static const std::vector<std::string> known = {"name",     "tag",   "layer",      "active",
                                                       "position", "rotation", "scale", "components",
                                                       "children", "prefab",   "overrides"};
        checkKeys(j, known, path, "an object");
        SceneObject* o;
        if (j.contains("prefab")) {
            if (!j["prefab"].isString()) fail(path.key("prefab"), "expected a prefab name");
            SceneObject* tmpl;
            try {
                // May read and build another file before it returns. If that fails, its whole
                // message becomes one problem of this file, placed at the "prefab" key.
                tmpl = &loader.prefab(std::string(j["prefab"].asString()));
            } catch (const LoadError& e) {
                fail(path.key("prefab"), e.what());
            }
            // Override paths start with the template's name, not the instance's. If template
            // "Tank" is placed under the name "Boss", its overrides are still written
            // "Tank/Turret".
            const std::string templateName = tmpl->name();
            o = &TreeCopy::copy(*tmpl, scene);
            if (parent) o->transform().setParent(&parent->transform(), false);
            // The order decides who wins: the instance's own keys, then "components", then
            // "overrides", so an override replaces a field set by the steps before. The entry's
            // "children" come last and cannot be reached by override paths.
            objectKeys(*o, j, path, true);
            if (j.contains("components"))
                attempt([&] { components(*o, j["components"], path.key("components"), true); });
            if (j.contains("overrides"))
                attempt([&] { overrides(*o, std::string(j["prefab"].asString()), templateName, j["overrides"], path, depth); });
        } else {
            // A nameless object is still built, so the problems inside it are reported too.
            std::string name;
            if (j.contains("name") && j["name"].isString())
                name = std::string(j["name"].asString());
            else
                attempt([&] { fail(path.key("name"), "expected the object's name"); });
            if (j.contains("overrides"))
                attempt([&] { fail(path.key("overrides"), "only a prefab instance takes overrides"); });
            // Dormant, so no hook sees an object whose fields are half set or whose references are
            // still unresolved.
            o = &scene.createDormant(name);
            if (parent) o->transform().setParent(&parent->transform(), false);
            objectKeys(*o, j, path, false);
            if (j.contains("components"))
                attempt([&] { components(*o, j["components"], path.key("components"), false); });
        }
        if (j.contains("children")) attempt([&] { children(*o, j["children"], path.key("children"), depth); });
        return *o;
    }

    void children(SceneObject& o, JsonValue list, const JsonPath& path, int depth) {
        if (!list.isArray()) fail(path, "expected an array of objects");
        // The result can be ignored: a child that failed has already been noted by object(), and
        // its siblings go on.
        for (size_t i = 0; i < list.size(); ++i) object(list[i], &o, path.at(i), depth + 1);
    }

    // Each entry changes one object of the instance as an object of the file would be written, but
    // for `prefab` and `overrides`; `children` adds objects below it.
    void overrides(SceneObject& instance, const std::string& prefabName, const std::string& templateName,
                   JsonValue ov, const JsonPath& path, int depth) {
        if (!ov.isObject()) fail(path.key("overrides"), "expected an object of paths");
        static const std::vector<std::string> known = {"name",     "tag",   "layer",      "active",  "position",
                                                       "rotation", "scale", "components", "children"};
        for (const auto& item : ov.members())
            attempt([&, &target = item.key, &change = item.value] {
                // Needs a name of its own because `p` points at it. Chaining both key() calls into
                // one stored path would leave `p` pointing at a dead temporary.
                const JsonPath overridesPath = path.key("overrides");
                const JsonPath p = overridesPath.key(target);
                const size_t slash = target.find('/');
                if (target.substr(0, slash) != templateName)
                    fail(p, "paths start at the root of prefab " + prefabName + ", '" + templateName + "'");
                // A path without a slash means the root of the instance.
                SceneObject* at = &instance;
                if (slash != std::string::npos) {
                    Transform* t = instance.transform().find(target.substr(slash + 1));
                    if (!t) {
                        const std::string inside(target.substr(slash + 1));
                        // Only what lies below the root is searched, so the suggestion gets the
                        // template's name put back in front.
                        std::vector<const Transform*> top(instance.transform().children().begin(),
                                                          instance.transform().children().end());
                        const std::string near = closestPath(inside, std::move(top));
                        fail(p, "no object at this path in prefab " + prefabName +
                                    (near.empty() ? "" : "; did you mean '" + templateName + "/" + near + "'?"));
                    }
                    at = &t->object();
                }
                if (!change.isObject()) fail(p, "expected an object");
                checkKeys(change, known, p, "an override");
                // Paths are looked up while the entries are being applied, so once an entry has
                // renamed an object, later entries find it under its new name.
                objectKeys(*at, change, p, true);
                if (change.contains("components"))
                    attempt([&] { components(*at, change["components"], p.key("components"), true); });
                if (change.contains("children"))
                    attempt([&] { children(*at, change["children"], p.key("children"), depth + 1); });
            });
    }

    // Closes a build: references first, then the hooks, which may read them, then the throw. The
    // emptiness test is made once before the loop, so a hook that fails does not keep the
    // remaining ones from running.
    void finish() {
        resolve();
        // Fields left unset by a problem would only add confusing follow-on errors.
        if (problems.empty())
            for (const Created& c : created) {
                try {
                    c.component->applyFields();
                } catch (const std::exception& e) {
                    // A hook may throw any standard exception; it becomes a problem at the
                    // component's path, cut out of the shared string.
                    note(LoadError(file, createdPaths.substr(c.pathStart, c.pathEnd - c.pathStart), e.what()));
                }
            }
        throwProblems();
    }
};

// Whole-file limits: a scene or prefab beyond them is an authoring accident or hostile.
constexpr size_t kMaxFileBytes = 64u << 20;

// `path` is what gets opened, `shown` is the name used in most of the messages. The size limit is
// applied before reading, so an oversized file costs no memory.
std::string readFile(const std::string& path, const std::string& shown) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxFileBytes)
        throw LoadError(shown, "", "the file is " + std::to_string(size >> 20) + " MB, more than the " +
                                       std::to_string(kMaxFileBytes >> 20) + " MB a data file may hold");
    // Binary mode keeps the bytes read in step with the size on disk, with no line-end
    // translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError(shown, "", "cannot open " + path);
    if (!ec) {  // straight into the string
        std::string text(static_cast<size_t>(size), '\0');
        in.read(text.data(), static_cast<std::streamsize>(size));
        // The file may have become shorter since its size was taken; cutting to the count really
        // read avoids a tail of zero bytes.
        text.resize(static_cast<size_t>(in.gcount()));
        return text;
    }
    // Reached when the size could not be determined, so the content is streamed to its end
    // instead.
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

void SceneLoader::loadInto(Scene& scene, const std::string& file) {
    loadTextInto(scene, readFile(engine_.assets().pathOf(file), file), file);
}

// Here `file` only names the text in messages; nothing is read from disk under that name. Objects
// already made stay in `scene` when this throws, and what becomes of them is up to the caller.
void SceneLoader::loadTextInto(Scene& scene, const std::string& text, const std::string& file) {
    const JsonTree tree = parse(text, file);
    const JsonValue doc = tree.root();
    // Without an "objects" array there is nothing to build, so this throws at once, whereas
    // unknown keys beside it are noted and the build goes on.
    if (!doc.isObject() || !doc.contains("objects") || !doc["objects"].isArray())
        throw LoadError(file, "", "expected {\"objects\": [...]}");
    Build b{engine_, *this, file, scene};
    for (const auto& [key, value] : doc.members())
        if (key != "objects") b.note(LoadError(file, std::string(key), "unknown key of a scene file; expected objects"));
    const JsonValue objects = doc["objects"];
    const JsonPath objectsPath("objects");
    for (size_t i = 0; i < objects.size(); ++i) b.object(objects[i], nullptr, objectsPath.at(i), 0);
    b.finish();
}

// Sets one field of an existing component. `jsonValue` is JSON text, so a string needs its quotes,
// and `where` takes the place of the file name in errors.
void SceneLoader::setField(Component& component, const std::string& field, const std::string& jsonValue,
                           const std::string& where) {
    const TypeInfo* type = component.type();
    if (!type) throw LoadError(where, field, "the component's type is not registered");
    const FieldInfo* f = type->findField(field);
    if (!f) throw LoadError(where, field, "unknown field of " + type->name + Build::fieldHint(*type, field));
    // Built on the component's own scene, so reference paths in the value start at the roots of
    // that scene.
    Build b{engine_, *this, where, component.object().scene()};
    // The parsed tree is gone when this block ends. Queued references survive it because they hold
    // their target and path as copied strings.
    b.attempt([&] {
        const JsonTree value = parse(jsonValue, where);
        b.setField(f->access(type->self(&component)), *f->type, value.root(), JsonPath(field));
    });
    b.resolve();
    // Before the hook, so applyFields() does not run on a value that was refused. What the hook
    // itself throws goes to the caller unchanged.
    b.throwProblems();
    component.applyFields();  // the fix-ups a loaded component gets, for a value set in play
}

std::string SceneLoader::prefabFile(const std::string& name) const {
    // The name becomes part of a file path, so it is checked before any path is made from it.
    if (const std::string bad = Assets::nameProblem(name); !bad.empty())
        throw LoadError("prefabs", "", "the prefab name \"" + Assets::printable(name) + "\": " + bad);
    const std::string kept = "prefabs/" + name + ".json";
    const std::string generated = "prefabs/generated/" + name + ".json";
    // With an error code exists() does not throw; a path that cannot be examined counts as absent.
    std::error_code ec;
    const bool inKept = std::filesystem::exists(engine_.assets().pathOf(kept), ec);
    const bool inGenerated = std::filesystem::exists(engine_.assets().pathOf(generated), ec);
    if (inKept && inGenerated)
        throw LoadError(kept, "", "a prefab of this name is also in prefabs/generated/; prefab names must be unique");
    // When neither file exists this returns the one under prefabs/, and the read that follows
    // reports that it cannot be opened.
    return inGenerated ? generated : kept;
}

SceneObject& SceneLoader::prefab(const std::string& name) {
    // A cached Ref can be empty when its template has been destroyed since; the prefab is then
    // built anew.
    if (auto it = prefabs_.find(name); it != prefabs_.end())
        if (SceneObject* o = it->second.get()) return *o;
    const std::string file = prefabFile(name);
    // Catches loops through nested prefabs: if A contains B and B contains A, the list holds A and
    // B when A is asked for again. The cache cannot answer first, because a prefab enters it only
    // when finished.
    if (std::find(loadingPrefabs_.begin(), loadingPrefabs_.end(), name) != loadingPrefabs_.end())
        throw LoadError(file, "", "the prefab contains itself");
    loadingPrefabs_.push_back(name);
    // Removes the name on every way out, exceptions included. Nested calls add and remove in
    // strict order, so the last entry is this call's own.
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{loadingPrefabs_};

    const JsonTree tree = parse(readFile(engine_.assets().pathOf(file), file), file);
    const JsonValue doc = tree.root();
    if (!doc.isObject() || !doc.contains("object")) throw LoadError(file, "", "expected {\"object\": {...}}");
    Build b{engine_, *this, file, templates()};
    for (const auto& [key, value] : doc.members())
        if (key != "object") b.note(LoadError(file, std::string(key), "unknown key of a prefab file; expected object"));
    SceneObject* root = b.object(doc["object"], nullptr, JsonPath("object"), 0);
    // A null root means that object() noted a problem, so this call throws and the code below can
    // rely on a root.
    if (!root) b.throwProblems();
    // Has to be set before finish(), which resolves paths relative to it.
    b.prefabRoot = root;
    // Catches everything, not only LoadError, so that a failed template does not stay behind in
    // the shared scene.
    try {
        b.finish();
    } catch (...) {
        engine_.destroyNow(*root);
        throw;
    }
    // Only a finished template is cached; one that failed is read again at the next request.
    prefabs_[name] = Ref<SceneObject>(root);
    return *root;
}

// Stops at the first bad entry instead of collecting problems. The entries keep the order of the
// array, and "Menu" becomes "scenes/Menu.json".
std::vector<BuildEntry> SceneLoader::readBuildList() {
    const std::string file = "scenes/build.json";
    const JsonTree tree = parse(readFile(engine_.assets().pathOf(file), file), file);
    const JsonValue doc = tree.root();
    if (!doc.isArray()) throw LoadError(file, "", "expected an array of scene names");
    std::vector<BuildEntry> out;
    for (size_t i = 0; i < doc.size(); ++i) {
        if (!doc[i].isString()) throw LoadError(file, "[" + std::to_string(i) + "]", "expected a scene name");
        const std::string name = std::string(doc[i].asString());
        if (const std::string bad = Assets::nameProblem(name); !bad.empty())
            throw LoadError(file, "[" + std::to_string(i) + "]", "\"" + Assets::printable(name) + "\": " + bad);
        out.push_back({name, "scenes/" + name + ".json"});
    }
    return out;
}

std::vector<std::string> SceneLoader::validateAll() {
    std::vector<std::string> problems;
    // Adds the single lines of an error, so a file with five problems gives five entries.
    auto add = [&](const LoadError& e) { problems.insert(problems.end(), e.problems().begin(), e.problems().end()); };
    LogCapture capture;
    // Lines above Info level logged while a file was loading count as its problems. Clearing
    // afterwards keeps them from being charged to the next file too.
    auto collectWarnings = [&](const std::string& file) {
        for (auto& line : capture.lines())
            if (line.level != LogLevel::Info) problems.push_back(file + ": " + line.text);
        capture.clear();
    };
    std::vector<BuildEntry> build;
    // If the list cannot be read, `build` stays empty: no scene is checked, but the prefabs below
    // still are.
    try {
        build = readBuildList();
    } catch (const LoadError& e) {
        add(e);
    }
    for (const BuildEntry& entry : build) {
        // A scratch scene that never goes live and is destroyed at the end of each pass, along
        // with whatever a failed load left in it.
        Scene scene(engine_, entry.name, -1);
        try {
            loadInto(scene, entry.file);
        } catch (const LoadError& e) {
            add(e);
        }
        collectWarnings(entry.file);
    }
    namespace fs = std::filesystem;
    for (const char* folder : {"prefabs", "prefabs/generated"}) {
        // With an error code, a folder that cannot be opened yields no files instead of an
        // exception.
        std::error_code ec;
        std::vector<fs::path> files;
        for (auto& f : fs::directory_iterator(engine_.assets().pathOf(folder), ec))
            if (f.path().extension() == ".json") files.push_back(f.path());
        std::sort(files.begin(), files.end());  // problems in a stable order
        for (const fs::path& f : files) {
            try {
                // A prefab already built for a scene comes from the cache at once. One that failed
                // there was not cached, so it is built again and reported here under its own file.
                prefab(f.stem().string());
            } catch (const LoadError& e) {
                add(e);
            }
            collectWarnings(std::string(folder) + "/" + f.filename().string());
        }
    }
    return problems;
}

}  // namespace mischief
