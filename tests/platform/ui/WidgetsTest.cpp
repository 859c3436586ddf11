// Toggles, toggle groups, drop-downs, scroll bars with scroll views, and fade groups.
#include "UiFixture.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace mischief::test {

using Widgets = UiTest;

// Builds each widget from plain rectangles and images, then changes it by touch, by a direct click
// through the service or by a setter, and checks the value, what is drawn and who was told.
// Listeners collect the notifications, so a silent setter or a dismissed list shows up as an entry
// that is absent. The scroll test runs the link between bar and content in both directions, and
// the fade test counts frames, because alpha moves only as time passes.
TEST_F(Widgets, ToggleFlipsOnClickAndShowsItsCheckMarkWhileOn) {
    SceneObject& c = canvas();
    SceneObject& o = image("Sound", c, {640, 360}, {60, 60});
    auto* toggle = o.addComponent<Toggle>();
    SceneObject& check = image("Checkmark", o, {30, 30}, {40, 40});
    toggle->graphic = check.getComponent<Image>();
    toggle->onValueChanged.add({Ref<SceneObject>(counterObject), "ClickCounter", "hit", {}});
    std::vector<bool> seen;
    toggle->valueChanged.add([&](bool on) { seen.push_back(on); });
    step();
    EXPECT_TRUE(toggle->isOn());
    auto checkAlpha = [&] { return ui->buildDrawList(0, true).find(check)->color.a; };
    EXPECT_EQ(checkAlpha(), 1);
    tap({640, 360});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(checkAlpha(), 0);
    EXPECT_TRUE(ui->click(o));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(counter->count, 2);
    toggle->setIsOnWithoutNotify(false);
    EXPECT_EQ(counter->count, 2);
}

TEST_F(Widgets, ToggleGroupKeepsExactlyOneOn) {
    SceneObject& c = canvas();
    auto* group = c.addComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    for (int i = 0; i < 3; ++i) {
        SceneObject& o = image("Option" + std::to_string(i), c, {200.f + 200 * i, 360}, {100, 100});
        t.push_back(o.addComponent<Toggle>());
        t.back()->group = group;
        // A new toggle starts switched on, so the group would begin with three on. Setting them
        // silently leaves only the first on before any click.
        t.back()->setIsOnWithoutNotify(i == 0);
    }
    step();
    // Switching on the third must switch off the first, although only the third was clicked.
    EXPECT_TRUE(ui->click(t[2]->object()));
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[2]->isOn());
    ui->click(t[2]->object());  // the only one on cannot be switched off
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_TRUE(group->anyOn());
}

TEST_F(Widgets, DropdownOpensAListAndTheChosenRowSetsTheValue) {
    SceneObject& c = canvas();
    SceneObject& o = image("Quality", c, {640, 500}, {300, 50});
    auto* dd = o.addComponent<Dropdown>();
    dd->options = {"Low", "Medium", "High", "Ultra"};
    SceneObject& caption = rect("Label", o, {150, 25}, {280, 40});
    dd->captionText = caption.addComponent<Text>();
    // The caption has to show the starting option without telling listeners, so the silent setter
    // is used and the recorded values stay empty.
    dd->setValueWithoutNotify(1);
    std::vector<int> seen;
    dd->valueChanged.add([&](int v) { seen.push_back(v); });
    step();
    EXPECT_EQ(dd->captionText->text(), "Medium");
    EXPECT_TRUE(ui->click(o));
    ASSERT_TRUE(dd->isExpanded());
    // The row is found by its path below the list object. A missing row gives null, so the
    // assertion reports it instead of the test crashing on a null pointer.
    SceneObject* item = dd->list()->transform().find("Dropdown List/Item 3")
                            ? &dd->list()->transform().find("Dropdown List/Item 3")->object()
                            : nullptr;
    ASSERT_NE(item, nullptr);
    // The rows hang below the drop-down.
    EXPECT_LT(item->getComponent<RectTransform>()->screenRect().y, 475);
    EXPECT_TRUE(ui->click(*item));
    EXPECT_EQ(dd->value(), 3);
    EXPECT_EQ(dd->captionText->text(), "Ultra");
    EXPECT_FALSE(dd->isExpanded());
    step();
    // A tap beside the open list closes it without a change.
    ui->click(o);
    ASSERT_TRUE(dd->isExpanded());
    tap({50, 50});
    EXPECT_FALSE(dd->isExpanded());
    // Only the chosen row is recorded. Opening the list and closing it by a tap elsewhere notify
    // nobody.
    EXPECT_EQ(seen, (std::vector<int>{3}));
    // With four options the last index is 3, so an index past the end must leave the value there.
    dd->setValue(99);
    EXPECT_EQ(dd->value(), 3);
}

