// ImGui GUI backend: immediate-mode controls drawn into the full-screen ImGui window, pixels to points.
#include "platform/render/imgui/ImGuiGuiBackend.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <string>

namespace mischief {
namespace {

// Turns each GUI call into Dear ImGui items or draw-list commands at a fixed screen position. The
// public drawing calls pass through ready(), which gives up once the shared flag is missing or
// false and otherwise has the host open the frame. Rectangles stay in pixels until the last step,
// where they are multiplied by the host's points per pixel. Controls that take input draw a number
// from nextId_, which beginFrame resets, so a control keeps its ImGui state between frames only
// while such controls come in the same order.
ImU32 toU32(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Corners of a pixel rectangle in window points (`s` points per pixel).
ImVec2 topLeft(const UiRect& r, float s) {
    return ImVec2(r.x * s, r.y * s);
}
ImVec2 bottomRight(const UiRect& r, float s) {
    return ImVec2((r.x + r.width) * s, (r.y + r.height) * s);
}
// ImGui items need a size of at least one point.
ImVec2 itemSize(const UiRect& r, float s) {
    return ImVec2(std::max(r.width * s, 1.f), std::max(r.height * s, 1.f));
}

// The corner radius is 4 pixels and scales with the rectangle, so it is 2 points at s = 0.5.
void fillRect(const UiRect& r, float s, const Color& c) {
    ImGui::GetWindowDrawList()->AddRectFilled(topLeft(r, s), bottomRight(r, s), toU32(c), 4.f * s);
}

// Text inputs keep a see-through frame where the style gives no background.
void pushFieldColors(const GuiStyle& style) {
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(style.background.r, style.background.g, style.background.b,
                                                   style.background.a > 0 ? style.background.a : 0.6f));
    // Second of two pushes: the caller must pop exactly two colours after its item.
    ImGui::PushStyleColor(ImGuiCol_Text,
                          ImVec4(style.textColor.r, style.textColor.g, style.textColor.b, style.textColor.a));
}

}  // namespace

ImGuiGuiBackend::ImGuiGuiBackend(Host host, std::shared_ptr<bool> alive)
    : host_(std::move(host)), alive_(std::move(alive)) {}

bool ImGuiGuiBackend::ready() {
    // The flag is tested before host_ is touched, so no host callback runs once it is false.
    if (!alive_ || !*alive_) return false;
    host_.ensureFrame();
    return true;
}

void ImGuiGuiBackend::beginFrame(Vec2 screenSize) {
    (void)screenSize;
    // Numbering restarts so the third control of one frame and the third of the next both get id
    // 2.
    nextId_ = 0;
    ready();
}

void ImGuiGuiBackend::drawText(const UiRect& rect, std::string_view text, const GuiStyle& style,
                               bool hovered) {
    if (text.empty()) return;
    const float s = host_.pointsPerPixel();
    // Bold text without a bold font falls back to the regular one, and without either to ImGui's
    // current font.
    ImFont* font = static_cast<ImFont*>(style.bold && host_.boldFont ? host_.boldFont : host_.font);
    if (!font) font = ImGui::GetFont();
    const float size = static_cast<float>(std::max(style.fontSize, 1)) * s;
    const float left = (rect.x + style.padding.left) * s, top = (rect.y + style.padding.top) * s;
    // Padding wider than the rectangle leaves zero room, not a negative width.
    const float width = std::max(rect.width - style.padding.left - style.padding.right, 0.f) * s;
    const float height = std::max(rect.height - style.padding.top - style.padding.bottom, 0.f) * s;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // ImGui reads a wrap width of 0 as no wrapping, so a wrapping style with no room left uses 1
    // instead.
    const float wrap = style.wordWrap ? std::max(width, 1.f) : 0.f;
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
    // The style's anchor places the text block inside the padded rectangle.
    float x = left + (width - extent.x) * anchorX(style.alignment);
    // The vertical anchor counts from the bottom, hence the 1 - anchorY. With 40 points of height
    // and a 16-point text, anchor 1 puts it at the top and anchor 0 puts it 24 points lower.
    float y = top + (height - extent.y) * (1.f - anchorY(style.alignment));
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // Clips to the whole rectangle, padding included, and within any clip already set.
    dl->PushClipRect(topLeft(rect, s), bottomRight(rect, s), true);
    dl->AddText(font, size, ImVec2(x, y), toU32(hovered ? style.hoverTextColor : style.textColor), begin, end,
                wrap);
    dl->PopClipRect();
}

void ImGuiGuiBackend::label(const UiRect& rect, std::string_view text, const GuiStyle& style) {
    if (!ready()) return;
    drawText(rect, text, style, false);
}

void ImGuiGuiBackend::box(const UiRect& rect, std::string_view text, const GuiStyle& style) {
    if (!ready()) return;
    const float s = host_.pointsPerPixel();
    if (style.background.a > 0) fillRect(rect, s, style.background);
    drawText(rect, text, style, false);
}

// Shared by both button kinds; the caller must have passed ready() first.
bool ImGuiGuiBackend::pressable(const UiRect& rect, const GuiStyle& style, bool& hovered) {
    const float s = host_.pointsPerPixel();
    ImGui::PushID(nextId_++);
    ImGui::SetCursorScreenPos(topLeft(rect, s));
    bool pressed = ImGui::InvisibleButton("##b", itemSize(rect, s));
    // Both queries refer to the item submitted last, so they must directly follow the invisible
    // button.
    hovered = ImGui::IsItemHovered();
    bool active = ImGui::IsItemActive();
    ImGui::PopID();
    // A state without a colour of its own falls through: a held button with no active colour shows
    // the hover colour, then the plain background.
    Color bg = active && style.activeBackground.a > 0   ? style.activeBackground
               : hovered && style.hoverBackground.a > 0 ? style.hoverBackground
                                                        : style.background;
    // Painted before the caller adds its text or picture, which therefore lands on top.
    if (bg.a > 0) fillRect(rect, s, bg);
    return pressed;
}

bool ImGuiGuiBackend::button(const UiRect& rect, std::string_view text, const GuiStyle& style) {
    if (!ready()) return false;
    bool hovered = false;
    bool pressed = pressable(rect, style, hovered);
    drawText(rect, text, style, hovered);
    return pressed;
}

bool ImGuiGuiBackend::imageButton(const UiRect& rect, const std::shared_ptr<const Texture>& tex,
                                  const UiRect& uv, const GuiStyle& style) {
    if (!ready()) return false;
    bool hovered = false;
    bool pressed = pressable(rect, style, hovered);
    texture(rect, tex, uv, Color{1, 1, 1, 1});
    return pressed;
}

std::string ImGuiGuiBackend::textField(const UiRect& rect, std::string_view text, const GuiStyle& style) {
    // The copy is edited in place and returned, so a call that cannot draw hands the text back
    // unchanged.
    std::string value(text);
    if (!ready()) return value;
    const float s = host_.pointsPerPixel();
    ImGui::PushID(nextId_++);
    ImGui::SetCursorScreenPos(topLeft(rect, s));
    ImGui::SetNextItemWidth(itemSize(rect, s).x);
    pushFieldColors(style);
    ImGui::InputText("##f", &value);
    ImGui::PopStyleColor(2);
    ImGui::PopID();
    return value;
}

std::string ImGuiGuiBackend::textArea(const UiRect& rect, std::string_view text, const GuiStyle& style) {
    std::string value(text);
    if (!ready()) return value;
    const float s = host_.pointsPerPixel();
    ImGui::PushID(nextId_++);
    ImGui::SetCursorScreenPos(topLeft(rect, s));
    pushFieldColors(style);
    ImGui::InputTextMultiline("##a", &value, itemSize(rect, s));
    ImGui::PopStyleColor(2);
    ImGui::PopID();
    return value;
}

// Turns the v axis over for ImGui: the bottom quarter of the picture, uv.y 0 and height 0.25, is
// drawn from v 0.75 at the top to v 1 at the bottom.
void ImGuiGuiBackend::texture(const UiRect& rect, const std::shared_ptr<const Texture>& tex, const UiRect& uv,
                              Color tint) {
    if (!ready()) return;
    const float s = host_.pointsPerPixel();
    ImTextureID id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(host_.textureId(tex.get())));
    // Our uv origin is the bottom-left of the picture; ImGui's is the top-left row of the upload.
    ImGui::GetWindowDrawList()->AddImage(id, topLeft(rect, s), bottomRight(rect, s),
                                         ImVec2(uv.x, 1.f - (uv.y + uv.height)),
                                         ImVec2(uv.x + uv.width, 1.f - uv.y), toU32(tint));
}

}  // namespace mischief
