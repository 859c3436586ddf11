// The typewriter, the intro chain, the objective panel, skip, pause and the pass and fail menus.
#include "PrankFixture.h"

namespace mischief::test {
namespace {

// Receives the typewriter's completion message and notes when it came.
class CompletionProbe : public Component {
  public:
    // One entry per message, so the size also shows whether completion was reported more than
    // once.
    std::vector<double> at;
    void done() { at.push_back(time().time()); }
    // Binds done to the message name the typewriter sends. Without this registration the message
    // would not find the method.
    static void registerType(TypeRegistry& reg) {
        reg.type<CompletionProbe>("CompletionProbe")
            .method(TextCharacterByCharacterAppearance::kCompletionMessage, &CompletionProbe::done);
    }
};

class TypewriterTest : public PrankTest {
  protected:
    // Adds the probe to the types of the base fixture, which must still be registered.
    void registerTypes(TypeRegistry& reg) override {
        PrankTest::registerTypes(reg);
        CompletionProbe::registerType(reg);
    }
    // Texts the label showed, with the time each appeared.
    std::vector<std::pair<double, std::string>> shown(const Text& t) const {
        std::vector<std::pair<double, std::string>> out;
        // The trace holds text changes from all labels, so the object's path picks out those of
        // this one.
        for (const Event* e :
             find("text", [&](const Event& e) { return e.str("path") == t.object().path(); }))
            out.emplace_back(e->t, e->str("value"));
        return out;
    }
};

TEST_F(TypewriterTest, TypesOneCharacterPerIntervalAndReportsOnTheLastTick) {
    Text& text = label("Line");
    auto& tw = add<TextCharacterByCharacterAppearance>(text.object());
    auto& probe = add<CompletionProbe>(make("Receiver"));
    tw.OriginalText = "abc";
    tw.CharactersChangedPerSecond = 2;
    step();
    // Taken just before the start, so the times below are measured from the moment typing begins.
    const double t0 = now();
    tw.StartAppearance();
    tw.Target = &probe.object();  // set after the start: the first tick comes later
    runFor(3);

    const auto lines = shown(text);
    ASSERT_EQ(lines.size(), 3u);
    // Two characters per second means 0.5 s per tick, with the first character one full interval
    // after the start.
    const double expected[] = {0.5, 1.0, 1.5};
    const char* texts[] = {"a", "ab", "abc"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].second, texts[i]);
        EXPECT_NEAR(lines[i].first - t0, expected[i], kFrame) << texts[i];
    }
    ASSERT_EQ(probe.at.size(), 1u);
    // Completion comes with the tick that shows the last character, at 1.5 s, and not one interval
    // later.
    EXPECT_NEAR(probe.at[0] - t0, 1.5, kFrame);
    EXPECT_FALSE(tw.isInvoking("SingleCharacterIncrement"));
}

TEST_F(TypewriterTest, RestartResetsAndTypesTheNewTextWithoutAReceiver) {
    Text& text = label("Line");
    auto& tw = add<TextCharacterByCharacterAppearance>(text.object());
    tw.CharactersChangedPerSecond = 10;
    tw.OriginalText = "long text";
    tw.StartAppearance();
    // At 10 characters per second three ticks have passed, so the restart happens in the middle of
    // the text.
    runFor(0.35f);
    tw.OriginalText = "ok";
    tw.StartAppearance();
    // The restart empties the label at once, before its first tick, so nothing of the old text
    // stays visible.
    EXPECT_EQ(text.text(), "");
    EXPECT_EQ(tw.CurrentCharacterArrayLength, 1);
    runFor(1);
    EXPECT_EQ(text.text(), "ok");  // a missing Target is no error
    // The repeating tick must end even though no receiver is there to be told.
    EXPECT_FALSE(tw.isInvoking("SingleCharacterIncrement"));
}

TEST_F(TypewriterTest, NeverSplitsAMultiByteCharacter) {
    Text& text = label("Line");
    auto& tw = add<TextCharacterByCharacterAppearance>(text.object());
    tw.CharactersChangedPerSecond = 10;
    // Five bytes but three characters, since each accented letter takes two bytes in UTF-8.
    tw.OriginalText = "\xC3\xA9t\xC3\xA9";  // "été"
    tw.StartAppearance();
    runFor(0.12f);
    // One tick shows both bytes of the first letter. Cutting after the first byte would leave
    // invalid UTF-8 in the label.
    EXPECT_EQ(text.text(), "\xC3\xA9");
    runFor(0.3f);
    // After 0.42 s there was time for the three ticks that whole characters need, but not for the
    // five that single bytes would.
    EXPECT_EQ(text.text(), tw.OriginalText);
}

