// A canvas whose layout inputs did not change reuses its last layout pass. Every kind of change
// that moves, shows, hides or re-tints something must still show in the very next frame.
#include <functional>

#include "UiFixture.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"

namespace mischief::test {
namespace {

// Observes layout through raycasts: a probe point names the topmost object hit there, so a pass
// that was wrongly reused shows up as the old name. Positions given to the helpers are centres
// measured from the parent's lower-left corner. The panel covers 440..840 by 260..460, for
// example, so the button at (200, 100) inside it has its centre at (640, 360) on screen.
class LayoutReuse : public UiTest {
  protected:
    // Canvas
    //   Under     image where Button is, drawn below it
    //   Panel     rectangle 400 x 200 in the middle of the screen, with a canvas group
    //     Button  100 x 50 in the middle of the panel (screen 590..690, 335..385)
    //   Spare     hidden image at (100, 100)
    //   Bare      rectangle without a graphic at (300, 600)
    // Lists       a canvas laid out every frame, for what it holds:
    //   Row       horizontal layout: First (hidden), Second, each 100 wide, from x = 800
    //   View      scroll view over Content (its left half shows), with a horizontal bar
    // Overlay     a canvas sorted below Canvas, with an image at (640, 360)
    void SetUp() override {
        UiTest::SetUp();
        build();
    }
    // Starts a case afresh.
    void rebuild() {
        // build() uses the same names again and get() looks objects up by path, so the old
        // canvases go first and a frame passes before new ones are made.
        engine.destroy(*main);
        engine.destroy(*overlay);
        engine.destroy(*lists);
        // One case enlarges the screen; the probe points of the others hold only at this size.
        engine.input().setScreenSize({1280, 720});
        step();
        build();
    }
    void build() {
        main = &canvas("Canvas");
        // Created before the panel, so it is drawn beneath the button and takes the hit once the
        // button stops doing so.
        image("Under", *main, {640, 360}, {100, 50});
        panel = &rect("Panel", *main, {640, 360}, {400, 200});
        group = panel->addComponent<CanvasGroup>();
        buttonObject = &button("Button", *panel, {200, 100}, {100, 50}).object();
        image("Spare", *main, {100, 100}, {60, 60}).setActive(false);
        rect("Bare", *main, {300, 600}, {60, 60});

        lists = &canvas("Lists");
        SceneObject& row = rect("Row", *lists, {900, 100}, {200, 50});
        row.addComponent<HorizontalLayoutGroup>();
        // While First is hidden, Second takes the first slot at 800..900. Showing First pushes
        // Second to 900..1000, where the probe at x = 950 finds it.
        image("First", row, {0, 0}, {100, 50}).setActive(false);
        image("Second", row, {0, 0}, {100, 50});

        SceneObject& view = image("View", *lists, {1000, 600}, {200, 100});
        auto* scroll = view.addComponent<ScrollRect>();
        scroll->vertical = false;
        // Content is twice as wide as the view and starts at its left edge, covering 900..1300.
        // Left fills the visible 900..1100; with the bar at 1 the content has moved 200 to the
        // left and Right is there instead.
        SceneObject& content = rect("Content", view, {200, 50}, {400, 100});
        image("Left", content, {100, 50}, {200, 100});
        image("Right", content, {300, 50}, {200, 100});
        scroll->content = content.getComponent<RectTransform>();
        SceneObject& barObject = image("Bar", *lists, {1000, 530}, {200, 20});
        bar = barObject.addComponent<Scrollbar>();
        SceneObject& handle = image("Handle", barObject, {0, 0}, {0, 0});
        handle.getComponent<RectTransform>()->stretchToParent();
        bar->handleRect = handle.getComponent<RectTransform>();
        scroll->horizontalScrollbar = bar;
        // Starts at the left end, so that the scroll case begins with Left in view.
        bar->setValueWithoutNotify(0);

        // Its image lies exactly behind the button, so a probe at the centre reaches it only when
        // this canvas is sorted above the main one or the main one is disabled.
        overlay = &canvas("Overlay", -1);
        image("OverlayImage", *overlay, {640, 360}, {100, 50});
        step(3);  // laid out, then reused
    }

