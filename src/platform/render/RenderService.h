// The renderer as a host service. In stage 6 of the frame (render) it draws every enabled camera by
// depth (sky or clear colour, shadowed forward-lit shapes, lines, world sprites, particles), then
// the retained UI; around the immediate-mode pass (beginGui/endGui) it runs the Dear ImGui frame,
// draws it and the F1 debug overlay, takes requested screenshots and shows the frame. Headless runs
// have no RenderService at all, so game code checks `engine().service<RenderService>()` for null.
// No GL or SDL in this header.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"
#include "core/Service.h"

namespace mischief {

class Engine;
class Window;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int meshes = 0;
    int shadowCasters = 0;
    int particles = 0;
    int uiQuads = 0;
    float frameMs = 0;  // CPU time of the last frame's drawing, GUI pass and capture
};

class RenderService : public Service {
  public:
    // Takes the window (its GL context current); it lives as long as the service. Throws
    // std::runtime_error when a shader is refused by the driver.
    RenderService(Engine& engine, std::unique_ptr<Window> window);
    ~RenderService() override;
    const char* name() const override { return "render"; }

    void render() override;
    void beginGui() override;
    void endGui() override;
    // When off, frames are simulated but not drawn or shown (fast captures); the immediate-mode
    // pass still runs so the GUI keeps its state.
    void setDrawing(bool on);

    // Queues a capture of the frame being drawn (taken once the GUI pass is drawn). False when
    // `superSize` is below 1 or the file name is empty.
    bool requestScreenshot(const std::string& file, int superSize = 1);
    // Re-draws the last frame at `superSize` times the screen resolution and writes a PNG now.
    bool saveScreenshot(const std::string& file, int superSize = 1);
    // Reads back the last drawn frame (RGBA, top row first), for tests.
    bool readPixels(int& width, int& height, std::vector<unsigned char>& rgba);

    // Waits until the GPU has finished the frames handed to it (benchmarks time whole frames).
    void finish();

    void setDebugOverlay(bool on);
    bool debugOverlay() const;
    const RenderStats& stats() const;
    Window& window();

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace mischief
