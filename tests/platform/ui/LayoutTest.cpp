// Rectangles on screen: anchors, pivots, canvas scaling, layout groups, masks, fills, alpha and
// draw order as the draw list reports them.
#include <cmath>

#include "UiFixture.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace mischief::test {

using Layout = UiTest;

// Allows a hundredth of a unit for float rounding. The checks do not stop at the first mismatch,
// so a failure reports each side that is off.
void expectRect(const UiRect& got, const UiRect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

TEST_F(Layout, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    struct Case {
        // The position is the pivot's offset from the anchors, and sizeDelta is added to the
        // distance between them. Anchors that coincide make sizeDelta the size itself; stretched
        // ones make it an inset when negative.
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UiRect screen;
    };
    // In the bottom-right case anchor and pivot are both (1, 0), so the right edge is at 1280 - 10
    // = 1270 and x = 1270 - 200 = 1070. In the inset case the width is 1280 - 40 = 1240, leaving
    // 20 on either side.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 650, 100, 50}},       // top-left corner
        {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {200, 100}, {1070, 10, 200, 100}},    // bottom-right
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},  // stretched, inset
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 60}, {0, 5, 1280, 60}},           // bottom bar
        {{0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {0, 0}, {320, 180, 640, 360}},
    };
    SceneObject& c = canvas();
    for (const Case& k : cases) {
        SceneObject& o = engine.activeScene().createObject("R", &c);
        auto* rt = o.addComponent<RectTransform>();
        rt->anchorMin = k.anchorMin;
        rt->anchorMax = k.anchorMax;
        rt->pivot = k.pivot;
        rt->anchoredPosition = k.position;
        rt->sizeDelta = k.sizeDelta;
        // Read straight after the fields are set, with no frame or layout pass between, so the
        // rectangle has to be worked out from their current values.
        expectRect(rt->screenRect(), k.screen);
    }
}

TEST_F(Layout, NestedRectanglesFollowTheirParentsScaleAndRotation) {
    SceneObject& c = canvas();
    SceneObject& parent = rect("Parent", c, {640, 360}, {200, 100});
    SceneObject& child = rect("Child", parent, {0, 0}, {20, 20});  // centred on the parent's lower-left
    auto* crt = child.getComponent<RectTransform>();
    expectRect(crt->screenRect(), {530, 300, 20, 20});
    // Scaling works about the parent's pivot at (640, 360). The child's offset of (-100, -50)
    // doubles to (-200, -100), so its centre is (440, 260) and its 40 x 40 square starts at (420,
    // 240).
    parent.transform().setLocalScale({2, 2, 1});
    expectRect(crt->screenRect(), {420, 240, 40, 40});
    // Undone first, so that the next figures come from the rotation alone.
    parent.transform().setLocalScale({1, 1, 1});
    parent.transform().setLocalEulerAngles({0, 0, 90});  // lower-left corner turns to lower-right
    // A quarter turn anticlockwise takes the offset (-100, -50) to (50, -100), which gives (690,
    // 260).
    Vec2 centre = crt->screenCenter();
    EXPECT_NEAR(centre.x, 690, 0.01f);
    EXPECT_NEAR(centre.y, 260, 0.01f);
    EXPECT_TRUE(crt->containsScreenPoint({690, 260}));
}

TEST_F(Layout, CanvasScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        Vec2 screen;
        // 0 follows the width, 1 follows the height, and values between blend the two ratios
        // geometrically.
        float match;
        float scale;
    };
    SceneObject& c = canvas();
    auto* cv = c.getComponent<Canvas>();
    SceneObject& full = rect("Full", c, {0, 0}, {0, 0});
    // Stretched over the canvas, so it must cover the screen exactly at whatever scale is in
    // force.
    full.getComponent<RectTransform>()->stretchToParent();
    SceneObject& box = rect("Box", c, {640, 360}, {100, 100});
    // On screens of another shape the blend is capped so the canvas keeps 95 % of the reference on
    // its short side (720 * 0.95 = 684 units of height on a wide screen).
    const float wideCap = 720 / 684.f;
    // At 1360 x 720 the ratios are 1.0625 and 1, and halfway between them is sqrt(1.0625), about
    // 1.031, below the cap of 1.053. At 2560 x 720 the halfway value would be sqrt(2), so the cap
    // applies; matching the height alone gives 1 and needs none.
    for (Case k : {Case{{1280, 720}, 0.5f, 1}, Case{{1920, 1080}, 0.5f, 1.5f}, Case{{2560, 720}, 0, wideCap},
                   Case{{2560, 720}, 1, 1}, Case{{2560, 720}, 0.5f, wideCap},
                   Case{{1360, 720}, 0.5f, std::sqrt(1.0625f)}, Case{{1280, 400}, 0.5f, 400 / 684.f}}) {
        engine.input().setScreenSize(k.screen);
        cv->matchWidthOrHeight = k.match;
        EXPECT_NEAR(cv->effectiveScale(), k.scale, 1e-4f);
        expectRect(full.getComponent<RectTransform>()->screenRect(), {0, 0, k.screen.x, k.screen.y});
        EXPECT_NEAR(box.getComponent<RectTransform>()->screenRect().width, 100 * k.scale, 1e-3f);
    }
}

