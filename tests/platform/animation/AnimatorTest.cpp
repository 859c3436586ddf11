// The animator's state machine: transitions, normalized time, poses and cross-fades, blends, events,
// parameters, the trace, time scale 0, root motion and layers.
#include <cmath>
#include <functional>

#include "AnimationFixture.h"

namespace mischief::test {

namespace {

// The last key repeats the first, so the loop wraps without a jump.
constexpr const char* kLoop1 = R"({"length": 1, "loop": true,
    "tracks": {"Arm": {"localRotation": [[0, [0, 0, 0]], [0.5, [90, 0, 0]], [1, [0, 0, 0]]]}}})";
// Without "loop" the state runs past its end and holds the last key, which suits the states left
// by exit time.
constexpr const char* kOnce1 = R"({"length": 1,
    "tracks": {"Arm": {"localPosition": [[0, [0, 0, 0]], [1, [0, 2, 0]]]}}})";

// Durations are 0 so that the current state changes at once instead of after a fade. Run is
// entered above Speed 2 and left below 0.5; values in between change nothing. Dead has no
// transitions of its own and is reached through anyState.
constexpr const char* kMachine = R"({
  "parameters": {"walk": "bool", "Speed": "float", "attack": "int", "jumpT": "trigger", "dead": "bool",
                 "Forward": {"type": "float", "default": 0.5}},
  "layers": [{"defaultState": "Idle", "states": {
    "Idle": {"motion": "loop1", "transitions": [
        {"to": "Walk", "conditions": [["walk", "If"]], "duration": 0},
        {"to": "Run", "conditions": [["Speed", "Greater", 2]], "duration": 0},
        {"to": "Attack", "conditions": [["attack", "Equals", 3]], "duration": 0},
        {"to": "Jump", "conditions": [["jumpT", "If"]], "duration": 0}]},
    "Walk": {"motion": "loop1", "transitions": [{"to": "Idle", "conditions": [["walk", "IfNot"]], "duration": 0}]},
    "Run": {"motion": "loop1", "transitions": [{"to": "Idle", "conditions": [["Speed", "Less", 0.5]], "duration": 0}]},
    "Attack": {"motion": "once1", "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0}]},
    "Jump": {"motion": "once1", "transitions": [{"to": "Idle", "exitTime": 0.5, "duration": 0}]},
    "Dead": {"motion": "once1"}},
   "anyState": [{"to": "Dead", "conditions": [["dead", "If"]], "duration": 0}]}]})";

}  // namespace

class AnimatorTest : public AnimationTest {
  protected:
    // The motions are registered after the base set-up and before any controller is built, because
    // a controller looks up its motions by name while it is parsed.
    void SetUp() override {
        AnimationTest::SetUp();
        motion("loop1", kLoop1);
        motion("once1", kOnce1);
    }
};

