// SDL window and GL context, and the event pump into the Input model.
#include "platform/render/sdl/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <string>

#include "core/Input.h"
#include "core/Log.h"

namespace mischief {
namespace {

constexpr float kStickDeadZone = 0.2f;

// The ranges are mapped by offset, so D becomes Key::A + 3; this holds only while Key lists its
// letters, digits 1 to 9 and function keys in SDL's order. Scancodes name the position of a key,
// not the letter printed on it.
Key keyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL places 0 after 9, outside the range handled above.
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // the phone's back key
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        default:
            return Key::None;
    }
}

// Buttons become ordinary keys, so the game needs no controller code for them. Several may share a
// key: B, Back and Start are all Escape.
Key keyFromControllerButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Space;  // "Jump"
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        default:
            return Key::None;
    }
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
    std::string typed;
    // Maps SDL's finger ids to the small slots handed to Input; an entry lives from finger down to
    // finger up.
    std::map<SDL_FingerID, int> fingers;
    // Keyed by joystick instance id, which is what the removal event carries.
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    // Whether a stick overrides its axis at present: index 0 for Horizontal, 1 for Vertical.
    bool stickActive[2] = {false, false};
    std::function<bool(const void*)> observer;
    // Events held back for the next frame: a release that would undo, in the same frame, a press
    // made in it. At a low frame rate a quick tap would otherwise never be seen as a press.
    std::deque<SDL_Event> pending;

    // Runs from the dependent to the base: the context goes before its window, and the subsystems
    // last.
    ~Impl() {
        for (auto& [id, c] : controllers) SDL_GameControllerClose(c);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    // Converts a window position with a top-left origin to framebuffer pixels with a bottom-left
    // origin. In an 800x600 window with a 1600x1200 drawable, (100, 50) becomes (200, 1100).
    Vec2 toPixels(float x, float y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
        float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
        return {x * sx, (static_cast<float>(wh) - y) * sy};
    }
    // Returns the slot of a known finger. An unknown one gets a new slot only with create set;
    // otherwise the result is -2, which pumpEvents skips.
    int fingerSlot(SDL_FingerID id, bool create) {
        auto it = fingers.find(id);
        if (it != fingers.end()) return it->second;
        if (!create) return -2;
        // The smallest free id, so finger ids stay small and are reused as on a phone.
        int slot = 0;
        // With slots 0 and 1 taken and 0 then lifted, the next finger gets 0 again.
        while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& kv) { return kv.second == slot; }))
            ++slot;
        fingers[id] = slot;
        return slot;
    }
    // Overrides an input axis while the stick is outside the dead zone. Only the first value back
    // inside lifts the override, so small movement around the centre leaves the axis to other
    // controls.
    void stick(Input& input, int index, const char* axis, float value) {
        if (std::abs(value) > kStickDeadZone) {
            // Rescales what lies beyond the dead zone to the full range, so the axis starts from 0
            // without a jump: 0.6 gives 0.4 / 0.8 = 0.5, and -1 stays -1.
            float v = (std::abs(value) - kStickDeadZone) / (1 - kStickDeadZone) * (value < 0 ? -1.f : 1.f);
            input.overrideAxis(axis, std::clamp(v, -1.f, 1.f));
            stickActive[index] = true;
        } else if (stickActive[index]) {
            // Released: hand the axis back to the keys and on-screen controls.
            input.overrideAxis(axis, std::nullopt);
            stickActive[index] = false;
        }
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

// Returns the name of the video driver SDL picks, or an empty string when video cannot start.
std::string Window::probeVideoDriver() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

// On failure returns null with status and error filled in; on success the context is current and
// status is Ok.
std::unique_ptr<Window> Window::open(const WindowConfig& config, WindowStatus& status, std::string& error) {
    status = WindowStatus::Ok;
    // Hints are set before the subsystems start.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // Input turns the mouse into a touch itself
    // Makes Android's back button arrive as a key event, which keyFromScancode maps to Escape.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The second try leaves out controllers, so a failing gamepad subsystem does not stop the
    // window from opening.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0 &&
        SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        status = WindowStatus::NoDisplay;
        error = std::string("No display could be opened (SDL video: ") + SDL_GetError() + ").";
        return nullptr;
    }
    // From here on an early return releases whatever was created, through Impl's destructor.
    auto impl = std::make_unique<Impl>();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    const int w = std::max(config.width, 64), h = std::max(config.height, 64);

    // Sets the GL attributes first, because SDL takes them into account when it creates the window
    // as well as the context. A window is made only when there is none, which is why the retry
    // below clears the pointer. A failed context leaves the window in place.
    auto attempt = [&](bool es, int major, int minor) -> bool {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        if (!impl->window) {
            impl->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, w, h, flags);
            if (!impl->window) return false;
        }
        impl->context = SDL_GL_CreateContext(impl->window);
        if (!impl->context) return false;
        impl->gles = es;
        return true;
    };
    bool ok = attempt(false, config.glMajor, config.glMinor);
    // Without a window there is nothing to retry with another profile, so this is reported as a
    // display problem, not a context one.
    if (!impl->window) {
        status = WindowStatus::NoDisplay;
        error = std::string("No window could be opened on the \"") +
                (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") +
                "\" video driver: " + SDL_GetError();
        return nullptr;
    }
    // Saved now because the retry's own SDL calls may replace the error; the message reports why
    // the first request failed.
    std::string firstError = ok ? "" : SDL_GetError();
    // Only the default 3.3 request may turn into ES 3.0. A caller asking for another version, say
    // 4.1, gets an error instead of a different kind of context.
    const bool askedDefault = config.glMajor == 3 && config.glMinor == 3;
    if (!ok && askedDefault) {
        // Recreate the window: some drivers tie a window to the first context profile asked for.
        SDL_DestroyWindow(impl->window);
        impl->window = nullptr;
        ok = attempt(true, 3, 0);
    }
    if (!ok) {
        status = WindowStatus::NoContext;
        error = "Could not create an OpenGL " + std::to_string(config.glMajor) + "." +
                std::to_string(config.glMinor) + " core profile context" +
                (askedDefault ? " (nor an OpenGL ES 3.0 one)" : std::string()) +
                " for the window: " + (firstError.empty() ? SDL_GetError() : firstError) +
                ". The game needs OpenGL 3.3 or OpenGL ES 3.0.";
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    SDL_GL_SetSwapInterval(config.vSyncCount);
    SDL_StopTextInput();  // on only while an input field has focus
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (SDL_GameController* c = SDL_GameControllerOpen(i))
                impl->controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

// Size in framebuffer pixels; on a high-DPI display it can be larger than windowSize().
Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// SDL reports a refused interval with a non-zero result, so a count of 2 that the driver rejects
// ends up as 1.
void Window::setVSyncCount(int count) {
    // Drivers may refuse every-second-refresh sync; fall back to every refresh.
    if (count == 0)
        SDL_GL_SetSwapInterval(0);
    else if (SDL_GL_SetSwapInterval(count) != 0)
        SDL_GL_SetSwapInterval(1);
}

bool Window::openURL(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(impl_->window, title.c_str());
}
void Window::swapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
}
// Refers to a buffer that pumpEvents clears and refills, so copy the text to keep it past the next
// pump.
const std::string& Window::typedText() const {
    return impl_->typed;
}
void Window::startTextInput() {
    SDL_StartTextInput();
}
void Window::stopTextInput() {
    SDL_StopTextInput();
}
bool Window::textInputActive() const {
    return SDL_IsTextInputActive() == SDL_TRUE;
}
std::string Window::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}
// The window keeps ownership of this handle and of the context below; both end with it.
void* Window::nativeWindow() const {
    return impl_->window;
}
void* Window::nativeContext() const {
    return impl_->context;
}
bool Window::isGles() const {
    return impl_->gles;
}
// Replaces the previous observer; passing nullptr removes it.
void Window::setEventObserver(std::function<bool(const void*)> observer) {
    impl_->observer = std::move(observer);
}

