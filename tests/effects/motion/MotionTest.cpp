// Motion and light effects at chosen game times, fades to their end states and the sliding window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "effects/motion/FadeInOut.h"
#include "effects/motion/FadeInOutAdvanced.h"
#include "effects/motion/Glow.h"
#include "effects/motion/PingPongMove.h"
#include "effects/motion/RotateLoop.h"
#include "effects/motion/RotationToandFro.h"
#include "effects/motion/ScaleUpDown.h"
#include "effects/motion/SkyboxRotation.h"
#include "effects/motion/UI_SlideIn.h"
#include "framework/FrameworkFixture.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/RectTransform.h"

namespace mischief::test {
namespace {

// Checks effects that move, scale, turn or fade by stepping an engine frame by frame and comparing
// transforms, light intensity, alpha or UI position with values worked out by hand. Components
// whose fields matter at wake-up are added to an inactive object, which is switched on once they
// are set. The table test runs its cases on one engine, so it empties the scene and lines up the
// clock before each. Most waits follow game time, while the slide tests count frames, because that
// easing advances per frame.
class Motion : public FrameworkTest {
  public:
    // Steps whole frames until game time reaches `t`.
    void until(double t) {
        while (engine.time().time() < t - 1e-4) step();
    }
    // Cases share one engine, so objects left by the previous case would keep running beside the
    // next one. A frame passes before anything new is built.
    void clearScene() {
        for (SceneObject* root : engine.activeScene().roots()) engine.destroy(*root);
        step();
    }
    // The component lives with its object, so the returned reference is good until that object is
    // destroyed. Without setUp the std::function is empty and tests false, which leaves the
    // component's defaults in place.
    template <class T>
    T& add(const std::string& name, const std::function<void(T&)>& setUp = {}) {
        SceneObject& o = make(name);
        o.setActive(false);  // fields are set before the object wakes, as the loader does
        T& c = *o.addComponent<T>();
        if (setUp) setUp(c);
        o.setActive(true);
        return c;
    }
};

// t counts seconds from the start of the case, not engine time. Samples of a case must be in
// ascending order, since the clock can be stepped forward but not back.
struct Sample {
    double t;
    float value;
};

TEST_F(Motion, ValuesAtChosenTimes) {
    struct Case {
        const char* what;
        // build runs once, after the clock is lined up. The function it returns is called again
        // for each sample, so it has to read live state, not a value copied at the start.
        std::function<std::function<float()>(Motion&)> build;  // returns the value to read
        std::vector<Sample> samples;
        float tolerance;
    };
    const std::vector<Case> cases = {
        {"ScaleUpDown with defaults swings 1 to 1.1, one way a second",
         [](Motion& m) {
             // The scale follows a triangle: 0.1 up in the first second and 0.1 down in the next,
             // so 0.5 s and 1.5 s both read 1.05.
             Transform* t = &m.add<ScaleUpDown>("Pulse").transform();
             return [t] { return t->localScale().x; };
         },
         {{0.5, 1.05f}, {1.0, 1.1f}, {1.5, 1.05f}, {2.0, 1.0f}, {2.5, 1.05f}},
         2e-3f},
        {"ScaleUpDown scales all three axes alike around targetScale",
         [](Motion& m) {
             // At half a second 2 + 0.5 x 0.5 = 2.25; the swing peaks at 2 + length = 2.5 after
             // one second and is back at 2 after two.
             Transform* t = &m.add<ScaleUpDown>("Big", [](ScaleUpDown& s) {
                                  s.targetScale = 2;
                                  s.length = 0.5f;
                                  s.scalingSpeed = 0.5f;
                              }).transform();
             // With equal axes this is simply the common scale, 2.25 + 2.25 - 2.25 = 2.25. If x
             // alone stayed at 1 it would read 3.5, so one number covers all three axes.
             return [t] { return t->localScale().z + t->localScale().y - t->localScale().x; };
         },
         {{0.5, 2.25f}, {1.0, 2.5f}, {2.0, 2.0f}},
         2e-3f},
        {"PingPongMove bobs one unit above yCenter, two seconds a cycle",
         [](Motion& m) {
             // yCenter is the lowest point, not the middle: y goes from 2 up to 3 in one second
             // and down again in the next.
             Transform* t = &m.add<PingPongMove>("Bob", [](PingPongMove& p) { p.yCenter = 2; }).transform();
             return [t] { return t->position().y; };
         },
         {{0.25, 2.25f}, {1.0, 3.0f}, {1.5, 2.5f}, {2.0, 2.0f}},
         2e-3f},
        {"RotateLoop about the world up axis",
         [](Motion& m) {
             Transform* t = &m.add<RotateLoop>("Spin", [](RotateLoop& r) {
                                  r.Speed = 90;
                                  r.RotateY = true;
                              }).transform();
             return [t] { return t->eulerAngles().y; };
         },
         {{0.5, 45}, {1.0, 90}, {2.0, 180}},
         0.1f},
        {"RotateLoop with every axis off stays put",
         [](Motion& m) {
             Transform* t = &m.add<RotateLoop>("Still", [](RotateLoop& r) { r.Speed = 90; }).transform();
             // The angle to the identity rotation shows a turn about any axis, which a single
             // Euler angle could miss.
             return [t] { return angleBetween(t->rotation(), Quat{1, 0, 0, 0}); };
         },
         {{1.0, 0}, {2.0, 0}},
         1e-4f},
        {"RotateLoop X turns about the object's own right axis, Z about the world's forward",
         [](Motion& m) {
             RotateLoop& r = m.add<RotateLoop>("Tumble", [](RotateLoop& r) {
                 r.Speed = 90;
                 r.RotateX = true;
             });
             Transform* t = &r.transform();
             // Set after the object has woken, so the spin carries on from this pose.
             t->setRotation(angleAxis(90, {0, 1, 0}));  // its right axis is the world's -z now
             // Forward starts along the world's x. A quarter turn about the object's own right
             // axis brings it to y = -1, while a turn about the world's x axis would leave it
             // where it is, at y = 0.
             return [t] { return (t->rotation() * Vec3{0, 0, 1}).y; };  // forward tips down
         },
         {{1.0, -1.0f}},
         2e-2f},
        {"SkyboxRotation adds its speed to the sky's rotation",
         [](Motion& m) {
             // A start value other than 0 shows that the effect adds to what is there: 30 + 10 x 1
             // s = 40. It is set before the component wakes.
             RenderSettings::sky().setFloat("_Rotation", 30);
             m.add<SkyboxRotation>("Sky", [](SkyboxRotation& s) { s.RotationSpeed = 10; });
             return [] { return RenderSettings::sky().getFloat("_Rotation"); };
         },
         {{1.0, 40}, {2.0, 50}},
         0.2f},
        {"RotationToandFro swings to its rotation with an ease in and out, and back",
         [](Motion& m) {
             Transform* t = &m.add<RotationToandFro>("Swing", [](RotationToandFro& r) {
                                  r.Rotation = {0, 90, 0};
                                  r.AnimationTime = 1;
                              }).transform();
             // The factor 0.0625 is 4 x 0.25 cubed, a cubic ease a quarter of the way in, giving
             // 5.625 degrees. A linear swing would be at 22.5 there, far outside the tolerance.
             return [t] { return t->localEulerAngles().y; };
         },
         {{0.25, 90 * 0.0625f}, {0.5, 45}, {1.0, 90}, {1.5, 45}, {2.0, 0}},
         1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearScene();
        // The pulses follow game time since the engine started: start each case at an even second.
        until(std::ceil(engine.time().time() / 2 + 1e-3) * 2);
        // From 2.5 s the line above goes to ceil(1.251) x 2 = 4 s. From exactly 4 s the added 1e-3
        // moves it on to 6 s. The start is read back from the clock because stepping stops on a
        // whole frame, which may lie slightly off the even second.
        const double t0 = engine.time().time();
        const auto value = c.build(*this);
        for (const Sample& s : c.samples) {
            until(t0 + s.t);
            EXPECT_NEAR(value(), s.value, c.tolerance) << "at " << s.t << " s";
        }
    }
    RenderSettings::sky().setFloat("_Rotation", 0);  // the default sky lives as long as the process
}

TEST_F(Motion, GlowRisesFromHalfAndHoversAroundItsLevel) {
    SceneObject& o = make("Lamp");
    Light& light = *o.addComponent<Light>();
    // Differs from the glow's starting level, so the first check proves that Glow overwrites the
    // light's own intensity.
    light.intensity = 3;
    Glow& glow = *o.addComponent<Glow>();
    step();
    EXPECT_FLOAT_EQ(light.intensity, Glow::kStart);
    runFor(0.9f);
    EXPECT_FLOAT_EQ(light.intensity, Glow::kStart) << "each change lands a second after its frame";
    runFor(1.0f);
    EXPECT_GT(light.intensity, 0.9f) << "then it climbs a step a frame";
    EXPECT_TRUE(glow.glowout);
    // Both start outside the expected band, so the first sampled frame replaces them.
    float low = 10, high = 0;
    // Lets the climb finish before sampling. Otherwise the climb alone could satisfy the check for
    // values below kHover.
    runFor(4);
    for (int i = 0; i < 600; ++i) {
        step();
        low = std::min(low, light.intensity);
        high = std::max(high, light.intensity);
    }
    EXPECT_LT(low, Glow::kHover);
    EXPECT_GT(high, Glow::kHover);
    EXPECT_LE(high, Glow::kMax);
    EXPECT_GT(low, 0.9f) << "it hovers around its level, far above where it started";
}

class Fades : public Motion {
  protected:
    // Adds no fade, so each test can choose its component and decide whether the fields are set
    // while the object is inactive.
    SceneObject& group(float alpha) {
        SceneObject& o = make("Group");
        o.addComponent<RectTransform>();
        o.addComponent<CanvasGroup>()->alpha = alpha;
        return o;
    }
    // The object must have a CanvasGroup and still exist, as the pointer is used unchecked.
    float alphaOf(SceneObject& o) { return o.getComponent<CanvasGroup>()->alpha; }
};

// With the defaults the fade-in starts at 1 s and the fade-out at 1 + 2 = 3 s, since the visible
// time counts from the start of the fade-in. The cycle ends one second later, at 4 s.
TEST_F(Fades, AdvancedFadeRunsItsCyclesAndRemovesItself) {
    SceneObject& o = group(0);
    o.setActive(false);
    auto* fade = o.addComponent<FadeInOutAdvanced>();
    fade->Count = 1;
    fade->SelfDestructAfter = true;
    o.setActive(true);
    // Tests false once the object is gone, which the plain reference cannot tell.
    Ref<SceneObject> ref(&o);
    runFor(0.95f);
    EXPECT_FLOAT_EQ(alphaOf(o), 0) << "nothing before StartDelay";
    runFor(1.5f);  // 2.45 s
    EXPECT_FLOAT_EQ(alphaOf(o), 1) << "faded in (1.5 a second) and visible";
    runFor(1.0f);  // 3.45 s: the fade-out began at 3 s
    EXPECT_LT(alphaOf(o), 0.5f);
    runFor(0.4f);  // 3.85 s
    // Stops the test here if the object went too early, because the next lines read its
    // components.
    ASSERT_TRUE(ref);
    EXPECT_FLOAT_EQ(alphaOf(o), 0) << "faded out";
    EXPECT_EQ(fade->currentCount, 1);
    runFor(0.3f);  // 4.15 s: FadeDuration after the last fade-out
    EXPECT_FALSE(ref) << "the object removes itself";
}

TEST_F(Fades, AdvancedFadeRepeatsCountTimesAndStays) {
    SceneObject& o = group(0);
    o.setActive(false);
    auto* fade = o.addComponent<FadeInOutAdvanced>();
    fade->Count = 2;
    fade->StartDelay = 0.5f;
    o.setActive(true);
    std::vector<float> rises;  // times the alpha starts rising
    float last = 0;
    // Two cycles of 2 + 1 s starting at 0.5 s end at 6.5 s, so ten seconds leave room for an
    // unwanted third one to show.
    for (int i = 0; i < static_cast<int>(10 / kFrame); ++i) {
        step();
        const float a = alphaOf(o);
        // Counts a rise only when the previous frame was at exactly 0, so a fade-in is recorded
        // once, at its first visible frame.
        if (a > last && last == 0) rises.push_back(static_cast<float>(engine.time().time()));
        last = a;
    }
    ASSERT_EQ(rises.size(), 2u) << "two cycles, no third";
    EXPECT_NEAR(rises[0], 0.5f, 0.05f);
    EXPECT_NEAR(rises[1], 0.5f + 2 + 1, 0.05f) << "VisibleDuration, then FadeDuration later";
    EXPECT_FLOAT_EQ(alphaOf(o), 0);
    EXPECT_FALSE(o.isDestroyed()) << "stays without SelfDestructAfter";
}

TEST_F(Fades, BlinkingGroupFadesOutThenInAndCanBeForced) {
    SceneObject& o = group(1);
    auto* blink = o.addComponent<FadeInOut>();
    step();
    EXPECT_TRUE(blink->TextOut);
    runFor(1);
    EXPECT_NEAR(alphaOf(o), 0.5f, 0.02f);
    while (!blink->TextIn && engine.time().time() < 3) step();
    EXPECT_NEAR(engine.time().time(), 2, 0.05) << "two seconds from 1 to 0 at 0.5 a second";
    EXPECT_FLOAT_EQ(alphaOf(o), 0) << "at 0 it turns to fading in";
    runFor(1);
    EXPECT_NEAR(alphaOf(o), 0.5f, 0.03f);
    blink->FadeOut();
    // 0.5 - 0.5 x 0.5 = 0.25. Had the fade-in gone on, alpha would be 0.75 by now.
    runFor(0.5f);
    EXPECT_NEAR(alphaOf(o), 0.25f, 0.03f) << "FadeOut forces the direction";
}

TEST_F(Fades, SlideInEntersFromItsSideAndEasesToRest) {
    SceneObject& canvas = make("Canvas");
    canvas.addComponent<Canvas>();  // 1280 x 720 units at this screen size
    struct Case {
        SlideType side;
        Vec2 offScreen;
    };
    // Only the axis of the slide changes, by the canvas size plus the resting offset: from the
    // bottom y is -720 - 50 = -770 while x stays 40.
    for (const Case& c :
         {Case{SlideType::FromBottom, {40, -720 - 50}}, Case{SlideType::FromTop, {40, 720 + 50}},
          Case{SlideType::FromLeft, {-1280 - 40, 50}}, Case{SlideType::FromRight, {1280 + 40, 50}}}) {
        SCOPED_TRACE(static_cast<int>(c.side));
        SceneObject& o = make("Window", &canvas);
        // The resting position has to be set before activation, which takes it as the goal and
        // moves the window away from it.
        o.setActive(false);
        auto* rect = o.addComponent<RectTransform>();
        rect->anchoredPosition = {40, 50};
        auto* slide = o.addComponent<UI_SlideIn>();
        slide->slideType = c.side;
        o.setActive(true);
        // No frame is stepped in between: the jump happens inside setActive, before the window
        // could be seen at rest.
        EXPECT_EQ(rect->anchoredPosition, c.offScreen) << "shown: it jumps off-screen";
        step(60);
        EXPECT_NEAR(rect->anchoredPosition.x, 40, 0.5f);
        EXPECT_NEAR(rect->anchoredPosition.y, 50, 0.5f);
        engine.destroy(o);
        step();
    }
}

TEST_F(Fades, SlideInEasesPerFrameEvenWhilePausedAndClosesOutOfTheTop) {
    SceneObject& canvas = make("Canvas");
    canvas.addComponent<Canvas>();
    SceneObject& o = make("Menu", &canvas);
    o.setActive(false);
    auto* rect = o.addComponent<RectTransform>();
    auto* slide = o.addComponent<UI_SlideIn>();
    engine.time().setTimeScale(0);  // menus that pause the game still slide
    o.setActive(true);
    const float from = rect->anchoredPosition.y;
    step();
    // The smooth step at 0.25 is 3 x 0.0625 - 2 x 0.015625 = 0.15625, the share of the way covered
    // in one frame. From -720 that leads to -607.5.
    EXPECT_NEAR(rect->anchoredPosition.y, from * (1 - 0.15625f), 0.01f) << "a smooth step of 0.25 a frame";
    // Frames are counted here because game time stands still at scale 0, where until() would not
    // return.
    step(60);
    EXPECT_NEAR(rect->anchoredPosition.y, 0, 0.5f);
    slide->CloseWindow();
    step(60);
    EXPECT_NEAR(rect->anchoredPosition.y, 1.25f * 720, 1) << "out of the top";
    // The window is resting at +900 now, so a negative y right after showing proves that it was
    // placed anew.
    o.setActive(false);
    o.setActive(true);
    EXPECT_LT(rect->anchoredPosition.y, -700) << "shown again: it comes in from the bottom once more";
}

}  // namespace
}  // namespace mischief::test
