// What the XML files of this folder throw: the message names the file (or "<text>"), the line
// and what was wrong, e.g. "levels.xml:7: <DifficultyFactor> must be a whole number, not 'hard'".
#pragma once

#include <stdexcept>
#include <string>

namespace mischief {

class PersistenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace mischief
