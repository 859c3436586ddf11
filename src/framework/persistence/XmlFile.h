// File access shared by the XML files of this folder: a path check, whole-file reads, and atomic
// writes (temporary file, then rename).
#pragma once

#include <string>

namespace mischief::XmlFile {

// Throws PersistenceError for an empty path or one with a ".." part: a file name from outside
// must not climb out of the folder it is meant for.
void checkPath(const std::string& path);
// The whole file; throws PersistenceError naming the file when it cannot be read.
std::string read(const std::string& path);
// Replaces the file with `text`; throws PersistenceError (leaving any old file as it was) on failure.
void write(const std::string& path, const std::string& text);
// The 1-based line of byte `offset` in `text`.
int lineAt(const std::string& text, long offset);

}  // namespace mischief::XmlFile
