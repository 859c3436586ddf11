/*
 * Turns driver events into state that game code polls during a frame. Setters write the current
 * keys, mouse buttons, pointer and touches, and the queries find presses and releases by comparing
 * that state with the copy endFrame saved. endFrame also carries out releases that were held back
 * because their press came in the same frame. Real fingers drive mouse button 0, and button 0 can
 * in turn drive a touch with id -1, both through moveTouch. Driver calls are reported to the
 * observer before they act, and apply feeds such events back through the same setters.
 */
#include "core/Input.h"

#include <algorithm>
#include <cctype>

namespace mischief {
namespace {

// Indexed by the Key value, so the order must match the enum. The assertion below compares the
// counts but would not notice two swapped names.
const char* const kKeyNames[] = {
    "none", "a",         "b",          "c",           "d",         "e",          "f",        "g",
    "h",    "i",         "j",          "k",           "l",         "m",          "n",        "o",
    "p",    "q",         "r",          "s",           "t",         "u",          "v",        "w",
    "x",    "y",         "z",          "0",           "1",         "2",          "3",        "4",
    "5",    "6",         "7",          "8",           "9",         "space",      "escape",   "return",
    "tab",  "backspace", "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "up",
    "down", "left",      "right",      "f1",          "f2",        "f3",         "f4",       "f5",
    "f6",   "f7",        "f8",         "f9",          "f10",       "f11",        "f12"};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(Key::Count));

}  // namespace

// Ignores case and accepts a few aliases. The search starts at 1, so "none" and unknown names
// alike end as Key::None.
Key keyFromName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "enter") lower = "return";
    if (lower == "esc" || lower == "back") lower = "escape";
    for (size_t i = 1; i < static_cast<size_t>(Key::Count); ++i)
        if (lower == kKeyNames[i]) return static_cast<Key>(i);
    return Key::None;
}

const char* keyName(Key key) {
    const auto i = static_cast<size_t>(key);
    // A negative value turns into a huge size_t, so this one test covers both ends of the range.
    return i < static_cast<size_t>(Key::Count) ? kKeyNames[i] : "none";
}

Input::Input() = default;

bool Input::anyKeyDown() const {
    // Starts at 1 to skip Key::None. A key held since an earlier frame does not count.
    for (size_t i = 1; i < held_.size(); ++i)
        if (held_[i] && !prevHeld_[i]) return true;
    return false;
}

// Two keys for the same direction count once, and opposite directions cancel to 0.
float Input::keyAxis(Key neg1, Key neg2, Key pos1, Key pos2) const {
    float v = 0;
    if (getKey(neg1) || getKey(neg2)) v -= 1;
    if (getKey(pos1) || getKey(pos2)) v += 1;
    return v;
}

float Input::getAxis(std::string_view name) const {
    // A forced value replaces keys, mouse and virtual axes alike, and is returned without
    // clamping.
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    float v = 0;
    if (name == "Horizontal")
        v = keyAxis(Key::A, Key::Left, Key::D, Key::Right);
    else if (name == "Vertical")
        v = keyAxis(Key::S, Key::Down, Key::W, Key::Up);
    else if (name == "Mouse X")
        v = mouseDelta().x * 0.1f;
    else if (name == "Mouse Y")
        v = mouseDelta().y * 0.1f;
    else if (name == "Mouse ScrollWheel")
        v = scroll_ * 0.1f;
    else if (name == "Sidestep")
        v = keyAxis(Key::Q, Key::None, Key::E, Key::None);
    // A virtual axis adds to the built-in source, or is the sole source for a name not listed
    // above. With D held and a virtual "Horizontal" of 0.5, the sum 1.5 is clamped to 1; mouse
    // axes are not clamped.
    if (auto it = virtualAxes_.find(name); it != virtualAxes_.end()) v += it->second;
    if (name == "Horizontal" || name == "Vertical" || name == "Sidestep") v = std::clamp(v, -1.f, 1.f);
    return v;
}

bool Input::getButton(std::string_view name) const {
    if (name == "Jump" && getKey(Key::Space)) return true;
    if (name == "Fire1" && (getMouseButton(0) || getKey(Key::LeftControl))) return true;
    auto it = virtualButtons_.find(name);
    return it != virtualButtons_.end() && it->second.down;
}

// Each source is judged by its own change, so pressing Space while a virtual "Jump" is already
// held still reads as a new press.
bool Input::getButtonDown(std::string_view name) const {
    if (name == "Jump" && getKeyDown(Key::Space)) return true;
    if (name == "Fire1" && getMouseButtonDown(0)) return true;
    auto it = virtualButtons_.find(name);
    return it != virtualButtons_.end() && it->second.down && !it->second.prev;
}

