// The save record's XML form.
#include "framework/persistence/UserData.h"

#include <charconv>

#include "core/TypeRegistry.h"
#include "framework/persistence/XmlTree.h"

namespace mischief {

namespace {

// to_chars ignores the locale, so the decimal separator is a point everywhere and XmlTree::floatOf
// can read it back: 0.1f becomes "0.1".
std::string decimal(float v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? end : buf);
}

}  // namespace

void UserData::registerTypes(TypeRegistry& reg) {
    reg.record<DemoData>("DemoData")
        .field("x", &DemoData::x)
        .field("y", &DemoData::y)
        .field("z", &DemoData::z)
        .field("name", &DemoData::name);
    reg.record<UserData>("UserData").field("_iUser", &UserData::_iUser);
}

// `user` refers into root's vector of children and stays valid because nothing more is added to
// root. The 0 is the line number, which has no meaning for a tree that was not parsed.
std::string UserData::toXml() const {
    XmlElement root{"UserData", {}, 0, {}};
    XmlElement& user = root.add("_iUser");
    user.add("x", decimal(_iUser.x));
    user.add("y", decimal(_iUser.y));
    user.add("z", decimal(_iUser.z));
    user.add("name", _iUser.name);
    return XmlTree::write(root);
}

// Unlike LevelContainer::fromXml, a wrong root throws here too, so a returned record always came
// from a <UserData> document.
UserData UserData::fromXml(const std::string& text, const std::string& source) {
    const XmlElement root = XmlTree::parse(text, source);
    if (root.name != "UserData")
        XmlTree::fail(source, root.line, "<" + root.name + "> is not a save record (<UserData> expected)");
    // Starts from the defaults, so a missing element leaves 0 or an empty name: a record with only
    // <x>2</x> in <_iUser> gives x = 2, y = 0 and z = 0.
    UserData out;
    for (const XmlElement& c : root.children) {
        if (c.name != "_iUser")
            XmlTree::fail(source, c.line, "unexpected element <" + c.name + "> in <UserData>");
        for (const XmlElement& f : c.children) {
            if (f.name == "x")
                out._iUser.x = XmlTree::floatOf(f, source);
            else if (f.name == "y")
                out._iUser.y = XmlTree::floatOf(f, source);
            else if (f.name == "z")
                out._iUser.z = XmlTree::floatOf(f, source);
            else if (f.name == "name")
                out._iUser.name = f.text;
            else
                XmlTree::fail(source, f.line, "unexpected element <" + f.name + "> in <_iUser>");
        }
    }
    return out;
}

}  // namespace mischief
