// The scene fixture with the UI service on a 1280x720 screen, helpers that build canvases, rectangles and
// controls in code, and touches fed through the engine's input as the window driver feeds them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "platform/ui/UiTypes.h"

namespace mischief::test {

// Counts calls that action lists make by name.
class ClickCounter : public Component {
  public:
    int count = 0;
    int last = -1;
    void hit() { ++count; }
    void hitWith(int v) {
        ++count;
        last = v;
    }
    static void registerType(TypeRegistry& reg) {
        reg.type<ClickCounter>("ClickCounter")
            .method("hit", &ClickCounter::hit)
            .method("hitWith", &ClickCounter::hitWith);
    }
};

class UiTest : public SceneFixture {
  protected:
    void registerTypes(TypeRegistry& reg) override {
        registerUiTypes(reg);
        ClickCounter::registerType(reg);
    }
    void addServices() override {
        engine.assets().setRoot(MISCHIEF_ASSETS);
        engine.input().setScreenSize({1280, 720});
        installUi(engine);
    }
    void SetUp() override {
        SceneFixture::SetUp();
        ui = engine.service<UiService>();
        ASSERT_NE(ui, nullptr);
        counterObject = &engine.activeScene().createObject("Counter");
        counter = counterObject->addComponent<ClickCounter>();
    }

    SceneObject& canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        SceneObject& o = engine.activeScene().createObject(name);
        auto* c = o.addComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return o;
    }
    // A rectangle whose centre sits at `centre` canvas units from the parent's lower-left corner.
    SceneObject& rect(const std::string& name, SceneObject& parent, Vec2 centre, Vec2 size) {
        SceneObject& o = engine.activeScene().createObject(name, &parent);
        auto* rt = o.addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        return o;
    }
    SceneObject& image(const std::string& name, SceneObject& parent, Vec2 centre, Vec2 size) {
        SceneObject& o = rect(name, parent, centre, size);
        o.addComponent<Image>();
        return o;
    }
    // An image with a button whose click calls ClickCounter.hit.
    Button& button(const std::string& name, SceneObject& parent, Vec2 centre, Vec2 size = {200, 80}) {
        SceneObject& o = image(name, parent, centre, size);
        auto* b = o.addComponent<Button>();
        b->onClick.add({Ref<SceneObject>(counterObject), "ClickCounter", "hit", {}});
        return *b;
    }

    // ---- touches through the engine's input, one frame each ----
    void press(Vec2 at, int finger = 0) {
        engine.input().touchEvent(finger, at, TouchPhase::Began);
        step();
    }
    void move(Vec2 to, int finger = 0) {
        engine.input().touchEvent(finger, to, TouchPhase::Moved);
        step();
    }
    void release(Vec2 at, int finger = 0) {
        engine.input().touchEvent(finger, at, TouchPhase::Ended);
        step();
    }
    void tap(Vec2 at, int finger = 0) {
        press(at, finger);
        release(at, finger);
    }

    UiService* ui = nullptr;
    SceneObject* counterObject = nullptr;
    ClickCounter* counter = nullptr;
};

}  // namespace mischief::test