bool Input::getButtonUp(std::string_view name) const {
    if (name == "Jump" && getKeyUp(Key::Space)) return true;
    if (name == "Fire1" && getMouseButtonUp(0)) return true;
    auto it = virtualButtons_.find(name);
    return it != virtualButtons_.end() && !it->second.down && it->second.prev;
}

void Input::registerVirtualAxis(const std::string& name) {
    // try_emplace leaves an existing entry alone, so registering a name twice does not reset its
    // value.
    virtualAxes_.try_emplace(name, 0.f);
}
void Input::unregisterVirtualAxis(const std::string& name) {
    virtualAxes_.erase(name);
}
void Input::setVirtualAxis(const std::string& name, float value) {
    virtualAxes_[name] = value;
}
bool Input::hasVirtualAxis(std::string_view name) const {
    return virtualAxes_.find(name) != virtualAxes_.end();
}
void Input::registerVirtualButton(const std::string& name) {
    virtualButtons_.try_emplace(name);
}
void Input::unregisterVirtualButton(const std::string& name) {
    virtualButtons_.erase(name);
}
void Input::setVirtualButton(const std::string& name, bool down) {
    virtualButtons_[name].down = down;
}

// The order matters. The previous state is copied before the held-back releases are applied, so a
// key tapped within one frame reads as down in that frame, then as not held but previously held in
// the next, which getKeyUp reports. Releasing first would lose that change.
void Input::endFrame() {
    prevHeld_ = held_;
    for (int i = 0; i < 3; ++i) prevMouse_[i] = mouse_[i];
    prevPointer_ = pointer_;
    scroll_ = 0;
    for (auto& [name, b] : virtualButtons_) b.prev = b.down;
    // Finished touches go before the held-back ends are applied below, so a touch ended there
    // stays visible for one frame.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        // Clearing Began here also lets the held-back ends through, since moveTouch would postpone
        // them again for a touch still in that phase.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    for (size_t i = 0; i < keyUpNextFrame_.size(); ++i)
        if (keyUpNextFrame_[i]) held_[i] = keyUpNextFrame_[i] = false;
    for (int b = 0; b < 3; ++b)
        if (mouseUpNextFrame_[b]) {
            mouseUpNextFrame_[b] = false;
            mouse_[b] = false;
            if (b == 0 && mouseAsTouch_) moveTouch(-1, pointer_, TouchPhase::Ended);
        }
    std::vector<Touch> ends;
    // moveTouch can append to touchEndsNextFrame_, so the loop runs over a separate vector.
    ends.swap(touchEndsNextFrame_);
    for (const Touch& t : ends) moveTouch(t.fingerId, t.position, t.phase);
}

void Input::setKey(Key k, bool down) {
    InputEvent e{InputEvent::Kind::Key};
    e.code = static_cast<int>(k);
    e.down = down;
    // The event is reported as received, even when the release is then held back; replaying it
    // makes the same decision again.
    tell(e);
    const size_t i = idx(k);
    if (!down && held_[i] && !prevHeld_[i]) {
        keyUpNextFrame_[i] = true;
        return;
    }
    // A new press cancels a waiting release, so down, up, down within one frame leaves the key
    // held.
    if (down) keyUpNextFrame_[i] = false;
    held_[i] = down;
}

void Input::addScroll(float delta) {
    InputEvent e{InputEvent::Kind::Scroll};
    e.amount = delta;
    tell(e);
    scroll_ += delta;
}

void Input::setScreenSize(Vec2 size) {
    if (size == screen_) return;  // drivers report it every frame; only a change is news
    InputEvent e{InputEvent::Kind::ScreenSize};
    e.at = size;
    tell(e);
    screen_ = size;
}

void Input::setPointer(Vec2 position) {
    // The first position (the pointer entering the window) is where it is, not a move from 0, 0.
    if (!pointerKnown_) prevPointer_ = position;
    pointerKnown_ = true;
    InputEvent e{InputEvent::Kind::Pointer};
    e.at = position;
    tell(e);
    pointer_ = position;
    // A real finger also sets mouse_[0], so the -1 touch has to be looked up first: moveTouch
    // would otherwise create one for a finger it does not know.
    if (mouseAsTouch_ && mouse_[0])
        for (const Touch& t : touches_)
            if (t.fingerId == -1) {
                moveTouch(-1, position, TouchPhase::Moved);
                break;
            }
}

