// The level file's XML form, read strictly.
#include "framework/persistence/LevelContainer.h"

#include <charconv>

#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "framework/persistence/PersistenceError.h"
#include "framework/persistence/XmlFile.h"
#include "framework/persistence/XmlTree.h"

namespace mischief {

namespace {

constexpr const char* kRoot = "LevelContainer";

// Shortest text that reads back as the same float, whatever the locale.
std::string decimal(float v) {
    // The shortest form of a float fits easily in 32 characters. to_chars adds no terminating
    // zero, so the string is built from the two pointers; an error would give an empty string.
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? end : buf);
}

// XmlTree::fail throws, hence [[noreturn]]: the callers need no exit of their own after this call.
[[noreturn]] void unexpected(const XmlElement& e, const char* inside, const std::string& source) {
    XmlTree::fail(source, e.line, "unexpected element <" + e.name + "> in <" + inside + ">");
}

// Each child name at most once: a second <x> would silently win over the first.
void once(bool& seen, const XmlElement& e, const std::string& source) {
    if (seen) XmlTree::fail(source, e.line, "<" + e.name + "> appears twice");
    seen = true;
}

// Takes the axes in any order and leaves a missing one at 0: a position holding only <x>1</x>
// gives (1, 0, 0).
Vec3 readVector(const XmlElement& e, const std::string& source) {
    Vec3 v{0, 0, 0};
    // Separate flags, because a value of 0 cannot tell a missing axis from one written as 0.
    bool sx = false, sy = false, sz = false;
    for (const XmlElement& c : e.children) {
        if (c.name == "x") {
            // Checked before the value is parsed, so a second <x> is reported as a repeat even if
            // its number is bad too.
            once(sx, c, source);
            v.x = XmlTree::floatOf(c, source);
        } else if (c.name == "y") {
            once(sy, c, source);
            v.y = XmlTree::floatOf(c, source);
        } else if (c.name == "z") {
            once(sz, c, source);
            v.z = XmlTree::floatOf(c, source);
        } else {
            unexpected(c, "StartPosition", source);
        }
    }
    return v;
}

// Follows the same pattern as readVector: any order, each child at most once, and a missing child
// leaves the default of Level in place.
Level readLevel(const XmlElement& e, const std::string& source) {
    Level level;
    bool sawPosition = false, sawDifficulty = false;
    for (const XmlElement& c : e.children) {
        if (c.name == "StartPosition") {
            once(sawPosition, c, source);
            level.StartPosition = readVector(c, source);
        } else if (c.name == "DifficultyFactor") {
            once(sawDifficulty, c, source);
            level.DifficultyFactor = XmlTree::intOf(c, source);
        } else {
            unexpected(c, "Level", source);
        }
    }
    return level;
}

}  // namespace

void LevelContainer::registerType(TypeRegistry& reg) {
    reg.record<LevelContainer>("LevelContainer").field("Levels", &LevelContainer::Levels);
}

// add returns a reference into the parent's vector of children, which the next add on that same
// parent may invalidate. So `position` is finished before DifficultyFactor is added to `e`, and
// `e` before the next level is added to `list`.
std::string LevelContainer::toXml() const {
    XmlElement root{kRoot, {}, 0, {}};
    XmlElement& list = root.add("Levels");
    for (const Level& level : Levels) {
        XmlElement& e = list.add("Level");
        XmlElement& position = e.add("StartPosition");
        position.add("x", decimal(level.StartPosition.x));
        position.add("y", decimal(level.StartPosition.y));
        position.add("z", decimal(level.StartPosition.z));
        e.add("DifficultyFactor", std::to_string(level.DifficultyFactor));
    }
    return XmlTree::write(root);
}

// Fails in two ways: a well-formed document with another root is logged and gives nullopt, while
// bad XML or a wrong element or value inside a level list throws PersistenceError.
std::optional<LevelContainer> LevelContainer::fromXml(const std::string& text, const std::string& source) {
    const XmlElement root = XmlTree::parse(text, source);
    if (root.name != kRoot) {
        Log::error(source + ":" + std::to_string(root.line) + ": <" + root.name + "> is not a level list (<" +
                   kRoot + "> expected)");
        return std::nullopt;
    }
    LevelContainer out;
    bool sawLevels = false;
    // A root without <Levels>, or with an empty one, is valid and gives an empty list, not
    // nullopt.
    for (const XmlElement& c : root.children) {
        if (c.name != "Levels") unexpected(c, kRoot, source);
        once(sawLevels, c, source);
        for (const XmlElement& e : c.children) {
            if (e.name != "Level") unexpected(e, "Levels", source);
            // A level that cannot be read throws out of the whole function, so the caller never
            // gets a partly filled list.
            out.Levels.push_back(readLevel(e, source));
        }
    }
    return out;
}

void LevelContainer::Save(const std::string& path) const {
    // The text is complete before write is entered, so an exception while building it leaves the
    // file untouched.
    XmlFile::write(path, toXml());
}

std::optional<LevelContainer> LevelContainer::Load(const std::string& path) {
    // The path doubles as the source name, which gives messages such as "levels.xml:7: ...".
    return fromXml(XmlFile::read(path), path);
}

std::optional<LevelContainer> LevelContainer::LoadFromText(const std::string& text) {
    return fromXml(text, "<text>");
}

}  // namespace mischief
