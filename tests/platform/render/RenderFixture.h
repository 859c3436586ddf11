// Engines for the render tests: a plain one for the CPU-side components (cameras, particles,
// lines, the sky), and one drawing into a small hidden window (SDL's offscreen driver under CTest)
// whose frame is read back pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/sdl/Window.h"
#include "platform/ui/UiTypes.h"

namespace mischief::test {

class SceneTest : public SceneFixture {
  protected:
    void registerTypes(TypeRegistry& reg) override {
        registerUiTypes(reg);
        registerRenderTypes(reg);
    }
    void addServices() override {
        engine.assets().setRoot(MISCHIEF_ASSETS);
        engine.input().setScreenSize({320, 180});
    }

    SceneObject& object(const std::string& name, Vec3 position = {0, 0, 0}) {
        SceneObject& o = engine.activeScene().createObject(name);
        o.transform().setPosition(position);
        return o;
    }
    // A camera at `position` looking along +z (the scene's forward).
    Camera& camera(const std::string& name = "Camera", Vec3 position = {0, 0, 0}) {
        SceneObject& o = object(name, position);
        return *o.addComponent<Camera>();
    }
    MeshRenderer& shape(const std::string& name, PrimitiveMesh mesh, Vec3 position, Color color,
                        Vec3 scale = {1, 1, 1}) {
        SceneObject& o = object(name, position);
        o.transform().setLocalScale(scale);
        auto* r = o.addComponent<MeshRenderer>();
        r->mesh = mesh;
        r->color = color;
        return *r;
    }
    // Replaces the active scene with one built from JSON text.
    void loadScene(const std::string& json) {
        auto scene = std::make_unique<Scene>(engine, "Inline", -1);
        engine.loader().loadTextInto(*scene, json, "inline.json");
        engine.activate(std::move(scene));
    }
};

struct Rgba {
    int r, g, b, a;
};

class GlTest : public SceneTest {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override {
        SceneTest::SetUp();
        installUi(engine);
        installRenderAssets(engine);
        WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        config.hidden = true;
        config.resizable = false;
        config.vSyncCount = 0;
        WindowStatus status;
        std::string error;
        auto window = Window::open(config, status, error);
        ASSERT_TRUE(window) << error;
        render = &installRender(engine, std::move(window));
    }

    // Draws one frame and reads it back.
    void draw() {
        step();
        ASSERT_TRUE(render->readPixels(width, height, pixels));
    }
    // Pixel at (x, y) with the origin at the bottom left, as screen points are.
    Rgba at(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    Rgba centre() const { return at(width / 2, height / 2); }
    static int luminance(Rgba p) { return (p.r * 3 + p.g * 6 + p.b) / 10; }

    RenderService* render = nullptr;
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

}  // namespace mischief::test
