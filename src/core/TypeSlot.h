// Where each registered C++ type finds its TypeInfo, filled when the type is registered. Apart from
// TypeRegistry.h so that headers which only look a type up (SceneObject::addComponent<T>) do not
// pull in the whole registry.
#pragma once

namespace mischief {

struct TypeInfo;

template <class T>
struct TypeSlot {
    static inline TypeInfo* info = nullptr;
};

}  // namespace mischief
