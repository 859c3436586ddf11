// The save panel's record: a player's name and position, as the XML
//   <UserData><_iUser><x>..</x><y>..</y><z>..</z><name>..</name></_iUser></UserData>
#pragma once

#include <string>

namespace mischief {

class TypeRegistry;

struct DemoData {
    float x = 0;
    float y = 0;
    float z = 0;
    std::string name;

    bool operator==(const DemoData&) const = default;
};

struct UserData {
    DemoData _iUser;

    std::string toXml() const;
    // Throws PersistenceError naming `source` and the line for anything but the form above.
    static UserData fromXml(const std::string& text, const std::string& source);

    static void registerTypes(TypeRegistry& reg);
};

}  // namespace mischief
