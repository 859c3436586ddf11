// The UI event system: one pass over the canvases lays them out and lists their graphics in draw
// order; raycasts walk that list from the top; pointer events go to the nearest handler above the
// hit object. The draw list is built from the same pass.
#include "platform/ui/UiService.h"

#include <algorithm>
#include <optional>

#include "core/Engine.h"
#include "core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RecordingGuiBackend.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFrame.h"

namespace mischief {

namespace {

constexpr int kScriptPointer = -100;  // the pointer id click() uses

PointerHandler* handlerOf(Component* c, uint32_t bits) {
    if (!c->isActiveAndEnabled()) return nullptr;
    auto* h = dynamic_cast<PointerHandler*>(c);
    return h && (h->pointerEvents() & bits) ? h : nullptr;
}

// The nearest object from `from` up the hierarchy with a handler for any of `bits`.
SceneObject* handlerObject(SceneObject* from, uint32_t bits) {
    for (SceneObject* o = from; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr)
        for (auto& c : o->components())
            if (handlerOf(c.get(), bits)) return o;
    return nullptr;
}

// Sends one event to every handler of it on `object`; a handler may change the scene meanwhile.
template <class F>
void send(SceneObject* object, uint32_t bit, F&& fn) {
    if (!object) return;
    std::vector<Ref<Component>> targets;
    for (auto& c : object->components())
        if (handlerOf(c.get(), bit)) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (Component* c = ref.get())
            if (auto* h = handlerOf(c, bit)) fn(*h);
}

UiRect screenBounds(const UiFrame& f) {
    const UiRect& r = f.rect;
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 p : {r.min(), r.max(), Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y}}) {
        Vec2 q = f.toScreen.apply(p);
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return UiRect::fromMinMax(lo, hi);
}

bool isAncestorOrSelf(const SceneObject& ancestor, const SceneObject& o) {
    return &ancestor == &o || o.transform().isChildOf(ancestor.transform());
}

}  // namespace

struct UiService::ObjectParts {
    std::vector<ObjectId> snapshot;  // the components these parts were sorted from
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    bool mask = false;
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
    std::vector<LayoutGroup*> layouts;
    std::vector<ScrollRect*> scrolls;
    std::vector<Selectable*> selectables;
    std::vector<RectMask2D*> masks;
    uint64_t seen = 0;

    bool sortedFrom(const SceneObject& o) const {
        const auto& comps = o.components();
        if (snapshot.size() != comps.size()) return false;
        for (size_t i = 0; i < comps.size(); ++i)
            if (snapshot[i] != comps[i]->id()) return false;
        return true;
    }
    // A nested canvas that sorts itself is drawn on its own, not inside its parent's pass.
    bool sortsItself() const { return canvas && canvas->enabled() && canvas->overrideSorting; }
};

struct UiService::Entry {
    Graphic* graphic;
    SceneObject* object;
    UiFrame frame;
    UiRect clip;
    GroupState group;
};

// What a canvas's last layout pass read, object by object in the order it reached them, and the
// entries it listed. The pass is a function of what it reads: when every input is unchanged it
// lists the same entries, and its only writes (control tints) would write what is already there,
// so the entries are reused and the pass skipped. Inputs are taken as the pass reached each object,
// so a write it made to an object it had already passed shows as a change next frame, as it did.
// Layout groups and scroll views read more than their own object (children's texts, scroll bars):
// a canvas with one enabled is laid out every frame.
struct UiService::CanvasCache {
    struct Rect {
        Vec2 anchorMin{0, 0}, anchorMax{0, 0}, pivot{0, 0}, anchoredPosition{0, 0}, sizeDelta{0, 0};
        bool operator==(const Rect&) const = default;
    };
    struct Node {
        ObjectParts* parts;
        Vec3 localPosition;
        Quat localRotation;
        Vec3 localScale;
        Rect rect;
        uint64_t enabled;     // enabledBits() of its components
        GroupState group;     // what the canvas groups add up to on it
        uint32_t firstChild;  // its children in `children`, all of them, in order
        uint32_t childCount;
        uint32_t firstSelectable;  // its parts' selectables in `controls`
    };
    enum class ChildState : uint8_t { Hidden, SortsItself, Visited };
    struct Child {
        ObjectId id;
        ChildState state;
        ObjectParts* parts;  // for SortsItself
    };
    // A control's tint inputs, and the tint it left on its graphic.
    struct Control {
        bool interactable, pressed, hovered;
        Transition transition;
        ColorBlock colors;
        Graphic* target;
        Color tint;
        bool operator==(const Control&) const = default;
    };

