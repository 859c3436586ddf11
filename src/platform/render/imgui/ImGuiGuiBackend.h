// The immediate-mode GUI backend of the windowed game: draws the facade's labels, boxes, buttons,
// fields and textures with Dear ImGui inside a full-screen, see-through window. Rectangles arrive
// in screen pixels (top-left origin) and are converted to ImGui's window points. No ImGui types
// leak from this header.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/GuiBackend.h"

namespace mischief {

class TextureCache;

class ImGuiGuiBackend : public GuiBackend {
  public:
    struct Host {
        std::function<void()> ensureFrame;      // opens the ImGui frame and the full-screen window
        std::function<float()> pointsPerPixel;  // window points per framebuffer pixel
        std::function<unsigned(const Texture*)> textureId;
        void* font = nullptr;  // ImFont* for GUI text (null: ImGui's default)
        void* boldFont = nullptr;
    };
    // `alive` turns false when the renderer is gone; calls then do nothing.
    ImGuiGuiBackend(Host host, std::shared_ptr<bool> alive);

    void beginFrame(Vec2 screenSize) override;
    void label(const UiRect& rect, std::string_view text, const GuiStyle& style) override;
    void box(const UiRect& rect, std::string_view text, const GuiStyle& style) override;
    bool button(const UiRect& rect, std::string_view text, const GuiStyle& style) override;
    bool imageButton(const UiRect& rect, const std::shared_ptr<const Texture>& texture, const UiRect& uv,
                     const GuiStyle& style) override;
    std::string textField(const UiRect& rect, std::string_view text, const GuiStyle& style) override;
    std::string textArea(const UiRect& rect, std::string_view text, const GuiStyle& style) override;
    void texture(const UiRect& rect, const std::shared_ptr<const Texture>& texture, const UiRect& uv,
                 Color tint) override;

  private:
    bool ready();
    void drawText(const UiRect& rect, std::string_view text, const GuiStyle& style, bool hovered);
    bool pressable(const UiRect& rect, const GuiStyle& style, bool& hovered);

    Host host_;
    std::shared_ptr<bool> alive_;
    int nextId_ = 0;
};

}  // namespace mischief