TEST_F(AnimatorTest, TransitionsFireOnTheirConditionsAndReportTheNewState) {
    // One action followed by some time and the state expected after it. A null action just lets
    // time pass.
    struct Step {
        std::function<void(Animator&)> act;
        float seconds;
        const char* expect;
    };
    // The steps run in order on a single animator, so each starts from the parameters and the
    // state the previous one left.
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The times are chosen around the exit times of the 1 s motion. Attack is still running after
    // 0.05 + 0.5 s and is over after 0.6 s more; its parameter goes back to 0 first, or Idle would
    // enter it again. Jump leaves at 0.5: it is still there after 0.35 s and gone after 0.65 s.
    // The last Jump step shows that the used trigger does not fire twice.
    const std::vector<Case> cases = {
        {"bool If / IfNot",
         {{[](Animator& a) { a.setBool("walk", true); }, 0.05f, "Walk"},
          {[](Animator& a) { a.setBool("walk", false); }, 0.05f, "Idle"}}},
        {"float Greater / Less",
         {{[](Animator& a) { a.setFloat("Speed", 3); }, 0.05f, "Run"},
          {[](Animator& a) { a.setFloat("Speed", 1); }, 0.05f, "Run"},
          {[](Animator& a) { a.setFloat("Speed", 0.2f); }, 0.05f, "Idle"}}},
        {"int Equals, then exit time at the end",
         {{[](Animator& a) { a.setInteger("attack", 2); }, 0.05f, "Idle"},
          {[](Animator& a) { a.setInteger("attack", 3); }, 0.05f, "Attack"},
          {[](Animator& a) { a.setInteger("attack", 0); }, 0.5f, "Attack"},
          {nullptr, 0.6f, "Idle"}}},
        {"trigger is consumed; exit time mid-way",
         {{[](Animator& a) { a.setTrigger("jumpT"); }, 0.05f, "Jump"},
          {[](Animator& a) { EXPECT_FALSE(a.getBool("jumpT")) << "consumed by the transition"; }, 0.3f,
           "Jump"},
          {nullptr, 0.3f, "Idle"},
          {nullptr, 0.5f, "Idle"}}},
        {"any state, without re-entering itself",
         {{[](Animator& a) { a.setBool("walk", true); }, 0.05f, "Walk"},
          {[](Animator& a) { a.setBool("dead", true); }, 0.05f, "Dead"},
          {[](Animator& a) { a.setBool("walk", false); }, 0.5f, "Dead"}}},
    };
    for (const Case& c : cases) {
        // A new animator for each case, so no parameter or trigger is left over from the one
        // before. The object takes the case's name.
        Animator& a = character(controller(kMachine), c.name);
        EXPECT_EQ(a.currentStateName(), "Idle") << c.name;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            if (c.steps[i].act) c.steps[i].act(a);
            runFor(c.steps[i].seconds);
            EXPECT_EQ(a.currentStateName(), c.steps[i].expect) << c.name << ", step " << i;
            EXPECT_TRUE(a.isInState(c.steps[i].expect)) << c.name << ", step " << i;
        }
        // Destroying is completed by the following frame, so the next case starts without the old
        // character.
        engine.destroy(a.object());
        step();
    }
}

TEST_F(AnimatorTest, NormalizedTimeAdvancesWithStateAndAnimatorSpeed) {
    motion(
        "two",
        R"({"length": 2, "loop": true, "tracks": {"Arm": {"localScale": [[0, [1, 1, 1]], [2, [2, 2, 2]]]}}})");
    motion("twoOnce",
           R"({"length": 2, "tracks": {"Arm": {"localScale": [[0, [1, 1, 1]], [2, [2, 2, 2]]]}}})");
    // The expected value is seconds times animator speed times state speed, divided by the 2 s
    // length. The fourth row gives 1 * 0.5 * 3 / 2 = 0.75.
    struct Case {
        const char* state;
        float animatorSpeed;
        float seconds;
        float expect;
    } cases[] = {
        {"Plain", 1, 0.5f, 0.25f},   // 2 s long
        {"Fast", 1, 0.5f, 0.75f},    // state speed 3
        {"Plain", 2, 0.5f, 0.5f},    // animator speed 2
        {"Fast", 0.5f, 1.f, 0.75f},  // both
        {"Plain", 1, 5.f, 2.5f},     // loops keep counting
        {"Once", 1, 3.f, 1.5f},      // a finished state too, holding its last pose
        {"Plain", 0, 1.f, 0.f},      // speed 0 holds
    };
    const char* json =
        R"({"layers": [{"states": {"Plain": {"motion": "two"}, "Fast": {"motion": "two", "speed": 3},
                           "Once": {"motion": "twoOnce"}}}]})";
    for (const Case& c : cases) {
        Animator& a = character(controller(json));
        a.play(c.state);
        a.speed = c.animatorSpeed;
        runFor(c.seconds);
        // The value is not wrapped to 0..1: 5 s of a 2 s loop read 2.5, two full passes and a
        // half.
        EXPECT_NEAR(a.normalizedTime(), c.expect, 0.02f) << c.state << " at speed " << c.animatorSpeed;
        // The reported length is that of the motion. The speed does not shorten it, so "Fast"
        // reports 2 as well.
        EXPECT_FLOAT_EQ(a.currentStateLength(), 2.f);
        if (std::string(c.state) == "Once") {
            EXPECT_NEAR(a.object().transform().find("Arm")->localScale().x, 2.f, 1e-4f) << "end pose held";
        }
        engine.destroy(a.object());
        step();
    }
}