    UiFrame frame;  // the canvas's own
    GroupState group;
    UiRect clip;
    std::vector<Node> nodes;
    std::vector<Child> children;
    std::vector<Control> controls;
    std::vector<Entry> entries;
    bool reusable = true;  // false: something on it is laid out every frame
    uint64_t used = 0;     // the last pass that checked or built it

    void restart(const UiFrame& f, GroupState g, UiRect c) {
        frame = f;
        group = g;
        clip = c;
        nodes.clear();
        children.clear();
        controls.clear();
        entries.clear();
        reusable = true;
    }

    static Rect rectOf(const ObjectParts& parts) {
        const RectTransform* r = parts.rect;
        return r ? Rect{r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta} : Rect{};
    }
    // Bit i set when the object's component i is enabled; nullopt when there are too many to fit
    // (such an object is never reused).
    static std::optional<uint64_t> enabledBits(const SceneObject& o) {
        const auto& comps = o.components();
        if (comps.size() > 64) return std::nullopt;
        uint64_t bits = 0;
        for (size_t i = 0; i < comps.size(); ++i) bits |= uint64_t{comps[i]->enabled()} << i;
        return bits;
    }
    // The object still has the components `parts` were sorted from, each enabled as `enabled` says
    // (one pass over them: they are read for both).
    static bool componentsAsRecorded(const ObjectParts& parts, const SceneObject& o, uint64_t enabled) {
        const auto& comps = o.components();
        if (comps.size() != parts.snapshot.size() || comps.size() > 64) return false;
        uint64_t bits = 0;
        for (size_t i = 0; i < comps.size(); ++i) {
            const Component& c = *comps[i];
            if (c.id() != parts.snapshot[i]) return false;
            bits |= uint64_t{c.enabled()} << i;
        }
        return bits == enabled;
    }
    // `parts` are those of the control's own object (whose first graphic is its default target).
    static Control controlOf(const Selectable& s, const ObjectParts& parts) {
        Graphic* g = s.targetGraphic.get();
        if (!g && !parts.graphics.empty()) g = parts.graphics.front();
        return {s.interactable,         s.isPressed(), s.isHovered(), s.transition, s.colors, g,
                g ? g->tint() : Color{}};
    }
};

UiService::UiService(Engine& engine) : engine_(engine), gui_(std::make_unique<RecordingGuiBackend>()) {}

UiService::~UiService() = default;

void UiService::setGuiBackend(std::unique_ptr<GuiBackend> backend) {
    gui_ = backend ? std::move(backend) : std::make_unique<RecordingGuiBackend>();
}

// ---- canvases ----

void UiService::addCanvas(Canvas& canvas) {
    for (auto& s : canvases_)
        if (s.canvas.get() == &canvas) return;
    canvases_.push_back({Ref<Canvas>(&canvas), ++canvasSequence_, nullptr});
}

void UiService::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const CanvasSlot& s) { return !s.canvas || s.canvas.get() == &canvas; });
}

std::vector<const UiService::CanvasSlot*> UiService::slotsInOrder(int display) const {
    std::vector<const CanvasSlot*> slots;
    if (display < 0 || display >= displayCount_) return {};
    slots.reserve(canvases_.size());
    for (auto& s : canvases_) {
        Canvas* c = s.canvas.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        Canvas* root = rootCanvasOf(c->object());
        if (c != root && !c->overrideSorting) continue;  // drawn inside its outer canvas
        if (!root || root->targetDisplay != display) continue;
        slots.push_back(&s);
    }
    // Sequences are unique, so this order is total and a plain sort (no buffer to allocate) keeps it.
    std::sort(slots.begin(), slots.end(), [](const CanvasSlot* a, const CanvasSlot* b) {
        if (a->canvas->sortingOrder != b->canvas->sortingOrder)
            return a->canvas->sortingOrder < b->canvas->sortingOrder;
        return a->sequence < b->sequence;
    });
    return slots;
}

