// The loading decorations' random order: draws an index so that no entry repeats within a round
// and the same entry never shows twice in a row. An entry is marked in this round when its
// `checked` value differs from `freeBit`; flipping `freeBit` unmarks every entry at once.
#pragma once

#include <vector>

namespace mischief {

class Random;

// Returns the next index (-1 for an empty list) and marks it. `current` is the index shown now
// (-1 before the first). A single entry is always index 0.
int pickNextInRound(std::vector<bool>& checked, bool& freeBit, int current, Random& random);

}  // namespace mischief
