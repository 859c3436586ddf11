// The XML level file: a list of levels saved to and loaded from a file or a text.
//
//   <LevelContainer><Levels><Level>
//     <StartPosition><x>1</x><y>0</y><z>-2.5</z></StartPosition><DifficultyFactor>3</DifficultyFactor>
//   </Level></Levels></LevelContainer>
//
// Missing elements read as 0. Anything else that is not this form (bad XML, an unknown element,
// a value that is no number, a path with "..") throws PersistenceError naming the file and line;
// a failed load or save changes nothing on disk.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/persistence/Level.h"

namespace mischief {

class TypeRegistry;

struct LevelContainer {
    std::vector<Level> Levels;

    // Writes the list to `path`, creating or replacing the file (a whole file or none: the old file
    // stays when writing fails).
    void Save(const std::string& path) const;
    // Reads the file at `path`; nothing (and an error in the log) when it holds another XML
    // document than a level list.
    static std::optional<LevelContainer> Load(const std::string& path);
    static std::optional<LevelContainer> LoadFromText(const std::string& text);

    // The XML text of the list.
    std::string toXml() const;
    // `source` names the text in errors.
    static std::optional<LevelContainer> fromXml(const std::string& text, const std::string& source);

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
