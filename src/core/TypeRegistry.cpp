/*
 * Holds the registered types and answers lookups by name, and converts loosely typed arguments for
 * calls made by name. The registry owns each TypeInfo, while the name map holds plain pointers to
 * them. Field and method lookups follow the base links from the most derived type upwards, whereas
 * the full listings start from the root base. The argument converters try the alternatives they
 * accept in turn and throw std::invalid_argument for the rest.
 */
#include "core/TypeRegistry.h"

#include <stdexcept>

#include "core/SceneObject.h"

namespace mischief {
namespace detail {

FieldType* makeFieldType(FieldKind kind, std::string name) {
    // Field types live as long as the program: one per C++ type, built on first use.
    auto* t = new FieldType{};
    t->kind = kind;
    t->name = std::move(name);
    return t;
}

// A float is cut towards zero, so 2.9 gives 2 and -2.9 gives -2. Text goes through std::stoi,
// which reads "12px" as 12 and throws if there is no leading number or it is out of range.
int argToInt(const Arg& a) {
    if (auto* v = std::get_if<int>(&a)) return *v;
    if (auto* v = std::get_if<float>(&a)) return static_cast<int>(*v);
    if (auto* v = std::get_if<bool>(&a)) return *v ? 1 : 0;
    if (auto* v = std::get_if<std::string>(&a)) return std::stoi(*v);
    throw std::invalid_argument("expected an int argument, got " + describeArg(a));
}

// Unlike argToInt(), this does not accept a bool.
float argToFloat(const Arg& a) {
    if (auto* v = std::get_if<float>(&a)) return *v;
    if (auto* v = std::get_if<int>(&a)) return static_cast<float>(*v);
    if (auto* v = std::get_if<std::string>(&a)) return std::stof(*v);
    throw std::invalid_argument("expected a float argument, got " + describeArg(a));
}

bool argToBool(const Arg& a) {
    if (auto* v = std::get_if<bool>(&a)) return *v;
    if (auto* v = std::get_if<int>(&a)) return *v != 0;
    // Only these two exact spellings are true; other text, "True" included, gives false without an
    // error.
    if (auto* v = std::get_if<std::string>(&a)) return *v == "true" || *v == "1";
    throw std::invalid_argument("expected a bool argument, got " + describeArg(a));
}

// An empty argument becomes an empty string. std::to_string writes floats with six decimals, so
// 1.5 becomes "1.500000".
std::string argToString(const Arg& a) {
    if (auto* v = std::get_if<std::string>(&a)) return *v;
    if (std::holds_alternative<std::monostate>(a)) return {};
    if (auto* v = std::get_if<int>(&a)) return std::to_string(*v);
    if (auto* v = std::get_if<float>(&a)) return std::to_string(*v);
    throw std::invalid_argument("expected a string argument, got " + describeArg(a));
}

SceneObject* argToObject(const Arg& a) {
    if (auto* v = std::get_if<Ref<SceneObject>>(&a)) return v->get();
    if (std::holds_alternative<std::monostate>(a)) return nullptr;
    throw std::invalid_argument("expected an object argument, got " + describeArg(a));
}

}  // namespace detail

// The nearest type wins, so a field registered again in a derived type hides the base's entry of
// that name.
const FieldInfo* TypeInfo::findField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

// Builds a new vector on each call. The pointers lead into the types' own `fields` vectors, so
// they hold only until another field is added there. A name registered in both base and derived
// type appears twice.
std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->allFields();
    for (const FieldInfo& f : fields) out.push_back(&f);
    return out;
}

std::vector<const MethodInfo*> TypeInfo::allMethods() const {
    std::vector<const MethodInfo*> out;
    if (base) out = base->allMethods();
    for (const MethodInfo& m : methods) out.push_back(&m);
    return out;
}

// Compares addresses, not names, and a type counts as being itself.
bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::add(std::string name, TypeKind kind) {
    // Registering a name twice (every test fixture registers its folder) keeps the first entry,
    // which pending calls and loaded components point at; the second build goes to a scratch entry.
    if (byName_.count(name)) {
        discarded_.push_back(std::make_unique<TypeInfo>());
        discarded_.back()->name = std::move(name);
        discarded_.back()->kind = kind;
        return *discarded_.back();
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->kind = kind;
    TypeInfo& ref = *info;
    byName_[name] = &ref;
    // The entry lives on the heap, so `ref` and the pointer in byName_ stay valid when types_
    // grows.
    types_.push_back(std::move(info));
    return ref;
}

// The first reset registered for an owner is kept; later ones under the same name are ignored.
void TypeRegistry::classState(std::string owner, void (*reset)()) {
    for (const ClassStateReset& r : helperResets_)
        if (r.owner == owner) return;
    helperResets_.push_back({std::move(owner), reset});
}

void TypeRegistry::resetClassState() const {
    // Discarded duplicates are not in types_, so a type registered twice is still reset once.
    for (const auto& t : types_)
        if (t->resetClassState) t->resetClassState();
    for (const ClassStateReset& r : helperResets_) r.reset();
}

// The map is keyed by std::string, so each lookup builds one from the view. An unknown name gives
// null, which the templates in the header use to tell a first registration from a repeat.
const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace mischief
