// Text layout: UTF-8 decoding, greedy word wrapping, alignment, vertical clipping and best fit.
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace mischief {

// Turns UTF-8 text into positioned glyphs, working on whole code points throughout. Text is
// decoded, split into lines by breakLines, and placed by layoutAt, which aligns the block
// vertically and each line horizontally. Best fit runs that same placement at several sizes and
// keeps the largest that fits, while measuring stops after the line breaking. Nothing is kept
// between calls.
std::u32string TextLayout::decodeUtf8(std::string_view s) {
    std::u32string out;
    // Every code point uses up at least one byte, so the byte count is an upper bound and the
    // string never regrows.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (c < 0x80)
            cp = c, extra = 0;
        else if ((c & 0xE0) == 0xC0)
            cp = c & 0x1F, extra = 1;
        else if ((c & 0xF0) == 0xE0)
            cp = c & 0x0F, extra = 2;
        else if ((c & 0xF8) == 0xF0)
            cp = c & 0x07, extra = 3;
        else {
            out.push_back(U'\uFFFD');  // stray continuation byte
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 3, and 3 << 6 | 0x29 gives
            // 0xE9.
            cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is skipped, so the bytes after it are examined again: E2 41
            // yields the replacement character and then "A".
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string TextLayout::encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three-byte example: U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {

// Kerning counts only between neighbours, not after the last character. layoutAt advances its pen
// by the same sums, so alignment relies on the two staying in step.
float lineWidth(const Font& font, std::u32string_view line, float px) {
    float w = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        w += font.advance(line[i], px);
        if (i + 1 < line.size()) w += font.kerning(line[i], line[i + 1], px);
    }
    return w;
}

// Returns at least one line: empty text gives one empty line, and a trailing newline adds another.
// A width of zero or less turns wrapping off.
std::vector<std::u32string> breakLines(const Font& font, const std::u32string& text, float px, bool wrap,
                                       float width) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find(U'\n', start);
        std::u32string para =
            text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        // Drops the carriage return of a CRLF line ending so it does not become a glyph.
        if (!para.empty() && para.back() == U'\r') para.pop_back();
        if (!wrap || width <= 0) {
            lines.push_back(para);
        } else {
            std::u32string line;
            size_t i = 0;
            // Tells a line that has nothing yet from one whose first word is empty. With a leading
            // space, as in " a", the empty word is placed first and the space survives.
            bool any = false;
            // The index may equal the size after a trailing space; that last round adds an empty
            // word, which keeps the space.
            while (i <= para.size()) {
                size_t sp = para.find(U' ', i);
                std::u32string word =
                    para.substr(i, sp == std::u32string::npos ? std::u32string::npos : sp - i);
                std::u32string candidate = line.empty() && !any ? word : line + U' ' + word;
                if (lineWidth(font, candidate, px) <= width + 0.01f) {
                    line = candidate;
                    any = true;
                } else if (line.empty() && !any) {
                    // A word wider than the line: break it between characters.
                    std::u32string part;
                    // A part takes its first character whatever its width, so even a rectangle
                    // narrower than one glyph makes progress. The remainder becomes the open line,
                    // and the next word may still join it.
                    for (char32_t c : word) {
                        if (!part.empty() && lineWidth(font, part + c, px) > width + 0.01f) {
                            lines.push_back(part);
                            part.clear();
                        }
                        part += c;
                    }
                    line = part;
                    any = true;
                } else {
                    // The index is left alone, so the same word comes round again with an empty
                    // line, where it either fits or is split. That is why the retry cannot loop
                    // forever.
                    lines.push_back(line);
                    line.clear();
                    any = false;
                    continue;  // retry the word on the fresh line
                }
                if (sp == std::u32string::npos) break;
                i = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

TextLayoutResult layoutAt(const Font& font, const std::u32string& text, const UiRect& rect,
                          const TextSettings& s, float px) {
    TextLayoutResult r;
    r.pixelSize = px;
    auto lines = breakLines(font, text, px, s.wrap, rect.width);
    const float lineH = font.lineHeight(px) * s.lineSpacing;
    const float total = lines.size() * lineH;
    const float ay = anchorY(s.alignment), ax = anchorX(s.alignment);
    // Top edge of the text block, y up. For a rectangle at y 0 with height 100 and 40 of text,
    // upper gives 100, middle 70 and lower 40.
    float top = ay >= 1   ? rect.y + rect.height
                : ay <= 0 ? rect.y + total
                          : rect.y + rect.height * 0.5f + total * 0.5f;
    const float asc = font.ascent(px), desc = font.descent(px);
    float widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        float baseline = top - asc - i * lineH;
        if (s.clipVertical && baseline + desc < rect.y - 0.5f) break;
        const auto& line = lines[i];
        float w = lineWidth(font, line, px);
        widest = std::max(widest, w);
        // The anchor shares out the spare width: a 60 wide line in 100 starts at 0, 20 or 40. For
        // a line that is too wide the spare is negative, so centred text overhangs both sides.
        float x = rect.x + (rect.width - w) * ax;
        for (size_t k = 0; k < line.size(); ++k) {
            r.glyphs.push_back({line[k], {x, baseline}});
            x += font.advance(line[k], px);
            if (k + 1 < line.size()) x += font.kerning(line[k], line[k + 1], px);
        }
        r.lines.push_back(TextLayout::encodeUtf8(line));
    }
    // Counts only the lines that were kept, so clipping makes the height smaller.
    r.extent = {widest, r.lines.size() * lineH};
    return r;
}

}  // namespace

TextLayoutResult TextLayout::layout(const Font& font, std::string_view utf8, const UiRect& rect,
                                    const TextSettings& s) {
    std::u32string text = decodeUtf8(utf8);
    if (!s.bestFit) return layoutAt(font, text, rect, s, s.pixelSize);
    // Largest whole size in [min, max] whose lines fit the rectangle.
    int lo = static_cast<int>(std::floor(std::min(s.minPixelSize, s.maxPixelSize)));
    int hi = static_cast<int>(std::floor(std::max(s.minPixelSize, s.maxPixelSize)));
    lo = std::max(lo, 1);
    // Sizes are tried without clipping, since dropped lines would shrink the extent and make a
    // size that is too large seem to fit.
    TextSettings unclipped = s;
    unclipped.clipVertical = false;
    auto fits = [&](int px) {
        auto r = layoutAt(font, text, rect, unclipped, static_cast<float>(px));
        return r.extent.y <= rect.height + 0.01f && r.extent.x <= rect.width + 0.01f;
    };
    // If no size fits, the smallest is used and the text may overflow.
    int best = lo;
    // Binary search, which assumes that a size fits whenever a larger one does. For 10 to 40 it
    // tries 25 first, then 33 if that fits or 17 if not.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (fits(mid))
            best = mid, lo = mid + 1;
        else
            hi = mid - 1;
    }
    return layoutAt(font, text, rect, s, static_cast<float>(best));
}

// Newlines still split the text although wrapping is off, and empty text measures one line high.
Vec2 TextLayout::measure(const Font& font, std::string_view utf8, float px, float lineSpacing) {
    auto lines = breakLines(font, decodeUtf8(utf8), px, false, 0);
    float w = 0;
    for (auto& l : lines) w = std::max(w, lineWidth(font, l, px));
    return {w, lines.size() * font.lineHeight(px) * lineSpacing};
}

}  // namespace mischief