TEST_F(Layout, HorizontalLayoutGroupPlacesChildrenInARow) {
    struct Case {
        TextAnchor alignment;
        // Upper left starts at 340 + 10 = 350, the centred row at 640 - 340 / 2 = 470, and the
        // right-aligned one at 940 - 10 - 340 = 590.
        float firstX;  // screen x of the first child's left edge
        // The 50 high cells sit at 410 - 10 - 50 = 350 when aligned to the top, 360 - 25 = 335 in
        // the middle and 310 + 10 = 320 at the bottom.
        float y;       // screen y of the children's lower edge
    };
    // Group 600 x 100 at (340..940, 310..410), padding 10, spacing 20, three 100 x 50 children:
    // the row is 340 wide.
    for (Case k : {Case{TextAnchor::UpperLeft, 350, 350}, Case{TextAnchor::MiddleCenter, 470, 335},
                   Case{TextAnchor::LowerRight, 590, 320}}) {
        SceneObject& c = canvas("C" + std::to_string(static_cast<int>(k.alignment)));
        SceneObject& g = rect("Row", c, {640, 360}, {600, 100});
        auto* hl = g.addComponent<HorizontalLayoutGroup>();
        hl->padding = {10, 10, 10, 10};
        hl->spacing = 20;
        hl->childAlignment = k.alignment;
        std::vector<RectTransform*> kids;
        for (int i = 0; i < 3; ++i)
            kids.push_back(
                rect("Cell" + std::to_string(i), g, {0, 0}, {100, 50}).getComponent<RectTransform>());
        // A hidden child must not take a slot. If it did, the row would be 120 longer, and the
        // centred and right-aligned cases would start 60 and 120 further left.
        SceneObject& hidden = rect("Hidden", g, {0, 0}, {100, 50});
        hidden.setActive(false);
        // Children are placed by the layout pass, so it has to run before their rectangles are
        // read.
        ui->updateLayout();
        // The step of 120 is one cell of 100 plus the spacing of 20.
        for (int i = 0; i < 3; ++i) expectRect(kids[i]->screenRect(), {k.firstX + 120.f * i, k.y, 100, 50});
        engine.destroy(c);
        step();
    }
}

TEST_F(Layout, ControlledLayoutSharesTheRoom) {
    SceneObject& c = canvas();
    SceneObject& g = rect("Column", c, {640, 360}, {200, 300});
    auto* vl = g.addComponent<VerticalLayoutGroup>();
    // With control on, the group sets the children's sizes, so the 10 x 10 they are created with
    // does not survive the pass.
    vl->childControlWidth = vl->childControlHeight = true;
    vl->childForceExpandWidth = vl->childForceExpandHeight = true;
    vl->spacing = 30;
    auto* a = rect("A", g, {0, 0}, {10, 10}).getComponent<RectTransform>();
    auto* b = rect("B", g, {0, 0}, {10, 10}).getComponent<RectTransform>();
    ui->updateLayout();
    // Children without a size wish share what the spacing leaves: (300 - 30) / 2 each.
    expectRect(a->screenRect(), {540, 375, 200, 135});
    // The column covers 210..510 and fills from the top: A takes 375..510, then comes the gap of
    // 30, and B takes 210..345.
    expectRect(b->screenRect(), {540, 210, 200, 135});
}