WindowEvents Window::pumpEvents(Input& input) {
    WindowEvents out;
    impl_->typed.clear();
    // New events go behind those held from earlier frames, so the order in which they happened is
    // kept.
    for (SDL_Event polled; SDL_PollEvent(&polled);) impl_->pending.push_back(polled);
    // A key, button or finger changes at most once a frame; a second change waits for the next one.
    std::set<int> keysChanged;
    std::set<int> buttonsChanged;
    std::set<SDL_FingerID> fingersChanged;
    // Reports which key, button or finger an event would change, with -1 for none. Key repeats
    // report none, so holding a key down never stalls the queue.
    auto changes = [](const SDL_Event& ev, int& key, int& button, SDL_FingerID& finger) {
        key = button = -1;
        finger = -1;
        switch (ev.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (!ev.key.repeat) key = static_cast<int>(keyFromScancode(ev.key.keysym.scancode));
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // Controller buttons count as the keys they map to, so A pressed right after the
                // space bar waits for the next frame.
                key = static_cast<int>(keyFromControllerButton(ev.cbutton.button));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // This is SDL's own button number, not the 0 to 2 index passed to Input further
                // down.
                button = ev.button.button;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
                finger = ev.tfinger.fingerId;
                break;
            default:
                break;
        }
    };
    while (!impl_->pending.empty()) {
        SDL_Event e = impl_->pending.front();
        int key, button;
        SDL_FingerID finger;
        changes(e, key, button, finger);
        // Stops before removing the event, so it and everything behind it wait, even events of
        // other devices, and nothing overtakes it. If Space goes down, up and down again within
        // one poll, the three changes spread over three frames.
        if ((key > 0 && keysChanged.count(key)) || (button >= 0 && buttonsChanged.count(button)) ||
            (finger >= 0 && fingersChanged.count(finger)))
            break;
        impl_->pending.pop_front();
        if (key > 0) keysChanged.insert(key);
        if (button >= 0) buttonsChanged.insert(button);
        if (finger >= 0) fingersChanged.insert(finger);
        // Called after the event leaves the queue, so a held event reaches the observer once, in
        // the frame where it takes effect.
        bool claimed = impl_->observer && impl_->observer(&e);
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    out.resized = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                Key k = keyFromScancode(e.key.keysym.scancode);
                if (k == Key::None) break;
                const bool down = e.type == SDL_KEYDOWN;
                // Handled before the claim is checked, so F1 still works while a text field has
                // the keyboard. Repeats are left out, or holding the key would flip the overlay
                // back and forth.
                if (down && k == Key::F1 && !e.key.repeat) out.toggleDebugOverlay = true;
                // Only the press is dropped. A release always goes on to Input, so a key held when
                // the field gained focus does not stay down.
                if (claimed && down) break;  // typing into a debug field is not game input
                input.setKey(k, down);
                break;
            }
            case SDL_TEXTINPUT:
                // One frame can bring several text events, so they are appended.
                impl_->typed += e.text.text;
                break;
            case SDL_MOUSEMOTION:
                // Mouse events that SDL makes out of touches are dropped, as the finger events
                // below already report them.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.setPointer(
                    impl_->toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // As with keys, a claimed press is dropped but its release passes.
                if (claimed && down) break;
                // Input's order is left, right, middle; further buttons are ignored.
                int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                        : e.button.button == SDL_BUTTON_RIGHT  ? 1
                        : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                               : -1;
                if (b < 0) break;
                // The pointer moves first, so the click lands where the event happened and not at
                // the last motion.
                input.setPointer(
                    impl_->toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                input.setMouseButton(b, down);
                break;
            }
            case SDL_MOUSEWHEEL:
                if (!claimed) input.addScroll(e.wheel.preciseY);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives touch positions as fractions of the window, so they are scaled to
                // window units before toPixels: x 0.5 in an 800-wide window is 400.
                Vec2 ws = windowSize();
                Vec2 p = impl_->toPixels(e.tfinger.x * ws.x, e.tfinger.y * ws.y);
                // Only a finger going down may take a slot; motion or release of an unknown finger
                // is skipped.
                int slot = impl_->fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (slot < 0) break;
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                input.touchEvent(slot, p, phase);
                // Freed after Input has seen the end of the touch, which leaves the slot open for
                // the next finger.
                if (e.type == SDL_FINGERUP) impl_->fingers.erase(e.tfinger.fingerId);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // Here the event carries a device index, unlike the removal event, so the instance
                // id is looked up for the map.
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                    impl_->controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = impl_->controllers.find(e.cdevice.which); it != impl_->controllers.end()) {
                    SDL_GameControllerClose(it->second);
                    impl_->controllers.erase(it);
                    // A value of 0 lies in the dead zone, so this lifts an override that the
                    // unplugged controller would otherwise leave stuck.
                    impl_->stick(input, 0, "Horizontal", 0);
                    impl_->stick(input, 1, "Vertical", 0);
                }
                break;
            case SDL_CONTROLLERAXISMOTION: {
                // SDL's range reaches -32768, so full deflection can land just below -1; stick()
                // clamps it.
                float v = static_cast<float>(e.caxis.value) / 32767.f;
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) impl_->stick(input, 0, "Horizontal", v);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    impl_->stick(input, 1, "Vertical", -v);  // SDL: down is +
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                Key k = keyFromControllerButton(e.cbutton.button);
                if (k != Key::None) input.setKey(k, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            default:
                break;
        }
    }
    // Done after the events, so a resize handled in this pump already counts.
    input.setScreenSize(drawableSize());
    return out;
}

}  // namespace mischief