std::vector<Canvas*> UiService::canvasesInOrder(int display) const {
    std::vector<Canvas*> out;
    for (const CanvasSlot* s : slotsInOrder(display)) out.push_back(s->canvas.get());
    return out;
}

// ---- the pass ----

UiService::ObjectParts& UiService::partsOf(const SceneObject& o) const {
    const ObjectId id = o.id();
    const uint64_t key = static_cast<uint64_t>(id.index) << 32 | id.generation;
    auto& slot = parts_[key];
    if (!slot) slot = std::make_unique<ObjectParts>();
    if (!slot->sortedFrom(o)) {
        // Refilled in place: a canvas cache may hold on to these parts.
        *slot = ObjectParts{};
        for (auto& owned : o.components()) {
            Component* c = owned.get();
            slot->snapshot.push_back(c->id());
            if (auto* r = dynamic_cast<RectTransform*>(c))
                slot->rect = slot->rect ? slot->rect : r;
            else if (auto* g = dynamic_cast<Graphic*>(c))
                slot->graphics.push_back(g);
            else if (auto* s = dynamic_cast<Selectable*>(c))
                slot->selectables.push_back(s);
            else if (auto* cg = dynamic_cast<CanvasGroup*>(c))
                slot->groups.push_back(cg);
            else if (auto* cv = dynamic_cast<Canvas*>(c))
                slot->canvas = slot->canvas ? slot->canvas : cv;
            else if (auto* l = dynamic_cast<LayoutGroup*>(c))
                slot->layouts.push_back(l);
            else if (auto* sr = dynamic_cast<ScrollRect*>(c))
                slot->scrolls.push_back(sr);
            else if (auto* m = dynamic_cast<RectMask2D*>(c))
                slot->masks.push_back(m);
        }
    }
    slot->seen = pass_;
    return *slot;
}

namespace {

// A parent's group state combined with the canvas groups on a child.
template <class Groups>
GroupState withGroups(GroupState g, const Groups& groups) {
    for (auto* grp : groups) {
        if (!grp->enabled()) continue;
        if (grp->ignoreParentGroups) g = GroupState{};
        g.add(*grp);
    }
    return g;
}

}  // namespace

bool UiService::stillLaidOut(const CanvasCache& cache, Canvas& canvas, const UiFrame& frame, GroupState group,
                             UiRect clip) const {
    using Cache = CanvasCache;
    if (!cache.reusable || !(cache.frame == frame) || !(cache.group == group) || !(cache.clip == clip) ||
        cache.nodes.empty())
        return false;
    struct Check {
        const Cache& cache;
        uint64_t pass;
        size_t next = 0;
        // `o`'s components are as recorded; `g` is its group state now.
        bool node(const SceneObject& o, GroupState g) {
            const Cache::Node& n = cache.nodes[next++];
            const ObjectParts& parts = *n.parts;
            n.parts->seen = pass;
            const Transform& t = o.transform();
            if (!(n.group == g) || t.localPosition() != n.localPosition ||
                t.localRotation() != n.localRotation || t.localScale() != n.localScale ||
                !(Cache::rectOf(parts) == n.rect))
                return false;
            for (size_t i = 0; i < parts.selectables.size(); ++i)
                if (!(Cache::controlOf(*parts.selectables[i], parts) ==
                      cache.controls[n.firstSelectable + i]))
                    return false;
            const auto& kids = t.children();
            if (kids.size() != n.childCount) return false;
            for (size_t i = 0; i < kids.size(); ++i) {
                const SceneObject& child = kids[i]->object();
                const Cache::Child& c = cache.children[n.firstChild + i];
                if (child.id() != c.id) return false;
                if (!child.activeInHierarchy()) {
                    if (c.state != Cache::ChildState::Hidden) return false;
                    continue;
                }
                if (c.state == Cache::ChildState::Hidden) return false;
                if (c.state == Cache::ChildState::SortsItself) {
                    if (!c.parts->sortedFrom(child) || !c.parts->sortsItself()) return false;
                    c.parts->seen = pass;
                    continue;
                }
                const Cache::Node& cn = cache.nodes[next];
                if (!Cache::componentsAsRecorded(*cn.parts, child, cn.enabled) || cn.parts->sortsItself())
                    return false;
                if (!node(child, withGroups(g, cn.parts->groups))) return false;
            }
            return true;
        }
    } check{cache, pass_};
    const Cache::Node& root = cache.nodes.front();
    return Cache::componentsAsRecorded(*root.parts, canvas.object(), root.enabled) &&
           check.node(canvas.object(), group);
}

