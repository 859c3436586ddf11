// Base of everything drawn in the 3D pass (meshes, lines, sprites): the shared tint colour and the
// enabled flag game code flips to hide a renderer without hiding its object. No GL here.
#pragma once

#include "core/Component.h"
#include "core/Math.h"

namespace mischief {

class TypeRegistry;

class Renderer : public Component {
  public:
    // Tint with alpha; alpha below 1 draws the renderer blended (fades, glass, ghosts).
    Color color{1, 1, 1, 1};

    // Drawn by the render pass: active object and enabled renderer.
    bool isVisible() const { return isActiveAndEnabled(); }

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
