// Path check, reads and atomic writes for the XML files.
#include "framework/persistence/XmlFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/persistence/PersistenceError.h"

namespace mischief::XmlFile {

namespace fs = std::filesystem;

void checkPath(const std::string& path) {
    if (path.empty()) throw PersistenceError("XML file: no file name given");
    // Compares whole path parts, not substrings: "a/../b.xml" is refused, while "a..b.xml" is an
    // ordinary name.
    for (const fs::path& part : fs::path(path))
        if (part == "..") throw PersistenceError(path + ": a file path must not contain '..'");
}

std::string read(const std::string& path) {
    checkPath(path);
    // Binary mode keeps the bytes unchanged, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PersistenceError(path + ": cannot open: " + std::strerror(errno));
    std::ostringstream text;
    // An empty file sets the fail state of `text`, not of `in`, so it is returned as an empty
    // string and not as an error.
    text << in.rdbuf();
    if (in.bad()) throw PersistenceError(path + ": cannot read");
    return text.str();
}

void write(const std::string& path, const std::string& text) {
    checkPath(path);
    // The temporary file lies beside the target, so the rename stays within one folder.
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream before the rename; Windows may refuse to rename a file
        // that is still open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw PersistenceError(path + ": cannot write: " + std::strerror(errno));
        out << text;
        // Pushes out the buffered bytes now, so that a full disk shows up in the check below,
        // before the old file is replaced.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(temporary, ec);
            throw PersistenceError(path + ": writing failed");
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        throw PersistenceError(path + ": cannot replace: " + ec.message());
    }
}

int lineAt(const std::string& text, long offset) {
    int line = 1;
    const long end = offset < 0 ? 0 : std::min<long>(offset, static_cast<long>(text.size()));
    for (long i = 0; i < end; ++i) line += text[static_cast<size_t>(i)] == '\n';
    return line;
}

}  // namespace mischief::XmlFile
