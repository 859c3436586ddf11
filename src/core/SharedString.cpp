#include "core/SharedString.h"

namespace mischief {

SharedString::SharedString(std::string text) : text_(text.empty() ? emptyText() : new Text{std::move(text)}) {}

SharedString::Text* SharedString::emptyText() {
    // Held by itself as well, so it is never freed: objects may outlive static destruction order.
    static Text* empty = new Text{std::string{}, 1};
    ++empty->refs;
    return empty;
}

const SharedString& SharedString::untagged() {
    static const SharedString* tag = new SharedString(std::string("Untagged"));
    return *tag;
}

}  // namespace mischief
