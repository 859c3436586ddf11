// Drop-down: the open list is built at run time under the canvas (a full-screen blocker that
// closes it, and one button row per option) in a nested canvas sorted above everything else.
#include "platform/ui/Dropdown.h"

#include "core/Engine.h"
#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFrame.h"

namespace mischief {

// Keeps a chosen index within the options, mirrors it in the caption, and builds a temporary popup
// to pick another. A click toggles the popup through show() and hide(); a row's click goes through
// setValue() and then closes it. The popup hangs under the root canvas rather than under this
// object, so `list_` is the link used to find and destroy it.
void Dropdown::registerType(TypeRegistry& reg) {
    reg.type<Dropdown>("Dropdown")
        .base<Selectable>()
        .field("options", &Dropdown::options)
        .field("value", &Dropdown::value_)
        .field("captionText", &Dropdown::captionText)
        .field("itemHeight", &Dropdown::itemHeight)
        .field("onValueChanged", &Dropdown::onValueChanged)
        .method("setValue", &Dropdown::setValue)
        .method("show", &Dropdown::show)
        .method("hide", &Dropdown::hide);
}

namespace {
int clampIndex(int v, size_t n) {
    // With no options the upper bound would be -1, below the lower one, so that case yields 0.
    // With three options, 7 becomes 2.
    return n == 0 ? 0 : glm::clamp(v, 0, static_cast<int>(n) - 1);
}
}  // namespace

void Dropdown::setValue(int v) {
    v = clampIndex(v, options.size());
    // Compared after clamping, so an out-of-range request that lands on the current choice
    // notifies nobody.
    if (v == value_) return;
    value_ = v;
    // Index and caption are both updated before the actions and listeners run, so they see the new
    // state.
    refreshShownValue();
    onValueChanged.invoke();
    valueChanged.invoke(value_);
}

void Dropdown::setValueWithoutNotify(int v) {
    value_ = clampIndex(v, options.size());
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    if (Text* t = captionText.get())
        t->setText(value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_]
                                                                            : std::string());
}

bool Dropdown::isExpanded() const {
    return static_cast<bool>(list_);
}

SceneObject* Dropdown::list() const {
    return list_.get();
}

void Dropdown::show() {
    // A second call while open does nothing, so there is at most one popup per drop-down.
    if (list_ || !isActiveAndEnabled()) return;
    Canvas* canvas = rootCanvasOf(object());
    if (!canvas) return;
    UiFrame cf = canvasFrame(*canvas);
    auto* selfRect = object().getComponent<RectTransform>();
    UiRect own = selfRect ? selfRect->screenRect() : UiRect{};
    const float k = cf.scale > 0 ? cf.scale : 1;
    // screenRect() is in screen pixels, while the popup is laid out in canvas units, hence the
    // division by the scale.
    UiRect r{own.x / k, own.y / k, own.width / k, own.height / k};  // canvas units
    const float height = itemHeight * static_cast<float>(options.size());
    // Below the drop-down when it fits, else above it.
    float top = r.y - height >= 0 || r.y + r.height + height > cf.rect.height ? r.y : r.y + r.height + height;

    Scene& scene = object().scene();
    SceneObject& popup = scene.createObject("Dropdown Popup", &canvas->object());
    popup.addComponent<RectTransform>()->stretchToParent();
    auto* sort = popup.addComponent<Canvas>();
    sort->overrideSorting = true;
    sort->sortingOrder = 30000;

    SceneObject& blocker = scene.createObject("Blocker", &popup);
    blocker.addComponent<RectTransform>()->stretchToParent();
    // Fully transparent, but the image gives clicks outside the list something to hit.
    blocker.addComponent<Image>()->color = {0, 0, 0, 0};
    // The popup is not a child of this object, so the callbacks hold a Ref and test it instead of
    // keeping a raw pointer.
    Ref<Dropdown> self(this);
    blocker.addComponent<Button>()->clicked.add([self] {
        if (self) self->hide();
    });

    SceneObject& listObj = scene.createObject("Dropdown List", &popup);
    auto* lr = listObj.addComponent<RectTransform>();
    // Anchored to the parent's bottom-left corner with a top-left pivot, so anchoredPosition is
    // directly the list's top-left corner.
    lr->anchorMin = lr->anchorMax = {0, 0};
    lr->pivot = {0, 1};
    lr->anchoredPosition = {r.x, top};
    lr->sizeDelta = {r.width, height};
    listObj.addComponent<Image>()->color = {0.95f, 0.95f, 0.95f, 1};

    const Text* caption = captionText.get();
    for (size_t i = 0; i < options.size(); ++i) {
        SceneObject& item = scene.createObject("Item " + std::to_string(i), &listObj);
        auto* ir = item.addComponent<RectTransform>();
        ir->anchorMin = {0, 1};
        ir->anchorMax = {1, 1};
        ir->pivot = {0.5f, 1};
        // Rows hang from the list's top edge and step downwards: with itemHeight 40, row 2 sits at
        // -80.
        ir->anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
        ir->sizeDelta = {0, itemHeight};
        auto* bg = item.addComponent<Image>();
        bg->color = static_cast<int>(i) == value_ ? Color{0.8f, 0.87f, 1, 1} : Color{1, 1, 1, 1};
        const int index = static_cast<int>(i);
        item.addComponent<Button>()->clicked.add([self, index] {
            if (!self) return;
            // Listeners run while the list is still open; hide() follows even when the chosen row
            // was already the current value.
            self->setValue(index);
            self->hide();
        });
        SceneObject& label = scene.createObject("Item Label", &item);
        auto* lr2 = label.addComponent<RectTransform>();
        lr2->stretchToParent();
        lr2->sizeDelta = {-20, 0};
        auto* t = label.addComponent<Text>();
        // Keeps the label from taking the click meant for the row's button beneath it.
        t->raycastTarget = false;
        t->color = {0.1f, 0.1f, 0.1f, 1};
        t->alignment = TextAnchor::MiddleLeft;
        t->fontSize = caption ? caption->fontSize : 24;
        t->font = caption ? caption->font : nullptr;
        t->setText(options[i]);
    }
    list_ = &popup;
}

void Dropdown::hide() {
    // The reference is cleared right after the destroy request, so isExpanded() is false at once
    // and show() can build a new list.
    if (SceneObject* l = list_.get()) engine().destroy(*l);
    list_ = nullptr;
}

void Dropdown::onPointerClick(const PointerEvent&) {
    if (!isInteractable()) return;
    if (isExpanded())
        hide();
    else
        show();
}

void Dropdown::applyFields() {
    // The registered `value` field is bound straight to value_, bypassing the clamp in setValue();
    // this restores the range without notifying.
    value_ = clampIndex(value_, options.size());
}

void Dropdown::onEnable() {
    refreshShownValue();
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    // Disabling this object would not take the popup along, as it lives under the canvas, so it is
    // closed explicitly.
    hide();
}

}  // namespace mischief
