// Building the UI draw list: commands split where the texture or the clip rectangle changes.
#include "platform/ui/UiDrawList.h"

#include "core/SceneObject.h"

namespace mischief {

void UiDrawList::clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    items.clear();
    texture_ = nullptr;
}

void UiDrawList::setState(std::shared_ptr<const Texture> texture, const UiRect& clip) {
    if (!commands.empty() && texture_ == texture.get() && clip_ == clip) return;
    if (!commands.empty() && commands.back().indexCount == 0) {
        commands.back().texture = std::move(texture);
        commands.back().clip = clip;
    } else {
        UiDrawCommand c;
        c.texture = std::move(texture);
        c.clip = clip;
        c.firstIndex = static_cast<uint32_t>(indices.size());
        commands.push_back(std::move(c));
    }
    texture_ = commands.back().texture.get();
    clip_ = clip;
}

void UiDrawList::addQuad(const Vec2 (&pos)[4], const Vec2 (&uv)[4], uint32_t color) {
    if (commands.empty()) setState(nullptr, UiRect{0, 0, screenSize.x, screenSize.y});
    auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({pos[i], uv[i], color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    commands.back().indexCount += 6;
}

void UiDrawList::addPolygon(const std::vector<Vec2>& pos, const std::vector<Vec2>& uv, uint32_t color) {
    if (pos.size() < 3 || uv.size() != pos.size()) return;
    if (commands.empty()) setState(nullptr, UiRect{0, 0, screenSize.x, screenSize.y});
    auto base = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i < pos.size(); ++i) vertices.push_back({pos[i], uv[i], color});
    for (uint32_t i = 1; i + 1 < pos.size(); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
        commands.back().indexCount += 3;
    }
}

const UiDrawItem* UiDrawList::find(const SceneObject& object) const {
    for (auto& item : items)
        if (item.object.id() == object.id()) return &item;
    return nullptr;
}

}  // namespace mischief
