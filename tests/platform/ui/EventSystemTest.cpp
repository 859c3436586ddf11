// The UI event system: clicks reach the topmost control and run its actions, respecting
// interactable flags, canvas groups, canvas order and displays; drags, hover and scripted clicks.
#include "UiFixture.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteShapes.h"

namespace mischief::test {

using EventSystem = UiTest;

TEST_F(EventSystem, TapOnButtonRunsActionListThenListeners) {
    SceneObject& c = canvas();
    Button& b = button("Ok", c, {640, 360});
    std::vector<std::string> order;
    // The listener reads the counter at the moment it runs. A count of 1 shows that the button's
    // action list had already been carried out, so the text it stores records the order.
    b.clicked.add(
        [&] { order.push_back(counter->count == 1 ? "listener after actions" : "listener first"); });
    step();
    tap({650, 370});
    EXPECT_EQ(counter->count, 1);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], "listener after actions");
    tap({100, 100});  // beside it
    EXPECT_EQ(counter->count, 1);
}

// A click needs the press and the release on the same control. Here the press lands on the button
// and the finger is lifted elsewhere, so the action must not run.
TEST_F(EventSystem, ReleaseAwayFromTheButtonIsNoClick) {
    SceneObject& c = canvas();
    button("Ok", c, {640, 360});
    step();
    press({640, 360});
    move({1000, 600});
    release({1000, 600});
    EXPECT_EQ(counter->count, 0);
}

TEST_F(EventSystem, NonInteractableControlIgnoresTheTouchAndBlocksWhatIsBelow) {
    struct Case {
        bool buttonInteractable, groupInteractable;
        int expected;
    };
    // The first case is the control group: both flags on, and the tap counts. In the other two a
    // single flag is off, which shows that either the button's own flag or its group's is enough
    // to refuse the touch.
    for (Case k : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << "button " << k.buttonInteractable << " group " << k.groupInteractable);
        // The counter is shared by all three passes, so it starts again from zero in each.
        counter->count = 0;
        SceneObject& c =
            canvas("Canvas" + std::to_string(k.buttonInteractable) + std::to_string(k.groupInteractable));
        // A button underneath that must never receive the touch.
        Button& below = button("Below", c, {640, 360}, {400, 200});
        int belowClicks = 0;
        // Buttons made by the helper report to the shared counter. Emptying this one's action list
        // and counting its clicks apart keeps a touch that falls through from looking like a click
        // on the top button.
        below.onClick.clear();
        below.clicked.add([&] { ++belowClicks; });
        SceneObject& panel = rect("Panel", c, {640, 360}, {400, 200});
        panel.addComponent<CanvasGroup>()->interactable = k.groupInteractable;
        // Placed in the panel's own coordinates: {200, 100} is the middle of the 400 x 200 panel,
        // which puts the button at {640, 360} on the screen, right over the one below.
        Button& top = button("Top", panel, {200, 100});
        top.interactable = k.buttonInteractable;
        step();
        tap({640, 360});
        EXPECT_EQ(counter->count, k.expected);
        EXPECT_EQ(belowClicks, 0);
        std::string reason;
        // The scripted click must agree with the tap. It comes after the count is checked, because
        // when it succeeds it runs the action a second time.
        EXPECT_EQ(ui->click(top.object(), &reason), k.expected == 1);
        if (k.expected == 0) {
            EXPECT_EQ(reason, "it is not interactable");
        }
        // Each pass puts its buttons at the same place, so the old canvas has to be gone before
        // the next one is built.
        engine.destroy(c);
        step();
    }
}