void Input::setMouseButton(int b, bool down) {
    // Rejected before tell, so the observer does not hear of buttons outside 0..2.
    if (b < 0 || b >= 3) return;
    InputEvent e{InputEvent::Kind::MouseButton};
    e.code = b;
    e.down = down;
    tell(e);
    // Returning here postpones the end of the -1 touch as well; endFrame does both together.
    if (!down && mouse_[b] && !prevMouse_[b]) {
        mouseUpNextFrame_[b] = true;
        return;
    }
    if (down) mouseUpNextFrame_[b] = false;
    mouse_[b] = down;
    if (b == 0 && mouseAsTouch_) moveTouch(-1, pointer_, down ? TouchPhase::Began : TouchPhase::Ended);
}

void Input::touchEvent(int fingerId, Vec2 position, TouchPhase phase) {
    InputEvent e{InputEvent::Kind::Touch};
    e.code = fingerId;
    e.at = position;
    e.phase = phase;
    tell(e);
    moveTouch(fingerId, position, phase);
}

void Input::apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Key:
            // The code becomes an array index in setKey, so values outside the enum, and
            // Key::None, are dropped.
            if (e.code > 0 && e.code < static_cast<int>(Key::Count)) setKey(static_cast<Key>(e.code), e.down);
            break;
        case InputEvent::Kind::MouseButton:
            setMouseButton(e.code, e.down);
            break;
        case InputEvent::Kind::Pointer:
            setPointer(e.at);
            break;
        case InputEvent::Kind::Scroll:
            addScroll(e.amount);
            break;
        case InputEvent::Kind::Touch:
            touchEvent(e.code, e.at, e.phase);
            break;
        case InputEvent::Kind::Axis:
            overrideAxis(e.axis, e.value);
            break;
        case InputEvent::Kind::ScreenSize:
            setScreenSize(e.at);
            break;
    }
}

// Shared by real fingers and the mouse's touch. It does not call tell, because the callers have
// reported the original event; reporting here would make a replay apply it twice.
void Input::moveTouch(int fingerId, Vec2 position, TouchPhase phase) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == touches_.end()) {
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) return;
        // An unknown finger starts as Began, even if its first event says Moved.
        touches_.push_back(Touch{fingerId, position, {0, 0}, TouchPhase::Began});
        // Just the first finger down becomes the pointer. Negative ids are left out because the
        // mouse has set the pointer and button itself.
        if (fingerId >= 0 && touches_.size() == 1) {
            // A touch counts as the primary pointer button. A finger lands where it lands: no move
            // from where the last one lifted, or every drag-to-look would jump as it starts.
            pointer_ = prevPointer_ = position;
            pointerKnown_ = true;
            mouse_[0] = true;
        }
        return;
    }
    // The touch began in this frame, so its end waits for endFrame, and game code gets to see it
    // as Began first.
    if ((phase == TouchPhase::Ended || phase == TouchPhase::Canceled) && it->phase == TouchPhase::Began) {
        touchEndsNextFrame_.push_back(Touch{fingerId, position, {0, 0}, phase});
        return;
    }
    // Movement adds up until endFrame clears it: going from x 10 to 13 to 18 in one frame gives a
    // delta of 8.
    it->deltaPosition += position - it->position;
    it->position = position;
    // A move in the frame of the landing must not hide Began.
    if (it->phase != TouchPhase::Began || phase != TouchPhase::Moved) it->phase = phase;
    if (fingerId >= 0 && it == touches_.begin()) {
        pointer_ = position;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) mouse_[0] = false;
    }
}

std::optional<float> Input::axisOverride(std::string_view name) const {
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    return std::nullopt;
}

void Input::overrideAxis(const std::string& name, std::optional<float> value) {
    InputEvent e{InputEvent::Kind::Axis};
    e.axis = name;
    e.value = value;
    tell(e);
    if (value)
        overrides_[name] = *value;
    else
        overrides_.erase(name);
}

Vec2 Input::stickStandIn(std::string_view horizontal, std::string_view vertical, bool keys) const {
    const auto sx = axisOverride(horizontal), sy = axisOverride(vertical);
    // One forced axis is enough to shut out the keys for both: with horizontal forced to 2 and W
    // held, the result is (1, 0).
    if (sx || sy) return {std::clamp(sx.value_or(0.f), -1.f, 1.f), std::clamp(sy.value_or(0.f), -1.f, 1.f)};
    if (!keys) return {0, 0};
    float x = 0, y = 0;
    if (getKey(Key::D) || getKey(Key::Right)) x += 1;
    if (getKey(Key::A) || getKey(Key::Left)) x -= 1;
    if (getKey(Key::W) || getKey(Key::Up)) y += 1;
    if (getKey(Key::S) || getKey(Key::Down)) y -= 1;
    // Not normalised: D and W together give (1, 1), which is longer than 1.
    return {x, y};
}

}  // namespace mischief
