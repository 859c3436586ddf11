// Registers every UI type (bases before derived) and installs the UI service with the loaders of
// the UI's asset kinds.
#include "platform/ui/UiTypes.h"

#include <fstream>
#include <sstream>

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/GuiSkin.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/SpriteShapeBakery.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchJoystick.h"
#include "platform/ui/TouchPad.h"
#include "platform/ui/UiService.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace mischief {

// Connects the UI to the engine in two separate steps. registerUiTypes gives the type registry the
// enumerations with their names, then has the classes register themselves. installUi adds the
// UiService and gives the engine's Assets one loader for each of four kinds: pictures, sprites,
// fonts and skins. A loader takes an asset name, works out the paths to try and returns a shared
// pointer to the result. The picture, font and skin loaders answer null when no file fits, while
// the sprite loader falls back to the built-in shapes.
void registerUiTypes(TypeRegistry& reg) {
    // The names are plain strings, separate from the C++ spelling, so renaming an enumerator
    // leaves its registered name alone. A new enumerator needs its own pair here before the
    // registry knows it.
    reg.enumeration<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                               {"UpperCenter", TextAnchor::UpperCenter},
                                               {"UpperRight", TextAnchor::UpperRight},
                                               {"MiddleLeft", TextAnchor::MiddleLeft},
                                               {"MiddleCenter", TextAnchor::MiddleCenter},
                                               {"MiddleRight", TextAnchor::MiddleRight},
                                               {"LowerLeft", TextAnchor::LowerLeft},
                                               {"LowerCenter", TextAnchor::LowerCenter},
                                               {"LowerRight", TextAnchor::LowerRight}});
    reg.enumeration<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                               {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                               {"WorldSpace", RenderMode::WorldSpace}});
    reg.enumeration<ScaleMode>("ScaleMode", {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                             {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    reg.enumeration<ImageType>("ImageType", {{"Simple", ImageType::Simple},
                                             {"Sliced", ImageType::Sliced},
                                             {"Tiled", ImageType::Tiled},
                                             {"Filled", ImageType::Filled}});
    reg.enumeration<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                               {"Vertical", FillMethod::Vertical},
                                               {"Radial90", FillMethod::Radial90},
                                               {"Radial180", FillMethod::Radial180},
                                               {"Radial360", FillMethod::Radial360}});
    reg.enumeration<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
    reg.enumeration<Transition>("Transition",
                                {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}});
    reg.enumeration<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                         {"RightToLeft", SliderDirection::RightToLeft},
                                                         {"BottomToTop", SliderDirection::BottomToTop},
                                                         {"TopToBottom", SliderDirection::TopToBottom}});
    reg.enumeration<InputContentType>("InputContentType", {{"Standard", InputContentType::Standard},
                                                           {"IntegerNumber", InputContentType::IntegerNumber},
                                                           {"DecimalNumber", InputContentType::DecimalNumber},
                                                           {"Alphanumeric", InputContentType::Alphanumeric},
                                                           {"Password", InputContentType::Password},
                                                           {"Pin", InputContentType::Pin}});
    reg.enumeration<JoystickAxes>("JoystickAxes", {{"Both", JoystickAxes::Both},
                                                   {"OnlyHorizontal", JoystickAxes::OnlyHorizontal},
                                                   {"OnlyVertical", JoystickAxes::OnlyVertical}});

    // Each class registers itself, so a new UI type takes one more call in this list, placed below
    // the call for its base.
    ColorBlock::registerType(reg);
    RectOffset::registerType(reg);
    GuiStyle::registerType(reg);
    GuiSkin::registerType(reg);

    RectTransform::registerType(reg);
    Canvas::registerType(reg);
    CanvasGroup::registerType(reg);
    RectMask2D::registerType(reg);
    Graphic::registerType(reg);
    Image::registerType(reg);
    Text::registerType(reg);
    Selectable::registerType(reg);
    Button::registerType(reg);
    Toggle::registerType(reg);
    ToggleGroup::registerType(reg);
    Slider::registerType(reg);
    Scrollbar::registerType(reg);
    ScrollRect::registerType(reg);
    Dropdown::registerType(reg);
    InputField::registerType(reg);
    // Must come before the column layout, whose registerType names LayoutGroup as its base.
    LayoutGroup::registerType(reg);
    HorizontalLayoutGroup::registerType(reg);
    VerticalLayoutGroup::registerType(reg);
    LayoutElement::registerType(reg);
    FadeGroup::registerType(reg);
    EventTrigger::registerType(reg);
    TouchJoystick::registerType(reg);
    TouchPad::registerType(reg);
    TouchButton::registerType(reg);
    SpriteRenderer::registerType(reg);
}

