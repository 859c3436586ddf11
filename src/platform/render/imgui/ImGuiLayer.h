// Dear ImGui on top of each windowed frame: its context and GUI fonts, the SDL2 and OpenGL 3
// backends, the full-screen see-through window the immediate-mode facade draws into, and the F1
// debug overlay. The renderer drives it; no ImGui or SDL types leak from this header.
#pragma once

#include "platform/render/imgui/DebugOverlay.h"

namespace mischief {

class Engine;
class Window;
struct RenderStats;

class ImGuiLayer {
  public:
    // Needs the window's GL context current. Takes the window's event observer: ImGui sees every
    // event first, and keeps pointer presses from the game while the overlay is under the pointer.
    explicit ImGuiLayer(Window& window);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Opens the frame and the full-screen GUI window, once per frame (later calls do nothing).
    void beginFrame();
    // Closes the GUI window, draws the debug overlay when `overlay` is on and finishes the frame.
    void endFrame(Engine& engine, const RenderStats& stats, bool overlay);
    // Draws the finished frame into the bound framebuffer, at `scale` times the screen resolution.
    void draw(float scale);
    // Builds the GUI fonts and draws one frame holding a single rectangle into the bound
    // framebuffer, so the fonts, the backend's program and the driver's shader for it are made
    // before the first frame that shows GUI (the F1 overlay, a game's buttons) rather than in it.
    void warmUp();
    // A text field of ImGui's has the keyboard focus.
    bool wantsTextInput() const;
    void recordFrameTime(float milliseconds) { debug_.recordFrame(milliseconds); }

    // Window points per framebuffer pixel.
    float pointsPerPixel() const;
    // ImFont* of the GUI text, as opaque pointers (null: ImGui's built-in font).
    void* font() const { return font_; }
    void* boldFont() const { return boldFont_; }

  private:
    void makeCurrent() const;

    Window& window_;
    void* context_ = nullptr;  // ImGuiContext*
    void* font_ = nullptr;
    void* boldFont_ = nullptr;
    DebugOverlay debug_;
    bool frameOpen_ = false;
    bool overlayUnderPointer_ = false;
};

}  // namespace mischief