TEST_F(AnimatorTest, PosesPartsAndCrossFadesBetweenStates) {
    // Tracks with a single key hold one value, so the arm's height depends on the fade alone: 0 in
    // Down, 4 in Up and a mix in between.
    const char* json = R"({"parameters": {"up": "bool"}, "layers": [{"defaultState": "Down", "states": {
        "Down": {"motion": {"length": 1, "tracks": {"Arm": {"localPosition": [[0, [0, 0, 0]]]}}},
                 "transitions": [{"to": "Up", "conditions": [["up", "If"]], "duration": 0.5}]},
        "Up": {"motion": {"length": 1, "tracks": {"Arm": {"localPosition": [[0, [0, 4, 0]]]}}}}}}]})";
    Animator& a = character(controller(json));
    Transform& arm = *a.transform().find("Arm");
    step();
    EXPECT_EQ(arm.localPosition().y, 0);
    a.setBool("up", true);
    // Run separately so that the 0.25 s below count from the start of the fade. They are half of
    // its 0.5 s, which puts the arm near 2.
    step();  // the transition starts
    runFor(0.25f);
    EXPECT_TRUE(a.isInTransition());
    EXPECT_EQ(a.currentStateName(), "Down") << "the source stays current while fading";
    EXPECT_EQ(a.nextStateName(), "Up");
    EXPECT_NEAR(arm.localPosition().y, 2.f, 0.2f) << "half-way through the fade";
    // With the 0.25 s before it this makes 0.55 s, enough to complete the 0.5 s fade.
    runFor(0.3f);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_EQ(a.currentStateName(), "Up");
    EXPECT_NEAR(arm.localPosition().y, 4.f, 1e-4f);

    // Another controller starts from the rest pose, not from where the old one left the parts.
    a.controller = controller(R"({"layers": [{"states": {"Turn": {"motion": {"length": 1,
        "tracks": {"Arm": {"localRotation": [[0, [0, 90, 0]]]}}}}}}]})");
    // The animator notices the replaced controller on its next update. The new motion has no
    // position track, so the old height of 4 would stay if the rest pose were not put back.
    step();
    EXPECT_EQ(a.currentStateName(), "Turn");
    EXPECT_EQ(arm.localPosition().y, 0.f);
    EXPECT_NEAR(arm.localEulerAngles().y, 90.f, 1e-3f);
}

TEST_F(AnimatorTest, DestroyedPartIsNoLongerPosed) {
    const char* json = R"({"layers": [{"states": {"Swing": {"motion": {"length": 1, "loop": true,
        "tracks": {"Arm": {"localPosition": [[0, [0, 0, 0]], [1, [0, 4, 0]]]}}}}}}]})";
    Animator& a = character(controller(json));
    // One frame poses the arm first, so that the animator already holds a link to the part that is
    // about to go.
    step();
    engine.destroy(a.transform().find("Arm")->object());
    step();  // the arm is gone at the end of this frame
    // New objects may take the arm's memory: the animator must not pose them in its place.
    std::vector<SceneObject*> newcomers;
    // Creating many objects makes it likely that one of them lands in the memory the arm has given
    // up. A stale pointer would then move it.
    for (int i = 0; i < 64; ++i) newcomers.push_back(&engine.activeScene().createObject("Newcomer"));
    runFor(0.5f);
    for (SceneObject* o : newcomers) ASSERT_EQ(o->transform().localPosition(), Vec3(0, 0, 0));

    // It has the right name and parent, but the links from tracks to parts are not searched again
    // by themselves.
    SceneObject& arm = engine.activeScene().createObject("Arm", &a.object());
    runFor(0.25f);
    EXPECT_EQ(arm.transform().localPosition(), Vec3(0, 0, 0)) << "a new part waits for a rebind";
    // Makes the animator look up its parts again, after which the new arm is posed like the old
    // one.
    a.rebind();
    runFor(0.25f);
    EXPECT_GT(arm.transform().localPosition().y, 0.f);
}