std::vector<UiService::Entry> UiService::collect(int display, bool applyLayout) const {
    std::vector<Entry> out;
    const Vec2 screen = engine_.input().screenSize();
    const UiRect screenRect{0, 0, screen.x, screen.y};

    struct Visitor {
        const UiService& ui;
        std::vector<Entry>& out;
        bool layout;
        CanvasCache* record;  // what the pass reads goes here (a layout pass of display 0)
        void visit(SceneObject& o, ObjectParts& parts, const UiFrame& f, GroupState g, UiRect clip) {
            size_t at = 0;
            if (record) {
                at = record->nodes.size();
                const std::optional<uint64_t> bits = CanvasCache::enabledBits(o);
                if (!bits) record->reusable = false;
                const Transform& t = o.transform();
                record->nodes.push_back({&parts, t.localPosition(), t.localRotation(), t.localScale(),
                                         CanvasCache::rectOf(parts), bits.value_or(0), g, 0, 0,
                                         static_cast<uint32_t>(record->controls.size())});
            }
            if (layout) {
                for (auto* lg : parts.layouts)
                    if (lg->enabled()) lg->applyLayout(f.rect);
                for (auto* sr : parts.scrolls)
                    if (sr->enabled()) sr->refresh();
                for (auto* s : parts.selectables)
                    if (s->enabled()) s->refreshTint();
            }
            if (record) {
                for (auto* lg : parts.layouts) record->reusable = record->reusable && !lg->enabled();
                for (auto* sr : parts.scrolls) record->reusable = record->reusable && !sr->enabled();
                for (auto* s : parts.selectables)
                    record->controls.push_back(CanvasCache::controlOf(*s, parts));
            }
            for (auto* m : parts.masks)
                if (m->enabled()) clip = clip.intersect(screenBounds(f));
            for (auto* gr : parts.graphics)
                if (gr->enabled()) out.push_back({gr, &o, f, clip, g});
            const auto& kids = o.transform().children();
            size_t firstChild = 0;
            if (record) {
                firstChild = record->children.size();
                record->nodes[at].firstChild = static_cast<uint32_t>(firstChild);
                record->nodes[at].childCount = static_cast<uint32_t>(kids.size());
                record->children.resize(firstChild + kids.size());
            }
            for (size_t i = 0; i < kids.size(); ++i) {
                SceneObject& child = kids[i]->object();
                CanvasCache::Child* seen = record ? &record->children[firstChild + i] : nullptr;
                if (seen) *seen = {child.id(), CanvasCache::ChildState::Hidden, nullptr};
                if (!child.activeInHierarchy()) continue;
                ObjectParts& cp = ui.partsOf(child);
                if (cp.sortsItself()) {
                    if (seen) *seen = {child.id(), CanvasCache::ChildState::SortsItself, &cp};
                    continue;
                }
                if (seen) seen->state = CanvasCache::ChildState::Visited;
                // (`seen` is taken afresh for each child: the list grows as the child is visited.)
                visit(child, cp, childFrame(f, child, cp.rect), withGroups(g, cp.groups), clip);
            }
        }
    };

    if (++pass_ % 512 == 0) {
        std::erase_if(parts_, [&](const auto& kv) { return kv.second->seen + 512 < pass_; });
        // A cache left unchecked as long holds parts that may have just gone.
        for (const CanvasSlot& s : canvases_)
            if (s.cache && s.cache->used + 512 < pass_) s.cache.reset();
    }
    const bool cached = display == 0;
    for (const CanvasSlot* slot : slotsInOrder(display)) {
        Canvas* c = slot->canvas.get();
        UiFrame f;
        if (c->isRootCanvas())
            f = canvasFrame(*c);
        else if (!computeUiFrame(c->object(), f))
            continue;
        ObjectParts& rootParts = partsOf(c->object());
        const GroupState g = groupStateOf(c->object(), rootParts.groups);
        CanvasCache* cache = cached ? slot->cache.get() : nullptr;
        if (cache && stillLaidOut(*cache, *c, f, g, screenRect)) {
            cache->used = pass_;
            out.insert(out.end(), cache->entries.begin(), cache->entries.end());
            continue;
        }
        if (cached && !applyLayout) {
            // A pass that lays nothing out reads what a layout pass may yet change: it records nothing.
            slot->cache.reset();
            cache = nullptr;
        } else if (cached && !cache) {
            slot->cache = std::make_unique<CanvasCache>();
            cache = slot->cache.get();
        }
        const size_t first = out.size();
        if (cache) {
            cache->restart(f, g, screenRect);
            cache->used = pass_;
        }
        Visitor{*this, out, applyLayout, cache}.visit(c->object(), rootParts, f, g, screenRect);
        if (cache) cache->entries.assign(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    }
    return out;
}

void UiService::updateLayout() {
    collect(0, true);
}

SceneObject* UiService::raycast(Vec2 screen) const {
    return hitObject(screen);
}

SceneObject* UiService::hitObject(Vec2 screen) const {
    return hitObject(collect(0, false), screen);
}

SceneObject* UiService::hitObject(const std::vector<Entry>& entries, Vec2 screen) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Entry& e = *it;
        if (!e.graphic->raycastTarget || !e.group.blocksRaycasts || !e.clip.contains(screen)) continue;
        Vec2 local = e.frame.toScreen.inverse().apply(screen);
        if (e.graphic->hitTest(local, e.frame.rect)) return e.object;
    }
    return nullptr;
}

