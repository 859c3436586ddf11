// The codes of the mission locks, kept out of the code and the scenes: read once from the settings
// resource "MissionLocks" (assets/resources/MissionLocks.json). Never log or show them.
#pragma once

#include <string>

namespace mischief {

class Engine;
class TypeRegistry;

struct MissionLocks {
    std::string BankLockCode;  // the five digits that open the bank's password lock

    // The record from the resource; empty codes (which nothing matches) when it is missing.
    static MissionLocks load(Engine& engine);

    static void registerType(TypeRegistry& reg);
};

// `typed` with every character replaced, for log lines about what the player entered.
std::string maskedCode(const std::string& typed);

}  // namespace mischief