TEST_F(AnimatorTest, HeldPoseLeavesItsPartsUntouched) {
    // A pose that holds must not count as a change frame after frame (physics would re-place a
    // posed collider each step), whatever rounding its rotation takes on the way in: a spread of
    // angles, as a third of all rotations move in the last bit when normalized a second time.
    for (int i = 0; i < 24; ++i) {
        // Steps that are not round numbers spread the three angles over the circle. fmod keeps y
        // between -180 and 180: for i = 13, 380.9 becomes 20.9 and then -159.1.
        const Vec3 angle{-150.f + 13.7f * static_cast<float>(i), std::fmod(29.3f * static_cast<float>(i), 360.f) - 180.f,
                         7.1f * static_cast<float>(i)};
        const std::string euler =
            "[" + std::to_string(angle.x) + ", " + std::to_string(angle.y) + ", " + std::to_string(angle.z) + "]";
        const std::string json = R"({"layers": [{"states": {"Hold": {"motion": {"length": 1, "loop": true,
            "tracks": {"Arm": {"localRotation": [[0, )" + euler + R"(]], "localPosition": [[0, [0, 1, 0]]]}}}}}}]})";
        Animator& a = character(controller(json), "Char " + euler);
        Transform& arm = *a.transform().find("Arm");
        // The first frames write the pose and may change the arm. The stamp is taken only after
        // that, so that it covers frames in which the pose merely holds.
        runFor(0.1f);
        const uint64_t stamp = arm.changeStamp();
        runFor(0.2f);
        EXPECT_EQ(arm.changeStamp(), stamp) << euler;
        // Shows that the pose was really applied; an arm that was never posed would keep its stamp
        // as well.
        EXPECT_EQ(arm.localPosition().y, 1.f);
    }
}

TEST_F(AnimatorTest, BlendFollowsItsFloatParameter) {
    motion("slow", R"({"length": 1, "loop": true, "tracks": {"Arm": {"localPosition": [[0, [0, 0, 0]]]}}})");
    motion("fast", R"({"length": 1, "loop": true, "tracks": {"Arm": {"localPosition": [[0, [0, 0, 10]]]}}})");
    // The motions sit at Speed 0 and 2 with z 0 and 10, so z is 5 times the speed in between:
    // Speed 0.5 gives 2.5. Beyond the last entry the value is clamped, and Speed 5 gives 10 like
    // Speed 2.
    Animator& a = character(controller(R"({"parameters": {"Speed": "float"}, "layers": [{"states": {
        "Move": {"blend": {"parameter": "Speed", "motions": [["slow", 0], ["fast", 2]]}}}}]})"));
    Transform& arm = *a.transform().find("Arm");
    for (float speed : {0.f, 0.5f, 1.f, 2.f, 5.f}) {
        a.setFloat("Speed", speed);
        step();
        EXPECT_NEAR(arm.localPosition().z, std::min(speed, 2.f) * 5.f, 1e-3f) << "Speed " << speed;
    }
}

