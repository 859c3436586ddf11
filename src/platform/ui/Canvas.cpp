// Canvas scaling to the screen and its place among the canvases.
#include "platform/ui/Canvas.h"

#include <cmath>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "platform/ui/UiService.h"

namespace mischief {

// Turns the screen size reported by the engine's input into a scale, and that scale into the
// canvas's rectangle in its own units. Everything is computed on demand, so a resize needs no
// notification here. The canvas joins the UI service when enabled and leaves it when disabled.
void Canvas::registerType(TypeRegistry& reg) {
    reg.type<Canvas>("Canvas")
        .field("targetDisplay", &Canvas::targetDisplay)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("renderMode", &Canvas::renderMode)
        .field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("overrideSorting", &Canvas::overrideSorting)
        .validate([](const Canvas& c) -> std::string {
            if (c.referenceResolution.x <= 0 || c.referenceResolution.y <= 0)
                return "referenceResolution must be positive";
            if (c.scaleFactor <= 0) return "scaleFactor must be positive";
            return "";
        });
}

// A zero or negative side becomes 1, so the divisions and logarithms in effectiveScale() stay
// finite.
Vec2 Canvas::screenSize() const {
    Vec2 s = engine().input().screenSize();
    return {s.x > 0 ? s.x : 1, s.y > 0 ? s.y : 1};
}

float Canvas::effectiveScale() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    Vec2 s = screenSize();
    Vec2 ref{referenceResolution.x > 0 ? referenceResolution.x : 1,
             referenceResolution.y > 0 ? referenceResolution.y : 1};
    // Blending in log2 space makes doubling and halving weigh the same: at match 0.5, a width
    // ratio of 2 and a height ratio of 0.5 cancel out to scale 1.
    float w = std::log2(s.x / ref.x), h = std::log2(s.y / ref.y);
    float m = glm::clamp(matchWidthOrHeight, 0.f, 1.f);
    const float blended = std::exp2(w + (h - w) * m);
    // On a screen far wider or taller than the reference the blend would leave the canvas too few
    // units on the short side, and layouts made for the reference would overlap there.
    const float fits = std::min(s.x / (ref.x * kMinReferenceShare), s.y / (ref.y * kMinReferenceShare));
    // For a 2560x720 screen and a 1280x720 reference at match 0.5, the blend gives about 1.41 but
    // `fits` gives 720 / 684, about 1.05, so the canvas keeps 684 units of height instead of about
    // 509.
    return std::min(blended, fits);
}

UiRect Canvas::canvasRect() const {
    Vec2 s = screenSize() / effectiveScale();
    return {0, 0, s.x, s.y};
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, so the canvas does not find itself.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->object().getComponent<Canvas>()) return false;
    return true;
}

void Canvas::awake() {
    if (renderMode != RenderMode::ScreenSpaceOverlay) {
        // One flag shared by all canvases, so only the first unsupported one is named in the log.
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::warning("Canvas " + object().path() +
                         ": only screen overlay canvases are supported; drawing it as an overlay");
        }
    }
}

void Canvas::onEnable() {
    if (auto* ui = engine().service<UiService>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (auto* ui = engine().service<UiService>()) ui->removeCanvas(*this);
}

}  // namespace mischief
