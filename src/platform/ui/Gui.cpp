// Immediate-mode GUI facade: forwards to the current engine's UI service's backend in the
// current skin and colour.
#include "platform/ui/Gui.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "platform/ui/GuiBackend.h"
#include "platform/ui/UiService.h"

namespace mischief {

namespace {

// Each drawing call looks up the backend afresh, picks the caller's style or the current skin's,
// multiplies in the current colour and hands the result on. Skin and colour are function-local
// statics shared by the whole process, so they carry over from frame to frame until someone sets
// them again.
std::shared_ptr<const GuiSkin>& currentSkin() {
    static std::shared_ptr<const GuiSkin> skin;
    return skin;
}

Color& currentColor() {
    static Color c{1, 1, 1, 1};
    return c;
}

GuiBackend* backend() {
    Engine* e = Engine::currentOrNull();
    UiService* ui = e ? e->service<UiService>() : nullptr;
    if (!ui) {
        // Static, because this runs on every GUI call and would otherwise log many times a frame.
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::warning("Gui: no UI service is installed; immediate-mode GUI calls draw nothing");
        }
        return nullptr;
    }
    return &ui->guiBackend();
}

// Works on a copy, so the skin's own styles are never altered. Components are multiplied one by
// one: a background alpha of 0.9 under a colour alpha of 0.5 gives 0.45.
GuiStyle tinted(const GuiStyle& s) {
    GuiStyle t = s;
    const Color& c = currentColor();
    t.textColor = {s.textColor.r * c.r, s.textColor.g * c.g, s.textColor.b * c.b, s.textColor.a * c.a};
    t.background = {s.background.r * c.r, s.background.g * c.g, s.background.b * c.b, s.background.a * c.a};
    return t;
}

}  // namespace

void Gui::label(const UiRect& rect, std::string_view text, const GuiStyle* style) {
    if (auto* b = backend()) b->label(rect, text, tinted(style ? *style : skin().label));
}

void Gui::box(const UiRect& rect, std::string_view text, const GuiStyle* style) {
    if (auto* b = backend()) b->box(rect, text, tinted(style ? *style : skin().box));
}

bool Gui::button(const UiRect& rect, std::string_view text, const GuiStyle* style) {
    auto* b = backend();
    return b && b->button(rect, text, tinted(style ? *style : skin().button));
}

bool Gui::button(const UiRect& rect, const std::shared_ptr<const Texture>& texture, const UiRect& uv,
                 const GuiStyle* style) {
    auto* b = backend();
    return b && b->imageButton(rect, texture, uv, tinted(style ? *style : skin().button));
}

std::string Gui::textField(const UiRect& rect, std::string_view text, const GuiStyle* style) {
    auto* b = backend();
    // With no backend the input comes back unchanged, so a caller that assigns the result to its
    // own string keeps its text.
    return b ? b->textField(rect, text, tinted(style ? *style : skin().textField)) : std::string(text);
}

std::string Gui::textArea(const UiRect& rect, std::string_view text, const GuiStyle* style) {
    auto* b = backend();
    return b ? b->textArea(rect, text, tinted(style ? *style : skin().textArea)) : std::string(text);
}

void Gui::drawTexture(const UiRect& rect, const std::shared_ptr<const Texture>& texture) {
    drawTextureWithTexCoords(rect, texture, {0, 0, 1, 1});
}

void Gui::drawTextureWithTexCoords(const UiRect& rect, const std::shared_ptr<const Texture>& texture,
                                   const UiRect& uv) {
    // Checked before the backend lookup, so a null texture never triggers the missing-service
    // warning.
    if (!texture) return;
    if (auto* b = backend()) b->texture(rect, texture, uv, currentColor());
}

void Gui::setSkin(std::shared_ptr<const GuiSkin> skin) {
    currentSkin() = std::move(skin);
}

// The reference points into the shared skin object. Don't keep it across setSkin, which may
// release the last owner.
const GuiSkin& Gui::skin() {
    const auto& s = currentSkin();
    return s ? *s : GuiSkin::defaultSkin();
}

void Gui::setColor(Color c) {
    currentColor() = c;
}

Color Gui::color() {
    return currentColor();
}

float Gui::screenWidth() {
    Engine* e = Engine::currentOrNull();
    // 0 while no engine is current, so guard any division by it.
    return e ? e->input().screenSize().x : 0;
}

float Gui::screenHeight() {
    Engine* e = Engine::currentOrNull();
    return e ? e->input().screenSize().y : 0;
}

}  // namespace mischief
