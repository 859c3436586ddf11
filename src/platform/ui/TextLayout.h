// Lays a string out in a rectangle: alignment, word wrapping, line spacing, overflow, best fit.
// Pure computation on a Font's metrics (no drawing), so it is testable headless and shared by
// the retained UI and the immediate-mode GUI stub.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiRect.h"

namespace mischief {

struct TextSettings {
    float pixelSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;           // break lines at spaces to fit the width
    bool clipVertical = false;  // drop lines that do not fit the height
    float lineSpacing = 1;
    bool bestFit = false;  // shrink (down to minPixelSize) until the text fits
    float minPixelSize = 10;
    float maxPixelSize = 40;
};

struct LaidOutGlyph {
    char32_t codepoint;
    Vec2 pen;  // baseline position in the rectangle's space (y up)
};

struct TextLayoutResult {
    std::vector<LaidOutGlyph> glyphs;
    std::vector<std::string> lines;  // the text of each line after wrapping (UTF-8)
    float pixelSize = 0;             // the size used (best fit may have shrunk it)
    Vec2 extent{0, 0};               // width of the widest line, height of all lines
};

class TextLayout {
  public:
    static TextLayoutResult layout(const Font& font, std::string_view utf8, const UiRect& rect,
                                   const TextSettings& settings);
    // Width and height of the text laid out without a width limit.
    static Vec2 measure(const Font& font, std::string_view utf8, float pixelSize, float lineSpacing = 1);
    static std::u32string decodeUtf8(std::string_view utf8);
    static std::string encodeUtf8(std::u32string_view text);
};

}  // namespace mischief
