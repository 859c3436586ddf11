// The map from names in data to C++: every component and record type registers a stable name, a
// factory, the fields scene data may set and the methods reachable by name. Registration is
// explicit (each type's static registerType, collected per folder) and uses a typed builder:
//
//   reg.type<Door>("Door").field("AnimSpeed", &Door::AnimSpeed).method("open", &Door::open);
//
// Field values are read and written through type-erased FieldTypes, so no file format leaks here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/ActionList.h"
#include "core/Arg.h"
#include "core/Component.h"
#include "core/Layers.h"
#include "core/Math.h"
#include "core/Object.h"
#include "core/ObjectPool.h"
#include "core/Routine.h"
#include "core/TypeSlot.h"

namespace mischief {

class SceneObject;
struct TypeInfo;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    LayerMask,
    Enum,
    ObjectRef,
    ComponentRef,
    Asset,
    Actions,
    List,
    Record
};

// How one C++ field type is read, written and walked, without knowing the C++ type.
struct FieldType {
    FieldKind kind;
    std::string name;                    // "int", "list<float>", "Ref<Camera>", ...
    const FieldType* element = nullptr;  // List
    const TypeInfo* const* target =
        nullptr;            // Record, Enum, ComponentRef: the registered type (filled at registration)
    std::string assetKind;  // Asset
    void (*copy)(void* dst, const void* src) = nullptr;
    // List
    size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, size_t) = nullptr;
    void* (*listAt)(void*, size_t) = nullptr;
    // ObjectRef, ComponentRef: the id held, and a setter that checks the target's type
    ObjectId (*getRef)(const void*) = nullptr;
    bool (*setRef)(void*, Object*) = nullptr;
    // Asset: set from the engine's asset cache (which a plain-pointer field borrows from)
    void (*setAsset)(void*, std::shared_ptr<const void>) = nullptr;
    const void* (*getAsset)(const void*) = nullptr;
    // Enum
    int (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int) = nullptr;
};

struct FieldInfo {
    std::string name;
    const FieldType* type;
    std::function<void*(void*)> access;  // instance (the registered C++ type) -> field
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool returnsRoutine = false;
    // Returns the routine for routine-returning methods, an empty one otherwise.
    std::function<Routine(void* self, const Arg&)> call;
};

enum class TypeKind { Component, Record, Enum };

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Component;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::pair<std::string, int>> enumValues;
    uint32_t hooks = 0;
    std::unique_ptr<Component> (*create)() = nullptr;  // components
    void* (*self)(Component*) = nullptr;               // component -> registered C++ type
    bool (*isInstance)(const Component*) = nullptr;
    std::function<std::shared_ptr<void>()> makeRecord;  // records: a default-built value
    // Checks values set from data; returns what is wrong, or an empty string. The loader reports
    // it with the file and JSON path.
    std::function<std::string(const void* self)> validator;
    // Puts the type's class-wide (static) fields back as the program starts them, or null.
    void (*resetClassState)() = nullptr;

    const FieldInfo* findField(std::string_view name) const;
    const MethodInfo* findMethod(std::string_view name) const;
    // Every field, the base type's first.
    std::vector<const FieldInfo*> allFields() const;
    std::vector<const MethodInfo*> allMethods() const;
    bool isA(const TypeInfo& other) const;
};

// Asset types (sprites, clips, controllers, ...) name their kind: `static constexpr const char* kAssetKind`.
template <class T>
concept AssetType = requires {
    T::kAssetKind;
};

template <class T>
const FieldType& fieldTypeOf();

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsSharedAsset : std::false_type {};
template <class T>
struct IsSharedAsset<std::shared_ptr<const T>> : std::bool_constant<AssetType<T>> {
    using Asset = T;
};
// An asset field may also be a plain pointer, for components made by the thousand: the engine's
// asset cache keeps every asset it loaded until the engine goes, after its scenes and prefabs.
template <class T>
struct IsBorrowedAsset : std::false_type {};
template <class T>
struct IsBorrowedAsset<const T*> : std::bool_constant<AssetType<T>> {
    using Asset = T;
};

