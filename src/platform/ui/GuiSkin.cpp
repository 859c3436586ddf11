// GUI skins: the default look and skin files (JSON), checked field by field.
#include "platform/ui/GuiSkin.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/JsonText.h"
#include "core/TypeRegistry.h"

namespace mischief {

// Builds a skin by laying JSON over a copy of the default one, so a file names just the styles and
// fields it changes. The parser checks the text, maps each top-level key to a style member and
// lets readStyle fill it in, with helpers converting colours and alignments. Problems go through
// fail, which throws with the skin's name and a slash-separated path, so bad input never yields a
// half-filled skin.
void GuiSkin::registerType(TypeRegistry& reg) {
    reg.record<GuiSkin>("GuiSkin")
        .field("box", &GuiSkin::box)
        .field("button", &GuiSkin::button)
        .field("label", &GuiSkin::label)
        .field("textField", &GuiSkin::textField)
        .field("textArea", &GuiSkin::textArea);
}

// Built on the first call and constant from then on, so references to it stay valid while the
// program runs.
const GuiSkin& GuiSkin::defaultSkin() {
    static const GuiSkin skin = [] {
        GuiSkin s;
        s.box.background = {0.1f, 0.1f, 0.1f, 0.7f};
        s.box.alignment = TextAnchor::UpperCenter;
        s.box.padding = {6, 6, 6, 6};
        s.button.background = {0.25f, 0.25f, 0.25f, 0.9f};
        s.button.hoverBackground = {0.35f, 0.35f, 0.35f, 0.95f};
        s.button.activeBackground = {0.15f, 0.15f, 0.15f, 1};
        s.button.alignment = TextAnchor::MiddleCenter;
        s.button.padding = {6, 6, 3, 3};
        s.label.wordWrap = true;
        s.textField.background = {0.05f, 0.05f, 0.05f, 0.9f};
        s.textField.padding = {3, 3, 3, 3};
        // Must come after the text field's background and padding are set, since it copies them;
        // only the wrapping set next differs.
        s.textArea = s.textField;
        s.textArea.wordWrap = true;
        return s;
    }();
    return skin;
}

namespace {

using nlohmann::json;

// The noreturn mark matters: it lets readAnchor end in a call to this without returning a value.
[[noreturn]] void fail(const std::string& name, const std::string& path, const std::string& what) {
    throw std::runtime_error("GuiSkin \"" + name + "\" at " + path + ": " + what);
}

Color readColor(const json& j, const std::string& name, const std::string& path) {
    // The size is settled here, before the fixed indexes below are read. Three components give an
    // opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        fail(name, path, "expected [r, g, b] or [r, g, b, a]");
    for (auto& v : j)
        if (!v.is_number()) fail(name, path, "colour components must be numbers");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
}

TextAnchor readAnchor(const json& j, const std::string& name, const std::string& path) {
    // The position of the matching name is cast straight to TextAnchor, so this list must keep the
    // enum's order; "MiddleCenter" is entry 4. Matching is case-sensitive.
    static const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    if (j.is_string())
        for (int i = 0; i < 9; ++i)
            if (j.get<std::string>() == names[i]) return static_cast<TextAnchor>(i);
    fail(name, path, "expected an alignment such as \"MiddleCenter\"");
}

// Writes only the fields whose keys are present, leaving the rest of the style as it came in. The
// path grows with each level, as in "/button/padding/left", so an error points at the exact value.
void readStyle(const json& j, GuiStyle& s, const std::string& name, const std::string& path) {
    if (!j.is_object()) fail(name, path, "expected an object");
    for (auto& [key, v] : j.items()) {
        std::string p = path + "/" + key;
        if (key == "fontSize") {
            // 14.0 is refused as well as 14.5, since JSON numbers with a decimal point are parsed
            // as floating point. Comparing as a double keeps a huge integer from wrapping into the
            // range before the conversion to int.
            if (!v.is_number_integer() || v.get<double>() <= 0 || v.get<double>() > 1000)
                fail(name, p, "expected a whole number from 1 to 1000");
            s.fontSize = v.get<int>();
        } else if (key == "bold") {
            if (!v.is_boolean()) fail(name, p, "expected true or false");
            s.bold = v.get<bool>();
        } else if (key == "wordWrap") {
            if (!v.is_boolean()) fail(name, p, "expected true or false");
            s.wordWrap = v.get<bool>();
        } else if (key == "textColor")
            s.textColor = readColor(v, name, p);
        else if (key == "hoverTextColor")
            s.hoverTextColor = readColor(v, name, p);
        else if (key == "background")
            s.background = readColor(v, name, p);
        else if (key == "hoverBackground")
            s.hoverBackground = readColor(v, name, p);
        else if (key == "activeBackground")
            s.activeBackground = readColor(v, name, p);
        else if (key == "alignment")
            s.alignment = readAnchor(v, name, p);
        else if (key == "padding") {
            if (!v.is_object()) fail(name, p, "expected {\"left\", \"right\", \"top\", \"bottom\"}");
            // Sides not listed keep their value: {"left": 8} on the text field leaves the other
            // three at 3.
            for (auto& [side, n] : v.items()) {
                if (!n.is_number()) fail(name, p + "/" + side, "expected a number");
                float f = n.get<float>();
                if (side == "left")
                    s.padding.left = f;
                else if (side == "right")
                    s.padding.right = f;
                else if (side == "top")
                    s.padding.top = f;
                else if (side == "bottom")
                    s.padding.bottom = f;
                else
                    fail(name, p + "/" + side, "unknown side (left, right, top, bottom)");
            }
        } else {
            // Unknown keys are errors, so a misspelt field is reported instead of being ignored.
            fail(name, p, "unknown style field");
        }
    }
}

}  // namespace

std::shared_ptr<GuiSkin> GuiSkin::parse(const std::string& text, const std::string& name) {
    // An empty string means the text passed this check, which runs before the parser sees it.
    if (const std::string bad = jsonTextProblem(text, 64); !bad.empty()) fail(name, "/", "not valid JSON: " + bad);
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        // Turned into the same exception type as the other failures, so callers need to catch just
        // one.
        fail(name, "/", std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) fail(name, "/", "expected an object of styles");
    // A copy, so the shared default stays as it is.
    auto skin = std::make_shared<GuiSkin>(defaultSkin());
    for (auto& [key, v] : j.items()) {
        GuiStyle* s = key == "box"         ? &skin->box
                      : key == "button"    ? &skin->button
                      : key == "label"     ? &skin->label
                      : key == "textField" ? &skin->textField
                      : key == "textArea"  ? &skin->textArea
                                           : nullptr;
        // Must precede the dereference below: the pointer is null for a key outside the five
        // styles.
        if (!s) fail(name, "/" + key, "unknown style (box, button, label, textField, textArea)");
        readStyle(v, *s, name, "/" + key);
    }
    return skin;
}

}  // namespace mischief
