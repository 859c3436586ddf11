// Render service: owns the GL renderers and the ImGui layer, draws each frame, takes screenshots.
#include "platform/render/RenderService.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "core/Engine.h"
#include "core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/TextureCache.h"
#include "platform/render/gl/UiRenderer.h"
#include "platform/render/imgui/ImGuiGuiBackend.h"
#include "platform/render/imgui/ImGuiLayer.h"
#include "platform/render/sdl/Window.h"
#include "platform/render/stb/PngWriter.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiService.h"

namespace mischief {
namespace {

// An offscreen colour + depth framebuffer: every frame is drawn into one so captures and tests can
// read it back whatever the window system does with hidden windows.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;

    bool create(int w, int h) {
        destroy();
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        width = w;
        height = h;
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    void destroy() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
        width = height = 0;
    }
    std::vector<unsigned char> read() const {
        std::vector<unsigned char> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        // GL reads bottom row first; pictures are stored top row first.
        std::vector<unsigned char> out(rows.size());
        const size_t stride = static_cast<size_t>(width) * 4;
        for (int y = 0; y < height; ++y)
            std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride,
                        out.data() + static_cast<size_t>(y) * stride);
        return out;
    }
};

struct Shot {
    std::string file;
    int superSize;
};

}  // namespace

struct RenderService::Impl {
    std::unique_ptr<Window> ownedWindow;  // first member: the GL context outlives every GL object below
    Engine& engine;
    Window& window;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiRenderer> ui;
    std::unique_ptr<ImGuiLayer> imgui;
    Target main;
    bool overlay = false;
    bool drawnThisFrame = false;
    bool warmedUp = false;  // every program drawn once (see warmUp)
    bool imguiDrawn = false;
    std::vector<Shot> shots;
    RenderStats stats;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::chrono::steady_clock::time_point renderStart;
    std::chrono::steady_clock::time_point lastFrameEnd;  // of the frame before, for the overlay's history
    float renderMs = 0;

    bool drawing = true;
    bool guiFinished = false;
    bool textInputForImGui = false;  // SDL text input started because an ImGui field has focus

    Impl(Engine& e, std::unique_ptr<Window> w) : ownedWindow(std::move(w)), engine(e), window(*ownedWindow) {}

    void ensureTarget() {
        Vec2 d = window.drawableSize();
        int w = std::max(static_cast<int>(d.x), 1), h = std::max(static_cast<int>(d.y), 1);
        if (main.width != w || main.height != h)
            if (!main.create(w, h))
                Log::error("The frame buffer of " + std::to_string(w) + "x" + std::to_string(h) +
                           " is incomplete.");
    }

    // The 3D views and the retained UI into `target`, at `scale` times the screen resolution.
    void drawWorld(const Target& target, float scale) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        glViewport(0, 0, target.width, target.height);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0.07f, 0.08f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        const QualityLevel& quality = QualitySettings::current();
        scene->gather(engine);
        std::vector<Camera*> cameras;
        for (Camera* c : Camera::allCameras(engine))
            if (c->targetDisplay == 0) cameras.push_back(c);
        const Camera* viewer = Camera::main(engine);
        if (!viewer && !cameras.empty()) viewer = cameras.back();
        scene->renderShadowMap(viewer, quality, stats);
        for (Camera* cam : cameras) {
            Vec2 o = cam->pixelOrigin() * scale, s = cam->pixelSize() * scale;
            int x = static_cast<int>(std::lround(o.x)), y = static_cast<int>(std::lround(o.y));
            int w = std::min(static_cast<int>(std::lround(s.x)), target.width - x);
            int h = std::min(static_cast<int>(std::lround(s.y)), target.height - y);
            if (w <= 0 || h <= 0) continue;
            glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
            scene->renderCamera(*cam, x, y, w, h, *textures, quality, stats);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        if (auto* uiService = engine.service<UiService>()) {
            const UiDrawList& list = uiService->buildDrawList(0);
            ui->draw(list, target.width, target.height, scale, *textures, stats);
        }
    }

