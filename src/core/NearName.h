// Spelling help for names in data files: the known name closest to a misspelt one, so an error
// can say "did you mean AnimSpeed?" instead of leaving the author to hunt through --list-types.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mischief {

// The entry of `known` closest to `wrong` (case counts little), or "" when none is close enough to
// be a plausible misspelling.
std::string closestName(std::string_view wrong, const std::vector<std::string>& known);

// The text to append to an error about `wrong`: "; did you mean X?" when a name is close, else the
// whole list when it is short ("; expected one of: a, b, c"), else "".
std::string nameHint(std::string_view wrong, const std::vector<std::string>& known);

}  // namespace mischief
