// Publishes a colour theme: every frame the four colours of `SelectedColorBlock` go to the
// preferences store (four floats per colour, keys "MainColor" + "R" ... "SecondaryTextColor" + "A"),
// where every themed control of this and every later scene reads them back. A frame in which
// neither the block nor the store changed since the last publish has nothing to write and skips it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Component.h"
#include "framework/theme/UI_ColorBlock.h"

namespace mischief {

class TypeRegistry;

class UI_ColorSelector : public Component {
  public:
    UI_ColorBlock SelectedColorBlock;

    void update() override;

    // Writes the four components of `c` under str + "R", "G", "B", "A".
    void SetColorWithPrefix(const std::string& str, Color c);
    // Accepted for the buttons that call it; the theme is chosen with UI_ThemePicker.
    void SetColor(int index);

    static void registerType(TypeRegistry& reg);

  private:
    void publish(std::string_view prefix, Color c);

    UI_ColorBlock published_;       // the block as last published
    uint64_t publishedSerial_ = 0;  // the store's change serial right after that publish
};

}  // namespace mischief