    // Every program drawn once with each state a frame uses, into a small target of the frame's
    // formats, and the copy to the window made once: the driver's shaders are compiled now. The
    // driver's shaders differ for textures whose sides are powers of two (the generated sprites,
    // font atlases) and others (picture files): one of each.
    void warmUp() {
        Target warm;
        if (warm.create(2, 2)) {
            const auto odd = std::make_shared<const Texture>(3, 3, "warm-up");
            glBindFramebuffer(GL_FRAMEBUFFER, warm.fbo);
            glViewport(0, 0, 2, 2);
            glDisable(GL_SCISSOR_TEST);
            scene->warmUp({textures->white(), textures->softDot(), textures->get(odd.get())},
                          QualitySettings::current());
            glBindFramebuffer(GL_FRAMEBUFFER, warm.fbo);
            ui->warmUp({nullptr, odd}, *textures);
            imgui->warmUp();
            // The window's pixels are drawn over by the first frame.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, warm.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, 2, 2, 0, 0, 2, 2, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        warm.destroy();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void drawImGui(const Target& target, float scale) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        imgui->draw(scale);
    }
};

RenderService::RenderService(Engine& engine, std::unique_ptr<Window> ownedWindow)
    : impl_(std::make_unique<Impl>(engine, std::move(ownedWindow))) {
    Impl& m = *impl_;
    Window& window = m.window;
    m.textures = std::make_unique<TextureCache>();
    m.scene = std::make_unique<SceneRenderer>();  // throws with the shader log if a shader is refused
    m.ui = std::make_unique<UiRenderer>();
    m.ensureTarget();

    m.imgui = std::make_unique<ImGuiLayer>(window);

    if (auto* uiService = engine.service<UiService>()) {
        ImGuiGuiBackend::Host host;
        host.ensureFrame = [this] { impl_->imgui->beginFrame(); };
        host.pointsPerPixel = [this] { return impl_->imgui->pointsPerPixel(); };
        host.textureId = [this](const Texture* t) { return impl_->textures->get(t); };
        host.font = m.imgui->font();
        host.boldFont = m.imgui->boldFont();
        uiService->setGuiBackend(std::make_unique<ImGuiGuiBackend>(std::move(host), m.alive));
        std::shared_ptr<bool> alive = m.alive;
        uiService->setTextInputHost(TextInputHost{[&window, alive](UiRect) {
                                                      if (*alive) window.startTextInput();
                                                  },
                                                  [&window, alive] {
                                                      if (*alive) window.stopTextInput();
                                                  }});
    }
}

RenderService::~RenderService() {
    Impl& m = *impl_;
    *m.alive = false;
    m.imgui.reset();
    m.main.destroy();
}

void RenderService::render() {
    Impl& m = *impl_;
    m.renderStart = std::chrono::steady_clock::now();
    // The counts start afresh; the drawing time stays the last frame's until this one ends, so the
    // overlay, drawn before the end, shows a time and not zero.
    m.stats = RenderStats{.frameMs = m.stats.frameMs};
    m.guiFinished = false;
    m.imguiDrawn = false;
    m.engine.input().setScreenSize(m.window.drawableSize());
    m.ensureTarget();
    if (m.drawing) {
        m.drawWorld(m.main, 1);
        m.drawnThisFrame = true;
    }
}

void RenderService::beginGui() {
    impl_->imgui->beginFrame();
}

void RenderService::setDrawing(bool on) {
    impl_->drawing = on;
}

void RenderService::endGui() {
    Impl& m = *impl_;
    if (m.guiFinished) return;
    m.guiFinished = true;
    auto start = std::chrono::steady_clock::now();
    m.imgui->endFrame(m.engine, m.stats, m.overlay);
    // ImGui fields need typed text; start it for them and stop only what was started for them.
    const bool wantsText = m.imgui->wantsTextInput();
    if (wantsText && !m.window.textInputActive()) {
        m.window.startTextInput();
        m.textInputForImGui = true;
    } else if (!wantsText && m.textInputForImGui) {
        m.window.stopTextInput();
        m.textInputForImGui = false;
    }
    if (m.drawnThisFrame) {
        m.drawImGui(m.main, 1);
        m.imguiDrawn = true;
    }
    for (const Shot& shot : m.shots) saveScreenshot(shot.file, shot.superSize);
    m.shots.clear();
    if (m.drawnThisFrame) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.main.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, m.main.width, m.main.height, 0, 0, m.main.width, m.main.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m.window.swapBuffers();
        // Once the first picture is up: on a driver's first run the compiles take seconds, and the
        // player should see the game start rather than an empty window.
        if (!m.warmedUp) {
            m.warmUp();
            m.warmedUp = true;
        }
    }
    m.textures->endFrame();
    auto end = std::chrono::steady_clock::now();
    float ms =
        std::chrono::duration<float, std::milli>(end - start).count() +
        (m.drawnThisFrame ? std::chrono::duration<float, std::milli>(start - m.renderStart).count() : 0);
    m.stats.frameMs = ms;
    // The overlay's history and fps are of whole frames as the player sees them, end to end; the
    // drawing's share is shown beside them.
    if (m.lastFrameEnd != std::chrono::steady_clock::time_point{})
        m.imgui->recordFrameTime(std::chrono::duration<float, std::milli>(end - m.lastFrameEnd).count());
    m.lastFrameEnd = end;
    m.drawnThisFrame = false;
}

