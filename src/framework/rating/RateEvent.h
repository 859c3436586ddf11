// A counted game event of the rating prompt: its name (also the preference key of its counter)
// and how many occurrences open the prompt.
#pragma once

#include <string>

namespace mischief {

class TypeRegistry;

struct RateEvent {
    std::string RateEventName;
    int RateEventLimit = 0;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
