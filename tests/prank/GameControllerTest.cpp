// The prank hub: level choice (with a stale selection), pick-up, level start, door and menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "HubFixture.h"
#include "core/Preferences.h"
#include "core/Time.h"
#include "framework/base/PrefKeys.h"
#include "platform/physics/Rigidbody.h"
#include "prank/ClownPrankManager.h"

namespace mischief::test {
namespace {

// Builds a hub scene with the wanted levels and items, starts it and presses the hub's buttons as
// the menus would. A level runs in a fixed order: the hub picks it at the start, items are taken
// while the player is in their triggers, and the start button in the zone switches to the prank
// once no item is missing. The door and menu tests need just an empty level. Sounds, log lines,
// preferences and the scene's objects are what the tests read back, so cases that loop clear them
// between rounds.
class GameControllerTest : public HubTest {
  protected:
    // Hub with `levels` levels holding the given items, level `number` chosen by noOflevel.
    void play(const std::vector<std::vector<std::string>>& items, int number = 0) {
        buildHub(items);
        // Makes the hub take noOflevel instead of the stored selection, so the tests that write
        // preferences still run the level asked for.
        hub->checkLevelOnSystem = true;
        hub->noOflevel = number;
        startHub();
        step();
    }
    // Follows the level the hub settled on, so it is usable only after the start and in a scene
    // that has levels.
    LevelParts& level() { return levels[static_cast<size_t>(hub->levelNo)]; }
    // The press takes items whose trigger holds the player, so entering has to come first.
    void pick(ItemParts& it) {
        enter(*it.item);
        hub->PickUpItems();
        leave(*it.item);
    }
    Animator& door(const std::string& name) {
        Animator* a = make(name).addComponent<Animator>();
        a->controller = boolController(doorParameters());
        a->applyFields();
        return *a;
    }
    // Lists the values in the order of doorParameters, so a door at rest equals four times false.
    std::vector<bool> doorState(const Animator& a) const {
        std::vector<bool> out;
        for (const std::string& p : doorParameters()) out.push_back(a.getBool(p));
        return out;
    }
    LogCapture log;
};

// ---------------------------------------------------------------- level choice

struct ChoiceCase {
    // One way of choosing a level: noOflevel counts when fromSystem is set, and the stored
    // selection otherwise.
    const char* label;
    bool fromSystem;
    int noOflevel;
    std::optional<int> selected;  // nullopt: never written
    int expected;
    bool warns;
};

class LevelChoiceTest : public GameControllerTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LevelChoiceTest, ShowsOnlyTheChosenLevelAndPlacesThePlayer) {
    const ChoiceCase& c = GetParam();
    // Written before the hub starts, because the choice is made there. Without a value the key
    // stays absent, which must lead to level 0 without a warning.
    if (c.selected) engine.prefs().setInt(PrefKeys::SelectedLevel, *c.selected);
    buildHub({{"Bat"}, {"Axe"}, {"Pipe"}});
    hub->checkLevelOnSystem = c.fromSystem;
    hub->noOflevel = c.noOflevel;
    engine.time().setTimeScale(0);  // as a pass or fail menu leaves it before a reload
    startHub();
    step();

