// What the application shell offers game code beyond the window: opening a web address in the
// platform browser and quitting. The windowed driver installs the real opener; headless runs log
// what would have been opened. Only http and https addresses are ever handed on.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace mischief {

class Shell {
  public:
    // Returns false (with a log line) for anything but an http or https address, or when the
    // platform could not open it.
    static bool openURL(std::string_view url);
    static bool isOpenableURL(std::string_view url);
    // The address as it is handed to the opener: an http(s) scheme, a plain host name (letters,
    // digits, '-', '.'; or an [IPv6] literal) with an optional port, and the rest with every
    // character a URL may not hold percent-encoded. "" when the address is not openable.
    static std::string normalizedURL(std::string_view url);
    // The driver installs the platform opener; an empty function restores the headless one.
    using Opener = std::function<bool(const std::string&)>;
    static void setOpener(Opener opener);
    // Ends the run after the current frame.
    static void quit();
};

}  // namespace mischief
