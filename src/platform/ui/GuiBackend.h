// What draws the immediate-mode GUI. The window's backend draws with Dear ImGui; headless runs and
// tests use RecordingGuiBackend.
//
// Rectangles are in screen pixels with the origin at the TOP-left and y down, as immediate-mode GUI
// code writes them. Controls return their interaction for this frame (a button: pressed; a text
// field: the possibly edited text).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/Math.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiRect.h"

namespace mischief {

class GuiBackend {
  public:
    virtual ~GuiBackend() = default;
    // Starts the frame's GUI pass (the UI service calls it in the render stage, before onGUI).
    virtual void beginFrame(Vec2 screenSize) = 0;
    virtual void label(const UiRect& rect, std::string_view text, const GuiStyle& style) = 0;
    virtual void box(const UiRect& rect, std::string_view text, const GuiStyle& style) = 0;
    virtual bool button(const UiRect& rect, std::string_view text, const GuiStyle& style) = 0;
    // A button showing a texture region (`uv` in texture coordinates, (0,0) bottom-left).
    virtual bool imageButton(const UiRect& rect, const std::shared_ptr<const Texture>& texture,
                             const UiRect& uv, const GuiStyle& style) = 0;
    virtual std::string textField(const UiRect& rect, std::string_view text, const GuiStyle& style) = 0;
    virtual std::string textArea(const UiRect& rect, std::string_view text, const GuiStyle& style) = 0;
    virtual void texture(const UiRect& rect, const std::shared_ptr<const Texture>& texture, const UiRect& uv,
                         Color tint) = 0;
};

}  // namespace mischief
