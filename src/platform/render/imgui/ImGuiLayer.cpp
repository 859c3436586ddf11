// The ImGui layer: context, fonts and backends set up once; each frame opened on first use, closed
// with the debug overlay, and drawn by the renderer into its frame.
#include "platform/render/imgui/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>
#include <string>

#include "core/Log.h"
#include "platform/render/sdl/Window.h"

namespace mischief {
namespace {

// Owns one Dear ImGui context for a window and takes each frame through beginFrame, endFrame and
// draw. frameOpen_ ties these together: it lets the first GUI call open the frame, lets endFrame
// open it when none did, and tells the destructor whether a window is still open. Input arrives
// through the observer installed on the window, which answers from the overlay state left by the
// last endFrame. Methods that may run first select this context, since ImGui works on a global
// current one.
constexpr const char* kGuiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kGuiBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kGuiFontPixels = 32;  // rasterised large and scaled down, so GUI text stays crisp

bool fileExists(const char* path) {
    // The error_code overload makes a failed lookup return false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

ImGuiLayer::ImGuiLayer(Window& window) : window_(window) {
    IMGUI_CHECKVERSION();
    ImGuiContext* context = ImGui::CreateContext();
    context_ = context;
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // never write imgui.ini into the working folder
    // Added first, so it is ImGui's default font, while the larger GUI fonts are used only where
    // they are asked for.
    io.Fonts->AddFontDefault();
    if (fileExists(kGuiFontPath)) {
        font_ = io.Fonts->AddFontFromFileTTF(kGuiFontPath, kGuiFontPixels);
        // The bold face is tried only beside the regular one; otherwise both pointers stay null.
        if (fileExists(kGuiBoldFontPath))
            boldFont_ = io.Fonts->AddFontFromFileTTF(kGuiBoldFontPath, kGuiFontPixels);
    } else {
        Log::warning(std::string("GUI font ") + kGuiFontPath + " not found; using the built-in font.");
    }
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.nativeWindow()), window.nativeContext());
    ImGui_ImplOpenGL3_Init(window.isGles() ? "#version 300 es" : "#version 330 core");

    // Returning true claims the event. Only presses, wheel turns and key-downs can be claimed
    // here; ImGui is given every event either way.
    window.setEventObserver([this](const void* event) {
        makeCurrent();
        const auto* e = static_cast<const SDL_Event*>(event);
        ImGui_ImplSDL2_ProcessEvent(e);
        switch (e->type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEWHEEL:
                return overlayUnderPointer_;
            case SDL_KEYDOWN:
                return ImGui::GetIO().WantTextInput;
            default:
                return false;
        }
    });
}

ImGuiLayer::~ImGuiLayer() {
    // Removed first because the observer captures this and uses the context destroyed below.
    window_.setEventObserver(nullptr);
    makeCurrent();
    // A frame opened but never finished is closed without rendering, to balance its Begin.
    if (frameOpen_) {
        ImGui::End();
        ImGui::EndFrame();
    }
    // The backends keep their state in the context, so they shut down before it goes.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(static_cast<ImGuiContext*>(context_));
}

void ImGuiLayer::makeCurrent() const {
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
}

float ImGuiLayer::pointsPerPixel() const {
    const Vec2 d = window_.drawableSize(), w = window_.windowSize();
    // A 1280-point window with 2560 pixels gives 0.5; a drawable without width gives 1 rather than
    // a division by zero.
    return d.x > 0 ? w.x / d.x : 1.f;
}

void ImGuiLayer::beginFrame() {
    if (frameOpen_) return;
    makeCurrent();
    ImGui_ImplOpenGL3_NewFrame();
    // Sets the display size that NewFrame and the window size below rely on.
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    frameOpen_ = true;
    // The facade's calls land in this see-through window that covers the screen.
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##gui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleVar(2);
}

void ImGuiLayer::endFrame(Engine& engine, const RenderStats& stats, bool overlay) {
    makeCurrent();
    // Opens the frame if no GUI call did, so the End below has its window.
    beginFrame();
    ImGui::End();  // the GUI window
    // With the overlay off the draw is skipped and the flag drops to false, which gives pointer
    // presses back to the game.
    overlayUnderPointer_ = overlay && debug_.draw(engine, stats, pointsPerPixel());
    ImGui::Render();
    frameOpen_ = false;
}

void ImGuiLayer::draw(float scale) {
    makeCurrent();
    ImDrawData* data = ImGui::GetDrawData();
    if (!data) return;
    // Scaled only for this draw and then restored, so drawing the same frame again does not
    // multiply the scale twice.
    const ImVec2 keep = data->FramebufferScale;
    data->FramebufferScale = ImVec2(keep.x * scale, keep.y * scale);
    ImGui_ImplOpenGL3_RenderDrawData(data);
    data->FramebufferScale = keep;
}

void ImGuiLayer::warmUp() {
    beginFrame();
    ImGui::End();  // the GUI window
    // The foreground list needs no open window; without this rectangle there would be nothing to
    // draw.
    ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(1, 1), IM_COL32_WHITE);
    ImGui::Render();
    frameOpen_ = false;
    draw(1);
}

bool ImGuiLayer::wantsTextInput() const {
    makeCurrent();
    return ImGui::GetIO().WantTextInput;
}

}  // namespace mischief