TEST_F(TypewriterTest, EmptyTextCompletesOnTheFirstTick) {
    Text& text = label("Line");
    auto& tw = add<TextCharacterByCharacterAppearance>(text.object());
    auto& probe = add<CompletionProbe>(make("Receiver"));
    tw.Target = &probe.object();
    tw.StartAppearance();
    runFor(1.5f);
    // Completion is still reported, and just once, so a chain waiting for it does not hang on an
    // empty text.
    EXPECT_EQ(probe.at.size(), 1u);
    EXPECT_EQ(text.text(), "");
}

class UIControllerTest : public PrankTest {
  protected:
    void SetUp() override {
        PrankTest::SetUp();
        LevelSpec spec;
        // Two items, matching the two item lines that the panel has below its title line.
        spec.items = {"Bat", "Pipe"};
        build(spec);
    }
    std::vector<const Event*> helpTexts() const {
        return find("text", [](const Event& e) { return e.str("path") == "Canvas/HelpLabel"; });
    }
    // The state that both the end of the intro and the skip button must lead to: the objectives
    // and joystick shown, and the skip button, intro sound and bottom bar turned off.
    void expectPanelFilled() {
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(ui->objectiveText[0]->text(), "Prank the clown");
        EXPECT_EQ(ui->objectiveText[1]->text(), "Bat");
        EXPECT_EQ(ui->objectiveText[2]->text(), "Pipe");
        EXPECT_TRUE(ui->objectiveText[1]->object().activeSelf());
        EXPECT_TRUE(ui->objectiveText[2]->object().activeSelf());
        EXPECT_TRUE(joystick->activeSelf());
        EXPECT_FALSE(ui->skipButton->activeSelf());
        EXPECT_FALSE(introSound->enabled());
        EXPECT_FALSE(bottomBar->enabled());
    }
};

TEST_F(UIControllerTest, IntroTypesEachTextThenWaitsThenFillsThePanel) {
    EXPECT_EQ(ui->CBCApearance.get(), typewriter);
    // The intro needs about 10.4 s: two texts of 0.2 s each, both followed by a 5 s wait.
    runFor(12);
    const auto texts = helpTexts();
    std::vector<std::string> values;
    for (const Event* e : texts) values.push_back(e->str("value"));
    // Each text starts from an empty label; the intro ends by emptying it.
    ASSERT_EQ(values, (std::vector<std::string>{"H", "Hi", "", "G", "Go", ""}));
    // 10 characters per second, NextHelpTextDelay 5 after each completed text.
    EXPECT_NEAR(texts[1]->t - texts[0]->t, 0.1, kFrame);
    EXPECT_NEAR(texts[2]->t - texts[1]->t, 5.0, kFrame);
    // The 5 s wait plus the 0.1 s interval before the first character of the next text.
    EXPECT_NEAR(texts[3]->t - texts[1]->t, 5.1, kFrame);
    EXPECT_NEAR(texts[5]->t - texts[4]->t, 5.0, kFrame);
    // The index ends one past the last of the two texts.
    EXPECT_EQ(ui->CurrentHelpTextIndex, 2);
    expectPanelFilled();
}

TEST_F(UIControllerTest, SkipShowsThePanelAtOnceAndTheIntroStillRunsToItsEnd) {
    // Long enough for the first tick at 0.1 s but not the second at 0.2 s, so the skip lands in
    // the middle of a word.
    runFor(0.15f);
    ASSERT_EQ(typewriter->CurrentText->text(), "H");
    ui->skipButtonOnStart();
    EXPECT_FALSE(ui->textOnLevelStart->object().activeSelf());
    EXPECT_EQ(ui->HelpLabel->text(), "");
    expectPanelFilled();

    // Neither the typewriter nor the pending next text is cancelled: the intro goes on, hidden,
    // and ends by filling the panel again with the same content.
    runFor(11);
    std::vector<std::string> values;
    for (const Event* e : helpTexts()) values.push_back(e->str("value"));
    // The first empty entry comes from the skip. The next tick then writes "Hi" and not "i",
    // because the typewriter sets the whole beginning of the text each time.
    EXPECT_EQ(values, (std::vector<std::string>{"H", "", "Hi", "", "G", "Go", ""}));
    expectPanelFilled();
}

