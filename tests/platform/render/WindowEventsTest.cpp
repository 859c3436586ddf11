// SDL events into the input model: keys (the phone's back key as Escape), the mouse as a touch in
// bottom-left pixels, fingers, the game controller's stick and buttons, quit and F1.
#include <SDL.h>

#include "RenderFixture.h"

namespace mischief::test {
namespace {

// Pushes made-up SDL events into SDL's queue and checks what the window turns them into. The
// helpers only queue events; nothing reaches the input model until pump() starts a new frame and
// lets the window translate the queue. A test therefore queues, pumps and then asks the input
// model, and everything queued between two pumps counts as one frame. No engine or renderer is
// involved, just a hidden 200 by 100 window and a bare Input.
class WindowEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WindowConfig config;
        config.width = 200;
        config.height = 100;
        config.hidden = true;
        config.resizable = false;
        WindowStatus status;
        std::string error;
        window = Window::open(config, status, error);
        ASSERT_TRUE(window) << error;
        pump();  // drop the window's own start-up events
    }
    // Ends the previous frame first, so that presses and releases seen there do not count as new
    // again. What concerns the program and not the input model, such as quit, comes back in the
    // result.
    WindowEvents pump() {
        input.endFrame();
        return window->pumpEvents(input);
    }
    // SDL_PushEvent copies the event into the queue, so a local variable is enough here and in the
    // other helpers.
    void key(SDL_Scancode sc, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        SDL_PushEvent(&e);
    }
    // Coordinates are window pixels counted from the top left, as SDL reports them. The last
    // argument names the device the event claims to come from.
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, SDL_JoystickID which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the fields filled in must be those that belong to the event
        // type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = static_cast<Uint32>(which);
        } else {
            e.button.x = x, e.button.y = y, e.button.button = button,
            e.button.which = static_cast<Uint32>(which);
        }
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y counted from the
    // top.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    Input input;
    std::unique_ptr<Window> window;
};

TEST_F(WindowEventsTest, KeysMapOntoTheInputModel) {
    struct Case {
        SDL_Scancode scancode;
        Key key;
    };
    const Case cases[] = {{SDL_SCANCODE_ESCAPE, Key::Escape},
                          {SDL_SCANCODE_AC_BACK, Key::Escape},
                          {SDL_SCANCODE_W, Key::W},
                          {SDL_SCANCODE_0, Key::Num0},
                          {SDL_SCANCODE_7, Key::Num7},
                          {SDL_SCANCODE_SPACE, Key::Space},
                          {SDL_SCANCODE_LSHIFT, Key::LeftShift},
                          {SDL_SCANCODE_F12, Key::F12},
                          {SDL_SCANCODE_LEFT, Key::Left}};
    for (const Case& c : cases) {
        SCOPED_TRACE(keyName(c.key));
        key(c.scancode, true);
        pump();
        EXPECT_TRUE(input.getKeyDown(c.key));
        // Releasing the key before the next case matters because Escape appears twice: the second
        // one needs a new press to be seen as down.
        key(c.scancode, false);
        pump();
        EXPECT_TRUE(input.getKeyUp(c.key));
    }
    key(SDL_SCANCODE_F1, true);
    EXPECT_TRUE(pump().toggleDebugOverlay);
}

TEST_F(WindowEventsTest, MouseIsATouchInBottomLeftPixels) {
    mouse(SDL_MOUSEBUTTONDOWN, 50, 10);
    pump();
    EXPECT_TRUE(input.getMouseButtonDown(0));
    Vec2 scale = window->drawableSize() / window->windowSize();
    // The click is 10 below the top of a window 100 high, so 90 from the bottom. The scale covers
    // displays with more pixels than window units: at a ratio of 2 the result would be (100, 180).
    EXPECT_EQ(input.mousePosition(), Vec2(50 * scale.x, 90 * scale.y));
    ASSERT_EQ(input.touchCount(), 1);
    // The mouse has the id -1, which keeps it apart from fingers, whose ids start at 0.
    EXPECT_EQ(input.touches()[0].fingerId, -1);
    mouse(SDL_MOUSEBUTTONUP, 50, 10);
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT);
    pump();
    EXPECT_TRUE(input.getMouseButtonUp(0));
    EXPECT_TRUE(input.getMouseButtonDown(1));
    // Mouse events SDL makes up from touches are not counted twice.
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, static_cast<SDL_JoystickID>(SDL_TOUCH_MOUSEID));
    pump();
    EXPECT_FALSE(input.getMouseButton(0));
}

