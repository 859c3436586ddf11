/*
 * Slides a UI rectangle along one axis by keeping two positions: anchoredPosition is the target
 * and startingPosition the current place. awake() records the scene's layout, OpenWindow() throws
 * the current place off-screen, and update() closes the gap and writes the result to the
 * rectangle. awake() has to run before onEnable(), because OpenWindow() measures from the recorded
 * target.
 */
#include "effects/motion/UI_SlideIn.h"

#include "core/Input.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace mischief {

namespace {

// Hermite smooth step from `from` to `to` at t in [0, 1].
float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    // With smooth at 0.25, t becomes 3 * 0.0625 - 2 * 0.015625 = 0.15625, so each frame covers
    // about 16% of the remaining distance.
    t = -2 * t * t * t + 3 * t * t;
    return to * t + from * (1 - t);
}

}  // namespace

void UI_SlideIn::awake() {
    rectObject = object().getComponent<RectTransform>();
    if (rectObject) anchoredPosition = startingPosition = rectObject->anchoredPosition;
}

void UI_SlideIn::onEnable() {
    OpenWindow();
}

Vec2 UI_SlideIn::screenSize() const {
    if (rectObject)
        if (Canvas* canvas = rectObject->canvas()) return canvas->canvasRect().size();
    // Fallback for a missing rectangle or a rectangle without a canvas.
    return input().screenSize();
}

void UI_SlideIn::OpenWindow() {
    const Vec2 screen = screenSize();
    // Copying both axes first keeps the axis that does not slide at its rest value.
    startingPosition = anchoredPosition;
    switch (slideType) {
        case SlideType::FromBottom:
            // With a screen 1000 high and a rest height of 100, the slide starts at -1100.
            startingPosition.y = -screen.y - anchoredPosition.y;
            break;
        case SlideType::FromTop:
            startingPosition.y = screen.y + anchoredPosition.y;
            break;
        case SlideType::FromLeft:
            startingPosition.x = -screen.x - anchoredPosition.x;
            break;
        case SlideType::FromRight:
            startingPosition.x = screen.x + anchoredPosition.x;
            break;
    }
    if (rectObject) rectObject->anchoredPosition = startingPosition;
}

void UI_SlideIn::CloseWindow() {
    // Moves the target only; update() does the sliding, and a horizontal window ignores this
    // because it eases just x.
    anchoredPosition.y = kCloseHeight * screenSize().y;
}

void UI_SlideIn::update() {
    if (vertical())
        startingPosition.y = smoothStep(startingPosition.y, anchoredPosition.y, smooth);
    else
        startingPosition.x = smoothStep(startingPosition.x, anchoredPosition.x, smooth);
    if (rectObject) rectObject->anchoredPosition = startingPosition;
}

void UI_SlideIn::registerType(TypeRegistry& reg) {
    reg.enumeration<SlideType>("SlideType", {{"FromBottom", SlideType::FromBottom},
                                             {"FromTop", SlideType::FromTop},
                                             {"FromLeft", SlideType::FromLeft},
                                             {"FromRight", SlideType::FromRight}});
    reg.type<UI_SlideIn>("UI_SlideIn")
        .field("slideType", &UI_SlideIn::slideType)
        .field("rectObject", &UI_SlideIn::rectObject)
        .field("anchoredPosition", &UI_SlideIn::anchoredPosition)
        .field("startingPosition", &UI_SlideIn::startingPosition)
        .field("smooth", &UI_SlideIn::smooth)
        .field("tempPosition", &UI_SlideIn::tempPosition)
        .method("OpenWindow", &UI_SlideIn::OpenWindow)
        .method("CloseWindow", &UI_SlideIn::CloseWindow);
}

}  // namespace mischief
