// A linear pre-check of JSON text from outside: how deep its arrays and objects nest, found before
// the parser builds (and later walks) a tree that deep. For loaders of outside data.
#pragma once

#include <cstddef>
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

}  // namespace mischief