    SceneObject& get(const std::string& path) {
        SceneObject* o = engine.activeScene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    RectTransform& rectOf(const std::string& path) { return *get(path).getComponent<RectTransform>(); }
    std::string hitAt(Vec2 screen) {
        SceneObject* hit = ui->raycast(screen);
        // A miss gets a name of its own, so cases can expect it like any other hit and failures
        // print readable text.
        return hit ? hit->name() : "nothing";
    }

    SceneObject* main = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* buttonObject = nullptr;
    SceneObject* overlay = nullptr;
    SceneObject* lists = nullptr;
    CanvasGroup* group = nullptr;
    Scrollbar* bar = nullptr;
};

TEST_F(LayoutReuse, EveryChangeOfLayoutShowsInTheNextFrame) {
    auto& t = *this;
    struct Case {
        const char* change;
        // Runs after rebuild(), so it has to reach its objects through t at that moment. A pointer
        // taken while the table is built would name an object that rebuild() has destroyed.
        std::function<void()> make;
        Vec2 probe;
        const char* before;  // what the probe hits before the change
        const char* after;   // and after it, one frame later
    };
    // Probes sit where the old and the new layout give different answers, except in the disabled
    // group case, where the hit must stay the same.
    const Case cases[] = {
        {"anchored position",
         [&] { t.rectOf("Canvas/Panel/Button").anchoredPosition.x += 300; },
         {940, 360},
         "nothing",
         "Button"},
        {"size",
         [&] {
             // The button grows about its centre from 590..690 to 440..840, which takes in x =
             // 800.
             t.rectOf("Canvas/Panel/Button").sizeDelta = {400, 50};
         },
         {800, 360},
         "nothing",
         "Button"},
        {"anchors",
         [&] {
             // The offset of (200, 100) now counts from the panel's upper-left corner at (440,
             // 460), which puts the centre at (640, 560).
             t.rectOf("Canvas/Panel/Button").anchorMin = t.rectOf("Canvas/Panel/Button").anchorMax = {0, 1};
         },
         {640, 560},
         "nothing",
         "Button"},
        {"pivot",
         [&] {
             // The lower-left corner now lies where the centre was, so the button covers 640..740
             // by 360..410.
             t.rectOf("Canvas/Panel/Button").pivot = {0, 0};
         },
         {700, 400},
         "nothing",
         "Button"},
        {"local position",
         [&] {
             // Local position is measured from the panel's pivot in its middle, not from the
             // anchor, so 300 leads to x = 640 + 300 = 940.
             t.buttonObject->transform().setLocalPosition({300, 0, 0});
         },
         {940, 360},
         "nothing",
         "Button"},
        {"scale tween",
         [&] {
             // Four times 100 is 400, so the button covers 440..840 although its size field is
             // unchanged.
             t.buttonObject->transform().setLocalScale({4, 1, 1});
         },
         {800, 360},
         "nothing",
         "Button"},
        {"rotation",
         [&] {
             // Turned on its side the button is 50 wide and 100 high, so its upper edge rises from
             // 385 to 410 and passes the probe at 400.
             t.buttonObject->transform().setLocalEulerAngles({0, 0, 90});
         },
         {640, 400},
         "nothing",
         "Button"},
        {"parent moved",
         [&] { t.rectOf("Canvas/Panel").anchoredPosition.y -= 200; },
         {640, 160},
         "nothing",
         "Button"},
        {"hidden", [&] { t.buttonObject->setActive(false); }, {640, 360}, "Button", "Under"},
        {"shown", [&] { t.get("Canvas/Spare").setActive(true); }, {100, 100}, "nothing", "Spare"},
        {"graphic disabled",
         [&] { t.buttonObject->getComponent<Image>()->setEnabled(false); },
         {640, 360},
         "Button",
         "Under"},
        {"graphic added", [&] { t.get("Canvas/Bare").addComponent<Image>(); }, {300, 600}, "nothing", "Bare"},
        {"child created",
         [&] {
             t.image("New", *t.main, {200, 400}, {50, 50});
         },
         {200, 400},
         "nothing",
         "New"},
        {"reparented",
         [&] { t.buttonObject->transform().setParent(&t.main->transform(), false); },
         {200, 100},
         "nothing",
         "Button"},
        {"sibling order",
         [&] { t.get("Canvas/Under").transform().setSiblingIndex(t.main->transform().childCount() - 1); },
         {640, 360},
         "Button",
         "Under"},
        {"canvas group", [&] { t.group->blocksRaycasts = false; }, {640, 360}, "Button", "Under"},
        {"canvas group disabled",
         [&] {
             // Alone, this flag lets the hit fall through to Under, as the previous case shows. A
             // disabled group has no say, so the button must keep the hit.
             t.group->blocksRaycasts = false;
             t.group->setEnabled(false);
         },
         {640, 360},
         "Button",
         "Button"},
        {"canvas order",
         [&] { t.overlay->getComponent<Canvas>()->sortingOrder = 1; },
         {640, 360},
         "Button",
         "OverlayImage"},
        {"canvas disabled",
         [&] { t.main->getComponent<Canvas>()->setEnabled(false); },
         {640, 360},
         "Button",
         "OverlayImage"},
        {"screen size",
         [&] {
             // At twice the reference size the canvas scale is 2, so the button's centre moves
             // from (640, 360) to (1280, 720), which was the corner of the smaller screen.
             t.engine.input().setScreenSize({2560, 1440});
         },
         {1280, 720},
         "nothing",
         "Button"},
        {"canvas scaling",
         [&] {
             // Doubling the reference on an unchanged screen halves the scale, and the button's
             // centre goes from (640, 360) to (320, 180).
             t.main->getComponent<Canvas>()->referenceResolution = {2560, 1440};
         },
         {320, 180},
         "nothing",
         "Button"},
        {"layout group child shown",
         [&] { t.get("Lists/Row/First").setActive(true); },
         {950, 100},
         "nothing",
         "Second"},
        {"scroll bar moved", [&] { t.bar->setValueWithoutNotify(1); }, {1000, 600}, "Left", "Right"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        rebuild();
        // Guards the case itself: if the old layout did not give this answer, the check after the
        // change would prove nothing.
        EXPECT_EQ(hitAt(k.probe), k.before);
        k.make();
        // Exactly one frame, since a change that showed up a frame late would be a failure.
        step();
        EXPECT_EQ(hitAt(k.probe), k.after);
        step();  // and reused from then on
        EXPECT_EQ(hitAt(k.probe), k.after);
    }
}

TEST_F(LayoutReuse, ControlTintsFollowTheirStateInTheNextFrame) {
    auto& t = *this;
    struct Case {
        const char* change;
        std::function<void(Button&)> make;
        // Evaluated after the change, so a case can refer to the button's own colours instead of
        // repeating their numbers.
        std::function<Color(const Button&)> tint;  // what the button's image is tinted with after it
    };
    const Case cases[] = {
        {"not interactable", [&](Button& b) { b.interactable = false; },
         [](const Button& b) { return b.colors.disabledColor; }},
        {"group not interactable", [&](Button&) { t.group->interactable = false; },
         [](const Button& b) { return b.colors.disabledColor; }},
        {"colour changed",
         [&](Button& b) {
             b.colors.normalColor = {0.2f, 0.4f, 0.6f, 1};
         },
         [](const Button&) {
             return Color{0.2f, 0.4f, 0.6f, 1};
         }},
        {"no transition",
         [&](Button& b) {
             // The colour changes together with the transition, so white proves both that the new
             // colour is not applied and that the earlier 0.9 tint has been taken back.
             b.colors.normalColor = {0.5f, 0.5f, 0.5f, 1};
             b.transition = Transition::None;
         },
         [](const Button&) {
             return Color{1, 1, 1, 1};
         }},
        {"tint overwritten",
         [&](Button& b) {
             // Writes to the image behind the button's back. None of the button's own settings
             // change, yet the next frame has to restore the normal colour.
             b.object().getComponent<Image>()->setTint({0, 0, 0, 0});
         },
         [](const Button& b) { return b.colors.normalColor; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        rebuild();
        Button& b = *buttonObject->getComponent<Button>();
        // Neither colour is white or equal to the other, so the tint found tells which state was
        // applied.
        b.colors.normalColor = {0.9f, 0.9f, 0.9f, 1};
        b.colors.disabledColor = {0.3f, 0.3f, 0.3f, 0.5f};
        // Lets the new colours settle before the change, so that the change meets a canvas that is
        // otherwise standing still.
        step(2);
        k.make(b);
        step();
        const Color want = k.tint(b), got = buttonObject->getComponent<Image>()->tint();
        EXPECT_NEAR(got.r, want.r, 1e-5f);
        EXPECT_NEAR(got.g, want.g, 1e-5f);
        EXPECT_NEAR(got.b, want.b, 1e-5f);
        EXPECT_NEAR(got.a, want.a, 1e-5f);
    }
}

TEST_F(LayoutReuse, AnotherControlsGraphicTakesTheTintWhenMadeTheTarget) {
    Button& b = *buttonObject->getComponent<Button>();
    b.colors.normalColor = {0.25f, 0.5f, 0.75f, 1};
    step(2);
    Image* under = get("Canvas/Under").getComponent<Image>();
    // Confirms that the button leaves this image alone until it becomes the target.
    EXPECT_EQ(under->tint(), (Color{1, 1, 1, 1}));
    // Nothing moves here; just the target pointer differs, and that must be enough for the tint to
    // reach the other image within one frame.
    b.targetGraphic = under;
    step();
    EXPECT_EQ(under->tint(), (Color{0.25f, 0.5f, 0.75f, 1}));
}

}  // namespace
}  // namespace mischief::test
