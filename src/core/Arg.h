// The single argument a method reached by name may take (delayed calls, messages, action lists,
// scenario scripts): none, an int, a float, a bool, a string or a scene object.
#pragma once

#include <string>
#include <variant>

#include "core/Object.h"

namespace mischief {

class SceneObject;

using Arg = std::variant<std::monostate, int, float, bool, std::string, Ref<SceneObject>>;

enum class ArgKind { None, Int, Float, Bool, String, Object };

const char* argKindName(ArgKind kind);
std::string describeArg(const Arg& arg);

}  // namespace mischief
