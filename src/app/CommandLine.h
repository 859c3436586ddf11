// Parses the command line into Options; a bad line is a UsageError with a one-line reason.
#pragma once

#include <stdexcept>
#include <string>

#include "app/Options.h"

namespace mischief {

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

Options parseCommandLine(int argc, const char* const* argv);
const char* usageText();
// "mischief <version>" and a newline.
const char* versionText();

}  // namespace mischief
