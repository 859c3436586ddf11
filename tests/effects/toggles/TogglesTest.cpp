// Trigger and activation toggles: who counts as the player, re-parenting, the all-active check,
// activation hooks, delays, the animator switch and the scaffolding types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Engine.h"
#include "effects/toggles/DemoScript.h"
#include "effects/toggles/DisableOnEnable.h"
#include "effects/toggles/EnableAfterDelay.h"
#include "effects/toggles/EnableOnEnable.h"
#include "effects/toggles/EnableWhenAllEnable.h"
#include "effects/toggles/ImageAlphaHitThreshold.h"
#include "effects/toggles/SetState.h"
#include "effects/toggles/Test.h"
#include "effects/toggles/setActiveOnAwake.h"
#include "effects/toggles/setActiveOnTriggerEnter.h"
#include "effects/toggles/setParentOnTriggerEnter.h"
#include "framework/FrameworkFixture.h"
#include "platform/animation/AnimationService.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecordingGuiBackend.h"
#include "platform/ui/UiService.h"

namespace mischief::test {
namespace {

// Exercises components that switch, re-parent or spawn objects, or set an animator flag, when they
// wake, when a trigger is entered or when a delay has passed. A toggle with fields to set goes on
// an inactive object, gets its fields, and is then activated to start it. Trigger toggles are
// driven by calling onTriggerEnter directly with a tagged collider, so no physics contact is
// needed. Effects of activation are mostly checked at once, while removals and per-frame checks
// get a step first.
class Toggles : public FrameworkTest {
  protected:
    // The tag is what the trigger tests vary. The box is not placed inside a zone, since the tests
    // hand it to the trigger themselves.
    Collider& collider(const std::string& name, const std::string& tag) {
        SceneObject& o = make(name);
        o.setTag(tag);
        return *o.addComponent<BoxCollider>();
    }
    // A component whose fields are set before its object wakes, as the loader does.
    template <class T>
    T& add(SceneObject& o) {
        // The object stays inactive on return: the caller sets the fields, may add more
        // components, and must then call setActive(true) or nothing starts.
        o.setActive(false);
        return *o.addComponent<T>();
    }
};

TEST_F(Toggles, TriggerEnterSwitchesObjectsOnlyForThePlayer) {
    // switched says whether the trigger is expected to act at all; active is the state it should
    // then give its objects.
    struct Case {
        const char* tag;
        bool active;
        bool selfDestroy;
        bool switched;
    };
    // "MyPlayer" shows that the tag has to match as a whole, not just contain "Player". The second
    // row keeps its zone although the trigger fires.
    for (const Case& c : {Case{"Player", false, true, true}, Case{"Player", true, false, true},
                          Case{"Enemy", false, true, false}, Case{"MyPlayer", false, true, false}}) {
        SCOPED_TRACE(std::string(c.tag) + (c.active ? " shows" : " hides"));
        SceneObject& a = make("A");
        SceneObject& b = make("B");
        // Both objects start in the opposite state, so a trigger that does nothing cannot pass for
        // one that worked.
        a.setActive(!c.active);
        b.setActive(!c.active);
        SceneObject& zone = make("Zone");
        auto& t = add<setActiveOnTriggerEnter>(zone);
        // The empty entry sits in the middle to show that it is skipped and that the object after
        // it is still switched.
        t.objectsToSet = {&a, nullptr, &b};
        t.active = c.active;
        t.selfDestroy = c.selfDestroy;
        zone.setActive(true);
        Ref<SceneObject> zoneRef(&zone);
        Collider& other = collider("Other", c.tag);
        t.onTriggerEnter(other);
        // The zone's removal is checked after a frame, not straight after the trigger call.
        step();
        EXPECT_EQ(a.activeSelf(), c.switched ? c.active : !c.active);
        EXPECT_EQ(b.activeSelf(), c.switched ? c.active : !c.active);
        EXPECT_EQ(static_cast<bool>(zoneRef), !(c.switched && c.selfDestroy)) << "the trigger goes after use";
        for (SceneObject* o : {&a, &b, &other.object()}) engine.destroy(*o);
        // The zone may have removed itself already, so it is reached through the Ref and not
        // through the reference.
        if (zoneRef) engine.destroy(*zoneRef);
        step();
    }
}

TEST_F(Toggles, TriggerEnterReparentsKeepingTheWorldPose) {
    SceneObject& oldParent = make("Old");
    oldParent.transform().setPosition({5, 0, 0});
    SceneObject& newParent = make("Car");
    // The new parent stands away from the origin, so keeping the local pose instead would put the
    // rider at (1, 2, 13).
    newParent.transform().setPosition({0, 0, 10});
    SceneObject& rider = make("Rider", &oldParent);
    rider.transform().setLocalPosition({1, 2, 3});
    Collider& player = collider("PlayerCollider", "Player");
    Collider& enemy = collider("EnemyCollider", "Enemy");

    SceneObject& into = make("IntoCar");
    auto& t = add<setParentOnTriggerEnter>(into);
    t.parentObject = &rider;
    t.parentTo = &newParent;
    // Keeps this zone in place, while the second zone below leaves the field alone to test its
    // default.
    t.selfDestroy = false;
    into.setActive(true);
    // The enemy goes first, while the rider is still under its old parent and a wrong move would
    // show.
    t.onTriggerEnter(enemy);
    EXPECT_EQ(rider.transform().parent(), &oldParent.transform()) << "only the player counts";
    t.onTriggerEnter(player);
    EXPECT_EQ(rider.transform().parent(), &newParent.transform());
    // 5 + 1 = 6 along x under the old parent; under the new one at z = 10 the same world point is
    // local (6, 2, -7).
    EXPECT_EQ(rider.transform().position(), Vec3(6, 2, 3));

    SceneObject& out = make("OutOfCar");
    auto& detach = add<setParentOnTriggerEnter>(out);
    detach.parentObject = &rider;
    out.setActive(true);
    Ref<SceneObject> outRef(&out);
    detach.onTriggerEnter(player);
    EXPECT_EQ(rider.transform().parent(), nullptr) << "no parentTo: the scene root";
    EXPECT_EQ(rider.transform().position(), Vec3(6, 2, 3));
    step();
    EXPECT_FALSE(outRef) << "selfDestroy is the default";
}

TEST_F(Toggles, EnableWhenAllEnableWaitsForEveryCheckedObject) {
    SceneObject& first = make("First");
    SceneObject& second = make("Second");
    second.setActive(false);
    SceneObject& target = make("Target");
    target.setActive(false);
    SceneObject& watcher = make("Watcher");
    auto& w = add<EnableWhenAllEnable>(watcher);
    // The empty entry must not count as hidden, or the condition could not be met.
    w.ToCheck = {&first, nullptr, &second};
    w.ToEnable = {&target};
    w.SelfDestructAfter = true;
    watcher.setActive(true);
    Ref<SceneObject> watcherRef(&watcher);
    // Several frames pass, so the check is shown to keep waiting and not just to fail once.
    step(5);
    EXPECT_FALSE(target.activeSelf()) << "one of two is hidden: it waits";
    second.setActive(true);
    step();
    EXPECT_TRUE(target.activeSelf()) << "both shown: enabled in that frame";
    // The removal is complete within that same step, so w must not be used from here on.
    EXPECT_FALSE(watcherRef) << "and its object removed";
}

TEST_F(Toggles, EnableWhenAllEnableWithNothingToCheckHoldsAtOnceAndKeepsHolding) {
    SceneObject& target = make("Target");
    target.setActive(false);
    SceneObject& watcher = make("Watcher");
    // ToCheck stays empty: no object is hidden, so the condition holds from the first frame.
    add<EnableWhenAllEnable>(watcher).ToEnable = {&target};
    watcher.setActive(true);
    step();
    EXPECT_TRUE(target.activeSelf());
    // Hiding the target does not last while the watcher lives, since the next frame's check shows
    // it again.
    target.setActive(false);
    step();
    EXPECT_TRUE(target.activeSelf()) << "without SelfDestructAfter the check repeats";
}

TEST_F(Toggles, EnableAndDisableOnEnableRunEachTimeTheObjectShows) {
    SceneObject& lamp = make("Lamp");
    SceneObject& shade = make("Shade");
    SceneObject& host = make("Host");
    auto& on = add<EnableOnEnable>(host);
    on.ToEnable = {&lamp, nullptr};
    // add() has already put the host to sleep, so this list is also filled before the first
    // activation.
    host.addComponent<DisableOnEnable>()->ToDisable = {&shade};
    lamp.setActive(false);
    host.setActive(true);
    // Checked without a step, because both hooks run inside setActive.
    EXPECT_TRUE(lamp.activeSelf());
    EXPECT_FALSE(shade.activeSelf());
    host.setActive(false);
    // Puts both objects back to the opposite states while the host is hidden, so only a second run
    // of the hooks can change them.
    lamp.setActive(false);
    shade.setActive(true);
    host.setActive(true);
    EXPECT_TRUE(lamp.activeSelf()) << "again on the next showing";
    EXPECT_FALSE(shade.activeSelf());
}

TEST_F(Toggles, EnableAfterDelayAndSetActiveOnAwake) {
    SceneObject& later = make("Later");
    later.setActive(false);
    SceneObject& timer = make("Timer");
    auto& e = add<EnableAfterDelay>(timer);
    e.Objects = {nullptr, &later};
    e.Delay = 1.5f;
    timer.setActive(true);
    SceneObject& hidden = make("HiddenAtStart");
    add<setActiveOnAwake>(hidden);
    hidden.setActive(true);
    step();
    EXPECT_FALSE(hidden.activeSelf()) << "setActiveOnAwake's default is hidden";
    // One frame plus 1.4 s is still short of the 1.5 s delay; the 0.2 s that follow carry it past.
    runFor(1.4f);
    EXPECT_FALSE(later.activeSelf());
    runFor(0.2f);
    EXPECT_TRUE(later.activeSelf());
}

TEST_F(Toggles, SetStateSetsTheBoolAfterItsDelayAndTurnsItBack) {
    struct Case {
        float duration;
        bool value;
        std::vector<std::pair<float, bool>> samples;  // time, LookLeft
    };
    // With Delay 1 and Duration 2 the flag changes at 1 s and returns at 3 s, so samples lie 0.1 s
    // on either side. A Duration of -1 leaves it set, even at 10 s. The last row runs the other
    // way round: false at 1 s, true again at 1.5 s.
    for (const Case& c :
         {Case{2, true, {{0.9f, false}, {1.1f, true}, {2.9f, true}, {3.1f, false}}},
          Case{-1, true, {{1.1f, true}, {10, true}}}, Case{0.5f, false, {{1.1f, false}, {1.6f, true}}}}) {
        SCOPED_TRACE(c.duration);
        SceneObject& o = make("Guard");
        auto& anim = add<Animator>(o);
        anim.controller = engine.service<AnimationService>()->controller("LookLeft");
        // The controller is applied by hand while the object is inactive, ahead of the first
        // setBool.
        anim.applyFields();
        // Starts from the opposite value, so the change after the delay can be seen.
        anim.setBool("LookLeft", !c.value);
        auto& s = *o.addComponent<SetState>();
        s.Anim = &anim;
        s.Delay = 1;
        s.Duration = c.duration;
        s.value = c.value;
        o.setActive(true);
        // Sample times count from activation, which is when the delay starts.
        const double t0 = engine.time().time();
        for (auto [t, expected] : c.samples) {
            while (engine.time().time() < t0 + t) step();
            EXPECT_EQ(anim.getBool("LookLeft"), expected) << "at " << t;
        }
        engine.destroy(o);
        step();
    }
}

TEST_F(Toggles, AlphaHitThresholdAndTheCubeWall) {
    SceneObject& button = make("Button");
    Image& image = *button.addComponent<Image>();
    button.addComponent<ImageAlphaHitThreshold>();
    SceneObject& wall = make("Wall");
    wall.addComponent<mischief::Test>();  // not gtest's Test
    step();
    EXPECT_FLOAT_EQ(image.alphaHitTestMinimumThreshold, 0.5f);
    int cubes = 0;
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < 5; ++row) {
            SceneObject* cube = find("Cube " + std::to_string(column) + "," + std::to_string(row));
            // Ends the test if a cube is missing, as the checks below use the pointer.
            ASSERT_NE(cube, nullptr);
            // The name carries the grid place, one unit apart: "Cube 3,2" stands at (3, 2, 0).
            EXPECT_EQ(cube->transform().position(), Vec3(column, row, 0));
            EXPECT_NE(cube->getComponent<Rigidbody>(), nullptr);
            EXPECT_NE(cube->getComponent<BoxCollider>(), nullptr);
            ++cubes;
        }
    EXPECT_EQ(cubes, 25);
}

TEST_F(Toggles, DemoScriptDrawsItsTextAreaCentredNearTheTop) {
    make("Demo").addComponent<DemoScript>();
    step();
    // static_cast does not check the type, so this relies on the fixture running the UI with the
    // recording backend.
    auto& gui = static_cast<RecordingGuiBackend&>(engine.service<UiService>()->guiBackend());
    const GuiCall* area = gui.find(GuiCallKind::TextArea, "Click Here");
    ASSERT_NE(area, nullptr);
    // 640 - 100 = 540, so an area 200 wide spans 540 to 740 and is centred on the 1280 wide
    // screen.
    EXPECT_EQ(area->rect.x, 1280 / 2 - 100);
    EXPECT_EQ(area->rect.y, 50);
    EXPECT_EQ(area->rect.size(), Vec2(200, 30));
}

}  // namespace
}  // namespace mischief::test
