// UI objects made in code.
#include "platform/ui/UiFactory.h"

#include "core/Scene.h"
#include "core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mischief::ui {

namespace {
Themer& themer() {
    static Themer t = nullptr;
    return t;
}
}  // namespace

void setThemer(Themer t) {
    themer() = t;
}

void theme(SceneObject& object, Role role) {
    if (role != Role::Fixed && themer()) themer()(object, role);
}

SceneObject& rect(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                  Vec2 size, Vec2 pivot) {
    SceneObject& o = parent.scene().createObject(name, &parent);
    auto* rt = o.addComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
}

SceneObject& fill(SceneObject& parent, const std::string& name) {
    return rect(parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

Image& image(SceneObject& o, Color color, const std::string& sprite, Role role) {
    auto* img = o.addComponent<Image>();
    img->color = color;
    if (!sprite.empty()) {
        img->setSpriteByName(sprite);
        if (sprite == "RoundedRect") img->type = ImageType::Sliced;
    }
    theme(o, role);
    return *img;
}

Text& text(SceneObject& o, const std::string& value, int size, Color color, bool bold, Role role) {
    auto* t = o.addComponent<Text>();
    t->fontSize = size;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    t->raycastTarget = false;
    t->setText(value);
    theme(o, role);
    return *t;
}

Button& button(SceneObject& parent, const std::string& name, const std::string& label, Vec2 anchor,
               Vec2 position, Vec2 size, Color color, std::function<void()> onClick, int labelSize,
               Role role) {
    SceneObject& o = rect(parent, name, anchor, anchor, position, size);
    const bool themed = role != Role::Fixed && themer();
    // The colour states multiply the picture: white shows the theme's colour, grey a darker one.
    const Color picture = !themed ? color : role == Role::PanelButton ? Color{0.7f, 0.7f, 0.7f, 1} : Color{1, 1, 1, 1};
    image(o, picture, "RoundedRect");
    auto* b = o.addComponent<Button>();
    if (onClick) b->clicked.add(std::move(onClick));
    theme(o, role);
    text(fill(o, "Label"), label, labelSize > 0 ? labelSize : static_cast<int>(size.y * 0.42f), palette().snow, true,
         role);
    return *b;
}

}  // namespace mischief::ui
