// Text labels: the trace of every change, layout at the canvas's scale, glyph quads.
#include "platform/ui/Text.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "platform/ui/UiDrawList.h"

namespace mischief {

// Draws a text label as textured glyph quads. Drawing scales the label's rectangle to pixels, has
// TextLayout place the glyphs there, then divides the positions by the scale and passes them
// through the context's transform. Layout and measurement each keep their last result together
// with the inputs that made it, so setters need not invalidate anything: a changed field simply
// fails the next comparison.
void Text::registerType(TypeRegistry& reg) {
    reg.type<Text>("Text")
        .base<Graphic>()
        .field("text", &Text::text_)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("fontStyle", &Text::fontStyle)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("clipVertical", &Text::clipVertical)
        .field("lineSpacing", &Text::lineSpacing)
        .field("bestFit", &Text::bestFit)
        .field("bestFitMinSize", &Text::bestFitMinSize)
        .field("bestFitMaxSize", &Text::bestFitMaxSize)
        .method("setText", &Text::setText)
        .validate([](const Text& t) -> std::string {
            if (t.fontSize <= 0) return "fontSize must be positive";
            if (t.bestFit && (t.bestFitMinSize <= 0 || t.bestFitMaxSize < t.bestFitMinSize))
                return "bestFitMinSize must be positive and not above bestFitMaxSize";
            return "";
        });
}

void Text::setText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    const Trace& trace = engine().trace();
    if (trace.active()) trace.emit("text", {{"path", object().path()}, {"value", text_}});
}

const Font& Text::resolvedFont() const {
    if (font) return *font;
    return fontStyle == FontStyle::Bold ? *Font::defaultBoldFont() : *Font::defaultFont();
}

// The cached font starts as null while the resolved font never is, so the first call always
// computes. A new field that affects layout must be added to the comparison, to the settings and
// to the stored copy, or the label keeps showing a stale result.
const TextLayoutResult& Text::layout(const UiRect& pixelRect, float canvasScale) const {
    const Font* f = &resolvedFont();
    LayoutCache& c = cache_;
    if (c.font == f && c.scale == canvasScale && c.rect == pixelRect && c.fontSize == fontSize &&
        c.alignment == alignment && c.wrap == wrap && c.clipVertical == clipVertical &&
        c.bestFit == bestFit && c.lineSpacing == lineSpacing && c.minSize == bestFitMinSize &&
        c.maxSize == bestFitMaxSize && c.text == text_)
        return c.result;
    TextSettings s;
    // Sizes are scaled like the rectangle, so font size 14 at canvas scale 2 is laid out at 28
    // pixels.
    s.pixelSize = static_cast<float>(fontSize) * canvasScale;
    s.alignment = alignment;
    s.wrap = wrap;
    s.clipVertical = clipVertical;
    s.lineSpacing = lineSpacing;
    s.bestFit = bestFit;
    s.minPixelSize = static_cast<float>(bestFitMinSize) * canvasScale;
    s.maxPixelSize = static_cast<float>(bestFitMaxSize) * canvasScale;
    c.result = TextLayout::layout(*f, text_, pixelRect, s);
    c.text = text_;
    c.rect = pixelRect;
    c.scale = canvasScale;
    c.font = f;
    c.fontSize = fontSize;
    c.alignment = alignment;
    c.wrap = wrap;
    c.clipVertical = clipVertical;
    c.bestFit = bestFit;
    c.lineSpacing = lineSpacing;
    c.minSize = bestFitMinSize;
    c.maxSize = bestFitMaxSize;
    return c.result;
}

// Measures at scale 1, which makes the result canvas units. Wrap, alignment and best fit play no
// part in it, so they are missing from the key.
Vec2 Text::preferredSize() const {
    const Font* f = &resolvedFont();
    MeasureCache& m = measured_;
    if (m.font != f || m.fontSize != fontSize || m.lineSpacing != lineSpacing || m.text != text_) {
        m.size = TextLayout::measure(*f, text_, static_cast<float>(fontSize), lineSpacing);
        m.text = text_;
        m.font = f;
        m.fontSize = fontSize;
        m.lineSpacing = lineSpacing;
    }
    return m.size;
}

void Text::draw(UiDrawList& list, const UiDrawContext& ctx) const {
    if (text_.empty()) return;
    Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b,
            color.a * tint_.a * ctx.alpha * crossFadeAlpha_};
    // An invisible label stops here, before any layout or rasterising is paid for.
    if (c.a <= 0) return;
    // The scale is a divisor further down, so zero or a negative value is replaced by 1.
    const float k = ctx.canvasScale > 0 ? ctx.canvasScale : 1;
    const UiRect& r = ctx.rect;
    const TextLayoutResult& laid = layout({r.x * k, r.y * k, r.width * k, r.height * k}, k);
    const Font& f = resolvedFont();
    // Rasterise first, so the atlas does not move under quads already emitted for this label.
    for (auto& g : laid.glyphs) f.glyph(g.codepoint, laid.pixelSize);
    list.setState(f.atlas(), ctx.clip);
    const uint32_t packed = packColor(c);
    for (auto& lg : laid.glyphs) {
        Glyph g = f.glyph(lg.codepoint, laid.pixelSize);
        // A glyph without area needs no quad; the layout has already moved the pen past it.
        if (g.size.x <= 0 || g.size.y <= 0) continue;
        // Back from pixels to canvas units: pen x 30 with offset 2 at scale 2 gives 16.
        Vec2 lo = (lg.pen + g.offset) / k, hi = (lg.pen + g.offset + g.size) / k;
        const Vec2 pos[4] = {ctx.toScreen.apply(lo), ctx.toScreen.apply({lo.x, hi.y}), ctx.toScreen.apply(hi),
                             ctx.toScreen.apply({hi.x, lo.y})};
        // Same corner order as the positions above; the two arrays must change together or the
        // glyph is mirrored or twisted.
        const Vec2 uv[4] = {{g.uv.x, g.uv.y},
                            {g.uv.x, g.uv.y + g.uv.height},
                            {g.uv.x + g.uv.width, g.uv.y + g.uv.height},
                            {g.uv.x + g.uv.width, g.uv.y}};
        list.addQuad(pos, uv, packed);
    }
}

}  // namespace mischief
