// Registration of the retained UI, touch controls and immediate-mode GUI types, and installation
// of the UI service and its asset loaders ("Sprite", "Texture", "Font", "GuiSkin").
#pragma once

namespace mischief {

class Engine;
class TypeRegistry;

void registerUiTypes(TypeRegistry& reg);
// Adds the UI service and registers the asset kinds; call once per engine.
void installUi(Engine& engine);

}  // namespace mischief
