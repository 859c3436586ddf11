// A component that keeps exactly one instance for the whole run: the first one survives scene
// loads, any later one removes its object at once, and Instance() makes one when none exists.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class TypeRegistry;

class PersistentSingleton : public Component {
  public:
    static inline Ref<PersistentSingleton> instance;

    // The surviving instance: the one already made, one found in the loaded scenes, or a new object
    // named "PersistentSingleton".
    static PersistentSingleton& Instance();

    void awake() override;
    void onDestroy() override;

    static void registerType(TypeRegistry& reg);

  private:
    bool duplicate_ = false;
};

}  // namespace mischief
