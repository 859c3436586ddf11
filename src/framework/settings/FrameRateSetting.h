// The frame-rate choice of the settings: a drop-down of the rates in `Rates` (frames per second).
// The choice is kept under "TargetFrameRate" and applied at start and on every change: the game's
// own rate keeps the game's vertical sync, a lower one halves the display's refresh (or paces
// the frames when the game does not sync). Without a choice the game's settings apply.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Dropdown;
class TypeRegistry;

class FrameRateSetting : public Component {
  public:
    Ref<Dropdown> Choice;               // the drop-down of this object, taken at start
    std::vector<int> Rates = {30, 60};  // frames per second, one entry each

    void start() override;
    void SetValue();  // bound to the drop-down's change

    static void registerType(TypeRegistry& reg);

  private:
    int storedRate() const;
    void apply(int fps);
};

}  // namespace mischief