TEST_F(AnimatorTest, EventsCallTheirMethodOncePerPass) {
    motion("evLoop", R"({"length": 1, "loop": true, "events": [{"time": 0.5, "function": "ping"}],
                        "tracks": {"Arm": {"localPosition": [[0, [0, 0, 0]]]}}})");
    motion("evOnce", R"({"length": 1, "events": [{"time": 1, "function": "ping"}]})");
    // Events come from two places, the motion ("ping") and the state ("pingWith" with its
    // argument). The recorded order shows that they are called in order of time.
    const char* json = R"({"layers": [{"states": {
        "Loop": {"motion": "evLoop", "events": [{"time": 0, "function": "pingWith", "arg": 7}]},
        "Once": {"motion": "evOnce"},
        "Fast": {"motion": "evLoop", "speed": 8, "events": [{"time": 0, "function": "pingWith", "arg": 8}]}}}]})";
    // In 2.25 s the loop passes 0, 0.5, 1, 1.5 and 2, which gives five calls. Fast covers 0.25 s
    // times 8, exactly two passes, and the event at the very end of that stretch counts too.
    struct Case {
        const char* state;
        float seconds;
        std::vector<std::string> calls;
    } cases[] = {
        {"Loop", 0.25f, {"ping7"}},  // the entry event fires at the start
        {"Loop", 2.25f, {"ping7", "ping", "ping7", "ping", "ping7"}},
        {"Once", 3.f, {"ping"}},  // a finished state passes its end only once
        // One frame covers more than a whole pass: each pass still counts.
        {"Fast", 0.25f, {"ping8", "ping", "ping8", "ping", "ping8"}},
    };
    for (const Case& c : cases) {
        Animator& a = character(controller(json));
        // Added before the first frame runs, so that the event at time 0 has a receiver.
        auto* probe = a.object().addComponent<EventProbe>();
        a.play(c.state);
        // A single frame of 0.25 s, so that both passes fall into one update. Split into small
        // frames, the run would not test this.
        if (std::string(c.state) == "Fast")
            step(1, 0.25f);
        else
            runFor(c.seconds);
        EXPECT_EQ(probe->calls, c.calls) << c.state;
        engine.destroy(a.object());
        step();
    }
}

TEST_F(AnimatorTest, DampedFloatApproachesItsTarget) {
    Animator& a = character(controller(kMachine));
    std::vector<float> seen;
    for (int i = 0; i < 60; ++i) {
        // The damped form takes a smoothing time of 0.1 s and the time since the last call. One
        // call moves the value only part of the way, so it has to be repeated each frame.
        a.setFloat("Speed", 1.f, 0.1f, kDt);
        seen.push_back(a.getFloat("Speed"));
        step();
    }
    for (size_t i = 1; i < seen.size(); ++i) ASSERT_GE(seen[i], seen[i - 1]) << "never moves away";
    EXPECT_GT(seen[0], 0.f);
    EXPECT_LT(seen[0], 0.2f) << "does not jump to the target";
    // Index 5 is the sixth call, 6/60 = 0.1 s after the start.
    EXPECT_GT(seen[5], 0.4f) << "after 0.1 s it is well on the way";
    EXPECT_LT(seen[5], 1.f);
    EXPECT_NEAR(seen.back(), 1.f, 0.01f) << "after 1 s it has arrived";
    // Leaves a little room for rounding; a real overshoot would exceed it.
    EXPECT_LE(seen.back(), 1.0001f) << "no overshoot";
    a.setFloat("Speed", 0.25f);
    EXPECT_EQ(a.getFloat("Speed"), 0.25f) << "an undamped set is immediate";
}

