// The SDL window with its OpenGL 3.3 core context (calls kept to the OpenGL ES 3.0 subset), and
// the event pump that turns SDL events into the Input model. Nothing here leaks SDL or GL types.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/Math.h"

namespace mischief {

class Input;

struct WindowConfig {
    std::string title = "mischief";
    int width = 1280;  // window size in screen units (pixels on a normal-density screen)
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool hidden = false;  // offscreen rendering (tests, benchmarks)
    int vSyncCount = 1;
    // The desktop GL version asked for; OpenGL ES 3.0 is tried when 3.3 core is refused.
    int glMajor = 3;
    int glMinor = 3;
};

enum class WindowStatus { Ok, NoDisplay, NoContext };

// What one pump of events asked for beyond input.
struct WindowEvents {
    bool quit = false;
    bool resized = false;
    bool toggleDebugOverlay = false;  // F1
};

class Window {
  public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and its context. On failure returns null with `status` saying whether no
    // display could be opened at all or the GL context was refused, and `error` a message that
    // names what was requested.
    static std::unique_ptr<Window> open(const WindowConfig& config, WindowStatus& status, std::string& error);

    // Pixels of the framebuffer (larger than the window size on high-density screens).
    Vec2 drawableSize() const;
    Vec2 windowSize() const;
    void setVSyncCount(int count);
    void setTitle(const std::string& title);
    void swapBuffers();
    // Drains SDL's queue into `input` (keys, mouse as touch, touches, game controllers, text).
    WindowEvents pumpEvents(Input& input);
    // Text typed this pump (UTF-8), for focused input fields.
    const std::string& typedText() const;
    void startTextInput();
    void stopTextInput();
    bool textInputActive() const;
    // The video driver SDL would open windows on ("x11", "offscreen", ...), or empty when video
    // cannot start at all. Opens no window.
    static std::string probeVideoDriver();
    // Hands an address to the platform browser (callers check the scheme: see Shell).
    static bool openURL(const std::string& url);
    // The driver name SDL uses ("x11", "wayland", "offscreen", ...).
    std::string videoDriver() const;
    // For the ImGui backend: the SDL_Window* and SDL_GLContext, as opaque pointers.
    void* nativeWindow() const;
    void* nativeContext() const;
    bool isGles() const;
    // Sees every SDL event (as a const SDL_Event*) before the input model does; returns true to
    // keep pointer events from the game (a debug window under the pointer).
    void setEventObserver(std::function<bool(const void* sdlEvent)> observer);

    struct Impl;

  private:
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace mischief
