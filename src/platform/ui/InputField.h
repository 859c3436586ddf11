// A one-line text entry; while focused it takes typed text from the platform's text input (the
// on-screen keyboard on a phone).
//
// A click (or activateInputField) gives it the focus, which starts the text input through the UI
// service's host hook; typed text arrives through UiService::typeText, Backspace deletes, Return or
// a press elsewhere ends the edit. The text shows in `textComponent` (stars for passwords);
// `placeholder` shows while the text is empty.
#pragma once

#include <string>

#include "core/ActionList.h"
#include "core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace mischief {

class Graphic;
class Text;
class TypeRegistry;

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password, Pin };

class InputField : public Selectable {
  public:
    static void registerType(TypeRegistry& reg);

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit
    InputContentType contentType = InputContentType::Standard;
    bool readOnly = false;
    ActionList onValueChanged;
    ActionList onEndEdit;
    UiEvent<const std::string&> valueChanged;
    UiEvent<const std::string&> endEdit;

    const std::string& text() const { return text_; }
    // Notifies `onValueChanged` when the text changed; not limited by the content type.
    void setText(std::string value);
    bool isFocused() const { return focused_; }
    void activateInputField();
    // Ends the edit: runs `onEndEdit` when it had the focus.
    void deactivateInputField();

    // Typed characters (UTF-8), filtered by the content type and the limit.
    void insertText(std::string_view utf8);
    void backspace();

    uint32_t pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
    void onPointerClick(const PointerEvent& e) override;
    void applyFields() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void refreshShown();
    bool accepts(char32_t c) const;
    std::string text_;
    bool focused_ = false;
};

}  // namespace mischief
