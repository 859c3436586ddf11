// Finding a scene object by name in the scene the game is in, hidden ones included (dialogs and
// screens are authored hidden).
#pragma once

#include <string_view>

namespace mischief {

class Engine;
class SceneObject;

SceneObject* findInActiveScene(Engine& engine, std::string_view name);

}  // namespace mischief