bool UiService::isScreenPointOverUI(Vec2 screen) const {
    return hitObject(screen) != nullptr;
}

bool UiService::isPointerOverUI() const {
    bool any = false;
    for (auto& [id, p] : pointers_) {
        if (id == kScriptPointer) continue;
        any = true;
        if (isScreenPointOverUI(p.position)) return true;
    }
    return !any && isScreenPointOverUI(engine_.input().mousePosition());
}

bool UiService::isPointerOverUI(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it != pointers_.end()) return isScreenPointOverUI(it->second.position);
    if (pointerId == -1) return isScreenPointOverUI(engine_.input().mousePosition());
    for (const Touch& t : engine_.input().touches())
        if (t.fingerId == pointerId) return isScreenPointOverUI(t.position);
    return false;
}

// ---- pointer events ----

PointerEvent UiService::makeEvent(int id, const Pointer& p, Vec2 delta) const {
    PointerEvent e;
    e.pointerId = id;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.pressed = p.press;
    e.dragging = p.dragging;
    return e;
}

void UiService::pointerDown(int id, Vec2 screen) {
    if (pointers_.count(id)) pointerUp(id, screen);
    Pointer p;
    p.position = p.pressPosition = screen;
    SceneObject* hit = hitObject(screen);
    p.press = handlerObject(hit, kPointerDown | kPointerClick);
    p.drag = handlerObject(hit, kPointerBeginDrag | kPointerDrag | kPointerEndDrag);
    // A press anywhere but on the focused field ends its edit.
    if (InputField* f = focused_.get(); f && (!hit || !isAncestorOrSelf(f->object(), *hit)))
        f->deactivateInputField();
    if (id >= 0 || id == kScriptPointer) {
        p.hover = handlerObject(hit, kPointerEnter);
        PointerEvent e = makeEvent(id, p, {0, 0});
        e.hit = hit;
        send(p.hover.get(), kPointerEnter, [&](PointerHandler& h) { h.onPointerEnter(e); });
    }
    pointers_[id] = p;
    PointerEvent e = makeEvent(id, p, {0, 0});
    e.hit = hit;
    send(p.press.get(), kPointerDown, [&](PointerHandler& h) { h.onPointerDown(e); });
    // Sticks and sliders follow the finger from the first pixel.
    auto it = pointers_.find(id);
    if (it != pointers_.end() && it->second.drag) {
        SceneObject* d = it->second.drag.get();
        bool immediate = false;
        for (auto& c : d->components())
            if (handlerOf(c.get(), kPointerNoDragThreshold)) immediate = true;
        if (immediate) {
            it->second.dragging = true;
            PointerEvent b = makeEvent(id, it->second, {0, 0});
            send(d, kPointerBeginDrag, [&](PointerHandler& h) { h.onBeginDrag(b); });
        }
    }
}

