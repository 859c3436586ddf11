/*
 * Builds an indented JSON array with one object per registered type. Enums list their values;
 * components and records list their fields and methods, with defaults where an instance can be
 * built. For a default, listTypesJson hands valueOf the field's address inside a live instance,
 * while typeName renders the declared type. Both helpers recurse through lists, and valueOf
 * through records too.
 */
#include "app/TypeListing.h"

#include <nlohmann/json.hpp>

#include "core/Engine.h"
#include "core/Layers.h"
#include "core/TypeRegistry.h"

namespace mischief {

using nlohmann::json;

namespace {

// The address is untyped, so t must describe what is really stored there: each cast relies on
// t.kind alone.
json valueOf(void* field, const FieldType& t) {
    switch (t.kind) {
        case FieldKind::Bool:
            return *static_cast<bool*>(field);
        case FieldKind::Int:
            return *static_cast<int*>(field);
        case FieldKind::Float:
            return *static_cast<float*>(field);
        case FieldKind::String:
            return *static_cast<std::string*>(field);
        case FieldKind::Vec2: {
            auto v = *static_cast<Vec2*>(field);
            return json::array({v.x, v.y});
        }
        case FieldKind::Vec3: {
            auto v = *static_cast<Vec3*>(field);
            return json::array({v.x, v.y, v.z});
        }
        case FieldKind::Vec4: {
            auto v = *static_cast<Vec4*>(field);
            return json::array({v.x, v.y, v.z, v.w});
        }
        case FieldKind::Quat: {
            const Vec3 e = quatToEuler(*static_cast<Quat*>(field));
            return json::array({e.x, e.y, e.z});
        }
        case FieldKind::Color: {
            auto c = *static_cast<Color*>(field);
            return json::array({c.r, c.g, c.b, c.a});
        }
        case FieldKind::LayerMask: {
            const uint32_t bits = static_cast<LayerMask*>(field)->bits;
            // A full mask becomes a single string; any other mask becomes an array, empty when no
            // bit is set.
            if (bits == Layers::kEverything) return "Everything";
            json names = json::array();
            // Bit i stands for layer i. Bits 5 (binary 101) yield layers 0 and 2; a layer without
            // a name is written as its number.
            for (int i = 0; i < 32; ++i)
                if ((bits >> i) & 1u) names.push_back(Layers::layerToName(i).empty() ? json(i) : json(Layers::layerToName(i)));
            return names;
        }
        case FieldKind::Enum: {
            const int v = t.getEnum(field);
            // target is a pointer to a pointer, so both levels are tested before use. When two
            // names share a value, the first one met is returned.
            if (t.target && *t.target)
                for (auto& [name, value] : (*t.target)->enumValues)
                    if (value == v) return name;
            // Without a resolved enum or a matching name, the plain number is still shown.
            return v;
        }
        case FieldKind::List: {
            json a = json::array();
            for (size_t i = 0; i < t.listSize(field); ++i)
                a.push_back(valueOf(t.listAt(field, i), *t.element));
            return a;
        }
        case FieldKind::Record: {
            json o = json::object();
            if (t.target && *t.target)
                for (const FieldInfo* f : (*t.target)->allFields())
                    o[f->name] = valueOf(f->access(field), *f->type);
            return o;
        }
        // The field is not read here: an action list is shown as an empty array whatever it holds.
        case FieldKind::Actions:
            return json::array();
        // Kinds without a case, such as ComponentRef, show null as their default.
        default:
            return nullptr;
    }
}

// Nested types build up from the inside: a list of references to a type T gives "list<Ref<T>>". An
// unresolved target falls back to the field type's own name.
std::string typeName(const FieldType& t) {
    if ((t.kind == FieldKind::Record || t.kind == FieldKind::Enum || t.kind == FieldKind::ComponentRef) &&
        t.target && *t.target)
        return (t.kind == FieldKind::ComponentRef ? "Ref<" + (*t.target)->name + ">" : (*t.target)->name);
    if (t.kind == FieldKind::List) return "list<" + typeName(*t.element) + ">";
    return t.name;
}

}  // namespace

std::string listTypesJson(const TypeRegistry& reg) {
    json out = json::array();
    // Defaults come from default-built instances on a scratch object that never goes live.
    Engine scratch;
    Scene dormant(scratch, "types", -1);
    for (const auto& type : reg.types()) {
        json t;
        t["name"] = type->name;
        t["kind"] = type->kind == TypeKind::Component ? "component"
                    : type->kind == TypeKind::Record  ? "record"
                                                      : "enum";
        if (type->base) t["base"] = type->base->name;
        // Enums end here, so their entries carry no "fields" or "methods" key.
        if (type->kind == TypeKind::Enum) {
            json values = json::object();
            for (auto& [n, v] : type->enumValues) values[n] = v;
            t["values"] = values;
            out.push_back(t);
            continue;
        }
        // record owns a built record for as long as the raw pointer self is read below. self stays
        // null when there is no factory or no component came back.
        std::shared_ptr<void> record;
        void* self = nullptr;
        if (type->kind == TypeKind::Component && type->create) {
            SceneObject& holder = dormant.createDormant(type->name);
            if (Component* c = holder.addComponent(*type)) self = type->self(c);
        } else if (type->kind == TypeKind::Record && type->makeRecord) {
            record = type->makeRecord();
            self = record.get();
        }
        json fields = json::array();
        for (const FieldInfo* f : type->allFields()) {
            json fj{{"name", f->name}, {"type", typeName(*f->type)}};
            // With no instance the key is left out, which differs from a default of null.
            if (self) fj["default"] = valueOf(f->access(self), *f->type);
            fields.push_back(fj);
        }
        t["fields"] = fields;
        json methods = json::array();
        for (const MethodInfo* m : type->allMethods()) {
            json mj{{"name", m->name}, {"arg", argKindName(m->arg)}};
            // Written only when true; a missing key means the method returns no routine.
            if (m->returnsRoutine) mj["routine"] = true;
            methods.push_back(mj);
        }
        t["methods"] = methods;
        out.push_back(t);
    }
    // Object keys come out in alphabetical order because json keeps them sorted; types keep the
    // registry's order.
    return out.dump(2);
}

}  // namespace mischief
