// Linear pre-checks of JSON text from outside, made before the parser builds (and later walks) a
// tree: a NUL byte (the parser would take it for the end and drop the rest silently) and nesting
// beyond a bound. For loaders of outside data.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mischief {

// The offset of the bracket that opens level `limit + 1`, or npos when the text nests no deeper
// than `limit`. Brackets inside strings do not count.
inline size_t jsonNestingBeyond(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// What makes `text` unfit to parse ("a NUL byte at offset 12", "the JSON nests deeper than 64
// levels at offset 80"), or "" when nothing does.
inline std::string jsonTextProblem(std::string_view text, int maxDepth) {
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        return "a NUL byte at offset " + std::to_string(nul);
    if (const size_t deep = jsonNestingBeyond(text, maxDepth); deep != std::string_view::npos)
        return "the JSON nests deeper than " + std::to_string(maxDepth) + " levels at offset " + std::to_string(deep);
    return {};
}

}  // namespace mischief
