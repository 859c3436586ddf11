// Headless GUI backend: a record of the frame's calls and scripted presses and typing.
#include "platform/ui/RecordingGuiBackend.h"

namespace mischief {

// Appends one record per GUI call and answers interactive calls from scripted input. The call list
// is cleared at the start of each frame, but pending presses and typed text are not, so they wait
// until a matching control is drawn and consumes them.
void RecordingGuiBackend::beginFrame(Vec2 screenSize) {
    calls_.clear();
    screen_ = screenSize;
}

void RecordingGuiBackend::label(const UiRect& rect, std::string_view text, const GuiStyle& style) {
    calls_.push_back({GuiCallKind::Label, rect, std::string(text), style, 0, {}, false});
}

void RecordingGuiBackend::box(const UiRect& rect, std::string_view text, const GuiStyle& style) {
    calls_.push_back({GuiCallKind::Box, rect, std::string(text), style, 0, {}, false});
}

bool RecordingGuiBackend::button(const UiRect& rect, std::string_view text, const GuiStyle& style) {
    // Erasing both tests and consumes the request, so of two buttons with the same label only the
    // first drawn is pressed. Requests form a set: asking twice beforehand still gives one press.
    bool pressed = toPress_.erase(std::string(text)) > 0;
    calls_.push_back({GuiCallKind::Button, rect, std::string(text), style, 0, {}, pressed});
    return pressed;
}

bool RecordingGuiBackend::imageButton(const UiRect& rect, const std::shared_ptr<const Texture>& texture,
                                      const UiRect& uv, const GuiStyle& style) {
    // A null texture is recorded as id 0 and answers to the label "0".
    uint32_t id = texture ? texture->id() : 0;
    bool pressed = toPress_.erase(std::to_string(id)) > 0;
    calls_.push_back({GuiCallKind::ImageButton, rect, std::to_string(id), style, id, uv, pressed});
    return pressed;
}

std::string RecordingGuiBackend::textField(const UiRect& rect, std::string_view text, const GuiStyle& style) {
    calls_.push_back({GuiCallKind::TextField, rect, std::string(text), style, 0, {}, false});
    // The flag, not the string's content, marks pending text, so a script can also type an empty
    // string. The first field or area drawn takes it, and the record above keeps the text passed
    // in.
    if (!hasTyped_) return std::string(text);
    hasTyped_ = false;
    return std::move(typed_);
}

std::string RecordingGuiBackend::textArea(const UiRect& rect, std::string_view text, const GuiStyle& style) {
    calls_.push_back({GuiCallKind::TextArea, rect, std::string(text), style, 0, {}, false});
    if (!hasTyped_) return std::string(text);
    hasTyped_ = false;
    return std::move(typed_);
}

void RecordingGuiBackend::texture(const UiRect& rect, const std::shared_ptr<const Texture>& texture,
                                  const UiRect& uv, Color tint) {
    GuiCall c{GuiCallKind::Texture, rect, {}, {}, texture ? texture->id() : 0, uv, false};
    c.style.textColor = tint;
    calls_.push_back(c);
}

// Returns the first match in call order. The pointer refers into calls_, so use it before the next
// recorded call or beginFrame.
const GuiCall* RecordingGuiBackend::find(GuiCallKind kind, std::string_view text) const {
    for (auto& c : calls_)
        if (c.kind == kind && c.text == text) return &c;
    return nullptr;
}

}  // namespace mischief
