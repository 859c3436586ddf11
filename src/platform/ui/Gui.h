// The immediate-mode GUI facade that onGUI() hooks call: labels, boxes, buttons, text fields and
// areas, textures and texture regions, in the current skin.
//
// Rectangles are screen pixels, origin at the top-left, y down. Calls go to the GUI backend of the
// current engine's UI service; with no UI service they do nothing (warned once).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/Math.h"
#include "platform/ui/GuiSkin.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiRect.h"

namespace mischief {

class Gui {
  public:
    static void label(const UiRect& rect, std::string_view text, const GuiStyle* style = nullptr);
    static void box(const UiRect& rect, std::string_view text = {}, const GuiStyle* style = nullptr);
    // True in the frame it was pressed.
    static bool button(const UiRect& rect, std::string_view text, const GuiStyle* style = nullptr);
    static bool button(const UiRect& rect, const std::shared_ptr<const Texture>& texture,
                       const UiRect& uv = {0, 0, 1, 1}, const GuiStyle* style = nullptr);
    // Returns the text after this frame's editing.
    static std::string textField(const UiRect& rect, std::string_view text, const GuiStyle* style = nullptr);
    static std::string textArea(const UiRect& rect, std::string_view text, const GuiStyle* style = nullptr);
    static void drawTexture(const UiRect& rect, const std::shared_ptr<const Texture>& texture);
    // A region of a texture (`uv` in texture coordinates, (0,0) bottom-left).
    static void drawTextureWithTexCoords(const UiRect& rect, const std::shared_ptr<const Texture>& texture,
                                         const UiRect& uv);

    // The skin the calls without a style use; nullptr restores the default skin.
    static void setSkin(std::shared_ptr<const GuiSkin> skin);
    static const GuiSkin& skin();
    // Multiplies texture tints (and text colour) of later calls.
    static void setColor(Color c);
    static Color color();

    static float screenWidth();
    static float screenHeight();
};

}  // namespace mischief
