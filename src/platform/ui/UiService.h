// The UI event system and UI host service: routes touches to the UI objects under them and builds
// the UI draw list.
//
// Each frame, in the input stage, it lays the canvases out, reads the engine's touches (the mouse
// counts as the touch with id -1) and delivers press, release, click, drag, enter and exit to the
// topmost raycast target, honouring canvas order, display, canvas groups (alpha, blocksRaycasts,
// interactable), masks and interactable flags. A canvas whose every layout input is as the last
// pass read it (rectangles, transforms, active and enabled flags, components, canvas groups, control
// states, screen size) reuses that pass; one with a layout group or scroll view is laid out afresh. The UI
// draw list (and with it the text layout) is built when first asked for in a frame, by the renderer, a
// screenshot or a test: a headless frame builds none. It opens the immediate-mode GUI frame before onGUI.
// Scenario scripts and tests click objects through click(), which runs the same path.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Math.h"
#include "core/Object.h"
#include "core/Service.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"

namespace mischief {

class Canvas;
class Engine;
class GuiBackend;
class InputField;
class SceneObject;
struct UiFrame;

// How the UI asks the platform for text entry (the on-screen keyboard on a phone). The window
// driver sets it; without one, focus still works and text arrives only through typeText.
struct TextInputHost {
    std::function<void(UiRect screenRect)> start;
    std::function<void()> stop;
};

class UiService : public Service {
  public:
    explicit UiService(Engine& engine);
    ~UiService() override;
    const char* name() const override { return "ui"; }

    void input() override;
    // Opens the immediate-mode GUI frame right before the onGUI hooks.
    void beginGui() override;
    void sceneUnloading(Scene& scene) override;

    // ---- event system ----
    // True when the mouse pointer or any current touch is over a raycast target that blocks.
    bool isPointerOverUI() const;
    bool isPointerOverUI(int pointerId) const;
    bool isScreenPointOverUI(Vec2 screen) const;
    // The topmost object whose graphic catches a raycast at `screen`, or nullptr.
    SceneObject* raycast(Vec2 screen) const;
    // A press and release at the centre of `target`'s rectangle through the normal path. False,
    // with the reason in `reason` (and the log), when the touch would not click it: the object is
    // hidden or off screen, something above it catches the touch, it is not interactable, or
    // nothing on it takes clicks.
    bool click(SceneObject& target, std::string* reason = nullptr);
    // Pointer events as the driver would deliver them (tests, scripts); ids are finger ids.
    void pointerDown(int pointerId, Vec2 screen);
    void pointerMove(int pointerId, Vec2 screen);
    void pointerUp(int pointerId, Vec2 screen);
    bool isPointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }
    // Distance in pixels a press must travel before it becomes a drag.
    float dragThreshold = 10;

    // ---- text input ----
    void setTextInputHost(TextInputHost host) { textHost_ = std::move(host); }
    // Text the platform typed (UTF-8) for the focused input field.
    void typeText(std::string_view utf8);
    InputField* focusedField() const;
    // Called by input fields.
    void focus(InputField* field);

    // ---- displays ----
    int displayCount() const { return displayCount_; }
    void setDisplayCount(int n) { displayCount_ = n < 1 ? 1 : n; }

    // ---- layout and drawing ----
    // Applies layout groups, scroll views and control visuals.
    void updateLayout();
    // Builds (once per frame, or again with `force`) the draw list of `display`.
    const UiDrawList& buildDrawList(int display = 0, bool force = false);
    // The draw list as last built (its `frame` says when).
    const UiDrawList& drawList() const { return drawList_; }
    // Canvases drawn on `display`, bottom first (a display the device lacks has none).
    std::vector<Canvas*> canvasesInOrder(int display = 0) const;
    // Called by canvases as they are enabled and disabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    // ---- immediate-mode GUI ----
    // The recording stub until the window driver sets a real backend.
    GuiBackend& guiBackend() { return *gui_; }
    void setGuiBackend(std::unique_ptr<GuiBackend> backend);

    Engine& engine() const { return engine_; }

  private:
    struct Pointer {
        Vec2 position{0, 0};
        Vec2 pressPosition{0, 0};
        Ref<SceneObject> press;  // object that took the press
        Ref<SceneObject> click;  // object that takes the click (may equal press)
        Ref<SceneObject> drag;   // object that takes drags
        Ref<SceneObject> hover;
        bool dragging = false;
        bool eligibleForClick = true;
    };
    struct Entry;
    // What the pass needs of an object's components, sorted once: type tests are costly, and the
    // components of a UI object rarely change between frames.
    struct ObjectParts;
    // What a canvas's last layout pass read and listed, for the next pass to reuse.
    struct CanvasCache;
    struct CanvasSlot;
    ObjectParts& partsOf(const SceneObject& object) const;
    std::vector<Entry> collect(int display, bool applyLayout) const;
    std::vector<const CanvasSlot*> slotsInOrder(int display) const;
    // True when `cache` still holds what a layout pass of `canvas` would list and write now.
    bool stillLaidOut(const CanvasCache& cache, Canvas& canvas, const UiFrame& frame, GroupState group,
                      UiRect clip) const;
    SceneObject* hitObject(Vec2 screen) const;
    static SceneObject* hitObject(const std::vector<Entry>& entries, Vec2 screen);
    void cancelPointer(int pointerId);
    PointerEvent makeEvent(int id, const Pointer& p, Vec2 delta) const;
    // `entries`: this frame's layout pass, when nothing has run since that could change the UI.
    void updateMouseHover(const std::vector<Entry>* entries);

    Engine& engine_;
    struct CanvasSlot {
        Ref<Canvas> canvas;
        uint64_t sequence;
        mutable std::unique_ptr<CanvasCache> cache;  // display 0 only; kept by the (const) passes
    };
    std::vector<CanvasSlot> canvases_;
    uint64_t canvasSequence_ = 0;
    std::map<int, Pointer> pointers_;
    Ref<SceneObject> mouseHover_;
    Ref<InputField> focused_;
    TextInputHost textHost_;
    int displayCount_ = 1;
    UiDrawList drawList_;
    int drawListDisplay_ = 0;
    std::unique_ptr<GuiBackend> gui_;
    mutable std::unordered_map<uint64_t, std::unique_ptr<ObjectParts>> parts_;
    mutable uint64_t pass_ = 0;
};

}  // namespace mischief