bool RenderService::requestScreenshot(const std::string& file, int superSize) {
    if (file.empty() || superSize < 1) {
        Log::warning("Screenshot \"" + file + "\" at " + std::to_string(superSize) +
                     " times the resolution refused: it needs a file name and a size of 1 or more.");
        return false;
    }
    impl_->shots.push_back({file, superSize});
    return true;
}

bool RenderService::saveScreenshot(const std::string& file, int superSize) {
    Impl& m = *impl_;
    if (file.empty() || superSize < 1) return requestScreenshot(file, superSize);
    m.ensureTarget();
    GLint maxRb = 0, dims[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRb);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    const int limit = std::max(1, std::min({maxRb, dims[0], dims[1]}));
    int scale = superSize;
    while (scale > 1 && (m.main.width * scale > limit || m.main.height * scale > limit)) --scale;
    if (scale != superSize)
        Log::warning("Screenshot " + file + ": " + std::to_string(superSize) +
                     " times the screen is beyond what the GPU draws; using " + std::to_string(scale) + ".");
    std::vector<unsigned char> pixels;
    int w = m.main.width, h = m.main.height;
    if (scale == 1 && m.imguiDrawn) {
        pixels = m.main.read();
    } else {
        Target big;
        if (!big.create(m.main.width * scale, m.main.height * scale)) {
            big.destroy();
            Log::error("Screenshot " + file + ": no frame buffer of that size could be made.");
            return false;
        }
        RenderStats keep = m.stats;
        m.drawWorld(big, static_cast<float>(scale));
        m.drawImGui(big, static_cast<float>(scale));
        m.stats = keep;
        pixels = big.read();
        w = big.width;
        h = big.height;
        big.destroy();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m.main.fbo);
    std::string error;
    if (!PngWriter::write(file, w, h, pixels, error)) {
        Log::error("Screenshot not saved: " + error);
        return false;
    }
    return true;
}

bool RenderService::readPixels(int& width, int& height, std::vector<unsigned char>& rgba) {
    Impl& m = *impl_;
    if (!m.main.fbo) return false;
    width = m.main.width;
    height = m.main.height;
    rgba = m.main.read();
    return true;
}

void RenderService::finish() {
    glFinish();
}

void RenderService::setDebugOverlay(bool on) {
    impl_->overlay = on;
}
bool RenderService::debugOverlay() const {
    return impl_->overlay;
}
const RenderStats& RenderService::stats() const {
    return impl_->stats;
}
Window& RenderService::window() {
    return impl_->window;
}

}  // namespace mischief