TEST_F(EventSystem, CanvasGroupThatDoesNotBlockRaycastsLetsTheClickThrough) {
    SceneObject& c = canvas();
    button("Target", c, {640, 360});
    // Covers the whole 1280 x 720 screen and is added after the button, so it lies on top. Whether
    // the button can be reached then depends on the group's blocksRaycasts alone.
    SceneObject& overlay = image("Overlay", c, {640, 360}, {1280, 720});
    auto* group = overlay.addComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    step();
    EXPECT_TRUE(ui->click(*engine.find("Canvas/Target")));
    EXPECT_EQ(counter->count, 1);
    tap({640, 360});
    EXPECT_EQ(counter->count, 2);

    // Switched with no step before the scripted click, which must already see the new value. Both
    // ways of clicking are refused now, so the count stays at 2.
    group->blocksRaycasts = true;
    std::string reason;
    EXPECT_FALSE(ui->click(*engine.find("Canvas/Target"), &reason));
    EXPECT_EQ(reason, "it is covered by Canvas/Overlay");
    tap({640, 360});
    EXPECT_EQ(counter->count, 2);
}

TEST_F(EventSystem, HigherSortingOrderIsOnTopAndOtherDisplaysTakeNoTouches) {
    SceneObject& low = canvas("Low", 0);
    button("Button", low, {640, 360});
    SceneObject& high = canvas("High", 5);
    image("Cover", high, {640, 360}, {1280, 720});
    step();
    // Both canvases have something at this point; order 5 beats order 0, so the cover is hit and
    // the button under it gets no tap.
    EXPECT_EQ(ui->raycast({640, 360}), engine.find("High/Cover"));
    tap({640, 360});
    EXPECT_EQ(counter->count, 0);

    // The cover no longer stands in the way of the main display, so the same tap now reaches the
    // button on the lower canvas. Display 1 lists no canvases even though this one asks for it.
    high.getComponent<Canvas>()->targetDisplay = 1;  // sent to a display the device lacks
    tap({640, 360});
    EXPECT_EQ(counter->count, 1);
    EXPECT_TRUE(ui->canvasesInOrder(1).empty());
}

TEST_F(EventSystem, ScriptedClickExplainsWhyItCannotClick) {
    SceneObject& c = canvas();
    Button& hidden = button("Hidden", c, {640, 360});
    hidden.object().setActive(false);
    // The screen is 1280 wide, so a centre at x = 2000 lies beyond its right edge.
    button("Away", c, {2000, 360});
    SceneObject& plain = image("Plain", c, {300, 300}, {50, 50});
    SceneObject& loose = engine.activeScene().createObject("Loose");
    step();
    struct Case {
        SceneObject* target;
        const char* reason;
    };
    // Each target fails for one different reason, and the text must name that reason, so that
    // whoever reads a failed script knows what to change.
    for (Case k : {Case{&hidden.object(), "it is hidden"},
                   Case{engine.find("Canvas/Away"), "its centre is off screen"},
                   Case{&plain, "nothing on it takes clicks"}, Case{&loose, "it is not on a canvas"}}) {
        std::string reason;
        EXPECT_FALSE(ui->click(*k.target, &reason)) << k.reason;
        EXPECT_EQ(reason, k.reason);
    }
    EXPECT_EQ(counter->count, 0);
}

TEST_F(EventSystem, PointerOverUiFollowsBlockingTargets) {
    SceneObject& c = canvas();
    button("Button", c, {640, 360});
    SceneObject& ghost = image("Ghost", c, {100, 100}, {100, 100});
    // The image is still there, but its group lets touches through, so the point over it gives the
    // same answer as the empty spot at {1000, 600}.
    ghost.addComponent<CanvasGroup>()->blocksRaycasts = false;
    step();
    EXPECT_TRUE(ui->isScreenPointOverUI({640, 360}));
    EXPECT_FALSE(ui->isScreenPointOverUI({100, 100}));
    EXPECT_FALSE(ui->isScreenPointOverUI({1000, 600}));
    press({640, 360});
    EXPECT_TRUE(ui->isPointerOverUI());
    EXPECT_TRUE(ui->isPointerOverUI(0));
    // The finger is still down here. The answer follows where the pointer is now, not the button
    // on which the press began.
    move({1000, 600});
    EXPECT_FALSE(ui->isPointerOverUI());
    release({1000, 600});
}

