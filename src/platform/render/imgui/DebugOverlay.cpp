// Debug overlay: frame-time history and histogram, cost by system, counters, the object tree and
// collider outlines in ImGui windows.
#include "platform/render/imgui/DebugOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/Engine.h"
#include "core/FrameProfiler.h"
#include "core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderService.h"

namespace mischief {
namespace {

void objectNode(SceneObject& o) {
    // ImGui tells widgets apart by label and ID stack. The address separates objects that share a
    // name, and the "##active" boxes, which all have the same label.
    ImGui::PushID(&o);
    const bool leaf = o.transform().childCount() == 0;
    ImGuiTreeNodeFlags flags = leaf ? ImGuiTreeNodeFlags_Leaf : 0;
    bool active = o.activeSelf();
    if (ImGui::Checkbox("##active", &active)) o.setActive(active);
    ImGui::SameLine();
    // Read after the checkbox may have changed it. The same test guards the pop below, so nothing
    // between the two may change the active state or the style stack goes out of balance.
    if (!o.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
    bool open = ImGui::TreeNodeEx(o.name().c_str(), flags);
    if (!o.activeInHierarchy()) ImGui::PopStyleColor();
    if (ImGui::IsItemHovered()) {
        std::string tip = "tag " + o.tag() + ", layer " + std::to_string(o.layer());
        for (const auto& c : o.components())
            tip += std::string("\n") + c->typeName() + (c->enabled() ? "" : " (disabled)");
        ImGui::SetTooltip("%s", tip.c_str());
    }
    // An open node pushes onto ImGui's tree stack, leaves included, so TreePop() belongs inside
    // this branch only.
    if (open) {
        for (Transform* child : o.transform().children()) objectNode(child->object());
        ImGui::TreePop();
    }
    ImGui::PopID();
}

// Clips a segment to the part in front of the camera and draws it.
void drawWorldLine(ImDrawList* dl, const Camera& cam, Vec3 a, Vec3 b, Color color, float pointsPerPixel,
                   float screenH) {
    const Vec3 pos = cam.transform().position(), fwd = cam.transform().forward();
    // The small margin keeps clipped points just past the near plane.
    const float nearZ = cam.nearClipPlane + 1e-3f;
    float da = glm::dot(a - pos, fwd) - nearZ, db = glm::dot(b - pos, fwd) - nearZ;
    if (da < 0 && db < 0) return;
    // Signed distances give the crossing point: da = -1 and db = 3 move a by -1 / -4, a quarter of
    // the way to b. Segments wholly behind have already returned, so at most one end is moved.
    if (da < 0) a = a + (b - a) * (da / (da - db));
    if (db < 0) b = b + (a - b) * (db / (db - da));
    Vec3 sa = cam.worldToScreenPoint(a), sb = cam.worldToScreenPoint(b);
    // Screen points have y upwards and ImGui has it downwards, hence the flip, done in pixels
    // before scaling to points.
    dl->AddLine(ImVec2(sa.x * pointsPerPixel, (screenH - sa.y) * pointsPerPixel),
                ImVec2(sb.x * pointsPerPixel, (screenH - sb.y) * pointsPerPixel),
                ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a)), 1.f);
}

}  // namespace

// A ring: once it is full, next_ is both the slot to overwrite and the oldest frame, while count_
// stops at the array's size.
void DebugOverlay::recordFrame(float milliseconds) {
    frameMs_[static_cast<size_t>(next_)] = milliseconds;
    next_ = (next_ + 1) % static_cast<int>(frameMs_.size());
    count_ = std::min(count_ + 1, static_cast<int>(frameMs_.size()));
}

void DebugOverlay::drawFrameTimes() {
    float sum = 0, worst = 0;
    std::array<float, kBuckets> buckets{};
    for (int i = 0; i < count_; ++i) {
        const float ms = frameMs_[static_cast<size_t>(i)];
        sum += ms;
        worst = std::max(worst, ms);
        // Frames beyond the range are counted in the last bar, which is why the label's upper end
        // carries a plus.
        buckets[static_cast<size_t>(std::clamp(static_cast<int>(ms / kBucketMs), 0, kBuckets - 1))] += 1;
    }
    const float avg = count_ ? sum / static_cast<float>(count_) : 0;
    ImGui::Text("frame %.2f ms avg, %.2f ms worst (%.0f fps)", avg, worst, avg > 0 ? 1000.f / avg : 0.f);
    // Sized from the room left in the window: a width of -1 collapses in some ImGui versions.
    const float width = std::max(ImGui::GetContentRegionAvail().x, 100.f);
    // Starting the plot at next_ unrolls the ring, so the newest frame is at the right edge.
    ImGui::PlotLines("##ms", frameMs_.data(), static_cast<int>(frameMs_.size()), next_, nullptr, 0, 50,
                     ImVec2(width, 40));
    char label[64];
    std::snprintf(label, sizeof label, "0 to %.0f+ ms, %.0f ms a bar", kBucketMs * (kBuckets - 1), kBucketMs);
    // The scale runs to the number of recorded frames, so a bar's height is its share of them; the
    // minimum of 1 avoids an empty range before the first frame.
    ImGui::PlotHistogram("##histogram", buckets.data(), kBuckets, 0, label, 0,
                         static_cast<float>(std::max(count_, 1)), ImVec2(width, 50));
}

