// Formation icons in the immediate-mode GUI.
#include "framework/settings/FormationSwitchPanel.h"

#include <algorithm>
#include <string>

#include "core/Assets.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Texture.h"

namespace mischief {

// Cuts two rows of icon rectangles out of one texture and draws them as a horizontally centred
// strip of buttons near the bottom of the screen, keeping the index of the last one pressed. load
// fills the texture and the rectangles that draw reads. Without a texture draw falls back to
// numbered buttons, so picking works either way.
void FormationSwitchPanel::load(Engine& engine) {
    try {
        texture_ = engine.assets().get<Texture>(kTextureName);
    } catch (const std::exception& e) {
        Log::warning(std::string("Formation panel: ") + e.what());
        texture_ = nullptr;
    }
    if (!texture_) {
        Log::warning(std::string("Formation panel: no texture \"") + kTextureName +
                     "\"; showing numbered buttons");
        return;
    }
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    const float iw = kIconPixels / w;
    const float ih = std::min(1.f, kIconPixels / h);
    for (int i = 0; i < kIcons; ++i) {
        // The step is 33 pixels, icon plus gap: icon 8 starts at pixel 264 and ends at 296.
        const float u = static_cast<float>(i * (kIconPixels + 1)) / w;
        // Texture coordinates start at the bottom: the active row is the upper one.
        active_[static_cast<size_t>(i)] = UiRect{u, 1 - ih, iw, ih};
        // One row further down, kept from going below the texture's edge. At a height of 64 pixels
        // ih is 0.5, so the active row starts at 0.5 and this one at 0.
        inactive_[static_cast<size_t>(i)] = UiRect{u, std::max(0.f, 1 - 2 * ih), iw, ih};
    }
}

void FormationSwitchPanel::draw() {
    constexpr float kCell = 48, kGap = 6, kPad = 10;
    // Nine cells, eight gaps and both paddings: 432 + 48 + 20 = 500.
    const float width = kIcons * kCell + (kIcons - 1) * kGap + 2 * kPad;
    const float x0 = (Gui::screenWidth() - width) * 0.5f;
    const float y0 = Gui::screenHeight() - kCell - 2 * kPad - 10;
    Gui::box(UiRect{x0, y0, width, kCell + 2 * kPad});
    for (int i = 0; i < kIcons; ++i) {
        const UiRect cell{x0 + kPad + i * (kCell + kGap), y0 + kPad, kCell, kCell};
        const bool pressed = texture_ ? Gui::button(cell, texture_, icon(i, i == selected_))
                                      : Gui::button(cell, std::to_string(i + 1));
        // The cell is already drawn by now, so a new pick shows its active look from the next draw
        // on.
        if (pressed) selected_ = i;
    }
}

}  // namespace mischief
