// A UI label: a string in a font, size, colour and alignment, wrapped to its rectangle. Every
// change of the string is reported to the trace as event "text" {path, value}. The string is set
// through setText (scene data sets the field "text"; action lists can call "setText").
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace mischief {

class TypeRegistry;

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
  public:
    static void registerType(TypeRegistry& reg);

    const std::string& text() const { return text_; }
    // Emits the trace event when the string differs from the current one.
    void setText(std::string value);

    // Empty: the default font (bold style picks the bold face of the default font).
    std::shared_ptr<const Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;           // false: lines run past the right edge
    bool clipVertical = false;  // true: lines below the rectangle are dropped
    float lineSpacing = 1;
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;

    // The font that is actually drawn with.
    const Font& resolvedFont() const;
    // Layout in pixels for a rectangle given in pixels (canvas units times `canvasScale`).
    // The result stays valid until the next call.
    const TextLayoutResult& layout(const UiRect& pixelRect, float canvasScale) const;
    // Width and height the text wants at its font size, in canvas units (no wrapping).
    Vec2 preferredSize() const;

    void draw(UiDrawList& list, const UiDrawContext& ctx) const override;

  private:
    std::string text_;
    // The last layout and what it was made from: labels rarely change between frames.
    struct LayoutCache {
        std::string text;
        UiRect rect;
        float scale = 0;
        const Font* font = nullptr;
        int fontSize = 0;
        TextAnchor alignment{};
        bool wrap = false, clipVertical = false, bestFit = false;
        float lineSpacing = 0;
        int minSize = 0, maxSize = 0;
        TextLayoutResult result;
    };
    mutable LayoutCache cache_;
    // The last measurement: layout groups ask every frame.
    struct MeasureCache {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        float lineSpacing = 0;
        Vec2 size{0, 0};
    };
    mutable MeasureCache measured_;
};

}  // namespace mischief
