// Names the kind of a JSON value the way loader errors phrase it ("expected a number, found a
// string"). For the .cpp files of loaders only: it needs nlohmann's header, which game code never sees.
#pragma once

#include <nlohmann/json.hpp>

namespace mischief {

// Works for nlohmann::json and nlohmann::ordered_json alike.
template <class Json>
const char* jsonKind(const Json& v) {
    using T = typename Json::value_t;
    switch (v.type()) {
        case T::null: return "null";
        case T::boolean: return "a bool";
        case T::number_integer:
        case T::number_unsigned: return "an integer";
        case T::number_float: return "a number";
        case T::string: return "a string";
        case T::array: return "an array";
        case T::object: return "an object";
        default: return "something else";
    }
}

}  // namespace mischief
