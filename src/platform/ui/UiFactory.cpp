// UI objects made in code.
#include "platform/ui/UiFactory.h"

#include "core/Scene.h"
#include "core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mischief::ui {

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

Image& image(SceneObject& o, Color color, const std::string& sprite) {
    auto* img = o.addComponent<Image>();
    img->color = color;
    if (!sprite.empty()) {
        img->setSpriteByName(sprite);
        if (sprite == "RoundedRect") img->type = ImageType::Sliced;
    }
    return *img;
}

Text& text(SceneObject& o, const std::string& value, int size, Color color, bool bold) {
    auto* t = o.addComponent<Text>();
    t->fontSize = size;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    t->raycastTarget = false;
    t->setText(value);
    return *t;
}

Button& button(SceneObject& parent, const std::string& name, const std::string& label, Vec2 anchor,
               Vec2 position, Vec2 size, Color color, std::function<void()> onClick, int labelSize) {
    SceneObject& o = rect(parent, name, anchor, anchor, position, size);
    image(o, color, "RoundedRect");
    auto* b = o.addComponent<Button>();
    if (onClick) b->clicked.add(std::move(onClick));
    text(fill(o, "Label"), label, labelSize > 0 ? labelSize : static_cast<int>(size.y * 0.42f), palette().snow, true);
    return *b;
}

}  // namespace mischief::ui