void DebugOverlay::drawSystems(Engine& engine) {
    FrameProfiler& profiler = engine.profiler();
    bool on = profiler.enabled();
    if (ImGui::Checkbox("cost by system", &on)) {
        profiler.setEnabled(on);
        // Drops the smoothed values, so costs from before the switch do not blend into the new
        // run.
        systems_.clear();
    }
    if (!on || profiler.frames() == 0) return;
    // Smoothed, so the numbers can be read: about half a second of frames.
    constexpr float kKeep = 0.95f;
    for (const FrameProfiler::Row& r : profiler.lastFrameRows()) {
        auto it = std::find_if(systems_.begin(), systems_.end(),
                               [&](const SystemCost& c) { return c.name == r.system; });
        // A system seen for the first time starts at its own cost instead of climbing from zero.
        if (it == systems_.end()) it = systems_.insert(systems_.end(), SystemCost{r.system, static_cast<float>(r.msPerFrame)});
        // Each frame moves the value a twentieth of the way: 2 ms followed by a frame of 4 ms
        // shows 2.1.
        it->ms = it->ms * kKeep + static_cast<float>(r.msPerFrame) * (1 - kKeep);
    }
    float total = 0;
    for (const SystemCost& c : systems_) total += c.ms;
    // Stable, so systems of equal cost keep their order and their rows do not swap from frame to
    // frame.
    std::stable_sort(systems_.begin(), systems_.end(), [](const SystemCost& a, const SystemCost& b) { return a.ms > b.ms; });
    for (const SystemCost& c : systems_) {
        ImGui::Text("%-13s %7.3f ms", c.name.c_str(), c.ms);
        ImGui::SameLine(200);
        // The bar shows a share of the listed systems' total, not of the whole frame time.
        ImGui::ProgressBar(total > 0 ? c.ms / total : 0, ImVec2(-1, 0), "");
    }
}

// Returns whether the mouse is over the overlay's window, its children included. Toggles take
// effect in the same call, because the collider part runs after the window's widgets.
bool DebugOverlay::draw(Engine& engine, const RenderStats& stats, float pointsPerPixel) {
    bool hovered = false;
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(340, 460), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    // False when the window is collapsed, which skips the contents; End() is still required either
    // way.
    if (ImGui::Begin("Debug (F1)")) {
        drawFrameTimes();
        drawSystems(engine);
        ImGui::Text("render %.2f ms, %d cameras, %d draws", stats.frameMs, stats.cameras, stats.drawCalls);
        ImGui::Text("%d shapes, %d shadow casters, %d UI quads", stats.meshes, stats.shadowCasters,
                    stats.uiQuads);
        ImGui::Text("time scale %.2f, game time %.1f s", engine.time().timeScale(), engine.time().time());
        ImGui::Text("quality %s", QualitySettings::current().name.c_str());
        if (engine.service<Physics>()) ImGui::Checkbox("colliders", &colliders_);
        ImGui::Checkbox("object tree", &tree_);
        if (tree_ && ImGui::BeginChild("tree", ImVec2(0, 0), true)) {
            for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
                ImGui::TextDisabled("%s", scene->name().empty() ? "(scene)" : scene->name().c_str());
                for (SceneObject* root : scene->roots())
                    if (!root->isDestroyed()) objectNode(*root);
            }
        }
        // EndChild() must follow BeginChild() even when that returned false, so this tests tree_
        // alone rather than sitting inside the block above.
        if (tree_) ImGui::EndChild();
    }
    // Asks about the current window, so it has to come before End().
    hovered = ImGui::IsWindowHovered(ImGuiHoveredFlags_RootAndChildWindows |
                                     ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    ImGui::End();

    if (Physics* physics = engine.service<Physics>()) {
        // The checkbox state wins: debug drawing switched on or off elsewhere is set back to
        // colliders_ the next time the overlay is drawn.
        if (physics->debugDrawEnabled() != colliders_) physics->setDebugDrawEnabled(colliders_);
        if (colliders_)
            if (const Camera* cam = Camera::main(engine)) {
                // The background list puts the outlines over the game's picture but behind the
                // ImGui windows.
                ImDrawList* dl = ImGui::GetBackgroundDrawList();
                const float screenH = engine.input().screenSize().y;
                physics->drawDebug([&](Vec3 from, Vec3 to, Color color) {
                    drawWorldLine(dl, *cam, from, to, color, pointsPerPixel, screenH);
                });
            }
    }
    return hovered;
}

}  // namespace mischief
