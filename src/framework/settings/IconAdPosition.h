// Places this object where the scene's marker object "IconAdPosition" is (its local position),
// when the scene has one.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class IconAdPosition : public Component {
  public:
    static constexpr const char* kMarkerName = "IconAdPosition";

    void start() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
