#include "core/SharedString.h"

#include "core/ObjectPool.h"

namespace mischief {

void* SharedString::Text::operator new(std::size_t size) {
    static_assert(ObjectPool::alignsFor<Text>);
    return ObjectPool::allocate(size);
}
void SharedString::Text::operator delete(void* block, std::size_t size) noexcept {
    ObjectPool::release(block, size);
}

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