namespace {

// Reads in binary, so the bytes arrive unchanged. False means the file could not be opened, and
// out is then left as it was; an empty file gives true and an empty string.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The match is exact, case included. Any other ending counts as part of the name, so findTexture
// looks for "a.jpeg" as "a.jpeg.png".
bool hasImageExtension(const std::string& name) {
    return name.ends_with(".png") || name.ends_with(".PNG") || name.ends_with(".jpg");
}

// Tries dirs in the order given and returns the first picture that loads, so an earlier folder
// hides the same name in a later one. Each entry brings its own trailing slash, and "" stands for
// the asset root itself. Null when none loads.
std::shared_ptr<Texture> findTexture(Assets& assets, const std::string& name,
                                     std::initializer_list<const char*> dirs) {
    for (const char* dir : dirs) {
        std::string rel = std::string(dir) + name + (hasImageExtension(name) ? "" : ".png");
        if (auto t = Texture::loadFile(assets.pathOf(rel), name)) return t;
    }
    return nullptr;
}

}  // namespace

// A UiService already present is kept. The loaders hold the engine's Assets by reference and are
// registered with that same object, so none may be called after it is gone. They return shared
// pointers to const void, which drop the type: whoever asks has to cast back to the type belonging
// to the kind.
void installUi(Engine& engine, bool drawShapesAhead) {
    if (!engine.service<UiService>()) engine.addService(std::make_unique<UiService>(engine));
    Assets& assets = engine.assets();
    // Shared because the sprite loader takes a copy, which keeps the bakery alive after this
    // function returns. Null means no shape is drawn ahead.
    std::shared_ptr<SpriteShapeBakery> shapes = drawShapesAhead ? std::make_shared<SpriteShapeBakery>() : nullptr;
    // Pictures: "textures/<name>.png", "resources/<name>.png" or "<name>.png" under the assets.
    assets.registerKind(Texture::kAssetKind,
                        [&assets](const std::string& name) -> std::shared_ptr<const void> {
                            // "hero" is looked for as textures/hero.png, then resources/hero.png,
                            // then hero.png.
                            return findTexture(assets, name, {"textures/", "resources/", ""});
                        });
    // Sprites: a picture file "sprites/<name>.png" first, then the built-in shapes.
    assets.registerKind(Sprite::kAssetKind,
                        [&assets, shapes](const std::string& name) -> std::shared_ptr<const void> {
                            // A file wins over the built-in shape of the same name, so a shape can
                            // be replaced without touching code.
                            if (auto t = findTexture(assets, name, {"sprites/"}))
                                return Sprite::whole(std::move(t), name);
                            // With a bakery, generate is not reached from here, so take has to
                            // answer for every name that has no picture file.
                            if (shapes) return shapes->take(name);
                            return SpriteShapes::generate(name);
                        });
    // Font::load also searches the system's DejaVu folder, so a font can be found without a file
    // under the assets.
    assets.registerKind(Font::kAssetKind, [&assets](const std::string& name) -> std::shared_ptr<const void> {
        return Font::load(name, assets.root());
    });
    assets.registerKind(GuiSkin::kAssetKind,
                        [&assets](const std::string& name) -> std::shared_ptr<const void> {
                            std::string text;
                            // The extension is added to whatever name comes in: "dark" reads
                            // skins/dark.json, and "dark.json" would look for
                            // skins/dark.json.json.
                            if (!readFile(assets.pathOf("skins/" + name + ".json"), text)) return nullptr;
                            return GuiSkin::parse(text, name);
                        });
}

}  // namespace mischief
