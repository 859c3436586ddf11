// An immutable string that copies share instead of each holding their own: the names and tags of
// scene objects, which every copy of a prefab repeats. Eight bytes; a copy costs a count, not a
// heap block. Single-threaded, like the object model that uses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mischief {

class SharedString {
  public:
    SharedString() : text_(emptyText()) {}
    explicit SharedString(std::string text);
    SharedString(const SharedString& other) : text_(other.text_) { ++text_->refs; }
    SharedString& operator=(const SharedString& other) {
        SharedString copy(other);
        std::swap(text_, copy.text_);
        return *this;
    }
    ~SharedString() { release(); }

    const std::string& str() const { return text_->value; }
    bool operator==(std::string_view other) const { return text_->value == other; }

    // The text shared by every object that keeps the default tag.
    static const SharedString& untagged();

  private:
    struct Text {
        std::string value;
        uint32_t refs = 1;
        // From the object pool: every named object makes one, and a loaded scene makes thousands.
        static void* operator new(std::size_t size);
        static void operator delete(void* block, std::size_t size) noexcept;
    };
    explicit SharedString(Text* text) : text_(text) {}
    void release() {
        if (--text_->refs == 0) delete text_;
    }
    static Text* emptyText();

    Text* text_;
};

}  // namespace mischief