    EXPECT_EQ(GameController::instance(), hub);
    EXPECT_EQ(hub->manageSound.get(), sound);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_EQ(hub->levelNo, c.expected);
    for (size_t l = 0; l < levels.size(); ++l)
        EXPECT_EQ(levels[l].root->activeSelf(), static_cast<int>(l) == c.expected) << "level " << l;
    EXPECT_EQ(player->transform().position(), levels[c.expected].startSpot->transform().position());
    // Works both ways: a valid choice must not warn either.
    EXPECT_EQ(log.count(LogLevel::Warning) > 0, c.warns);
    if (c.warns) {
        EXPECT_TRUE(log.contains("playing level 0"));
    }
    // A corrected selection is stored; the scene's own fixed level leaves the stored one alone.
    if (c.warns && !c.fromSystem) {
        // The fallback of -99 cannot pass for a stored 0, so the check fails if the key was not
        // written.
        EXPECT_EQ(engine.prefs().getInt("SelectedLevel", -99), 0);
    }
    // Holds for the corrected case too: number 9 falls back to level 0, and the stored 1 stays 1.
    if (c.fromSystem && c.selected) {
        EXPECT_EQ(engine.prefs().getInt("SelectedLevel"), *c.selected);
    }
}

// Three levels are built, so 0 to 2 are valid and 3 is the first number past the end.
INSTANTIATE_TEST_SUITE_P(Selections, LevelChoiceTest,
                         ::testing::Values(ChoiceCase{"NeverWritten", false, 0, std::nullopt, 0, false},
                                           ChoiceCase{"Stored", false, 0, 2, 2, false},
                                           ChoiceCase{"SystemWins", true, 1, 2, 1, false},
                                           ChoiceCase{"StoredPastTheScene", false, 0, 3, 0, true},
                                           ChoiceCase{"StoredNegative", false, 0, -4, 0, true},
                                           ChoiceCase{"SystemPastTheScene", true, 9, 1, 0, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GameControllerTest, StaleSelectionStillPlaysLevelZeroToTheStart) {
    engine.prefs().setInt(PrefKeys::SelectedLevel, 12);
    buildHub({{"Hammer"}});
    startHub();
    step();
    ASSERT_EQ(hub->levelNo, 0);
    // Goes on past the choice itself: the level taken as a fallback must still accept a pick-up
    // and a start.
    pick(levels[0].items[0]);
    enter(*levels[0].handler);
    hub->ActivateLevel();
    EXPECT_TRUE(levels[0].handler->startLevel);
    EXPECT_TRUE(levels[0].prankCam->object().activeSelf());
}

TEST_F(GameControllerTest, SelectionPastThePrankRecordsPlaysLevelZero) {
    engine.prefs().setInt(PrefKeys::SelectedLevel, 2);
    buildHub({{"Bat"}, {"Axe"}, {"Pipe"}});
    SceneObject& prank = make("Prank", nullptr, false);
    // Selection 2 fits the three levels but not the two records, so both counts limit the choice.
    prank.addComponent<ClownPrankManager>()->levelInfo.resize(2);
    startHub();
    EXPECT_EQ(hub->levelNo, 0);
    EXPECT_TRUE(levels[0].root->activeSelf());
    EXPECT_TRUE(log.contains("playing level 0"));
}

TEST_F(GameControllerTest, SceneWithoutLevelsLogsAndIgnoresTheButtons) {
    buildHub({});
    startHub();
    EXPECT_GT(log.count(LogLevel::Error), 0);
    // There is no level to look up here, so both buttons have to return before they use one.
    hub->PickUpItems();
    hub->ActivateLevel();
    EXPECT_TRUE(soundsPlayed().empty());
}

// ---------------------------------------------------------------- items

TEST_F(GameControllerTest, ItemPromptFollowsThePlayerCollider) {
    play({{"Bat"}});
    ItemParts& it = level().items[0];
    SceneObject& other = make("NotThePlayer");
    Collider* stranger = other.addComponent<BoxCollider>();
    // Without this case a trigger that reacts to any collider would pass the rest of the test.
    it.item->onTriggerEnter(*stranger);
    EXPECT_FALSE(it.activate[1]->activeSelf());

    enter(*it.item);
    EXPECT_TRUE(it.item->inTrigger);
    EXPECT_TRUE(it.activate[1]->activeSelf());
    leave(*it.item);
    EXPECT_FALSE(it.item->inTrigger);
    EXPECT_FALSE(it.activate[1]->activeSelf());

    hub->PickUpItems();  // outside every trigger
    EXPECT_FALSE(it.item->isPickedUp);
    EXPECT_TRUE(soundsPlayed().empty());
}

TEST_F(GameControllerTest, PickUpHidesShowsPlaysAndFlashesTheParticles) {
    play({{"Bat"}});
    ItemParts& it = level().items[0];
    enter(*it.item);
    hub->PickUpItems();

    EXPECT_TRUE(it.item->isPickedUp);
    EXPECT_EQ(it.item->count, 1);
    // Cleared by the pick-up itself although the player has not left, so another press on the spot
    // finds nothing to take.
    EXPECT_FALSE(it.item->inTrigger);
    for (int i : {0, 1, 2, 4}) EXPECT_FALSE(it.deactivate[i]->activeSelf()) << i;
    // Element 5 goes away only for a vehicle, as the table of kinds below shows.
    for (int i : {3, 5}) EXPECT_TRUE(it.deactivate[i]->activeSelf()) << i;
    EXPECT_TRUE(it.activate[0]->activeSelf());
    EXPECT_FALSE(it.activate[1]->activeSelf());
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"action1"});
    EXPECT_TRUE(it.particles->activeSelf());
    // The particles last about half a second: still on at 0.45 s and off at 0.55 s.
    runFor(0.45f);
    EXPECT_TRUE(it.particles->activeSelf());
    runFor(0.1f);
    EXPECT_FALSE(it.particles->activeSelf());

    // The prompt still shows for an item already picked up; a second press counts again.
    enter(*it.item);
    EXPECT_TRUE(it.activate[1]->activeSelf());
    hub->PickUpItems();
    EXPECT_EQ(it.item->count, 2);
}

TEST_F(GameControllerTest, EmptyOptionalElementFourIsSkipped) {
    play({{"Pipe"}});
    ItemParts& it = level().items[0];
    // Only the reference is emptied. The object itself stays in the scene, and its being active
    // afterwards shows that the pick-up went past it.
    it.item->objectsToDeactivate[4] = nullptr;
    enter(*it.item);
    hub->PickUpItems();
    EXPECT_TRUE(it.item->isPickedUp);
    EXPECT_TRUE(it.deactivate[4]->activeSelf());
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

// A prop in neither list must keep the state it had before the pick-up.
struct KindCase {
    const char* kind;
    std::vector<int> propsShown, propsHidden;
};

class ItemKindTest : public GameControllerTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ItemKindTest, PropsFollowTheItemTable) {
    const KindCase& c = GetParam();
    // Runs from both starting states, since with one alone an untouched prop could not be told
    // from one that was set to that same value.
    for (bool startShown : {false, true}) {
        SCOPED_TRACE(startShown ? "props start shown" : "props start hidden");
        events.clear();
        // The entries point into the scene that is about to be replaced, so they go before the
        // next one is built.
        levels.clear();
        engine.switchScene(0);
        play({{c.kind}});
        ItemParts& it = level().items[0];
        for (SceneObject* p : it.props) p->setActive(startShown);
        enter(*it.item);
        hub->PickUpItems();
        for (int i = 0; i < 7; ++i) {
            const bool shown = std::count(c.propsShown.begin(), c.propsShown.end(), i) > 0;
            const bool hidden = std::count(c.propsHidden.begin(), c.propsHidden.end(), i) > 0;
            // For the bat, prop 1 is shown and 0, 2, 3 and 4 are hidden, while 5 and 6 keep what
            // they started with.
            const bool expected = shown ? true : hidden ? false : startShown;
            EXPECT_EQ(it.props[i]->activeSelf(), expected) << "prop " << i;
        }
        // The vehicle shows its driving objects and hides the parked one instead of props.
        const bool vehicle = std::string(c.kind) == "Vehicle";
        for (int i : {2, 3, 4}) EXPECT_EQ(it.activate[i]->activeSelf(), vehicle) << "activate " << i;
        EXPECT_EQ(it.deactivate[5]->activeSelf(), !vehicle);
    }
}

// The vehicle and the unknown kind both leave the props alone; they differ in the vehicle's own
// objects.
INSTANTIATE_TEST_SUITE_P(Kinds, ItemKindTest,
                         ::testing::Values(KindCase{"Bat", {1}, {2, 0, 3, 4}},
                                           KindCase{"Axe", {1}, {2, 0, 3, 4}},
                                           KindCase{"Hammer", {0}, {1, 2, 3, 4}},
                                           KindCase{"Pipe", {2}, {1, 0, 3, 4}},
                                           KindCase{"Balloon", {3}, {1, 2, 0, 6}},
                                           KindCase{"Vehicle", {}, {}}, KindCase{"Spoon", {}, {}}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(GameControllerTest, OverlappingTriggersPickUpBothWithOnePress) {
    play({{"Bat", "Hammer"}});
    // Real contacts: both item triggers overlap where the player's body stands.
    auto* body = player->addComponent<Rigidbody>();
    // Keeps the body from falling out of the triggers during the steps.
    body->useGravity = false;
    ItemParts& a = level().items[0];
    ItemParts& b = level().items[1];
    // With a size of 2 the boxes cover 9 to 11 and 9.5 to 11.5 along x, and the player at 10.25
    // stands in both.
    a.item->transform().setPosition({10, 0, 0});
    b.item->transform().setPosition({10.5f, 0, 0});
    a.item->object().getComponent<BoxCollider>()->size = {2, 2, 2};
    b.item->object().getComponent<BoxCollider>()->size = {2, 2, 2};
    player->transform().setPosition({10.25f, 0, 0});
    // The enter calls come from the physics here, so frames have to pass before the flags are set.
    step(3);
    ASSERT_TRUE(a.item->inTrigger);
    ASSERT_TRUE(b.item->inTrigger);

    hub->PickUpItems();
    EXPECT_TRUE(a.item->isPickedUp);
    EXPECT_TRUE(b.item->isPickedUp);
    // One sound for each item, though there was a single press.
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"action1", "action1"}));
    EXPECT_TRUE(a.particles->activeSelf());
    EXPECT_TRUE(b.particles->activeSelf());
}