TEST_F(AnimatorTest, MissingParametersWarnOnceAndChangeNothing) {
    Animator& a = character(controller(kMachine));
    LogCapture log;
    // The two faulty calls run three times each but may warn only once per name. The correct
    // setFloat between them must add no warning, although it uses the same name as the call of the
    // wrong kind.
    for (int i = 0; i < 3; ++i) {
        a.setBool("nope", true);
        a.setFloat("Speed", 1, 0.1f, kDt);
        a.setBool("Speed", true);  // wrong kind
    }
    // Reading a parameter that does not exist gives false, and this read adds no warning for a
    // name already reported.
    EXPECT_FALSE(a.getBool("nope"));
    EXPECT_EQ(log.count(LogLevel::Warning), 2) << "one per name";
    EXPECT_TRUE(log.contains("\"nope\" does not exist"));
    EXPECT_TRUE(log.contains("\"Speed\" is a float, not a bool"));

    SceneObject& bare = engine.activeScene().createObject("bare");
    // The controller is deliberately left null.
    Animator* none = bare.addComponent<Animator>();
    // Drops the warnings counted above, so that the next count belongs to the bare animator.
    log.clear();
    none->setBool("walk", true);
    none->setTrigger("x");
    none->play("Idle");
    step();
    EXPECT_EQ(none->currentStateName(), "");
    // Here the warning belongs to the animator and not to a name: three different calls and a
    // frame share one.
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << "an animator without controller warns once";
}

TEST_F(AnimatorTest, TraceReportsParameterChangesOnly) {
    std::vector<std::string> events;
    // Turns an event into one line, "name key=value ...". A field's value is a variant, so the
    // visitor picks the conversion by type; std::to_string writes a float with six decimals, which
    // is why 0.5 is expected as 0.500000.
    engine.trace().setSink([&](std::string_view ev, std::initializer_list<TraceField> fields) {
        std::string line(ev);
        for (const auto& [k, v] : fields)
            line += " " + std::string(k) + "=" +
                    std::visit(
                        [](const auto& x) {
                            using T = std::decay_t<decltype(x)>;
                            if constexpr (std::is_same_v<T, std::string>)
                                return x;
                            else if constexpr (std::is_same_v<T, bool>)
                                return std::string(x ? "true" : "false");
                            else
                                return std::to_string(x);
                        },
                        v);
        events.push_back(line);
    });
    // Limits the sink to animator events, so that the exact comparison below is not upset by
    // others.
    engine.trace().setFilter("anim");
    Animator& a = character(controller(kMachine), "Opponent");
    a.setBool("walk", true);
    a.setBool("walk", true);  // no change, no event
    // 4 is not the 3 that Attack waits for, and Speed 0.5 is not above 2, so of the values set
    // here only walk and jumpT meet a condition.
    a.setInteger("attack", 4);
    a.setFloat("Speed", 0.5f);
    a.setTrigger("jumpT");
    a.setBool("nope", true);  // no such parameter: nothing reported
    // Both walk and jumpT could leave Idle now. The transition listed first wins, so the trigger
    // is still set and the reset below is a change that gets reported.
    step();                   // Idle -> Walk (the trigger stays: Walk does not test it)
    a.resetTrigger("jumpT");
    EXPECT_EQ(events, (std::vector<std::string>{
                          "anim path=Opponent param=walk value=true",
                          "anim path=Opponent param=attack value=4",
                          "anim path=Opponent param=Speed value=0.500000",
                          "anim path=Opponent param=jumpT value=true",
                          "anim path=Opponent param=jumpT value=false",
                      }));
    // The sink refers to the local list by reference, so it has to be removed before the list goes
    // out of scope.
    engine.trace().setSink(nullptr);
}

