// Opening an outside link from a menu button. A configured http or https address goes to the
// browser; anything else (nothing configured, another scheme) leaves the browser alone and tells the
// player so in a short notice at the bottom of the screen, so a tap never silently does nothing.
#pragma once

#include <string>

#include "core/Component.h"

namespace mischief {

class Engine;
class TypeRegistry;

// Opens `url`, or shows "No <what> link is configured." (or "...cannot be opened.") for a while.
// Returns whether the browser was asked.
bool openLinkOrNotify(Engine& engine, const std::string& url, const std::string& what);

// The notice itself: a canvas that removes itself after `Seconds` of real time, so it also goes
// away in a paused menu.
class LinkNotice : public Component {
  public:
    float Seconds = 2.5f;

    void start() override;
    Routine expire();

    static constexpr const char* kObjectName = "LinkNotice";
    static void show(Engine& engine, const std::string& message);
    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