template <class T>
void copyValue(void* dst, const void* src) {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

FieldType* makeFieldType(FieldKind kind, std::string name);

template <class T>
FieldType* buildFieldType() {
    if constexpr (std::is_same_v<T, bool>)
        return makeFieldType(FieldKind::Bool, "bool");
    else if constexpr (std::is_same_v<T, int>)
        return makeFieldType(FieldKind::Int, "int");
    else if constexpr (std::is_same_v<T, float>)
        return makeFieldType(FieldKind::Float, "float");
    else if constexpr (std::is_same_v<T, std::string>)
        return makeFieldType(FieldKind::String, "string");
    else if constexpr (std::is_same_v<T, Vec2>)
        return makeFieldType(FieldKind::Vec2, "vec2");
    else if constexpr (std::is_same_v<T, Vec3>)
        return makeFieldType(FieldKind::Vec3, "vec3");
    else if constexpr (std::is_same_v<T, Vec4>)
        return makeFieldType(FieldKind::Vec4, "vec4");
    else if constexpr (std::is_same_v<T, Quat>)
        return makeFieldType(FieldKind::Quat, "rotation");
    else if constexpr (std::is_same_v<T, Color>)
        return makeFieldType(FieldKind::Color, "color");
    else if constexpr (std::is_same_v<T, LayerMask>)
        return makeFieldType(FieldKind::LayerMask, "layers");
    else if constexpr (std::is_same_v<T, ActionList>)
        return makeFieldType(FieldKind::Actions, "actions");
    else if constexpr (std::is_enum_v<T>) {
        FieldType* t = makeFieldType(FieldKind::Enum, "enum");
        t->target = &TypeSlot<T>::info;
        t->getEnum = [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); };
        t->setEnum = [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); };
        return t;
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        const bool isObject = std::is_same_v<Target, SceneObject>;
        FieldType* t = makeFieldType(isObject ? FieldKind::ObjectRef : FieldKind::ComponentRef,
                                     isObject ? "object" : "component");
        if constexpr (!std::is_same_v<Target, SceneObject>) t->target = &TypeSlot<Target>::info;
        t->getRef = [](const void* p) { return static_cast<const T*>(p)->id(); };
        t->setRef = [](void* p, Object* o) {
            if (!o) {
                *static_cast<T*>(p) = T{};
                return true;
            }
            auto* target = dynamic_cast<Target*>(o);
            if (!target) return false;
            *static_cast<T*>(p) = T{target};
            return true;
        };
        return t;
    } else if constexpr (IsSharedAsset<T>::value) {
        using A = typename IsSharedAsset<T>::Asset;
        FieldType* t = makeFieldType(FieldKind::Asset, A::kAssetKind);
        t->assetKind = A::kAssetKind;
        t->setAsset = [](void* p, std::shared_ptr<const void> a) {
            *static_cast<T*>(p) = std::static_pointer_cast<const A>(a);
        };
        t->getAsset = [](const void* p) -> const void* { return static_cast<const T*>(p)->get(); };
        return t;
    } else if constexpr (IsBorrowedAsset<T>::value) {
        using A = typename IsBorrowedAsset<T>::Asset;
        FieldType* t = makeFieldType(FieldKind::Asset, A::kAssetKind);
        t->assetKind = A::kAssetKind;
        t->setAsset = [](void* p, std::shared_ptr<const void> a) {
            *static_cast<T*>(p) = static_cast<const A*>(a.get());
        };
        t->getAsset = [](const void* p) -> const void* { return *static_cast<const T*>(p); };
        return t;
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        const FieldType& element = fieldTypeOf<E>();
        FieldType* t = makeFieldType(FieldKind::List, "list<" + element.name + ">");
        t->element = &element;
        t->listSize = [](const void* p) { return static_cast<const T*>(p)->size(); };
        t->listResize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
        t->listAt = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
        return t;
    } else {
        static_assert(std::is_class_v<T>, "unsupported field type");
        FieldType* t = makeFieldType(FieldKind::Record, "record");
        t->target = &TypeSlot<T>::info;
        return t;
    }
}

template <class Sig>
struct MethodTraits;
template <class C, class R>
struct MethodTraits<R (C::*)()> {
    using Ret = R;
    using ArgT = void;
};
template <class C, class R, class A>
struct MethodTraits<R (C::*)(A)> {
    using Ret = R;
    using ArgT = std::remove_cvref_t<A>;
};

template <class A>
constexpr ArgKind argKindOf() {
    if constexpr (std::is_void_v<A>)
        return ArgKind::None;
    else if constexpr (std::is_same_v<A, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<A, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<A, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<A, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<A, SceneObject*>)
        return ArgKind::Object;
    else
        static_assert(sizeof(A) == 0,
                      "by-name methods take no argument, or one int, float, bool, string or SceneObject*");
}

// Converts a by-name argument to the parameter type (numbers convert between each other).
int argToInt(const Arg& a);
float argToFloat(const Arg& a);
bool argToBool(const Arg& a);
std::string argToString(const Arg& a);
SceneObject* argToObject(const Arg& a);

