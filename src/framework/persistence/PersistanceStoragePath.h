// Holds the game's own data folder (saves, analytics, screenshots) for scene components that
// write files; empty in a run that keeps nothing on disk.
#pragma once

#include <string>

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class PersistanceStoragePath : public Component {
  public:
    std::string PPath;

    void start() override;

    // `fileName` inside the data folder; empty when there is no data folder or the name is not a
    // plain file name (a path, "..", empty), so nothing lands outside the folder.
    static std::string fileInDataFolder(const std::string& folder, const std::string& fileName);

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