TEST_F(Layout, FillAmountCutsTheImage) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
    };
    SceneObject& c = canvas();
    SceneObject& o = image("Gauge", c, {640, 360}, {200, 200});
    auto* img = o.getComponent<Image>();
    img->type = ImageType::Filled;
    // Measures what is really drawn by adding up triangle areas. This equals the visible area
    // because the gauge is the sole graphic on screen and its triangles are expected not to
    // overlap.
    auto drawnArea = [&] {
        const UiDrawList& list = ui->buildDrawList(0, true);
        float area = 0;
        // Written as i + 2 < size so that an empty list, which a fill of 0 may give, yields an
        // area of 0 without unsigned wrap-around.
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            Vec2 p0 = list.vertices[list.indices[i]].position,
                 p1 = list.vertices[list.indices[i + 1]].position,
                 p2 = list.vertices[list.indices[i + 2]].position;
            // Half the cross product of two edges; the absolute value makes the winding direction
            // irrelevant.
            area += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
        }
        return area;
    };
    // The radial amounts stop on symmetry lines of the square, where the share of the angle swept
    // is also the share of the area. An eighth of a turn, for instance, cuts off 40000 / 8 = 5000.
    for (Case k : {Case{FillMethod::Horizontal, 0, 0.3f}, Case{FillMethod::Horizontal, 1, 0.7f},
                   Case{FillMethod::Vertical, 0, 0.5f}, Case{FillMethod::Radial360, 0, 0.125f},
                   Case{FillMethod::Radial360, 2, 0.75f}, Case{FillMethod::Radial180, 1, 0.5f},
                   Case{FillMethod::Radial90, 3, 0.5f}, Case{FillMethod::Radial360, 0, 1},
                   Case{FillMethod::Vertical, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(k.method) << " origin " << k.origin
                                        << " amount " << k.amount);
        img->fillMethod = k.method;
        img->fillOrigin = k.origin;
        img->fillAmount = k.amount;
        EXPECT_NEAR(drawnArea(), 40000 * k.amount, 1);
    }
    // The cut starts at the origin: left-filled 30% covers the left edge only.
    img->fillMethod = FillMethod::Horizontal;
    // The loop leaves the image at a vertical fill of 0, so method, origin and amount are all set
    // again here.
    img->fillOrigin = 0;
    img->fillAmount = 0.3f;
    const UiDrawList& list = ui->buildDrawList(0, true);
    float maxX = 0;
    for (auto& v : list.vertices) maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX, 540 + 60, 0.01f);
}

TEST_F(Layout, NineSlicedSpriteKeepsItsCorners) {
    SceneObject& c = canvas();
    SceneObject& o = image("Panel", c, {640, 360}, {400, 100});
    auto* img = o.getComponent<Image>();
    img->sprite = SpriteShapes::generate("RoundedRect");
    img->type = ImageType::Sliced;
    const UiDrawList& list = ui->buildDrawList(0, true);
    // Three by three patches, each of two triangles with three indices.
    EXPECT_EQ(list.indices.size(), 9u * 6u);
    // The lower-left corner patch is the border's size on screen, whatever the image's size.
    Vec2 lo = list.vertices[0].position, hi = list.vertices[2].position;
    // Relies on the first patch being the lower-left one and on its vertices 0 and 2 being
    // opposite corners.
    EXPECT_NEAR(hi.x - lo.x, 26, 0.01f);
    EXPECT_NEAR(hi.y - lo.y, 26, 0.01f);
}

TEST_F(Layout, GroupAlphaMultipliesIntoTheDrawnColour) {
    SceneObject& c = canvas();
    SceneObject& outer = rect("Outer", c, {640, 360}, {400, 400});
    outer.addComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject& inner = rect("Inner", outer, {200, 200}, {200, 200});
    inner.addComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject& img = image("Img", inner, {100, 100}, {50, 50});
    img.getComponent<Image>()->color = {1, 0, 0, 0.8f};
    SceneObject& free = rect("Free", inner, {100, 100}, {10, 10});
    auto* own = free.addComponent<CanvasGroup>();
    // Cuts this group off from both groups above it: the image keeps 0.9, where multiplying on
    // would give 0.9 * 0.25 = 0.225.
    own->ignoreParentGroups = true;
    own->alpha = 0.9f;
    free.addComponent<Image>();
    const UiDrawList& list = ui->buildDrawList(0, true);
    ASSERT_NE(list.find(img), nullptr);
    // The image's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(list.find(img)->color.a, 0.2f, 1e-5f);
    // The first vertex belongs to this image, since the rectangles around it have no graphic and
    // Free comes after it. The group alpha must already be in the packed colour.
    EXPECT_EQ(list.vertices[0].color, packColor({1, 0, 0, 0.2f}));
    EXPECT_NEAR(list.find(free)->color.a, 0.9f, 1e-5f);
    // Hidden objects are not drawn at all.
    inner.setActive(false);
    // The image itself is still active; hiding an ancestor has to be enough.
    EXPECT_EQ(ui->buildDrawList(0, true).find(img), nullptr);
}

