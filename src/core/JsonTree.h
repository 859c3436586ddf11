// A parsed JSON document held in two flat blocks (the values, and the text of strings and keys),
// for loaders that read a file once and walk it: building it allocates a few large blocks instead
// of one per value, and dropping it frees them at once. The text is checked by nlohmann's parser,
// so what counts as valid JSON, and the error text, are nlohmann's. Members of an object are kept
// in key order; of keys written twice the last counts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mischief {

class JsonTree;

// One value of a JsonTree; valid while the tree lives. A default-built one is null.
class JsonValue {
  public:
    enum class Kind : uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };
    struct Member;
    class Members;

    JsonValue() = default;

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Unsigned || kind() == Kind::Float; }
    // Written without fraction or exponent.
    bool isInteger() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }
    bool isUnsigned() const { return kind() == Kind::Unsigned; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    bool asBool() const;
    double asDouble() const;  // any number
    int64_t asInt64() const;
    uint64_t asUint64() const;
    std::string_view asString() const;

    // Elements of an array, members of an object; 0 otherwise.
    size_t size() const;
    JsonValue operator[](size_t index) const;
    // The member named `key` of an object; null when there is none.
    JsonValue operator[](std::string_view key) const;
    bool contains(std::string_view key) const;
    Members members() const;

    // The value as JSON text, for error messages: an array or object is shortened to [...] or {...}.
    std::string dump() const;
    // "a bool", "an integer", ...: how loader errors name what they found.
    const char* kindName() const;

    // How the tree stores a value (for JsonTree).
    struct Node;

  private:
    friend class JsonTree;
    JsonValue(const JsonTree* tree, const Node* node) : tree_(tree), node_(node) {}

    const JsonTree* tree_ = nullptr;
    const Node* node_ = nullptr;
};

struct JsonValue::Member {
    std::string_view key;
    JsonValue value;
};

class JsonValue::Members {
  public:
    class iterator {
      public:
        iterator(const JsonTree* tree, const Node* at) : tree_(tree), at_(at) {}
        Member operator*() const;
        iterator& operator++();
        bool operator!=(const iterator& o) const { return at_ != o.at_; }

      private:
        const JsonTree* tree_;
        const Node* at_;
    };
    Members(iterator b, iterator e) : begin_(b), end_(e) {}
    iterator begin() const { return begin_; }
    iterator end() const { return end_; }

  private:
    iterator begin_, end_;
};

struct JsonValue::Node {
    Kind kind = Kind::Null;
    uint32_t keyOffset = 0;  // in the tree's text, for members of an object
    uint32_t keySize = 0;
    union {
        bool boolean;
        int64_t integer;
        uint64_t unsignedInteger;
        double number;
        struct {
            uint32_t offset, size;
        } text;  // String
        struct {
            uint32_t first, count;
        } children;  // Array, Object: a run of nodes
    };
    Node() : integer(0) {}
};

class JsonTree {
  public:
    // Throws std::invalid_argument with the parser's message when `text` is not valid JSON.
    explicit JsonTree(std::string_view text);
    JsonTree(const JsonTree&) = delete;
    JsonTree& operator=(const JsonTree&) = delete;

    JsonValue root() const { return {this, &nodes_.back()}; }

  private:
    friend class JsonValue;
    class Builder;

    std::vector<JsonValue::Node> nodes_;
    std::string text_;
};

}  // namespace mischief
