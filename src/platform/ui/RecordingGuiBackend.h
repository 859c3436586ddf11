// Headless immediate-mode GUI: records every call of the frame so tests and the headless driver
// can see what was drawn, and presses buttons that a script asked to press (by label).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/GuiBackend.h"

namespace mischief {

enum class GuiCallKind { Label, Box, Button, ImageButton, TextField, TextArea, Texture };

struct GuiCall {
    GuiCallKind kind;
    UiRect rect;
    std::string text;
    GuiStyle style;
    uint32_t textureId = 0;
    UiRect uv;
    bool result = false;  // buttons: whether it reported a press
};

class RecordingGuiBackend : public GuiBackend {
  public:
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

    // Calls of the current (last begun) frame.
    const std::vector<GuiCall>& calls() const { return calls_; }
    const GuiCall* find(GuiCallKind kind, std::string_view text) const;
    // The next frame's button with this label (or image button with this texture id as text)
    // reports a press, once.
    void pressNext(std::string label) { toPress_.insert(std::move(label)); }
    // Text fields and areas return this text instead of their input, once.
    void typeNext(std::string text) {
        typed_ = std::move(text);
        hasTyped_ = true;
    }
    Vec2 screenSize() const { return screen_; }

  private:
    std::vector<GuiCall> calls_;
    std::set<std::string> toPress_;
    std::string typed_;
    bool hasTyped_ = false;
    Vec2 screen_{0, 0};
};

}  // namespace mischief
