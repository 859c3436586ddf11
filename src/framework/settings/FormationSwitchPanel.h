// The immediate-mode formation-switch panel of GUIController: nine formation icons, each in an
// active and an inactive look, cut from the resource texture "gfx/Formations_296x32" (icons 32 x 32
// pixels, one pixel apart; the active row above the inactive one). A press picks a formation.
#pragma once

#include <array>
#include <memory>

#include "platform/ui/UiRect.h"

namespace mischief {

class Engine;
class Texture;

class FormationSwitchPanel {
  public:
    static constexpr int kIcons = 9;
    static constexpr int kIconPixels = 32;
    static constexpr const char* kTextureName = "gfx/Formations_296x32";

    // Cuts the icons; without the texture the panel draws labelled buttons instead.
    void load(Engine& engine);
    void draw();

    int selected() const { return selected_; }
    bool hasIcons() const { return texture_ != nullptr; }
    // Texture coordinates of icon `i` in the active or inactive row.
    const UiRect& icon(int i, bool active) const {
        return (active ? active_ : inactive_)[static_cast<size_t>(i)];
    }

  private:
    std::shared_ptr<const Texture> texture_;
    std::array<UiRect, kIcons> active_{};
    std::array<UiRect, kIcons> inactive_{};
    int selected_ = 0;
};

}  // namespace mischief