TEST_F(EventSystem, AlphaHitThresholdIgnoresTransparentCorners) {
    SceneObject& c = canvas();
    Button& b = button("Round", c, {640, 360}, {200, 200});
    auto* img = b.object().getComponent<Image>();
    img->sprite = SpriteShapes::generate("Circle");
    img->alphaHitTestMinimumThreshold = 0.5f;
    step();
    // The button spans 540 to 740 across and 260 to 460 up, so this point is 5 units inside its
    // corner. It is about 134 units from the centre while the circle's radius is 100, so the
    // sprite's alpha there is under the 0.5 threshold.
    tap({545, 265});  // inside the square, outside the circle
    EXPECT_EQ(counter->count, 0);
    tap({640, 360});
    EXPECT_EQ(counter->count, 1);
}

TEST_F(EventSystem, DragOnScrollViewReleasesTheButtonWithoutClick) {
    SceneObject& c = canvas();
    SceneObject& view = image("View", c, {640, 360}, {400, 200});
    auto* scroll = view.addComponent<ScrollRect>();
    SceneObject& content = rect("Content", view, {200, 100}, {400, 600});
    scroll->content = content.getComponent<RectTransform>();
    scroll->horizontal = false;
    // The content starts scrolled to its top, so this item sits 50 units below the view's top.
    Button& b = button("Item", content, {200, 550}, {300, 80});
    step();
    // The view spans 260 to 460 in height, so an item 50 units below its top has its centre at
    // 410, where the press lands.
    press({640, 410});
    EXPECT_TRUE(b.isPressed());
    // The two moves carry the finger 60 units down. The scroll view takes the press over as a
    // drag, which lets go of the button before the finger is lifted, so the release makes no
    // click.
    move({640, 390});
    move({640, 350});
    EXPECT_FALSE(b.isPressed());
    release({640, 350});
    EXPECT_EQ(counter->count, 0);
    // A short tap still clicks.
    tap({640, 410});
    EXPECT_EQ(counter->count, 1);
}

TEST_F(EventSystem, EventTriggerRunsPressAndReleaseActions) {
    SceneObject& c = canvas();
    SceneObject& pad = image("Pad", c, {640, 360}, {100, 100});
    auto* trigger = pad.addComponent<EventTrigger>();
    // The two actions pass different numbers, so the counter's last value tells which of them ran,
    // and not just that something did.
    trigger->onPointerDownActions.add({Ref<SceneObject>(counterObject), "ClickCounter", "hitWith", Arg{1}});
    trigger->onPointerUpActions.add({Ref<SceneObject>(counterObject), "ClickCounter", "hitWith", Arg{2}});
    step();
    press({640, 360});
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(counter->last, 1);
    release({900, 600});  // released anywhere: the press's object hears it
    EXPECT_EQ(counter->count, 2);
    EXPECT_EQ(counter->last, 2);
}

TEST_F(EventSystem, TwoFingersPressTwoButtonsAtOnce) {
    SceneObject& c = canvas();
    Button& left = button("Left", c, {200, 200});
    Button& right = button("Right", c, {1000, 200});
    step();
    press({200, 200}, 0);
    press({1000, 200}, 1);
    EXPECT_TRUE(left.isPressed());
    EXPECT_TRUE(right.isPressed());
    // Lifted in the opposite order to the presses: each finger keeps its own pressed button, and
    // lifting one must not end or steal the other's click.
    release({1000, 200}, 1);
    release({200, 200}, 0);
    EXPECT_EQ(counter->count, 2);
}

}  // namespace mischief::test

