// The root of a UI tree: a screen-space overlay drawn above the 3D view.
//
// Canvases draw in order of `sortingOrder` (higher on top), then in hierarchy order. `targetDisplay`
// picks the display; a canvas sent to a display the device lacks is neither drawn nor touched. With
// ScaleWithScreenSize the canvas works in `referenceResolution` units and scales to the screen,
// matching width (0), height (1) or a blend (`matchWidthOrHeight`).
#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "platform/ui/UiRect.h"

namespace mischief {

class TypeRegistry;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
  public:
    static void registerType(TypeRegistry& reg);

    int targetDisplay = 0;
    int sortingOrder = 0;
    // Only the screen overlay is drawn; the other modes draw as an overlay too (warned once).
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    // With ScaleWithScreenSize the canvas keeps at least this share of the reference resolution on
    // each side, whatever the screen's shape.
    static constexpr float kMinReferenceShare = 0.95f;
    // With ConstantPixelSize: canvas units per pixel.
    float scaleFactor = 1;

    // Screen pixels per canvas unit for the current screen size.
    float effectiveScale() const;
    // The canvas's own rectangle in canvas units (origin bottom-left).
    UiRect canvasRect() const;
    // Screen size in pixels (from the engine's input).
    Vec2 screenSize() const;
    // True when this canvas is nested under another canvas (it then follows the outer one's
    // layout but keeps its own sorting order when `overrideSorting` is set).
    bool isRootCanvas() const;
    bool overrideSorting = false;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace mischief
