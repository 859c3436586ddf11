/*
 * Loads the lock codes from a settings resource and masks typed text for the log. A missing code
 * gives only a warning, so callers must handle an empty one themselves.
 */
#include "missions/obstacles/MissionLocks.h"

#include "core/Log.h"
#include "core/SettingsResource.h"
#include "core/TypeRegistry.h"

namespace mischief {

MissionLocks MissionLocks::load(Engine& engine) {
    MissionLocks locks = SettingsResource<MissionLocks>::load(engine, "MissionLocks");
    if (locks.BankLockCode.empty()) Log::warning("MissionLocks: no BankLockCode; the bank lock cannot be opened");
    return locks;
}

// Keeps the length and nothing else: "482" becomes "***", and empty text stays empty.
std::string maskedCode(const std::string& typed) {
    return std::string(typed.size(), '*');
}

void MissionLocks::registerType(TypeRegistry& reg) {
    reg.record<MissionLocks>("MissionLocks").field("BankLockCode", &MissionLocks::BankLockCode);
    SettingsResource<MissionLocks>::registerType(reg, "MissionLocksResource");
}

}  // namespace mischief