TEST_F(WindowEventsTest, FingersBecomeTouchesWithSmallReusedIds) {
    finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f);
    pump();
    ASSERT_EQ(input.touchCount(), 2);
    Vec2 size = window->drawableSize();
    // SDL's ids can be any number; the touches get 0 and 1 in the order in which the fingers came
    // down.
    EXPECT_EQ(input.touches()[0].fingerId, 0);
    EXPECT_EQ(input.touches()[1].fingerId, 1);
    EXPECT_NEAR(input.touches()[0].position.x, size.x * 0.25f, 0.01f);
    EXPECT_NEAR(input.touches()[0].position.y, size.y * 0.75f, 0.01f) << "y counts from the bottom";
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    pump();
    // A lifted finger is still listed in the frame in which it ends.
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f);
    pump();
    bool reused = false;
    // Finger 42 is still down and keeps id 1. The list is searched because the place of the new
    // touch in it is not what is being tested.
    for (const Touch& t : input.touches()) reused |= t.fingerId == 0 && t.phase == TouchPhase::Began;
    EXPECT_TRUE(reused) << "a new finger takes the freed id";
}

TEST_F(WindowEventsTest, ControllerStickDrivesTheMovementAxesAndReleasesThem) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL counts the stick's y axis downwards, so a full push up is negative and must arrive as
    // +1.
    e.caxis.value = -32767;  // pushed up
    SDL_PushEvent(&e);
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = 16000;
    SDL_PushEvent(&e);
    pump();
    EXPECT_NEAR(input.getAxis("Vertical"), 1, 1e-3);
    // The first 0.2 of the way is a dead zone and the rest is stretched to the full range: 16000 /
    // 32767 is 0.488, and (0.488 - 0.2) / 0.8 gives about 0.36.
    EXPECT_NEAR(input.getAxis("Horizontal"), (16000 / 32767.f - 0.2f) / 0.8f, 1e-3);
    // 1000 / 32767 is about 0.03, below 0.2. The event still names the horizontal axis from
    // before.
    e.caxis.value = 1000;  // back inside the dead zone
    SDL_PushEvent(&e);
    pump();
    EXPECT_EQ(input.getAxis("Horizontal"), 0);
    // Once the stick is at rest it must let go of the axis, otherwise its 0 would override this
    // value.
    input.setVirtualAxis("Horizontal", 0.5f);  // the on-screen joystick works again
    EXPECT_EQ(input.getAxis("Horizontal"), 0.5f);

    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    SDL_PushEvent(&b);
    b.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    SDL_PushEvent(&b);
    pump();
    EXPECT_TRUE(input.getButtonDown("Jump"));
    EXPECT_TRUE(input.getKeyDown(Key::Escape)) << "B is the back key";
}

TEST_F(WindowEventsTest, QuitAndScreenSize) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    EXPECT_TRUE(pump().quit);
    // Nothing in this test sets the size on the input model, so it can only have come from pumping
    // the window.
    EXPECT_EQ(input.screenSize(), window->drawableSize());
}

// A slow frame can collect a whole tap; each press must still be seen as a press in a frame of its
// own, and its release in a later one.
TEST_F(WindowEventsTest, TapsWithinOneFrameAreNotLost) {
    key(SDL_SCANCODE_ESCAPE, true);
    key(SDL_SCANCODE_ESCAPE, false);
    pump();
    EXPECT_TRUE(input.getKeyDown(Key::Escape));
    // Nothing new was queued, so the release seen now is the one held back from the previous pump.
    pump();
    EXPECT_TRUE(input.getKeyUp(Key::Escape));

    // Two clicks in one frame: down, up, down, up over four frames, in order.
    for (int i = 0; i < 2; ++i) {
        // Four events wait in the queue before the first pump. Taking them one per frame gives
        // down, up, down, up, hence the four frames below.
        mouse(SDL_MOUSEBUTTONDOWN, 50, 20);
        mouse(SDL_MOUSEBUTTONUP, 50, 20);
    }
    int downs = 0, ups = 0;
    for (int frame = 0; frame < 4; ++frame) {
        pump();
        // A bool adds 0 or 1, so the sums count the frames with a press and with a release.
        downs += input.getMouseButtonDown(0);
        ups += input.getMouseButtonUp(0);
        EXPECT_FALSE(input.getMouseButtonDown(0) && input.getMouseButtonUp(0));
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);

    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    pump();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    pump();
    // The touch has to last into a second frame so that its end can be seen, though the finger was
    // already up before the first pump.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace mischief::test
