// Image geometry: plain, nine-sliced and filled (linear and radial) quads of a sprite.
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

namespace mischief {

// Turns a sprite and a rectangle into screen geometry. Drawing combines the colours and alphas,
// sets texture and clip, then takes one of three routes: nine quads for a bordered sliced or tiled
// sprite, one quad for plain images and for linear or complete fills, and a polygon for a partial
// radial fill. Shapes are worked out in local space and pass through toScreen only when emitted,
// with texture coordinates cut in the same proportions. The hit test reads the sprite's alpha
// instead of this geometry.
void Image::registerType(TypeRegistry& reg) {
    reg.type<Image>("Image")
        .base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("imageType", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
        .method("setSpriteByName", &Image::setSpriteByName)
        .method("setNativeSize", &Image::setNativeSize)
        .validate([](const Image& i) -> std::string {
            if (i.fillOrigin < 0 || i.fillOrigin > 3) return "fillOrigin must be 0 to 3";
            return "";
        });
}

void Image::setSpriteByName(const std::string& name) {
    sprite = engine().assets().get<Sprite>(name);
}

void Image::setNativeSize() {
    if (!sprite) return;
    if (auto* rt = rectTransform()) rt->setSize(sprite->size);
}

namespace {

// Shrinks one side and centres the result. A square sprite in a 200 by 100 rectangle has want 1
// and have 2, so the width becomes 100 and x moves by 50. Empty sizes return early to avoid
// dividing by zero.
UiRect aspectFit(const UiRect& r, Vec2 spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float want = spriteSize.x / spriteSize.y, have = r.width / r.height;
    if (have > want) {
        float w = r.height * want;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / want;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// A linear fill keeps `amount` of the span at `pos` of length `size`, at its far end when `fromEnd`.
void keepPart(float& pos, float& size, float amount, bool fromEnd) {
    // The old size is needed to find the far end: position 10, size 200 and amount 0.25 keep 10 to
    // 60, or 160 to 210 from the end.
    const float whole = size;
    size *= amount;
    if (fromEnd) pos = pos + whole - size;
}

Vec2 uvAt(const UiRect& r, const UiRect& uv, Vec2 p) {
    Vec2 t{r.width != 0 ? (p.x - r.x) / r.width : 0, r.height != 0 ? (p.y - r.y) / r.height : 0};
    return {uv.x + t.x * uv.width, uv.y + t.y * uv.height};
}

void quad(UiDrawList& list, const UiDrawContext& ctx, const UiRect& r, const UiRect& uv, uint32_t color) {
    // Drops the empty slices that a zero border produces.
    if (r.width <= 0 || r.height <= 0) return;
    // Corners run bottom-left, top-left, top-right, bottom-right; the texture corners below must
    // keep the same order.
    const Vec2 pos[4] = {ctx.toScreen.apply({r.x, r.y}), ctx.toScreen.apply({r.x, r.y + r.height}),
                         ctx.toScreen.apply({r.x + r.width, r.y + r.height}),
                         ctx.toScreen.apply({r.x + r.width, r.y})};
    const Vec2 tex[4] = {
        {uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
    list.addQuad(pos, tex, color);
}

// Where a ray from `c` (inside or on the edge of `r`) at `deg` leaves the rectangle.
Vec2 exitPoint(const UiRect& r, Vec2 c, float deg) {
    // For each axis the ray is measured to the side it heads for, and the nearest wins. From the
    // centre of a 200 by 100 rectangle at 45 degrees, x needs about 141 and y about 71, so it
    // leaves through the top. An axis the ray barely moves along is skipped, which avoids dividing
    // by almost zero.
    Vec2 d{std::cos(deg * kDegToRad), std::sin(deg * kDegToRad)};
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
    return c + d * std::max(t, 0.f);
}

// The part of `r` swept from `startDeg` through `sweepDeg` (negative: clockwise) around `c`.
std::vector<Vec2> sector(const UiRect& r, Vec2 c, float startDeg, float sweepDeg) {
    std::vector<Vec2> pts{c, exitPoint(r, c, startDeg)};
    const float dir = sweepDeg < 0 ? -1.f : 1.f, span = std::abs(sweepDeg);
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 k : {r.min(), Vec2{r.x, r.y + r.height}, r.max(), Vec2{r.x + r.width, r.y}}) {
        // A corner that is the centre itself, as in a quarter fill, has no angle.
        if (glm::length(k - c) < 1e-4f) continue;
        float a = std::atan2(k.y - c.y, k.x - c.x) * kRadToDeg;
        // Degrees from the start, measured in the sweep's direction. Starting at 90 and going
        // clockwise, a corner at 45 gives 45. Adding 720 keeps the value positive, because fmod
        // keeps the sign of its input.
        float rel = std::fmod((a - startDeg) * dir + 720.f, 360.f);
        // Corners at either end are left out, since the exit points already cover them.
        if (rel > 1e-3f && rel < span - 1e-3f) corners.push_back({rel, k});
    }
    // The corners were collected in a fixed order, but the outline must follow the sweep.
    std::sort(corners.begin(), corners.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [rel, k] : corners) pts.push_back(k);
    pts.push_back(exitPoint(r, c, startDeg + sweepDeg));
    return pts;
}

}  // namespace

void Image::draw(UiDrawList& list, const UiDrawContext& ctx) const {
    Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b,
            color.a * tint_.a * ctx.alpha * crossFadeAlpha_};
    if (c.a <= 0) return;
    const uint32_t packed = packColor(c);
    list.setState(sprite ? sprite->texture : nullptr, ctx.clip);
    const UiRect uv = sprite ? sprite->uv : UiRect{0, 0, 1, 1};
    UiRect r = ctx.rect;
    if (preserveAspect && sprite && type != ImageType::Sliced && type != ImageType::Tiled)
        r = aspectFit(r, sprite->size);

    const bool sliced =
        (type == ImageType::Sliced || type == ImageType::Tiled) && sprite &&
        (sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 || sprite->border.w > 0);
    if (sliced) {
        Vec4 b = sprite->border;  // left, bottom, right, top
        // Borders too wide for the rectangle shrink together: 40 + 40 in a width of 60 scales by
        // 0.75 to 30 each, leaving no middle column.
        float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1;
        float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1;
        float xs[4] = {r.x, r.x + b.x * sx, r.x + r.width - b.z * sx, r.x + r.width};
        float ys[4] = {r.y, r.y + b.y * sy, r.y + r.height - b.w * sy, r.y + r.height};
        // Texture coordinates per sprite pixel. The texture cuts use the unscaled borders, so
        // squeezed corners still show their whole artwork.
        Vec2 px{sprite->size.x > 0 ? uv.width / sprite->size.x : 0,
                sprite->size.y > 0 ? uv.height / sprite->size.y : 0};
        float us[4] = {uv.x, uv.x + b.x * px.x, uv.x + uv.width - b.z * px.x, uv.x + uv.width};
        float vs[4] = {uv.y, uv.y + b.y * px.y, uv.y + uv.height - b.w * px.y, uv.y + uv.height};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                quad(list, ctx, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                     {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, packed);
        return;
    }
    if (type != ImageType::Filled) {
        quad(list, ctx, r, uv, packed);
        return;
    }
    const float amount = glm::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0) return;
    // Keeps the index within the four-entry tables below, whatever the field holds.
    const int origin = glm::clamp(fillOrigin, 0, 3);
    switch (fillMethod) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            UiRect part = r, partUv = uv;
            const bool fromEnd = origin == 1;
            if (fillMethod == FillMethod::Horizontal) {
                keepPart(part.x, part.width, amount, fromEnd);
                // The same cut as on the rectangle, so the fill reveals the picture instead of
                // squashing it.
                keepPart(partUv.x, partUv.width, amount, fromEnd);
            } else {
                keepPart(part.y, part.height, amount, fromEnd);
                keepPart(partUv.y, partUv.height, amount, fromEnd);
            }
            quad(list, ctx, part, partUv, packed);
            return;
        }
        default:
            break;
    }
    // The pivot as a fraction of the rectangle, and the angle where a clockwise fill begins, in
    // degrees anticlockwise from the x axis.
    Vec2 center01;
    float cwStart, span;
    if (fillMethod == FillMethod::Radial90) {
        static const Vec2 centers[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float starts[4] = {90, 0, -90, 180};
        center01 = centers[origin], cwStart = starts[origin], span = 90;
    } else if (fillMethod == FillMethod::Radial180) {
        static const Vec2 centers[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {180, 90, 0, -90};
        center01 = centers[origin], cwStart = starts[origin], span = 180;
    } else {
        static const float starts[4] = {-90, 0, 90, 180};
        center01 = {0.5f, 0.5f}, cwStart = starts[origin], span = 360;
    }
    if (amount >= 1) {
        quad(list, ctx, r, uv, packed);
        return;
    }
    // An anticlockwise fill begins at the other end of the span. For Radial90 with origin 0 and
    // amount 0.5, clockwise runs from 90 to 45 and anticlockwise from 0 to 45. A full circle has
    // the same start both ways.
    float start = fillClockwise ? cwStart : (span == 360 ? cwStart : cwStart - span);
    float sweep = (fillClockwise ? -1.f : 1.f) * span * amount;
    Vec2 centre = r.min() + center01 * r.size();
    std::vector<Vec2> local = sector(r, centre, start, sweep);
    std::vector<Vec2> pos, tex;
    for (Vec2 p : local) {
        pos.push_back(ctx.toScreen.apply(p));
        tex.push_back(uvAt(r, uv, p));
    }
    list.addPolygon(pos, tex, packed);
}

bool Image::hitTest(Vec2 local, const UiRect& rect) const {
    if (!rect.contains(local)) return false;
    // A threshold of 0 or less turns the alpha test off, and without a texture there is no alpha
    // to read, so the whole rectangle counts.
    if (alphaHitTestMinimumThreshold <= 0 || !sprite || !sprite->texture) return true;
    Vec2 t{rect.width > 0 ? (local.x - rect.x) / rect.width : 0,
           rect.height > 0 ? (local.y - rect.y) / rect.height : 0};
    return sprite->alphaAt(t) >= alphaHitTestMinimumThreshold;
}

}  // namespace mischief
