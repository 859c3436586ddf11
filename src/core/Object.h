// Identity for everything a handle can point at (scene objects and components). A handle (`Ref`)
// stores an index and a generation, so one that outlives its target reads as empty instead of
// dangling: deferred work, scene references and class-wide fields all hold `Ref`s.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace mischief {

struct ObjectId {
    uint32_t index = 0;  // 0 is never a live object
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
  public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }
    static Object* resolve(ObjectId id);
    // How many objects have been destroyed so far. A holder of raw pointers into objects (cached for
    // speed next to their ids) looks their ids up again only when this moved.
    static uint64_t destructions() { return destructions_; }

  private:
    ObjectId id_;
    static inline uint64_t destructions_ = 0;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Object::resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    ObjectId id() const { return id_; }

  private:
    ObjectId id_;
};

}  // namespace mischief