template <class A>
A convertArg(const Arg& a) {
    if constexpr (std::is_same_v<A, int>)
        return argToInt(a);
    else if constexpr (std::is_same_v<A, float>)
        return argToFloat(a);
    else if constexpr (std::is_same_v<A, bool>)
        return argToBool(a);
    else if constexpr (std::is_same_v<A, std::string>)
        return argToString(a);
    else
        return argToObject(a);
}

}  // namespace detail

template <class T>
const FieldType& fieldTypeOf() {
    static const FieldType* type = [] {
        FieldType* t = detail::buildFieldType<T>();
        t->copy = &detail::copyValue<T>;
        return t;
    }();
    return *type;
}

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        info_.fields.push_back(FieldInfo{std::move(name), &fieldTypeOf<M>(), [member](void* self) -> void* {
                                             return &(static_cast<T*>(self)->*member);
                                         }});
        return *this;
    }

    template <class F>
    TypeBuilder& method(std::string name, F fn) {
        using Traits = detail::MethodTraits<F>;
        using A = typename Traits::ArgT;
        MethodInfo m;
        m.name = std::move(name);
        m.arg = detail::argKindOf<A>();
        m.returnsRoutine = std::is_same_v<typename Traits::Ret, Routine>;
        m.call = [fn](void* self, const Arg& arg) -> Routine {
            T* obj = static_cast<T*>(self);
            if constexpr (std::is_void_v<A>) {
                if constexpr (std::is_same_v<typename Traits::Ret, Routine>)
                    return (obj->*fn)();
                else
                    (obj->*fn)();
            } else {
                if constexpr (std::is_same_v<typename Traits::Ret, Routine>)
                    return (obj->*fn)(detail::convertArg<A>(arg));
                else
                    (obj->*fn)(detail::convertArg<A>(arg));
            }
            return Routine{};
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    // Rejects bad values from data, e.g. `.validate([](const Body& b) { return b.mass > 0 ? "" : "mass must
    // be positive"; })`.
    TypeBuilder& validate(std::function<std::string(const T&)> check) {
        info_.validator = [check = std::move(check)](const void* self) {
            return check(*static_cast<const T*>(self));
        };
        return *this;
    }

    // Types with class-wide (static) fields say how to clear them, so a test fixture can undo
    // what the previous test left: `.classState([] { Instance = nullptr; })`.
    TypeBuilder& classState(void (*reset)()) {
        info_.resetClassState = reset;
        return *this;
    }

    // Inherits the registered fields and methods of a base type.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = TypeSlot<B>::info;
        return *this;
    }

    TypeInfo& info() { return info_; }

  private:
    TypeInfo& info_;
};

class TypeRegistry {
  public:
    static TypeRegistry& global();

    template <class T>
    TypeBuilder<T> type(std::string name) {
        static_assert(std::is_base_of_v<Component, T>,
                      "type<T>() registers components; use record<T>() for plain records");
        static_assert(ObjectPool::alignsFor<T>, "components come from the object pool, whose blocks of "
                                                "this type's size are not aligned enough for it");
        const bool fresh = !find(name);
        TypeInfo& info = add(std::move(name), TypeKind::Component);
        info.hooks = hookMaskOf<T>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info.self = [](Component* c) -> void* { return static_cast<T*>(c); };
        info.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        if (fresh) TypeSlot<T>::info = &info;
        return TypeBuilder<T>(info);
    }

    template <class T>
    TypeBuilder<T> record(std::string name) {
        const bool fresh = !find(name);
        TypeInfo& info = add(std::move(name), TypeKind::Record);
        info.makeRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        if (fresh) TypeSlot<T>::info = &info;
        return TypeBuilder<T>(info);
    }

    template <class E>
    void enumeration(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
        const bool fresh = !find(name);
        TypeInfo& info = add(std::move(name), TypeKind::Enum);
        for (auto& [n, v] : values) info.enumValues.emplace_back(n, static_cast<int>(v));
        if (fresh) TypeSlot<E>::info = &info;
    }

    const TypeInfo* find(std::string_view name) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

    // Class-wide state of a helper that is no registered type (a host facade such as the quality
    // settings); registered once per owner name.
    void classState(std::string owner, void (*reset)());
    // Every registered reset: the types' in registration order, then the helpers'. Tests call it
    // between tests; the game never needs to, as it starts each run in a fresh process.
    void resetClassState() const;

  private:
    TypeInfo& add(std::string name, TypeKind kind);

    struct ClassStateReset {
        std::string owner;
        void (*reset)();
    };
    std::vector<ClassStateReset> helperResets_;

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::vector<std::unique_ptr<TypeInfo>> discarded_;
};

}  // namespace mischief
