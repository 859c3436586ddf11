// The game's UI colours, by name, from assets/resources/UiColours.json: the one place they are
// kept (the scene generator reads the same file; a colour theme can swap it). UI made in code
// takes its colours from here.
#pragma once

#include <string>

#include "core/Math.h"

namespace mischief::ui {

struct Palette {
    // Until the file is read: plain and legible, so a missing file shows rather than hides UI.
    Color night{0.1f, 0.1f, 0.1f, 1};  // "Night": backgrounds
    Color panel{0.2f, 0.2f, 0.2f, 1};  // "Panel": cards and panels
    Color orange{0.8f, 0.5f, 0.1f, 1}; // "Orange": main buttons
    Color teal{0.1f, 0.6f, 0.5f, 1};   // "Teal": second buttons
    Color red{0.8f, 0.3f, 0.3f, 1};    // "Red": back, no, close
    Color sun{0.9f, 0.8f, 0.3f, 1};    // "Sun": titles
    Color snow{0.95f, 0.95f, 0.95f, 1};// "Snow": body text
};

const Palette& palette();

// Reads the palette file (an object of name -> "#rrggbb" or "#rrggbbaa"; names this code does not
// use are the generator's and are skipped). Returns what is wrong, "" when nothing or when there is
// no such file; the colours that could be read are used either way.
std::string loadPalette(const std::string& file);

}  // namespace mischief::ui
