// One-line text entry: focus through the UI service (which drives the platform's text input),
// typed characters filtered by content type and limit, stars for secret content.
#include "platform/ui/InputField.h"

#include <cctype>

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiService.h"

namespace mischief {

// Keeps the entry's text as UTF-8 and copies it to the shown Text after a change. Typing has to
// pass a focus check, the length limit and a per-character filter, while setText skips all three.
// Focus is a local flag kept in step with the UI service, and losing it ends the edit. On a change
// the display is refreshed first, then the listeners run.
void InputField::registerType(TypeRegistry& reg) {
    reg.type<InputField>("InputField")
        .base<Selectable>()
        .field("text", &InputField::text_)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("characterLimit", &InputField::characterLimit)
        .field("contentType", &InputField::contentType)
        .field("readOnly", &InputField::readOnly)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit)
        .method("setText", &InputField::setText)
        .method("activateInputField", &InputField::activateInputField)
        .method("deactivateInputField", &InputField::deactivateInputField)
        .validate([](const InputField& f) -> std::string {
            return f.characterLimit < 0 ? "characterLimit must not be negative" : "";
        });
}

void InputField::setText(std::string value) {
    // Setting the same text again is silent, so a listener that writes back an unchanged value
    // does not loop.
    if (value == text_) return;
    text_ = std::move(value);
    refreshShown();
    onValueChanged.invoke();
    valueChanged.invoke(text_);
}

void InputField::activateInputField() {
    if (focused_ || !isActiveAndEnabled()) return;
    // Set before calling the service, so a nested call for this field returns at the guard above.
    focused_ = true;
    if (auto* ui = engine().service<UiService>()) ui->focus(this);
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    // The service's focus is cleared only while this field still holds it; otherwise a field that
    // has just taken over would lose it.
    if (auto* ui = engine().service<UiService>(); ui && ui->focusedField() == this) ui->focus(nullptr);
    onEndEdit.invoke();
    endEdit.invoke(text_);
}

bool InputField::accepts(char32_t c) const {
    if (c < 32 || c == 127) return false;
    const bool digit = c >= '0' && c <= '9';
    switch (contentType) {
        case InputContentType::IntegerNumber:
            return digit || (c == '-' && text_.empty());
        case InputContentType::DecimalNumber:
            return digit || (c == '-' && text_.empty()) || (c == '.' && text_.find('.') == std::string::npos);
        case InputContentType::Alphanumeric:
            return c < 128 && std::isalnum(static_cast<int>(c));
        case InputContentType::Pin:
            return digit;
        case InputContentType::Standard:
        case InputContentType::Password:
            return true;
    }
    return true;
}

void InputField::insertText(std::string_view utf8) {
    if (!focused_ || readOnly) return;
    std::u32string current = TextLayout::decodeUtf8(text_);
    bool changed = false;
    // With IntegerNumber and empty text, typing "5-3" leaves "53": the minus is refused because
    // text_ already holds "5". The limit counts code points, not bytes, and listeners hear once
    // per call, not per character.
    for (char32_t c : TextLayout::decodeUtf8(utf8)) {
        if (characterLimit > 0 && static_cast<int>(current.size()) >= characterLimit) break;
        if (!accepts(c)) continue;
        current.push_back(c);
        text_ = TextLayout::encodeUtf8(current);  // accepts() looks at the text so far
        changed = true;
    }
    if (!changed) return;
    refreshShown();
    onValueChanged.invoke();
    valueChanged.invoke(text_);
}

void InputField::backspace() {
    if (!focused_ || readOnly || text_.empty()) return;
    size_t n = text_.size() - 1;
    // Continuation bytes have the form 10xxxxxx. For "aé", bytes 61 C3 A9, n goes from 2 to 1, and
    // erasing from there leaves "a".
    while (n > 0 && (static_cast<unsigned char>(text_[n]) & 0xC0) == 0x80)
        --n;  // start of the last character
    text_.erase(n);
    refreshShown();
    onValueChanged.invoke();
    valueChanged.invoke(text_);
}

void InputField::refreshShown() {
    if (Text* t = textComponent.get()) {
        bool secret = contentType == InputContentType::Password || contentType == InputContentType::Pin;
        // Counting code points rather than bytes gives a two-byte letter one star.
        t->setText(secret ? std::string(TextLayout::decodeUtf8(text_).size(), '*') : text_);
    }
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::onPointerClick(const PointerEvent&) {
    if (isInteractable()) activateInputField();
}

// The registered "text" field is bound to text_ itself, bypassing setText, so the display is
// updated here and no listener runs.
void InputField::applyFields() {
    refreshShown();
}

void InputField::onEnable() {
    refreshShown();
}

void InputField::onDisable() {
    Selectable::onDisable();
    deactivateInputField();
}

}  // namespace mischief
