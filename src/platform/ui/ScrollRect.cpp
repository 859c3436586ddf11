// Scroll view: the content's place inside the viewport as a normalized position, kept in step
// with the bound scroll bars (the bars' values win when they change).
#include "platform/ui/ScrollRect.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiFrame.h"

namespace mischief {

// Turns a normalized position into a shift of the content and, on a drag, the shift back into a
// position. geometry() measures view and content in viewport space, rangeOf() gives how far the
// content overhangs, and refresh() moves the content by the gap between where it is and where
// position_ puts it. Where a bar is bound, refresh() first overwrites position_ with the bar's
// value, so code that sets position_ must write the bars before calling it.
void ScrollRect::registerType(TypeRegistry& reg) {
    reg.type<ScrollRect>("ScrollRect")
        .field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

namespace {

struct Geometry {
    UiRect view;     // viewport rectangle, viewport space
    UiRect content;  // content bounds in viewport space
    UiAffine viewToScreen;
};

// Returns false and leaves `g` unfilled when there is no content or either frame can't be
// computed; callers then move nothing.
bool geometry(const ScrollRect& s, Geometry& g) {
    RectTransform* c = s.content.get();
    if (!c) return false;
    const SceneObject& viewObj = s.viewport ? s.viewport->object() : s.object();
    UiFrame vf, cf;
    if (!computeUiFrame(viewObj, vf) || !computeUiFrame(c->object(), cf)) return false;
    // Content space to screen, then screen to viewport space, so scale or rotation between the two
    // is taken into account.
    UiAffine toView = vf.toScreen.inverse() * cf.toScreen;
    const UiRect& r = cf.rect;
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // All four corners are needed: once the content is rotated, min and max alone no longer span
    // its bounds.
    for (Vec2 p : {r.min(), r.max(), Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y}}) {
        Vec2 q = toView.apply(p);
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    g.view = vf.rect;
    g.content = UiRect::fromMinMax(lo, hi);
    g.viewToScreen = vf.toScreen;
    return true;
}

Vec2 rangeOf(const Geometry& g) {
    // Content of 300x80 in a 100x100 view gives (200, 0); an axis that fits gets zero, not a
    // negative range.
    return glm::max(g.content.size() - g.view.size(), Vec2{0, 0});
}

}  // namespace

Vec2 ScrollRect::scrollRange() const {
    Geometry g;
    return geometry(*this, g) ? rangeOf(g) : Vec2{0, 0};
}

Vec2 ScrollRect::normalizedPosition() const {
    return position_;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    position_ = glm::clamp(p, Vec2{0, 0}, Vec2{1, 1});
    // The bars must hold the new value before refresh() reads it back. A bar with steps may round
    // it, and position_ then takes the rounded value.
    if (Scrollbar* h = horizontalScrollbar.get()) h->setValueWithoutNotify(position_.x);
    if (Scrollbar* v = verticalScrollbar.get()) v->setValueWithoutNotify(position_.y);
    refresh();
}

void ScrollRect::refresh() {
    Geometry g;
    if (!geometry(*this, g)) return;
    Vec2 range = rangeOf(g);
    if (Scrollbar* h = horizontalScrollbar.get()) {
        position_.x = h->value();
        // The handle shows the visible share: a view of 100 over content of 400 gives 0.25.
        // Content without width gives a full-length handle instead of a division by zero.
        h->size = g.content.width > 0 ? glm::clamp(g.view.width / g.content.width, 0.f, 1.f) : 1;
        h->refreshVisuals();
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        position_.y = v->value();
        v->size = g.content.height > 0 ? glm::clamp(g.view.height / g.content.height, 0.f, 1.f) : 1;
        v->refreshVisuals();
    }
    // Move the content so its lower-left edge sits position x range below the view's.
    Vec2 desired = g.view.min() - position_ * range;
    // With view.x 0, range 200 and position 0.5, desired.x is -100; content now at -40 gets a
    // delta of -60. An axis that is switched off or has no overhang stays put.
    Vec2 delta{horizontal && range.x > 0 ? desired.x - g.content.x : 0,
               vertical && range.y > 0 ? desired.y - g.content.y : 0};
    if (delta != Vec2{0, 0}) content->anchoredPosition += delta;
}

void ScrollRect::onBeginDrag(const PointerEvent&) {}

void ScrollRect::onDrag(const PointerEvent& e) {
    Geometry g;
    if (!geometry(*this, g)) return;
    Vec2 range = rangeOf(g);
    UiAffine inv = g.viewToScreen.inverse();
    // The delta is a displacement, not a point, so the mapped origin is subtracted to drop the
    // transform's translation.
    Vec2 d = inv.apply(e.delta) - inv.apply({0, 0});
    Vec2 p = position_;
    // Solves refresh()'s placement for the position: view 0, content -50, drag -10 and range 200
    // give 60 / 200 = 0.3.
    if (horizontal && range.x > 0) p.x = (g.view.x - (g.content.x + d.x)) / range.x;
    if (vertical && range.y > 0) p.y = (g.view.y - (g.content.y + d.y)) / range.y;
    p = glm::clamp(p, Vec2{0, 0}, Vec2{1, 1});
    position_ = p;
    // Unlike setNormalizedPosition(), this notifies the bar's listeners, and they run before
    // refresh() has moved the content.
    if (Scrollbar* h = horizontalScrollbar.get()) h->setValue(p.x);
    if (Scrollbar* v = verticalScrollbar.get()) v->setValue(p.y);
    refresh();
}

}  // namespace mischief