TEST_F(UIControllerTest, PanelListsOnlyTheItemsItHasLinesFor) {
    PickUpItem& extra = add<PickUpItem>(make("Extra"));
    extra.itemName = "Hammer";
    // A third item for a panel with two item lines. It must be left out, without a new line being
    // added and without an access past the end of the list.
    handler->itemsToPickUpFirst.push_back(&extra);
    ui->skipButtonOnStart();
    EXPECT_EQ(ui->objectiveText[2]->text(), "Pipe");
    EXPECT_EQ(ui->objectiveText.size(), 3u);
}

TEST_F(UIControllerTest, CheckMarksFollowPickedItems) {
    // Set on the item directly. The marks are brought up to date by the frame that follows.
    handler->itemsToPickUpFirst[1]->isPickedUp = true;
    step();
    EXPECT_FALSE(ui->objectiveCheckMarks[0]->activeSelf());
    EXPECT_TRUE(ui->objectiveCheckMarks[1]->activeSelf());
}

TEST_F(UIControllerTest, PauseHidesOnlyShownButtonsAndFreezesTheIntro) {
    SceneObject& shownButton = make("Shown", nullptr);
    SceneObject& hiddenButton = make("Hidden", nullptr, {}, false);
    ui->buttonsActivateDeactivateOnPopUps = {&shownButton, &hiddenButton};
    // The intro has not reached the panel yet, so it is opened by hand to show that pause hides it
    // and resume brings it back.
    panel->setActive(true);
    ui->pauseGame();
    EXPECT_TRUE(ui->pauseMenu->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_FALSE(shownButton.activeSelf());
    EXPECT_FALSE(hiddenButton.activeSelf());
    const size_t before = helpTexts().size();
    // Frames still run at time scale 0, but game time stands still, so the typewriter's ticks do
    // not come due.
    step(120);
    EXPECT_EQ(helpTexts().size(), before);  // the typewriter holds while paused

    ui->resumeGame();
    EXPECT_FALSE(ui->pauseMenu->activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(shownButton.activeSelf());  // stays hidden
    // Enough game time for more characters to be typed, which shows that the intro was held and
    // not cancelled.
    runFor(0.3f);
    EXPECT_GT(helpTexts().size(), before);
}

// The flag picks the call as well as the menu and label that are checked. The index picks the
// explanation.
struct MenuCase {
    bool passed;
    int index;
    std::string text;
};

TEST_F(UIControllerTest, MenusShowTheirExplanationAndPause) {
    const MenuCase cases[] = {
        {false, 0, "wrong floor"}, {false, 1, "ignored"}, {false, 2, "too late"}, {false, 3, "too early"},
        {true, 0, "slight"},       {true, 1, "hard"},     {false, 7, ""}};
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.passed) + " " + std::to_string(c.index));
        // Each case leaves its menu open and time stopped. Without this reset, the checks could
        // pass on what the case before left behind.
        ui->prankFailedMenu->setActive(false);
        ui->prankPassedMenu->setActive(false);
        engine.time().setTimeScale(1);
        // Created anew for each case, so a line logged by a passed prank does not count for the
        // failed one after it.
        LogCapture log;
        if (c.passed)
            ui->prankPassed(c.index);
        else
            ui->prankFailed(c.index);
        SceneObject& menu = *(c.passed ? ui->prankPassedMenu : ui->prankFailedMenu);
        Text& text = *(c.passed ? ui->prankPassedExplanation : ui->prankFailedExplanation);
        EXPECT_TRUE(menu.activeSelf());
        // The last case has an index without an explanation. The label must be emptied, not keep
        // "too early" from the failed case before, and the menu must still open and pause the
        // game.
        EXPECT_EQ(text.text(), c.text);
        EXPECT_EQ(engine.time().timeScale(), 0.0f);
        EXPECT_EQ(log.contains("laughing"), c.passed);
    }
}

}  // namespace
}  // namespace mischief::test
