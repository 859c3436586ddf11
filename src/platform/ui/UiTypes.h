// Registration of the retained UI, touch controls and immediate-mode GUI types, and installation
// of the UI service and its asset loaders ("Sprite", "Texture", "Font", "GuiSkin").
#pragma once

namespace mischief {

class Engine;
class TypeRegistry;

void registerUiTypes(TypeRegistry& reg);
// Adds the UI service and registers the asset kinds; call once per engine. With
// `drawShapesAhead` the built-in sprite shapes are drawn on a worker thread from now on, ahead of
// their first use (a windowed game, where a load frame is a stall the player sees); the sprites are
// the same either way.
void installUi(Engine& engine, bool drawShapesAhead = false);

}  // namespace mischief
