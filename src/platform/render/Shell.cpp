// Shell: the web address rule (http and https only), the installed opener, quitting.
#include "platform/render/Shell.h"

#include <algorithm>
#include <cctype>

#include "core/Assets.h"
#include "core/Engine.h"
#include "core/Log.h"

namespace mischief {
namespace {

// Empty until setOpener() fills it. It is returned by reference so that setOpener() can assign to
// it.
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
    return !normalizedURL(url).empty();
}

// Works in two stages: the scheme, host and port must pass strict checks or the result is "", then
// the path, query and fragment are escaped rather than refused. An accepted address still has its
// scheme, so empty can only mean refused.
std::string Shell::normalizedURL(std::string_view url) {
    size_t rest;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return {};
    // Nothing that a browser's command line could read as more than one address.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' ||
            c == '\\')
            return {};
    const size_t end = std::min(url.find_first_of("/?#", rest), url.size());
    const std::string_view authority = url.substr(rest, end - rest);
    // host[:port], the host a name or an [IPv6] literal: anything else (user names, shell
    // characters) is not an address this game opens.
    std::string_view host = authority, port;
    // Brackets are handled first because an IPv6 literal holds colons itself: "[::1]:80" splits
    // into "[::1]" and ":80".
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return {};
        for (char c : host.substr(1, close - 1))
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return {};
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
        if (!port.empty() && port.front() != ':') return {};
    } else if (const size_t colon = host.find(':'); colon != std::string_view::npos) {
        // The port keeps its colon. Splitting at the first one leaves any second colon in the
        // port, where the digit check refuses it.
        port = host.substr(colon);
        host = host.substr(0, colon);
    }
    if (host.empty() || host.front() == '.' || host.front() == '-') return {};
    if (host.front() != '[')
        for (char c : host)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return {};
    if (!port.empty()) {
        // The length counts the colon, so one to five digits pass and a bare ":" is refused.
        if (port.size() < 2 || port.size() > 6) return {};
        for (char c : port.substr(1))
            if (!std::isdigit(static_cast<unsigned char>(c))) return {};
    }
    std::string out(url.substr(0, end));
    static const char* const kHex = "0123456789ABCDEF";
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    for (size_t i = end; i < url.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        const bool plain = std::isalnum(c) || std::string_view("-._~:/?#[]@!$&()*+,;=").find(static_cast<char>(c)) !=
                                                  std::string_view::npos;
        // An existing escape is kept so that it isn't escaped twice: "%20" stays as it is, while
        // the '%' of "%zz" becomes "%25". The size test comes before the two look-ahead reads and
        // keeps them inside the text.
        if (plain || (c == '%' && i + 2 < url.size() && isHex(url[i + 1]) && isHex(url[i + 2]))) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The opener gets only the normalized text, never the caller's. With no opener installed the call
// still counts as a success.
bool Shell::openURL(std::string_view url) {
    const std::string text = normalizedURL(url);
    if (text.empty()) {
        Log::warning("Refused to open \"" + Assets::printable(url) + "\": only http and https addresses are opened.");
        return false;
    }
    if (Engine* e = Engine::currentOrNull()) e->trace().emit("url", {{"url", text}});
    // Calling an empty std::function would throw, hence the test.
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