// ---------------------------------------------------------------- start zone and level start

TEST_F(GameControllerTest, StartZoneShowsThePromptAndTheObjectivePanel) {
    play({{"Bat", "Axe"}});
    LevelParts& L = level();
    // Opened by hand, so that entering the zone has something to close.
    panel->setActive(true);
    enter(*L.handler);
    EXPECT_TRUE(L.shown[4]->activeSelf());
    EXPECT_EQ(L.handler->playerObj.get(), player);
    EXPECT_FALSE(panel->activeSelf());
    leave(*L.handler);
    EXPECT_FALSE(L.shown[4]->activeSelf());
    EXPECT_TRUE(panel->activeSelf()) << "items are missing";

    pick(L.items[0]);
    pick(L.items[1]);
    enter(*L.handler);
    leave(*L.handler);
    EXPECT_FALSE(panel->activeSelf()) << "every item is picked";
}

TEST_F(GameControllerTest, ArrowsFaceTheZone) {
    play({{"Bat"}});
    LevelParts& L = level();
    // Seen from the first arrow at the origin the zone lies along +z, and from the car arrow at
    // (10, 0, 10) along -x. Those are the two directions expected below.
    L.handler->transform().setPosition({0, 0, 10});
    L.arrow->transform().setPosition({0, 0, 0});
    L.carArrow->transform().setPosition({10, 0, 10});
    step();
    EXPECT_NEAR(glm::distance(L.arrow->transform().forward(), Vec3{0, 0, 1}), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(L.carArrow->transform().forward(), Vec3{-1, 0, 0}), 0, 1e-4f);
}