void UiService::pointerMove(int id, Vec2 screen) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Vec2 delta = screen - it->second.position;
    if (delta == Vec2{0, 0}) return;
    it->second.position = screen;
    Pointer& p = it->second;
    if (p.drag && !p.dragging && glm::length(screen - p.pressPosition) >= dragThreshold) {
        p.dragging = true;
        PointerEvent b = makeEvent(id, p, delta);
        send(p.drag.get(), kPointerBeginDrag, [&](PointerHandler& h) { h.onBeginDrag(b); });
        it = pointers_.find(id);
        if (it == pointers_.end()) return;
        if (it->second.press != it->second.drag) {
            // The drag belongs to something else now (a scroll view under a button): the button
            // is released without a click.
            PointerEvent u = makeEvent(id, it->second, {0, 0});
            SceneObject* pressed = it->second.press.get();
            it->second.press = nullptr;
            it->second.eligibleForClick = false;
            send(pressed, kPointerUp, [&](PointerHandler& h) { h.onPointerUp(u); });
            it = pointers_.find(id);
            if (it == pointers_.end()) return;
        }
    }
    if (it->second.dragging && it->second.drag) {
        PointerEvent d = makeEvent(id, it->second, delta);
        send(it->second.drag.get(), kPointerDrag, [&](PointerHandler& h) { h.onDrag(d); });
    }
}

void UiService::pointerUp(int id, Vec2 screen) {
    pointerMove(id, screen);
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    pointers_.erase(it);
    SceneObject* hit = hitObject(screen);
    PointerEvent e = makeEvent(id, p, {0, 0});
    e.hit = hit;
    send(p.press.get(), kPointerUp, [&](PointerHandler& h) { h.onPointerUp(e); });
    SceneObject* clickTarget = handlerObject(hit, kPointerClick);
    if (p.eligibleForClick && p.press && clickTarget == p.press.get())
        send(clickTarget, kPointerClick, [&](PointerHandler& h) { h.onPointerClick(e); });
    if (p.dragging && p.drag) send(p.drag.get(), kPointerEndDrag, [&](PointerHandler& h) { h.onEndDrag(e); });
    if (p.hover) send(p.hover.get(), kPointerExit, [&](PointerHandler& h) { h.onPointerExit(e); });
}

void UiService::cancelPointer(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    it->second.eligibleForClick = false;
    pointerUp(id, it->second.position);
}

void UiService::updateMouseHover(const std::vector<Entry>* entries) {
    const Vec2 mouse = engine_.input().mousePosition();
    SceneObject* over = handlerObject(entries ? hitObject(*entries, mouse) : hitObject(mouse), kPointerEnter);
    if (over == mouseHover_.get()) return;
    PointerEvent e;
    e.pointerId = -1;
    e.position = engine_.input().mousePosition();
    e.hit = over;
    SceneObject* old = mouseHover_.get();
    mouseHover_ = over;
    send(old, kPointerExit, [&](PointerHandler& h) { h.onPointerExit(e); });
    send(over, kPointerEnter, [&](PointerHandler& h) { h.onPointerEnter(e); });
}

