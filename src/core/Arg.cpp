/*
 * Gives text for argument kinds and values; the type listing writes the kind words into its JSON.
 */
#include "core/Arg.h"

#include "core/SceneObject.h"

namespace mischief {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

std::string describeArg(const Arg& arg) {
    // One exact overload per alternative of Arg: without the bool one, true would convert to int
    // and print as 1.
    struct V {
        std::string operator()(std::monostate) const { return "(none)"; }
        std::string operator()(int v) const { return std::to_string(v); }
        // Six decimals: 0.5 gives "0.500000".
        std::string operator()(float v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        // Quotes tell the string "5" from the int 5.
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
        std::string operator()(const Ref<SceneObject>& v) const { return v ? v->path() : "null"; }
    };
    return std::visit(V{}, arg);
}

}  // namespace mischief
