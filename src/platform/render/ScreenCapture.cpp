// Screen capture requests, handed to the render service when there is one.
#include "platform/render/ScreenCapture.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "platform/render/RenderService.h"

namespace mischief {

bool ScreenCapture::captureScreenshot(const std::string& file, int superSize) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) {
        Log::warning("Screen capture of \"" + file + "\" needs a running engine; nothing written.");
        return false;
    }
    return captureScreenshot(*engine, file, superSize);
}

bool ScreenCapture::captureScreenshot(Engine& engine, const std::string& file, int superSize) {
    // Emitted before the service lookup, so the trace also shows requests that are then refused,
    // as in a headless run.
    engine.trace().emit("screenshot", {{"file", file}, {"superSize", superSize}});
    auto* render = engine.service<RenderService>();
    if (!render) {
        Log::warning("Screen capture of \"" + file + "\" skipped: nothing is drawn in a headless run.");
        return false;
    }
    // True means queued, not written: the picture is saved when the service's endGui() works
    // through its list, and a failure there reaches only the log.
    return render->requestScreenshot(file, superSize);
}

}  // namespace mischief