TEST_F(Layout, DrawOrderFollowsCanvasOrderThenHierarchy) {
    // Created first but sorted last, so creation order cannot pass for canvas order.
    SceneObject& top = canvas("Top", 10);
    SceneObject& bottom = canvas("Bottom", -1);
    SceneObject& a = image("A", top, {100, 100}, {10, 10});
    SceneObject& b = image("B", bottom, {100, 100}, {10, 10});
    SceneObject& b2 = image("B2", bottom, {100, 100}, {10, 10});
    const UiDrawList& list = ui->buildDrawList(0, true);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].object.get(), &b);
    EXPECT_EQ(list.items[1].object.get(), &b2);
    EXPECT_EQ(list.items[2].object.get(), &a);
    // Consecutive untextured quads with the same clip share one command.
    EXPECT_EQ(list.commands.size(), 1u);
}

TEST_F(Layout, MaskClipsDrawingAndTouches) {
    SceneObject& c = canvas();
    SceneObject& view = rect("View", c, {640, 360}, {200, 200});
    view.addComponent<RectMask2D>();
    Button& inside = button("Inside", view, {100, 100}, {100, 100});
    Button& outside = button("Outside", view, {400, 100}, {100, 100});  // beyond the view's right edge
    const UiDrawList& list = ui->buildDrawList(0, true);
    expectRect(list.find(inside.object())->clip, {540, 260, 200, 200});
    // The clip has to reach the draw command as well as the item.
    EXPECT_EQ(list.commands.back().clip, (UiRect{540, 260, 200, 200}));
    // This is the centre of the outside button, 540 + 400 = 940, so the mask alone keeps the hit
    // away.
    EXPECT_EQ(ui->raycast({940, 360}), nullptr);
    EXPECT_FALSE(ui->click(outside.object()));
    EXPECT_TRUE(ui->click(inside.object()));
}

TEST_F(Layout, SliderTakesItsValueFromThePointer) {
    SceneObject& c = canvas();
    SceneObject& bar = image("Bar", c, {640, 360}, {400, 40});
    auto* slider = bar.addComponent<Slider>();
    SceneObject& area = rect("Fill Area", bar, {200, 20}, {400, 40});
    SceneObject& fill = image("Fill", area, {0, 0}, {0, 0});
    fill.getComponent<RectTransform>()->stretchToParent();
    slider->fillRect = fill.getComponent<RectTransform>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> seen;
    slider->valueChanged.add([&](float v) { seen.push_back(v); });
    // Gives the new slider a frame before the first press arrives.
    step();
    press({540, 360});              // a quarter along
    EXPECT_EQ(slider->value(), 3);  // 2.5 rounds up
    move({800, 360});
    // (800 - 440) / 400 is 0.9 of the way, hence 9; a pointer past the end, as in the next move,
    // is held at the maximum.
    EXPECT_EQ(slider->value(), 9);
    move({2000, 360});
    EXPECT_EQ(slider->value(), 10);
    release({2000, 360});
    // One entry for each change of value. The release happens where the pointer already was and
    // adds none.
    EXPECT_EQ(seen, (std::vector<float>{3, 9, 10}));
    expectRect(fill.getComponent<RectTransform>()->screenRect(), {440, 340, 400, 40});
    slider->setValue(5);
    // Half the range fills half of the 400 wide area, and it shows without another frame.
    expectRect(fill.getComponent<RectTransform>()->screenRect(), {440, 340, 200, 40});
    slider->setValue(-3);
    EXPECT_EQ(slider->value(), 0);
}

}  // namespace mischief::test