TEST_F(GameControllerTest, StartBeforeAllItemsOnlyShowsTheObjectivePanel) {
    play({{"Bat", "Pipe"}});
    LevelParts& L = level();
    // Leaves the first item missing and takes the last, so a look at the last item alone would
    // wrongly start the level.
    pick(L.items[1]);
    enter(*L.handler);
    const Vec3 before = player->transform().position();
    hub->ActivateLevel();
    EXPECT_FALSE(L.handler->startLevel);
    EXPECT_TRUE(panel->activeSelf());
    // None of the switch may have happened yet: the zone has to stay active so that the player can
    // fetch the rest and press again.
    EXPECT_TRUE(L.handler->object().activeSelf());
    EXPECT_TRUE(L.playerCam->object().activeSelf());
    EXPECT_FALSE(L.prankCam->object().activeSelf());
    EXPECT_TRUE(L.shown[4]->activeSelf());
    EXPECT_EQ(player->transform().position(), before);
}

TEST_F(GameControllerTest, ItemsPickedInAnyOrderStartTheLevelAtTheLast) {
    // Begins sorted because next_permutation ends after the highest order; from here the loop
    // covers all six.
    std::vector<int> order{0, 1, 2};
    do {
        SCOPED_TRACE("order " + std::to_string(order[0]) + std::to_string(order[1]) +
                     std::to_string(order[2]));
        levels.clear();
        engine.switchScene(0);
        play({{"Bat", "Pipe", "Hammer"}});
        LevelParts& L = level();
        enter(*L.handler);
        for (size_t k = 0; k < order.size(); ++k) {
            pick(L.items[order[k]]);
            // Closed before each press, so that the state afterwards is the answer to this press
            // and not to an earlier one.
            panel->setActive(false);
            hub->ActivateLevel();
            const bool last = k + 1 == order.size();
            EXPECT_EQ(L.handler->startLevel, last) << "after pick " << k;
            EXPECT_EQ(panel->activeSelf(), !last);
            // The count must not pile up over the presses. Adding the picked items anew each time
            // would give 1 + 2 + 3 = 6.
            EXPECT_LE(L.handler->count, 3);
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(GameControllerTest, LevelWithoutItemsStartsAtTheFirstPress) {
    // The inner braces are one level with an empty item list. With nothing to collect, it counts
    // as complete from the beginning.
    play({{}});
    enter(*level().handler);
    hub->ActivateLevel();
    EXPECT_TRUE(level().handler->startLevel);
}

TEST_F(GameControllerTest, StartingSwitchesToThePrankSetUp) {
    play({{"Bat"}});
    LevelParts& L = level();
    pick(L.items[0]);
    enter(*L.handler);
    hub->ActivateLevel();

    EXPECT_TRUE(L.handler->startLevel);
    EXPECT_EQ(player->transform().position(), L.liftSpot->transform().position());
    EXPECT_FALSE(joystick->activeSelf());
    // The arrow to the zone gives way to the one of the car.
    EXPECT_FALSE(L.arrow->activeSelf());
    EXPECT_TRUE(L.carArrow->activeSelf());
    for (int i : {0, 1, 2, 3}) EXPECT_TRUE(L.shown[i]->activeSelf()) << i;
    EXPECT_FALSE(L.shown[4]->activeSelf()) << "the start prompt";
    EXPECT_FALSE(L.shown[5]->activeSelf()) << "the last element is not shown";
    EXPECT_FALSE(L.handler->object().activeSelf());
    // The two cameras swap: before the start the player's was active and the prank's was not.
    EXPECT_TRUE(L.prankCam->object().activeSelf());
    EXPECT_FALSE(L.playerCam->object().activeSelf());
    // The first two driving controls go off and the third comes on, so the list's order matters.
    EXPECT_FALSE(L.carControls[0]->activeSelf());
    EXPECT_FALSE(L.carControls[1]->activeSelf());
    EXPECT_TRUE(L.carControls[2]->activeSelf());
    // Seating belongs to level 4, and this is level 0.
    EXPECT_FALSE(L.opponent->getBool("Sit"));
    EXPECT_FALSE(log.contains("levelNo is 4"));
}

TEST_F(GameControllerTest, LevelFourSeatsItsOpponent) {
    // Five empty levels, so that index 4 exists.
    play({{}, {}, {}, {}, {}}, 4);
    LevelParts& L = level();
    L.handler->carControllerObj.clear();  // absent driving controls are fine
    enter(*L.handler);
    hub->ActivateLevel();
    EXPECT_TRUE(L.opponent->getBool("Sit"));
    EXPECT_TRUE(log.contains("levelNo is 4"));
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

// ---------------------------------------------------------------- door

TEST_F(GameControllerTest, DoorOpensFromTheSidePlayerStandsOnAndCloses) {
    struct Side {
        bool outSide, inside;
        const char* opens;
    };
    for (Side s : {Side{true, false, "OpenFromOutSide"}, Side{false, true, "OpenFromInSide"}}) {
        SCOPED_TRACE(s.opens);
        levels.clear();
        // Forgets the sounds of the round before, since the checks below count from zero.
        events.clear();
        engine.switchScene(0);
        play({{}});
        Animator& a = door("Door");
        hub->doorAnimController = &a;
        hub->outSide = s.outSide;
        hub->inside = s.inside;
        hub->Open();
        EXPECT_TRUE(hub->opened);
        EXPECT_TRUE(a.getBool(s.opens));
        EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"door3"});
        EXPECT_TRUE(log.contains("Open sound"));
        // The two extra lines belong to the outer side; from the inside the common line is the
        // only one of the three.
        EXPECT_EQ(log.contains("outSide sound"), s.outSide);
        EXPECT_EQ(log.contains("opened sound"), s.outSide);

        hub->Open();  // second press closes, silently
        EXPECT_FALSE(hub->opened);
        // Closing clears all four parameters, not just the one that opened the door.
        EXPECT_EQ(doorState(a), std::vector<bool>(4, false));
        EXPECT_EQ(soundsPlayed().size(), 1u);
        // The capture outlives the scene switch. Lines left from the outer side would break the
        // checks of the inner one.
        log.clear();
    }
}

TEST_F(GameControllerTest, DoorButtonAwayFromBothSidesDoesNothing) {
    play({{}});
    Animator& a = door("Door");
    hub->doorAnimController = &a;
    hub->Open();
    EXPECT_FALSE(hub->opened);
    EXPECT_EQ(doorState(a), std::vector<bool>(4, false));
    EXPECT_TRUE(soundsPlayed().empty());

    // An open door is set up by hand to show that closing needs a side as well: with neither flag
    // set, Close must change nothing.
    hub->opened = true;
    a.setBool("OpenForOutSide", true);
    hub->Close();
    EXPECT_TRUE(hub->opened);
    EXPECT_TRUE(a.getBool("OpenForOutSide"));
}

TEST_F(GameControllerTest, DoorResetAfterTenSecondsLeavesOpenedSet) {
    play({{}});
    Animator& a = door("Door");
    hub->doorAnimController = &a;
    hub->outSide = true;
    hub->Open();
    // A second parameter, to show that the reset clears more than the one Open has set.
    a.setBool("OpenForOutSide", true);
    // The door trigger runs the reset when the player walks out.
    Collider* doorTrigger = make("DoorTrigger").addComponent<BoxCollider>();
    doorTrigger->startRoutine(hub->falseAll());
    runFor(9.9f);
    // The 9.9 and 0.15 s bracket the reset at ten seconds.
    EXPECT_TRUE(a.getBool("OpenFromOutSide"));
    runFor(0.15f);
    EXPECT_EQ(doorState(a), std::vector<bool>(4, false));
    EXPECT_TRUE(hub->opened);

    // The flag still says open while the parameters are already false, so the first press after a
    // reset is spent on closing. Only the next one opens and sounds, which takes the count from 1
    // to 2.
    hub->Open();  // only closes
    EXPECT_FALSE(hub->opened);
    EXPECT_EQ(soundsPlayed().size(), 1u);
    EXPECT_FALSE(a.getBool("OpenFromOutSide"));
    hub->Open();  // opens again
    EXPECT_TRUE(hub->opened);
    EXPECT_TRUE(a.getBool("OpenFromOutSide"));
    EXPECT_EQ(soundsPlayed().size(), 2u);
}

TEST_F(GameControllerTest, DoorResetActsOnTheDoorHandedOverLast) {
    play({{}});
    Animator& first = door("DoorA");
    Animator& second = door("DoorB");
    first.setBool("OpenFromInSide", true);
    second.setBool("OpenFromInSide", true);
    hub->doorAnimController = &first;
    hub->startRoutine(hub->falseAll());
    runFor(5);
    // The routine must look up the door when its time is over, not when it starts: DoorA was
    // current at the start and keeps its parameter, while DoorB loses its own.
    hub->doorAnimController = &second;
    runFor(5.1f);
    EXPECT_TRUE(first.getBool("OpenFromInSide"));
    EXPECT_FALSE(second.getBool("OpenFromInSide"));
}

// ---------------------------------------------------------------- menu buttons

struct NextCase {
    const char* label;
    // The count of unlocked levels begins at 1 and the selection at 0, so selection 1 goes with a
    // count of 2.
    std::optional<int> unlocked, selected, total;     // nullopt: never written
    std::optional<int> selectedAfter, unlockedAfter;  // nullopt: still never written
};

class NextLevelTest : public GameControllerTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevelTest, AdvancesTheSelectionAndReloads) {
    const NextCase& c = GetParam();
    Preferences& p = engine.prefs();
    if (c.unlocked) p.setInt(PrefKeys::UnlockedLevelsCount, *c.unlocked);
    if (c.selected) p.setInt(PrefKeys::SelectedLevel, *c.selected);
    if (c.total) p.setInt(PrefKeys::TotalLevels, *c.total);
    // The hub runs level 0 in all rows, whatever is stored, so the step to the next level has to
    // come from the stored selection.
    play({{}});
    hub->NextLevelButtonPressed();
    auto value = [&](const char* key) -> std::optional<int> {
        // Asked first because getInt also returns a number for an absent key, and a key that was
        // not written must stay distinct from a stored 0.
        if (!p.hasKey(key)) return std::nullopt;
        return p.getInt(key);
    };
    EXPECT_EQ(value("SelectedLevel"), c.selectedAfter);
    EXPECT_EQ(value("UnlockedLevelsCount"), c.unlockedAfter);
    // The button merely requests the load; the scene changes in the step that follows.
    EXPECT_TRUE(engine.scenes().loadPending());
    step();
    EXPECT_EQ(engine.activeScene().name(), "PrankHub");
    EXPECT_EQ(engine.find("Hub"), nullptr) << "the scene was reloaded";
}

// Moving from 1 to 2 needs three open levels, which Middle already has, so its count stays 3, and
// a higher count is not lowered. At selection 4 of 5 there is no next level, and neither value
// moves.
INSTANTIATE_TEST_SUITE_P(Selections, NextLevelTest,
                         ::testing::Values(NextCase{"First", 0, 0, 5, 1, 2},
                                           NextCase{"Middle", 3, 1, 5, 2, 3},
                                           NextCase{"AlreadyOpenStaysOpen", 4, 1, 5, 2, 4},
                                           NextCase{"UnlockCappedAtTotal", 5, 2, 5, 3, 5},
                                           NextCase{"LastLevelReplays", 4, 4, 5, 4, 4},
                                           NextCase{"TotalNeverWritten", std::nullopt, std::nullopt,
                                                    std::nullopt, std::nullopt, std::nullopt},
                                           NextCase{"SingleLevel", 1, 0, 1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GameControllerTest, RestartReloadsAndBackGoesToTheStartMenu) {
    play({{}});
    hub->restartGame();
    step();
    EXPECT_EQ(engine.activeScene().name(), "PrankHub");
    // The hub object was made by the test and is not part of the loaded scene, so its absence
    // proves the reload.
    EXPECT_EQ(engine.find("Hub"), nullptr);

    // The restart has emptied the scene, so the second button needs a hub of its own.
    buildHub({{}});
    startHub();
    hub->backToMain();
    EXPECT_TRUE(log.contains("back to main menu ad"));
    step();
    EXPECT_EQ(engine.activeScene().name(), "startMenu");
}

}  // namespace
}  // namespace mischief::test
