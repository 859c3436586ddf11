// The quality level drop-down: shows the level stored under "QualityLevel", and applies and stores
// every choice. A stored level that is missing or that the platform does not have gives the
// default level (with a warning for the latter).
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Dropdown;
class TypeRegistry;

class QualitySettingsDropDown : public Component {
  public:
    Ref<Dropdown> Quality;  // the drop-down of this object, taken at start

    static constexpr int kDefaultLevel = 1;

    void start() override;

    void SetInitialValue();
    void SetValue();  // bound to the drop-down's change
    void ResetToDefault();

    static void registerType(TypeRegistry& reg);

  private:
    void storeAndApply(int level);
    int storedLevel() const;
};

}  // namespace mischief
