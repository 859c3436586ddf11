// A slider's value label: `Prefix`, the value as a number, `Postfix`. It is set at start and
// whenever the label is shown again, and follows every change of the slider while it shows.
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Slider;
class Text;
class TypeRegistry;

class SliderValueText : public Component {
  public:
    std::string Prefix;
    std::string Postfix;
    Ref<Text> T;  // the label of this object, taken at start
    Ref<Slider> SliderValue;

    void start() override;
    void onEnable() override;
    void onDisable() override;

    void refresh();

    static void registerType(TypeRegistry& reg);

  private:
    void listen();
    void stopListening();
    Ref<Slider> listened_;
    int listener_ = 0;
    bool ready_ = false;
};

}  // namespace mischief
