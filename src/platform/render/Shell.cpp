// Shell: the web address rule (http and https only), the installed opener, quitting.
#include "platform/render/Shell.h"

#include <cctype>

#include "core/Engine.h"
#include "core/Log.h"

namespace mischief {
namespace {

Shell::Opener& opener() {
    static Shell::Opener fn;
    return fn;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool Shell::isOpenableURL(std::string_view url) {
    size_t rest;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (url.size() <= rest) return false;
    // A host must follow, and nothing that a shell or a browser's command line could read as more
    // than one address.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' ||
            c == '\\')
            return false;
    char first = url[rest];
    return first != '/' && first != '?' && first != '#';
}

bool Shell::openURL(std::string_view url) {
    const std::string text(url);
    if (!isOpenableURL(url)) {
        Log::warning("Refused to open \"" + text + "\": only http and https addresses are opened.");
        return false;
    }
    if (Engine* e = Engine::currentOrNull()) e->trace().emit("url", {{"url", text}});
    if (!opener()) {
        Log::info("Would open URL " + text + " (no browser in this run).");
        return true;
    }
    if (!opener()(text)) {
        Log::warning("Could not open URL " + text + ".");
        return false;
    }
    return true;
}

void Shell::setOpener(Opener fn) {
    opener() = std::move(fn);
}

void Shell::quit() {
    if (Engine* e = Engine::currentOrNull()) e->quit();
}

}  // namespace mischief