TEST_F(AnimatorTest, NothingAdvancesAtTimeScaleZero) {
    Animator& a = character(controller(kMachine));
    runFor(0.25f);
    const float before = a.normalizedTime();
    engine.time().setTimeScale(0);
    // The parameter is stored while time stands still, but the transition that tests it waits.
    a.setBool("walk", true);
    runFor(0.5f);
    EXPECT_EQ(a.normalizedTime(), before);
    EXPECT_EQ(a.currentStateName(), "Idle");
    engine.time().setTimeScale(1);
    // One frame is enough, because the parameter kept its value through the pause.
    step();
    EXPECT_EQ(a.currentStateName(), "Walk");
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectOrGoesToItsReceiver) {
    // Moves 2 units along z per pass of 1 s. At each wrap the key value falls from 2 back to 0,
    // and that fall must not be taken as movement backwards.
    motion("stride",
           R"({"length": 1, "loop": true, "rootMotion": {"position": [[0, [0, 0, 0]], [1, [0, 0, 2]]]}})");
    const char* json = R"({"layers": [{"states": {"Walk": {"motion": "stride"}}}]})";

    Animator& plain = character(controller(json), "plain");
    plain.applyRootMotion = true;
    plain.transform().setEulerAngles(Vec3{0, 90, 0});  // facing +x
    // One and a half passes at 2 units per second make 3 units. The turn of 90 degrees about y
    // sends the motion's z along world x.
    runFor(1.5f);
    EXPECT_NEAR(plain.transform().position().x, 3.f, 0.05f)
        << "2 units per second along its own forward, across loops";
    EXPECT_NEAR(plain.transform().position().z, 0.f, 1e-3f);

    Animator& held = character(controller(json), "held");
    held.applyRootMotion = true;
    // The probe implements RootMotionReceiver. It records each delta without moving the object, so
    // the position stays where it was.
    auto* receiver = held.object().addComponent<EventProbe>();
    runFor(0.5f);
    EXPECT_EQ(held.transform().position(), Vec3(0, 0, 0)) << "the receiver owns root motion";
    ASSERT_FALSE(receiver->moves.empty());
    // One frame's share of the motion: 2 units per second times 1/60 s, about 0.033.
    EXPECT_NEAR(receiver->moves.back().z, 2.f * kDt, 1e-4f);
    EXPECT_NEAR(held.deltaPosition().z, 2.f * kDt, 1e-4f);
    engine.destroy(*receiver);
    // EventSink takes no root motion. It brings the component count back to what it was, so a
    // receiver remembered by the number of components would wrongly be kept.
    held.object().addComponent<EventSink>();  // as many components again once the receiver is gone
    // Half a second at 2 units per second gives the 1 unit expected below.
    runFor(0.5f);
    EXPECT_NEAR(held.transform().position().z, 1.f, 0.05f) << "without its receiver it moves itself again";

    // applyRootMotion is left at its default here.
    Animator& off = character(controller(json), "off");
    runFor(0.5f);
    EXPECT_EQ(off.transform().position(), Vec3(0, 0, 0))
        << "without applyRootMotion the motion is only reported";
    EXPECT_GT(off.deltaPosition().z, 0.f);
}

TEST_F(AnimatorTest, UpperLayerOverridesOnlyWhatItAnimates) {
    // Built by hand because character() makes only an arm, and this test needs a second part that
    // the upper layer does not animate.
    SceneObject& o = engine.activeScene().createObject("Layered");
    engine.activeScene().createObject("Arm", &o);
    engine.activeScene().createObject("Leg", &o);
    o.setActive(false);
    Animator* a = o.addComponent<Animator>();
    // Both layers animate the arm, with x 1 and x 5. At weight 1 the upper layer replaces the
    // lower one: 5 is expected, not the sum 6 or a mix such as 3. The leg has a track only in the
    // first layer and keeps its 1.
    a->controller = controller(R"({"layers": [
        {"states": {"Walk": {"motion": {"length": 1, "tracks": {
            "Arm": {"localPosition": [[0, [1, 0, 0]]]}, "Leg": {"localPosition": [[0, [1, 0, 0]]]}}}}}},
        {"weight": 1, "states": {"Wave": {"motion": {"length": 1, "tracks": {"Arm": {"localPosition": [[0, [5, 0, 0]]]}}}}}}]})");
    o.setActive(true);
    step();
    EXPECT_EQ(o.transform().find("Arm")->localPosition().x, 5.f);
    EXPECT_EQ(o.transform().find("Leg")->localPosition().x, 1.f);
    // The argument is the layer index; each layer runs its own state machine.
    EXPECT_EQ(a->currentStateName(1), "Wave");
}

}  // namespace mischief::test