void UiService::input() {
    const std::vector<Entry> laidOut = collect(0, true);
    Input& in = engine_.input();
    std::vector<int> seen;
    const std::vector<Touch> touches = in.touches();  // handlers may touch the input
    for (const Touch& t : touches) {
        seen.push_back(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                pointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (!pointers_.count(t.fingerId))
                    pointerDown(t.fingerId, t.position);
                else
                    pointerMove(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                if (pointers_.count(t.fingerId)) pointerUp(t.fingerId, t.position);
                break;
            case TouchPhase::Canceled:
                pointerMove(t.fingerId, t.position);
                cancelPointer(t.fingerId);
                break;
        }
    }
    // Pointers whose touch vanished without an end (focus lost, scene switch) are cancelled.
    std::vector<int> lost;
    for (auto& [id, p] : pointers_)
        if (id != kScriptPointer && std::find(seen.begin(), seen.end(), id) == seen.end()) lost.push_back(id);
    for (int id : lost) cancelPointer(id);
    // No touch and no pointer: no handler ran since the layout pass, so what it listed still
    // stands and the mouse is tested against it instead of a second pass.
    const bool untouched = touches.empty() && lost.empty();
    updateMouseHover(untouched ? &laidOut : nullptr);

    if (InputField* f = focused_.get()) {
        if (in.getKeyDown(Key::Backspace)) f->backspace();
        if (in.getKeyDown(Key::Return)) f->deactivateInputField();
    }
}

bool UiService::click(SceneObject& target, std::string* reason) {
    auto refuse = [&](const std::string& why) {
        if (reason) *reason = why;
        return false;
    };
    if (target.isDestroyed() || !target.activeInHierarchy()) return refuse("it is hidden");
    UiFrame f;
    if (!computeUiFrame(target, f)) return refuse("it is not on a canvas");
    Canvas* root = rootCanvasOf(target);
    if (root && (!root->isActiveAndEnabled() || root->targetDisplay >= displayCount_))
        return refuse("its canvas is not shown on this display (display " +
                      std::to_string(root->targetDisplay) + ")");
    updateLayout();
    computeUiFrame(target, f);
    const Vec2 at = f.toScreen.apply(f.rect.center());
    const Vec2 screen = engine_.input().screenSize();
    if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) return refuse("its centre is off screen");
    SceneObject* hit = hitObject(at);
    if (!hit) return refuse("nothing at its centre catches touches (no raycast target)");
    if (!isAncestorOrSelf(target, *hit)) return refuse("it is covered by " + hit->path());
    SceneObject* handler = handlerObject(hit, kPointerDown | kPointerClick);
    if (!handler) return refuse("nothing on it takes clicks");
    bool interactable = true;
    for (auto* s : handler->getComponents<Selectable>())
        if (s->isActiveAndEnabled() && !s->isInteractable()) interactable = false;
    pointerDown(kScriptPointer, at);
    pointerUp(kScriptPointer, at);
    if (!interactable) return refuse("it is not interactable");
    return true;
}

// ---- text input ----

InputField* UiService::focusedField() const {
    return focused_.get();
}

void UiService::focus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    focused_ = field;
    if (old && old->isFocused()) old->deactivateInputField();
    if (field) {
        if (textHost_.start) {
            UiRect r;
            if (auto* rt = field->object().getComponent<RectTransform>()) r = rt->screenRect();
            textHost_.start(r);
        }
    } else if (textHost_.stop) {
        textHost_.stop();
    }
}

void UiService::typeText(std::string_view utf8) {
    if (InputField* f = focused_.get()) f->insertText(utf8);
}

// ---- drawing ----

const UiDrawList& UiService::buildDrawList(int display, bool force) {
    const long frame = engine_.time().frameCount();
    if (!force && drawList_.frame == frame && drawListDisplay_ == display) return drawList_;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint64_t generation = Font::atlasGeneration();
        drawList_.clear();
        drawList_.screenSize = engine_.input().screenSize();
        drawList_.frame = frame;
        drawListDisplay_ = display;
        for (const Entry& e : collect(display, true)) {
            UiDrawContext ctx;
            ctx.toScreen = e.frame.toScreen;
            ctx.rect = e.frame.rect;
            ctx.canvasScale = e.frame.scale;
            ctx.alpha = e.group.alpha;
            ctx.clip = e.clip;
            const Graphic& g = *e.graphic;
            Color c = g.color, t = g.tint();
            drawList_.items.push_back(
                {Ref<SceneObject>(e.object),
                 &g,
                 screenBounds(e.frame),
                 {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * e.group.alpha * g.crossFadeAlpha()},
                 e.clip});
            if (e.clip.empty()) continue;
            g.draw(drawList_, ctx);
        }
        // A font atlas that grew while drawing moved glyphs already placed: build once more.
        if (Font::atlasGeneration() == generation) break;
    }
    return drawList_;
}

void UiService::beginGui() {
    gui_->beginFrame(engine_.input().screenSize());
}

void UiService::sceneUnloading(Scene&) {
    pointers_.clear();
    mouseHover_ = nullptr;
    if (InputField* f = focused_.get()) f->deactivateInputField();
    focused_ = nullptr;
}

}  // namespace mischief