TEST_F(Widgets, ScrollbarMovesTheContentAndDraggingTheContentMovesTheBar) {
    SceneObject& c = canvas();
    SceneObject& view = image("View", c, {640, 360}, {400, 200});
    auto* scroll = view.addComponent<ScrollRect>();
    scroll->vertical = false;
    // The content is 1200 wide in a 400 wide view, which leaves 800 pixels to scroll. The expected
    // positions below are the view's left edge, 440, minus the value times 800.
    SceneObject& content = rect("Content", view, {200, 100}, {1200, 200});
    scroll->content = content.getComponent<RectTransform>();
    SceneObject& barObj = image("Bar", c, {640, 200}, {400, 20});
    auto* bar = barObj.addComponent<Scrollbar>();
    SceneObject& slide = rect("Sliding Area", barObj, {200, 10}, {400, 20});
    SceneObject& handle = image("Handle", slide, {0, 0}, {0, 0});
    handle.getComponent<RectTransform>()->stretchToParent();
    bar->handleRect = handle.getComponent<RectTransform>();
    scroll->horizontalScrollbar = bar;
    // Setting the start value before the first frame lets that frame place the content's left edge
    // on the view's.
    bar->setValueWithoutNotify(0);
    step();
    auto* crt = content.getComponent<RectTransform>();
    EXPECT_NEAR(crt->screenRect().x, 440, 0.01f);
    // The handle's size is the visible share of the content, here a third.
    EXPECT_NEAR(bar->size, 400.f / 1200.f, 1e-4f);
    bar->setValue(0.5f);  // as a "move left" button does
    // No frame runs after setValue, so layout is brought up to date by hand before positions are
    // read.
    ui->updateLayout();
    EXPECT_NEAR(crt->screenRect().x, 440 - 400, 0.01f);
    // The handle is a third of the bar, in the middle.
    EXPECT_NEAR(bar->handleRect->screenRect().x, 440 + 400 * (0.5f * 2 / 3), 0.01f);
    // Dragging the content 100 px to the left scrolls a quarter of the range further.
    press({640, 360});
    // The two moves add up to 100 pixels to the left. Divided by the 800 pixel range that is
    // 0.125, which takes the value from 0.5 to 0.625.
    move({590, 360});
    move({540, 360});
    release({540, 360});
    EXPECT_NEAR(bar->value(), 0.625f, 1e-3f);
    EXPECT_NEAR(crt->screenRect().x, 440 - 500, 0.01f);
    // Held at the end.
    bar->setValue(1);
    // The content is already at its end, so pulling it another 340 pixels left must move neither
    // it nor the bar.
    press({640, 360});
    move({300, 360});
    release({300, 360});
    EXPECT_NEAR(bar->value(), 1, 1e-5f);
    EXPECT_NEAR(crt->screenRect().x, 440 - 800, 0.01f);
}

TEST_F(Widgets, FadeGroupMovesAlphaAtItsRateWhileFlagged) {
    SceneObject& c = canvas();
    SceneObject& screen = image("LoadingScreen", c, {640, 360}, {1280, 720});
    auto* fade = screen.addComponent<FadeGroup>();
    ASSERT_NE(fade->canvasGroup(), nullptr) << "a fade group brings its canvas group";
    fade->setAlpha(0);
    step();
    EXPECT_EQ(fade->alpha(), 0) << "no flag, no change";
    fade->fadeIn();
    step(30, 1.f / 60.f);  // half a second at 1.5 per second
    EXPECT_NEAR(fade->alpha(), 0.75f, 1e-3f);
    // Another second would take alpha to 2.25, so this checks that it stops at 1. The flag stays
    // set after the end is reached, until fadeOut() clears it.
    step(60);
    EXPECT_EQ(fade->alpha(), 1);
    EXPECT_TRUE(fade->isFadingIn);
    fade->fadeOut();
    EXPECT_FALSE(fade->isFadingIn);
    engine.time().setTimeScale(0.5f);  // game time: half the rate per real second
    // Half a second at half speed is 0.25 seconds of game time; times 1.5 per second this takes
    // 0.375 off the alpha.
    step(30);
    EXPECT_NEAR(fade->alpha(), 1 - 0.375f, 1e-3f);
    engine.time().setTimeScale(1);
    step(120);
    EXPECT_EQ(fade->alpha(), 0);
    // The image itself is never changed, so a drawn alpha of 0 shows that the group's alpha
    // reaches the draw list. The element keeps its entry there even when fully faded.
    EXPECT_NEAR(ui->buildDrawList(0, true).find(screen)->color.a, 0, 1e-6f);
}

}  // namespace mischief::test
