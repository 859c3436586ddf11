// Rectangle layout: anchors, pivot and offsets resolved against the parent's rectangle, from the
// root canvas down.
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFrame.h"

namespace mischief {

// Turns anchors, pivot and offsets into frames, each pairing a rectangle in the object's own space
// with a transform to screen pixels. computeUiFrame climbs to the root canvas, then builds child
// frames on the way back down; the size, corner and hit queries rest on it. Nothing is cached
// here, so each query sees the current values and pays for the whole climb. In a product of
// transforms the right-hand one applies first.
UiAffine UiAffine::operator*(const UiAffine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

UiAffine UiAffine::inverse() const {
    float det = a * d - b * c;
    // A nearly flat transform, such as one with a zero scale, has no inverse; the all-zero result
    // sends each point to the origin instead of dividing by almost nothing.
    if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

UiAffine UiAffine::rotate(float degrees) {
    float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Canvas* rootCanvasOf(const SceneObject& object) {
    Canvas* root = nullptr;
    // The walk starts at the object itself and keeps overwriting root, so the outermost canvas
    // wins.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->object().getComponent<Canvas>()) root = c;
    return root;
}

UiFrame canvasFrame(Canvas& canvas) {
    UiFrame f;
    f.canvas = &canvas;
    f.scale = canvas.effectiveScale();
    f.toScreen = UiAffine::scale({f.scale, f.scale});
    f.rect = canvas.canvasRect();
    return f;
}

UiFrame childFrame(const UiFrame& parent, const SceneObject& child) {
    return childFrame(parent, child, child.getComponent<RectTransform>());
}

UiFrame childFrame(const UiFrame& parent, const SceneObject& child, const RectTransform* rt) {
    // Without a RectTransform the parent's frame passes through unchanged, so this object's own
    // position, rotation and scale have no effect.
    if (!rt) return parent;
    UiFrame f;
    f.canvas = parent.canvas;
    f.scale = parent.scale;
    Vec2 pmin = parent.rect.min(), psize = parent.rect.size();
    // For a parent spanning -200 to 200, anchors 0.25 and 0.75 give -100 and 100. A sizeDelta of
    // -20 makes the width 180, and with a centred pivot the own rectangle runs from -90 to 90.
    Vec2 a0 = pmin + rt->anchorMin * psize, a1 = pmin + rt->anchorMax * psize;
    Vec2 size = (a1 - a0) + rt->sizeDelta;
    const Transform& tr = child.transform();
    Vec3 lp = tr.localPosition();
    Vec2 pivotPos = a0 + (a1 - a0) * rt->pivot + rt->anchoredPosition + Vec2{lp.x, lp.y};
    Vec3 ls = tr.localScale();
    UiAffine local = UiAffine::translate(pivotPos);
    Quat q = tr.localRotation();
    if (std::abs(q.x) > 1e-6f || std::abs(q.y) > 1e-6f || std::abs(q.z) > 1e-6f) {
        // Only the turn about the view axis shows on a flat overlay.
        Vec3 x = q * Vec3{1, 0, 0};
        local = local * UiAffine::rotate(std::atan2(x.y, x.x) * kRadToDeg);
    }
    // Scale applies first, then rotation, then the move to the pivot, so both act around the
    // pivot, the origin of the child's space.
    local = local * UiAffine::scale({ls.x, ls.y});
    f.toScreen = parent.toScreen * local;
    f.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    return f;
}

// Nested canvases are treated as ordinary rectangles. Returns false and leaves out untouched when
// the climb ends without a root canvas.
bool computeUiFrame(const SceneObject& object, UiFrame& out) {
    if (auto* c = object.getComponent<Canvas>(); c && c->isRootCanvas()) {
        out = canvasFrame(*c);
        return true;
    }
    Transform* parent = object.transform().parent();
    if (!parent) return false;
    UiFrame pf;
    if (!computeUiFrame(parent->object(), pf)) return false;
    out = childFrame(pf, object);
    return true;
}

bool fractionAlong(const SceneObject& object, int axis, Vec2 screen, float& out) {
    UiFrame frame;
    if (!computeUiFrame(object, frame)) return false;
    const float length = frame.rect.size()[axis];
    if (length <= 0) return false;
    // The result is not clamped: with a near edge at -50 and length 200, local 0 gives 0.25 and
    // local 200 gives 1.25.
    out = (frame.toScreen.inverse().apply(screen)[axis] - frame.rect.min()[axis]) / length;
    return true;
}

void RectTransform::registerType(TypeRegistry& reg) {
    reg.type<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

Vec2 RectTransform::size() const {
    return rect().size();
}

void RectTransform::setSize(Vec2 s) {
    Vec2 cur = size();
    // Size grows one for one with sizeDelta, so adding the difference suffices: an anchor span of
    // 200 with delta -20 is 180, and asking for 150 makes the delta -50.
    sizeDelta += s - cur;
}

void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

UiRect RectTransform::rect() const {
    UiFrame f;
    if (computeUiFrame(object(), f)) return f.rect;
    // Outside a canvas there is no parent rectangle to span, so sizeDelta alone serves as the
    // size.
    return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

UiAffine RectTransform::localToScreen() const {
    UiFrame f;
    if (computeUiFrame(object(), f)) return f.toScreen;
    return {};
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
    UiFrame f;
    if (!computeUiFrame(object(), f)) f.rect = rect();
    const UiRect& r = f.rect;
    return {f.toScreen.apply({r.x, r.y}), f.toScreen.apply({r.x, r.y + r.height}),
            f.toScreen.apply({r.x + r.width, r.y + r.height}), f.toScreen.apply({r.x + r.width, r.y})};
}

UiRect RectTransform::screenRect() const {
    // For a turned rectangle these bounds exceed its area: a 100 by 100 square at 45 degrees and
    // scale 1 gives about 141 by 141.
    auto c = screenCorners();
    Vec2 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRect::fromMinMax(lo, hi);
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    UiFrame f;
    if (!computeUiFrame(object(), f)) return false;
    // Testing in local space respects rotation, which the bounds from screenRect would not.
    return f.rect.contains(f.toScreen.inverse().apply(screen));
}

Vec2 RectTransform::screenToLocal(Vec2 screen) const {
    return localToScreen().inverse().apply(screen);
}

Canvas* RectTransform::canvas() const {
    return object().getComponentInParent<Canvas>();
}

}  // namespace mischief
