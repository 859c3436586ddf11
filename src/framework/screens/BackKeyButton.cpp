// Back key as a button press, topmost first.
#include "framework/screens/BackKeyButton.h"

#include <algorithm>
#include <vector>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace mischief {

namespace {

// Picks, among the back key buttons shown, the one drawn on top, and presses its Target on Escape.
// topmost filters with shown, ranks by the DrawKey that drawKeyOf builds, and keeps the result in
// one shared Choice stamped with the frame number. Components and scene back handlers ask the same
// function, so within a frame they agree on who owns the key.
struct Choice {
    long frame = -1;
    Ref<BackKeyButton> button;
};

Choice& choice() {
    static Choice c;
    return c;
}

// Draw order of a button: its canvas's sorting order, then the hierarchy (roots in scene order,
// children after their parent and in child order), as the UI draws them.
struct DrawKey {
    int sortingOrder = 0;
    std::vector<size_t> path;
    // Paths compare entry by entry: {0, 2} comes before its child {0, 2, 1} and before its sibling
    // {0, 3}. The greater key is drawn later.
    bool operator<(const DrawKey& o) const {
        if (sortingOrder != o.sortingOrder) return sortingOrder < o.sortingOrder;
        return path < o.path;
    }
};

DrawKey drawKeyOf(const SceneObject& object) {
    DrawKey key;
    bool sorted = false;  // the nearest canvas that sorts itself has been met
    const Transform* t = &object.transform();
    for (;; t = t->parent()) {
        const Canvas* canvas = t->object().getComponent<Canvas>();
        // The walk goes upward, so the first match is the nearest. A nested canvas without
        // overrideSorting is passed over and an ancestor gives the order.
        if (canvas && !sorted && (canvas->isRootCanvas() || canvas->overrideSorting)) {
            key.sortingOrder = canvas->sortingOrder;
            sorted = true;
        }
        if (!t->parent()) break;
        key.path.push_back(t->siblingIndex());
    }
    const auto& objects = t->object().scene().objects();
    const auto root = std::find_if(objects.begin(), objects.end(),
                                   [&](const auto& o) { return o.get() == &t->object(); });
    // Indices were gathered from the leaf up; the root's place goes in last, and the reversal puts
    // it first.
    key.path.push_back(static_cast<size_t>(root - objects.begin()));
    std::reverse(key.path.begin(), key.path.end());
    return key;
}

bool shown(const BackKeyButton& b) {
    return b.isActiveAndEnabled() && b.Target && b.Target->object().activeInHierarchy() &&
           !b.Target->object().isDestroyed();
}

}  // namespace

void BackKeyButton::registerType(TypeRegistry& reg) {
    reg.type<BackKeyButton>("BackKeyButton")
        .classState([] { choice() = Choice{}; })
        .field("Target", &BackKeyButton::Target);
}

BackKeyButton* BackKeyButton::topmost(Engine& engine) {
    Choice& c = choice();
    const long frame = engine.time().frameCount();
    // A stored "none" is returned too, without a second search in that frame.
    if (c.frame == frame) return c.button.get();
    c.frame = frame;
    c.button = nullptr;
    DrawKey best;
    for (BackKeyButton* b : engine.findObjectsOfType<BackKeyButton>()) {
        if (!shown(*b)) continue;
        DrawKey key = drawKeyOf(b->Target->object());
        if (!c.button || best < key) {
            best = std::move(key);
            c.button = b;
        }
    }
    return c.button.get();
}

void BackKeyButton::update() {
    if (input().getKeyDown(Key::Escape) && topmost(engine()) == this) Target->press();
}

}  // namespace mischief