namespace mischief::test {

TEST_F(EventSystem, SceneDataBuildsAWorkingMenu) {
    std::vector<std::string> texts;
    // Installed before the scene is loaded, so that a "text" event sent during loading would be
    // caught too.
    engine.trace().setSink([&](std::string_view ev, std::initializer_list<TraceField>) {
        if (ev == "text") texts.emplace_back(ev);
    });
    // The scene is filled while it is still apart from the engine and is handed over with activate
    // afterwards; the lookups by path below rely on that.
    auto scene = std::make_unique<Scene>(engine, "Menu", 7);
    engine.loader().loadTextInto(*scene, R"({"objects": [
      {"name": "Counter", "components": [{"type": "ClickCounter"}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 2, "referenceResolution": [640, 360]}],
       "children": [
        {"name": "Play", "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 60]},
          {"type": "Image", "sprite": "RoundedRect", "imageType": "Sliced", "color": [0.2, 0.6, 1, 1]},
          {"type": "Button", "colors": {"pressedColor": [0.5, 0.5, 0.5, 1]},
           "onClick": [{"target": "Counter", "component": "ClickCounter", "method": "hitWith", "arg": 4}]}],
         "children": [
          {"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "Play", "fontSize": 28, "alignment": "MiddleCenter", "raycastTarget": false}]}]},
        {"name": "Volume", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [300, 20]},
          {"type": "Image"},
          {"type": "Slider", "value": 0.25, "fillRect": "Canvas/Volume/Fill"}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                        "sizeDelta": [0, 0]}, {"type": "Image"}]}]}]}
    ]})",
                                 "scenes/Menu.json");
    engine.activate(std::move(scene));
    step();
    EXPECT_TRUE(texts.empty()) << "loading a label is no change of its text";
    SceneObject* play = engine.find("Canvas/Play");
    ASSERT_NE(play, nullptr);
    // 640 x 360 reference on a 1280 x 720 screen: twice the size, in the middle.
    EXPECT_EQ(play->getComponent<RectTransform>()->screenRect(), (UiRect{440, 300, 400, 120}));
    EXPECT_EQ(play->getComponent<Button>()->colors.pressedColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    // The middle of the Play button. Its label stretches over the whole button but has
    // raycastTarget off, so it does not take the tap.
    tap({640, 360});
    // This is the counter the scene data created, not the fixture's: the button's action names its
    // target as "Counter" and passes 4.
    auto* c = engine.find("Counter")->getComponent<ClickCounter>();
    EXPECT_EQ(c->count, 1);
    EXPECT_EQ(c->last, 4);
    auto* fill = engine.find("Canvas/Volume/Fill")->getComponent<RectTransform>();
    // The slider is 300 wide in reference units, which is 600 on this screen, and a value of 0.25
    // fills a quarter of that: 150.
    EXPECT_NEAR(fill->screenRect().width, 150, 0.01f) << "the slider's value shows from the start";
}

}  // namespace mischief::test

namespace mischief::test {

TEST_F(EventSystem, ComponentsAddedOrRemovedLaterTakePartAtOnce) {
    SceneObject& c = canvas();
    SceneObject& o = image("Late", c, {640, 360}, {200, 80});
    step();
    // With just an image there is nothing to click. This tap also lets the event system meet the
    // object before it has a button, so the next one shows that no outdated answer is kept.
    tap({640, 360});
    EXPECT_EQ(counter->count, 0);
    auto* b = o.addComponent<Button>();
    // A button added by hand has no action yet, so it is wired to the shared counter here.
    b->onClick.add({Ref<SceneObject>(counterObject), "ClickCounter", "hit", {}});
    tap({640, 360});
    EXPECT_EQ(counter->count, 1);
    engine.destroy(*b);
    step();
    auto* t = o.addComponent<Text>();  // may take the freed button's place in memory
    t->setText("x");
    // If the event system still held the removed button by its address, this tap could treat the
    // text as a button and raise the count to 2.
    tap({640, 360});
    EXPECT_EQ(counter->count, 1);
    // The image and the text that now share the object are drawn as one item each.
    EXPECT_EQ(ui->buildDrawList(0, true).items.size(), 2u);
}

}  // namespace mischief::test
