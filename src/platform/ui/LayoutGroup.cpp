// Row and column layout of child rectangles. Children are anchored to the group's top-left
// corner and placed box by box along the main axis.
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFrame.h"

namespace mischief {

// Collects the eligible children with their current and preferred sizes, works out the spare room,
// then walks a cursor along the main axis and rewrites each child's anchors, size and position.
// Rows and columns share this code through main and cross axis indices, chosen by isVertical. A
// pass overwrites what it read, so later passes start from the sizes set by earlier ones.
void LayoutGroup::registerType(TypeRegistry& reg) {
    reg.type<LayoutGroup>("LayoutGroup")
        .field("padding", &LayoutGroup::padding)
        .field("spacing", &LayoutGroup::spacing)
        .field("childAlignment", &LayoutGroup::childAlignment)
        .field("childControlWidth", &LayoutGroup::childControlWidth)
        .field("childControlHeight", &LayoutGroup::childControlHeight)
        .field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight)
        .field("reverseArrangement", &LayoutGroup::reverseArrangement);
}

void LayoutGroup::applyLayout() {
    UiFrame f;
    if (computeUiFrame(object(), f)) applyLayout(f.rect);
}

namespace {
struct Child {
    RectTransform* rt;
    Vec2 size;       // current size
    Vec2 preferred;  // what it asks for
};
}  // namespace

void LayoutGroup::applyLayout(const UiRect& own) {
    std::vector<Child> kids;
    for (Transform* t : transform().children()) {
        SceneObject& o = t->object();
        if (!o.activeSelf()) continue;
        auto* rt = o.getComponent<RectTransform>();
        if (!rt) continue;
        auto* le = o.getComponent<LayoutElement>();
        // A disabled LayoutElement counts as absent: neither its ignoreLayout nor its preferred
        // sizes apply.
        if (le && le->enabled() && le->ignoreLayout) continue;
        // Uses the same size formula as childFrame. After one pass the anchors coincide, so the
        // size is then sizeDelta alone.
        Vec2 size = (rt->anchorMax - rt->anchorMin) * own.size() + rt->sizeDelta;
        Vec2 pref = size;
        // A Text's measured size replaces the rectangle's, and a LayoutElement can then override
        // either axis on its own.
        if (const Text* text = o.getComponent<Text>()) pref = text->preferredSize();
        if (le && le->enabled()) {
            if (le->preferredWidth >= 0) pref.x = le->preferredWidth;
            if (le->preferredHeight >= 0) pref.y = le->preferredHeight;
        }
        kids.push_back({rt, size, pref});
    }
    if (kids.empty()) return;
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());

    const bool vert = isVertical();
    // These index Vec2 components: 0 is x, 1 is y.
    const int main = vert ? 1 : 0, cross = vert ? 0 : 1;
    const bool controlMain = vert ? childControlHeight : childControlWidth;
    const bool controlCross = vert ? childControlWidth : childControlHeight;
    const bool expandMain = vert ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vert ? childForceExpandWidth : childForceExpandHeight;

    const Vec2 innerMin{own.x + padding.left, own.y + padding.bottom};
    const Vec2 innerSize =
        glm::max(Vec2{own.width - padding.left - padding.right, own.height - padding.top - padding.bottom},
                 Vec2{0, 0});
    const float n = static_cast<float>(kids.size());
    float used = spacing * (n - 1);
    for (auto& k : kids) used += controlMain ? k.preferred[main] : k.size[main];
    // A row 260 wide with three children of 60 and spacing 10 uses 200, so each slot gains 20.
    // Slots start at 0, 90 and 180; children become 80 wide if controlled, else stay 60 within
    // their slot. n is at least 1 after the empty check.
    const float extra = expandMain ? std::max(0.f, innerSize[main] - used) / n : 0;
    const float total = used + extra * n;
    // Alignment along the main axis: x grows right; y is laid from the top down.
    const float alignMain = vert ? 1 - anchorY(childAlignment) : anchorX(childAlignment);
    const float alignCross = vert ? anchorX(childAlignment) : anchorY(childAlignment);
    // When the children overflow, the clamp keeps the block at the leading edge and lets it run
    // past the far end.
    float cursor = std::max(0.f, innerSize[main] - total) * alignMain;

    for (auto& k : kids) {
        float slot = (controlMain ? k.preferred[main] : k.size[main]) + extra;
        float mainSize = controlMain ? slot : k.size[main];
        float crossSize =
            controlCross ? (expandCross ? innerSize[cross] : k.preferred[cross]) : k.size[cross];
        float mainStart = cursor + (slot - mainSize) * alignMain;  // within the slot
        // Unclamped, so a child larger than the room overhangs it, equally on both sides at
        // alignment 0.5.
        float crossStart = (innerSize[cross] - crossSize) * alignCross;
        Vec2 boxMin{0, 0}, boxSize{0, 0};
        boxSize[main] = mainSize;
        boxSize[cross] = crossSize;
        boxMin[cross] = innerMin[cross] + crossStart;
        if (vert)
            boxMin[main] = innerMin.y + innerSize.y - mainStart - mainSize;  // from the top
        else
            boxMin[main] = innerMin.x + mainStart;
        RectTransform& rt = *k.rt;
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.sizeDelta = boxSize;
        // Gives the pivot's offset from the group's top-left corner. For a group rectangle at
        // (-100, -50) sized 200 by 100, a 40 by 30 box at (-100, 20) with a centred pivot gets
        // (20, -15).
        rt.anchoredPosition = boxMin + rt.pivot * boxSize - Vec2{own.x, own.y + own.height};
        cursor += slot + spacing;
    }
}

}  // namespace mischief
