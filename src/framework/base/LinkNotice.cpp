// Link buttons: open or say why not.
#include "framework/base/LinkNotice.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/render/Shell.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace mischief {

namespace {
// Opens a link, or shows a short notice on screen when the link is empty or the platform refuses
// it. The notice is an object built in the active scene with its own canvas, and its LinkNotice
// component removes it after Seconds. The object's fixed name is how a later notice finds and
// replaces an earlier one.
constexpr int kNoticeSortingOrder = 900;  // above menus and dialogs
}

// Returns true only when the shell accepted the link. `what` is put into the message: "store"
// gives "No store link is configured."
bool openLinkOrNotify(Engine& engine, const std::string& url, const std::string& what) {
    if (url.empty()) {
        const std::string message = "No " + what + " link is configured.";
        Log::warning(message);
        LinkNotice::show(engine, message);
        return false;
    }
    if (!Shell::openURL(url)) {
        LinkNotice::show(engine, "The " + what + " link cannot be opened.");
        return false;
    }
    return true;
}

void LinkNotice::registerType(TypeRegistry& reg) {
    reg.type<LinkNotice>("LinkNotice")
        .field("Seconds", &LinkNotice::Seconds)
        .method("expire", &LinkNotice::expire);
}

void LinkNotice::show(Engine& engine, const std::string& message) {
    // One notice at a time: a second tap replaces the first.
    if (SceneObject* old = engine.find(kObjectName)) engine.destroy(*old);
    SceneObject& root = engine.activeScene().createObject(kObjectName);
    root.addComponent<Canvas>()->sortingOrder = kNoticeSortingOrder;
    SceneObject& bar = ui::rect(root, "Bar", {0.5f, 0}, {0.5f, 0}, {0, 120}, {760, 72});
    // Neither the bar nor its label takes raycasts, so taps reach the controls underneath.
    ui::image(bar, {0.05f, 0.06f, 0.1f, 0.92f}, "RoundedRect", ui::Role::Panel).raycastTarget = false;
    ui::text(ui::fill(bar, "Label"), message, 28, ui::palette().snow, true, ui::Role::PanelText).raycastTarget = false;
    // Added to the root object, because expire() destroys the object its component sits on and the
    // canvas, bar and label must go with it.
    root.addComponent<LinkNotice>();
}

void LinkNotice::start() {
    startRoutine(expire());
}

Routine LinkNotice::expire() {
    // Waits in real time, so the notice also goes away while the game is paused.
    co_await WaitRealSeconds{Seconds};
    engine().destroy(object());
}

}  // namespace mischief
