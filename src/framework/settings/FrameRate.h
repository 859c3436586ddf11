// Applies the vertical sync mode and the target frame rate before the scene's first frame.
#pragma once

#include "core/Component.h"
#include "framework/base/VAROGameplaySettings.h"

namespace mischief {

class TypeRegistry;

class FrameRate : public Component {
  public:
    vSyncCountType vSync = vSyncCountType::DontvSync;
    int TargetFrameRate = 60;  // frames per second

    void start() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
