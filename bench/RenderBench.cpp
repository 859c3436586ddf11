// Frame time of the windowed game's renderer on this machine's GL (llvmpipe in CI): a 500-shape
// scene with a soft-shadowed sun and point lights under 100 UI elements, drawn offscreen at
// 1280x720 and waited for each frame; and a small frame whose label shows a glyph never drawn
// before, so the font atlas changes every frame (what text that types itself out costs).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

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
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

using namespace mischief;

namespace {

// The engine with the UI and the renderer in a hidden window of `config`'s size, or null (the
// benchmark skipped with the reason) where no window opens.
RenderService* startRendering(Engine& engine, WindowConfig config, benchmark::State& state) {
    static bool registered = [] {
        registerUiTypes(TypeRegistry::global());
        registerRenderTypes(TypeRegistry::global());
        Log::setStderr(true, false);
        return true;
    }();
    (void)registered;
    engine.assets().setRoot(MISCHIEF_ASSETS);
    installUi(engine);
    installRenderAssets(engine);
    config.hidden = true;
    config.vSyncCount = 0;
    WindowStatus status;
    std::string error;
    auto window = Window::open(config, status, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    return &installRender(engine, std::move(window));
}

void buildScene(Engine& engine, int shapes, int uiElements) {
    Scene& scene = engine.activeScene();
    SceneObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 14, -22});
    cam.transform().setEulerAngles({32, 0, 0});
    cam.addComponent<Camera>();
    SceneObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    auto* light = sun.addComponent<Light>();
    light->lightType = LightType::Directional;
    light->shadows = LightShadows::Soft;
    for (int i = 0; i < 4; ++i) {
        SceneObject& lamp = scene.createObject("Lamp");
        lamp.transform().setPosition({-12.f + 8.f * static_cast<float>(i), 2, 4});
        lamp.addComponent<Light>()->range = 8;
    }
    SceneObject& ground = scene.createObject("Ground");
    ground.transform().setLocalScale({6, 1, 6});
    ground.addComponent<MeshRenderer>()->mesh = PrimitiveMesh::Plane;
    const PrimitiveMesh kinds[] = {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                                   PrimitiveMesh::Cylinder, PrimitiveMesh::Cone};
    const int side = 23;
    for (int i = 0; i + 1 < shapes; ++i) {
        SceneObject& o = scene.createObject("Shape");
        o.transform().setPosition(
            {-22.f + 2.f * static_cast<float>(i % side), 0.5f, -10.f + 2.f * static_cast<float>(i / side)});
        o.transform().setEulerAngles({0, 17.f * static_cast<float>(i), 0});
        auto* r = o.addComponent<MeshRenderer>();
        r->mesh = kinds[i % 5];
        r->color = {0.3f + 0.1f * static_cast<float>(i % 7), 0.4f, 0.8f - 0.1f * static_cast<float>(i % 5),
                    1};
    }
    SceneObject& canvasObj = scene.createObject("HUD");
    canvasObj.addComponent<RectTransform>();
    canvasObj.addComponent<Canvas>();
    for (int i = 0; i < uiElements; ++i) {
        SceneObject& e = scene.createObject("Element", &canvasObj);
        auto* rt = e.addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {20.f + 60.f * static_cast<float>(i % 20),
                                20.f + 60.f * static_cast<float>(i / 20)};
        rt->sizeDelta = {54, 54};
        if (i % 5 == 4) {
            e.addComponent<Text>()->setText("Item " + std::to_string(i));
        } else {
            auto* image = e.addComponent<Image>();
            image->setSpriteByName("RoundedRect");
            image->color = {1, 1, 1, 0.6f};
        }
    }
}

void FrameWith500ShapesShadowsAnd100Ui(benchmark::State& state) {
    QualitySettings::setQualityLevel(static_cast<int>(state.range(0)));
    Engine engine;
    RenderService* rendering = startRendering(engine, WindowConfig{}, state);
    if (!rendering) return;
    RenderService& render = *rendering;
    buildScene(engine, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    for (int i = 0; i < 3; ++i) engine.frame(1.f / 60);  // uploads, shader warm-up
    render.finish();
    for (auto _ : state) {
        engine.frame(1.f / 60);
        render.finish();
    }
    state.counters["drawCalls"] = render.stats().drawCalls;
    state.counters["shapes"] = render.stats().meshes;
    state.counters["uiQuads"] = render.stats().uiQuads;
    state.SetLabel(QualitySettings::current().name);
}

// A frame of a 64x64 window holding one label, whose one character is a glyph not yet in the
// atlas every frame; the atlas first grown to `range(0)` pixels a side.
void FrameWithANewGlyph(benchmark::State& state) {
    WindowConfig small;
    small.width = small.height = 64;
    Engine engine;
    RenderService* rendering = startRendering(engine, small, state);
    if (!rendering) return;
    RenderService& render = *rendering;
    Scene& scene = engine.activeScene();
    SceneObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    SceneObject& canvasObj = scene.createObject("HUD");
    canvasObj.addComponent<RectTransform>();
    canvasObj.addComponent<Canvas>()->scaleMode = ScaleMode::ConstantPixelSize;
    SceneObject& label = scene.createObject("Label", &canvasObj);
    label.addComponent<RectTransform>()->sizeDelta = {60, 60};
    Text* text = label.addComponent<Text>();

    // Glyphs by (size, character), each one new: characters '!' to '~' at sizes from 12 up (the
    // character changes every frame, so the label is laid out again).
    const Font& font = *Font::defaultFont();
    static long next = 0;  // the font and its atlas live on across runs: never a glyph it has
    auto glyphAt = [](long n) {
        return std::pair<int, char>{12 + static_cast<int>((n / 94) % 200), static_cast<char>('!' + n % 94)};
    };
    while (font.atlas()->width() < state.range(0)) {
        const auto [size, c] = glyphAt(next++);
        font.glyph(static_cast<char32_t>(c), static_cast<float>(size));
    }
    engine.frame(1.f / 60);
    render.finish();
    const uint64_t firstVersion = font.atlas()->version();
    for (auto _ : state) {
        const auto [size, c] = glyphAt(next++);
        text->fontSize = size;
        text->setText(std::string(1, c));
        engine.frame(1.f / 60);
        render.finish();
    }
    state.counters["atlas"] = static_cast<double>(font.atlas()->width());
    state.counters["changes"] = benchmark::Counter(static_cast<double>(font.atlas()->version() - firstVersion),
                                                   benchmark::Counter::kAvgIterations);
}

}  // namespace

// Atlas side before the run: 512 (as the game starts), 2048 (after many sizes of text).
BENCHMARK(FrameWithANewGlyph)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: quality level (0: hard shadows, 512 map; 3, the default: soft, 2048; 5: soft, 4096),
// shapes, UI elements. The scene without shapes or UI shows what each part costs.
BENCHMARK(FrameWith500ShapesShadowsAnd100Ui)
    ->Args({3, 500, 100})
    ->Args({0, 500, 100})
    ->Args({5, 500, 100})
    ->Args({3, 500, 0})
    ->Args({3, 1, 100})
    ->Args({3, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
