// Polled input state for one frame: keys, pointer buttons and position, touches, named axes and
// buttons, and the virtual axes and buttons that on-screen controls register. The driver feeds
// events in; game code reads "went down / held / went up this frame".
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"

namespace mischief {

enum class Key : int {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Escape,
    Return,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

Key keyFromName(std::string_view name);
const char* keyName(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};  // pixels, origin bottom-left
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// One thing from outside that reached the input model through the driver side, as it was fed: what
// a replay file keeps and feeds back in the same order.
struct InputEvent {
    enum class Kind { Key, MouseButton, Pointer, Scroll, Touch, Axis, ScreenSize };
    InputEvent() = default;
    explicit InputEvent(Kind k) : kind(k) {}

    Kind kind = Kind::Key;
    int code = 0;       // Key: the key; MouseButton: 0..2; Touch: the finger id
    bool down = false;  // Key, MouseButton
    Vec2 at{0, 0};      // Pointer, Touch: pixels; ScreenSize: width and height
    float amount = 0;   // Scroll
    TouchPhase phase = TouchPhase::Began;
    std::string axis;            // Axis: its name
    std::optional<float> value;  // Axis: the forced value, or released
};

class Input {
  public:
    Input();

    // ---- game side ----
    bool getKey(Key k) const { return held_[idx(k)]; }
    bool getKeyDown(Key k) const { return held_[idx(k)] && !prevHeld_[idx(k)]; }
    bool getKeyUp(Key k) const { return !held_[idx(k)] && prevHeld_[idx(k)]; }
    bool anyKeyDown() const;
    // Button 0 is the primary button; a touch counts as it.
    bool getMouseButton(int b) const { return b >= 0 && b < 3 && mouse_[b]; }
    bool getMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouse_[b] && !prevMouse_[b]; }
    bool getMouseButtonUp(int b) const { return b >= 0 && b < 3 && !mouse_[b] && prevMouse_[b]; }
    Vec2 mousePosition() const { return pointer_; }
    Vec2 mouseDelta() const { return pointer_ - prevPointer_; }
    float scrollDelta() const { return scroll_; }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }

    // Named axes: "Horizontal", "Vertical" (keys plus virtual axes), "Mouse X", "Mouse Y",
    // "Mouse ScrollWheel", "Sidestep"; unknown names read 0.
    float getAxis(std::string_view name) const;
    float getAxisRaw(std::string_view name) const { return getAxis(name); }
    // Named buttons: "Jump" (Space plus virtual buttons), and any registered virtual button.
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;

    // On-screen controls register the axes and buttons they drive.
    void registerVirtualAxis(const std::string& name);
    void unregisterVirtualAxis(const std::string& name);
    void setVirtualAxis(const std::string& name, float value);
    bool hasVirtualAxis(std::string_view name) const;
    void registerVirtualButton(const std::string& name);
    void unregisterVirtualButton(const std::string& name);
    void setVirtualButton(const std::string& name, bool down);

    bool cursorLocked() const { return cursorLocked_; }
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }

    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 size);

    // ---- driver side ----
    // Ends a frame (the engine calls it last): what was held becomes the previous state, finished
    // touches are dropped. Drivers feed events between frames. A key, button or touch that goes
    // down and up between the same two frames (a quick tap on a slow frame) is down for that frame
    // and up in the next, so no press goes unseen.
    void endFrame();
    void setKey(Key k, bool down);
    void setMouseButton(int b, bool down);
    // Moving the pointer with the primary button held moves its touch too.
    void setPointer(Vec2 position);
    void addScroll(float delta);
    void touchEvent(int fingerId, Vec2 position, TouchPhase phase);
    // Scenario scripts and game controllers force an axis to a value until they set it again
    // (nullopt releases).
    void overrideAxis(const std::string& name, std::optional<float> value);
    // Feeds one recorded event back through the matching call above.
    void apply(const InputEvent& event);
    // Told of every driver-side call above (and of screen size changes) before it takes effect:
    // the replay recorder listens. Null stops telling.
    void setObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }
    // The value a script holds an axis at, if any (on-screen sticks follow it while not touched).
    std::optional<float> axisOverride(std::string_view name) const;
    // What stands in for an on-screen stick that no finger holds: the axes a script holds, else
    // (with `keys`) W/A/S/D and the arrow keys; each component -1..1.
    Vec2 stickStandIn(std::string_view horizontal, std::string_view vertical, bool keys = true) const;
    // Mouse as touch: the primary button also reports a touch with finger id -1.
    void setMouseActsAsTouch(bool on) { mouseAsTouch_ = on; }

  private:
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    float keyAxis(Key neg1, Key neg2, Key pos1, Key pos2) const;
    void tell(const InputEvent& e) const {
        if (observer_) observer_(e);
    }
    void moveTouch(int fingerId, Vec2 position, TouchPhase phase);

    std::function<void(const InputEvent&)> observer_;
    // Releases held back until the next frame because the press came in this one.
    std::array<bool, static_cast<size_t>(Key::Count)> keyUpNextFrame_{};
    bool mouseUpNextFrame_[3] = {};
    std::vector<Touch> touchEndsNextFrame_;

    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<size_t>(Key::Count)> prevHeld_{};
    bool mouse_[3] = {};
    bool prevMouse_[3] = {};
    Vec2 pointer_{0, 0};
    Vec2 prevPointer_{0, 0};
    bool pointerKnown_ = false;  // until the first position arrives there is no movement to report
    float scroll_ = 0;
    std::vector<Touch> touches_;
    std::map<std::string, float, std::less<>> virtualAxes_;
    struct ButtonState {
        bool down = false;
        bool prev = false;
    };
    std::map<std::string, ButtonState, std::less<>> virtualButtons_;
    std::map<std::string, float, std::less<>> overrides_;
    bool cursorLocked_ = false;
    bool mouseAsTouch_ = true;
    Vec2 screen_{1280, 720};
};

}  // namespace mischief
