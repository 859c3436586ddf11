// Data folder holder.
#include "framework/persistence/PersistanceStoragePath.h"

#include <filesystem>

#include "core/Engine.h"
#include "core/TypeRegistry.h"

namespace mischief {

void PersistanceStoragePath::registerType(TypeRegistry& reg) {
    reg.type<PersistanceStoragePath>("PersistanceStoragePath").field("PPath", &PersistanceStoragePath::PPath);
}

void PersistanceStoragePath::start() {
    // PPath has no usable value before start has run; a value set earlier is overwritten.
    PPath = engine().dataDir();
}

std::string PersistanceStoragePath::fileInDataFolder(const std::string& folder, const std::string& fileName) {
    namespace fs = std::filesystem;
    // Both kinds of slash are refused on every platform. Dots are refused only as the whole name,
    // so "a..b" passes; "save.xml" in "data" gives "data/save.xml" on Linux.
    if (folder.empty() || fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find('/') != std::string::npos || fileName.find('\\') != std::string::npos)
        return {};
    return (fs::path(folder) / fileName).string();
}

}  // namespace mischief
