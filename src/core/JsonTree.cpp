/*
 * Turns nlohmann's stream of parse events into a JsonTree's two flat blocks, and reads values back
 * out of them. A builder that lives only during the constructor writes string and key text
 * straight to the text block, while nodes reach the node block as their containers close, the root
 * last. Afterwards a JsonValue is just a pointer pair into those blocks, and its accessors check
 * the kind before they touch the node. The dump and kind names at the end serve error messages.
 */
#include "core/JsonTree.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace mischief {

using Node = JsonValue::Node;
using Kind = JsonValue::Kind;

namespace {
// Up to this many members, close() sorts by insertion; above it, the quadratic cost would outgrow
// that of a buffer.
constexpr long kSmallObject = 16;  // members
}

// Takes nlohmann's parse events. Values wait on a stack until their container closes; then its
// children move, as one run, to the tree's final block, so every container's children lie together.
class JsonTree::Builder : public nlohmann::json_sax<nlohmann::json> {
  public:
    explicit Builder(JsonTree& tree) : tree_(tree) {}

    // The handlers return true to tell the parser to go on; the comma lets each one store its
    // value first.
    bool null() override { return add(Kind::Null), true; }
    bool boolean(bool v) override { return add(Kind::Bool).boolean = v, true; }
    bool number_integer(number_integer_t v) override { return add(Kind::Integer).integer = v, true; }
    bool number_unsigned(number_unsigned_t v) override { return add(Kind::Unsigned).unsignedInteger = v, true; }
    bool number_float(number_float_t v, const string_t&) override { return add(Kind::Float).number = v, true; }
    bool string(string_t& v) override {
        // The reference stays good across store(), which grows the text block and not pending_.
        Node& n = add(Kind::String);
        n.text = {store(v), static_cast<uint32_t>(v.size())};
        return true;
    }
    bool binary(binary_t&) override { return add(Kind::Null), true; }  // not produced from text
    bool start_object(std::size_t) override { return open(Kind::Object); }
    bool start_array(std::size_t) override { return open(Kind::Array); }
    // A key arrives before its value, so its place is held here until the next add() picks it up.
    bool key(string_t& k) override {
        keyOffset_ = store(k);
        keySize_ = static_cast<uint32_t>(k.size());
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    // Throwing leaves the JsonTree constructor at once, so finish() never runs on a half-built
    // stack.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        throw std::invalid_argument(e.what());
    }

    // After a complete parse only the root is left on the stack. Pushing it last is what lets
    // root() read nodes_.back().
    void finish() { tree_.nodes_.push_back(pending_.back()); }

  private:
    // Indices rather than pointers or iterators, since pending_ may reallocate while the container
    // is open.
    struct Open {
        size_t node;   // the container, in pending_
        size_t first;  // its first child in pending_
    };

    uint32_t store(const std::string& s) {
        const auto offset = static_cast<uint32_t>(tree_.text_.size());
        tree_.text_ += s;
        return offset;
    }

    // Takes over the waiting key and clears it, so array elements and the root carry an empty one.
    // The returned reference holds only until pending_ next grows.
    Node& add(Kind kind) {
        Node& n = pending_.emplace_back();
        n.kind = kind;
        n.keyOffset = keyOffset_;
        n.keySize = keySize_;
        keyOffset_ = keySize_ = 0;
        return n;
    }

    bool open(Kind kind) {
        add(kind);
        // Relies on add() having run: the container is now the last node, and its first child will
        // land just past it.
        open_.push_back({pending_.size() - 1, pending_.size()});
        return true;
    }

    // For [1,[2,3]] the stack is outer, 1, inner, 2, 3. Closing inner moves 2 and 3 to nodes 0 and
    // 1 and cuts the stack back to outer, 1, inner; closing outer moves 1 and inner to nodes 2 and
    // 3. Inner containers always close first, so a node's own children are already in place when
    // it moves.
    bool close() {
        const Open o = open_.back();
        open_.pop_back();
        auto first = pending_.begin() + static_cast<long>(o.first);
        auto last = pending_.end();
        if (pending_[o.node].kind == Kind::Object) {
            const std::string& text = tree_.text_;
            auto keyOf = [&](const Node& n) { return std::string_view(text).substr(n.keyOffset, n.keySize); };
            auto byKey = [&](const Node& a, const Node& b) { return keyOf(a) < keyOf(b); };
            // Most objects have a handful of members: sorted in place, where a stable sort of the
            // library would first allocate a buffer.
            if (last - first <= kSmallObject) {
                // The strict comparison stops at an equal key, so duplicates keep their written
                // order, which the pass below depends on.
                for (auto i = first; i != last; ++i)
                    for (auto j = i; j != first && byKey(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
            } else {
                // Must be stable for the same reason: of equal keys, the one written last has to
                // end up last.
                std::stable_sort(first, last, byKey);
            }
            // Of keys written twice the last counts: keep the last of each run of equal keys.
            auto out = first;
            // Compacts in place: keys a, a, b keep the second a and b. The write position never
            // passes the read position, so the neighbour being compared is still intact.
            for (auto it = first; it != last; ++it)
                if (it + 1 == last || keyOf(*it) != keyOf(*(it + 1))) *out++ = *it;
            last = out;
        }
        Node& container = pending_[o.node];
        // Has to be read before the insert, while the block's size is still the index the first
        // child will get. The count leaves out dropped duplicates.
        container.children = {static_cast<uint32_t>(tree_.nodes_.size()), static_cast<uint32_t>(last - first)};
        tree_.nodes_.insert(tree_.nodes_.end(), first, last);
        // Removes the children, and any leftovers of the compaction, but keeps the container,
        // which now waits as a child of its own parent.
        pending_.resize(o.first);
        return true;
    }

    JsonTree& tree_;
    std::vector<Node> pending_;
    std::vector<Open> open_;
    uint32_t keyOffset_ = 0, keySize_ = 0;
};

JsonTree::JsonTree(std::string_view text) {
    // Both reserves are only first guesses from the text length, 101 nodes for 1600 characters;
    // the blocks still grow when a document needs more.
    nodes_.reserve(text.size() / 16 + 1);
    text_.reserve(text.size() / 2);
    Builder b(*this);
    nlohmann::json::sax_parse(text.begin(), text.end(), &b);
    b.finish();
}

// ---- values ----

Kind JsonValue::kind() const {
    // A value without a node reads as null here, so accessors that test the kind first never
    // follow a null pointer.
    return node_ ? node_->kind : Kind::Null;
}

bool JsonValue::asBool() const {
    return kind() == Kind::Bool && node_->boolean;
}

double JsonValue::asDouble() const {
    switch (kind()) {
        case Kind::Integer: return static_cast<double>(node_->integer);
        case Kind::Unsigned: return static_cast<double>(node_->unsignedInteger);
        case Kind::Float: return node_->number;
        default: return 0;
    }
}

// The parser reports 5 as Unsigned and -5 as Integer, so both cases matter for ordinary whole
// numbers. An unsigned value above the int64_t maximum comes out negative.
int64_t JsonValue::asInt64() const {
    switch (kind()) {
        case Kind::Integer: return node_->integer;
        case Kind::Unsigned: return static_cast<int64_t>(node_->unsignedInteger);
        case Kind::Float: return static_cast<int64_t>(node_->number);
        default: return 0;
    }
}

// A negative integer wraps modulo 2^64: -1 becomes 18446744073709551615.
uint64_t JsonValue::asUint64() const {
    switch (kind()) {
        case Kind::Integer: return static_cast<uint64_t>(node_->integer);
        case Kind::Unsigned: return node_->unsignedInteger;
        case Kind::Float: return static_cast<uint64_t>(node_->number);
        default: return 0;
    }
}

// The view points into the tree's text and must not outlive the tree.
std::string_view JsonValue::asString() const {
    if (kind() != Kind::String) return {};
    return std::string_view(tree_->text_).substr(node_->text.offset, node_->text.size);
}

size_t JsonValue::size() const {
    return isArray() || isObject() ? node_->children.count : 0;
}

// Past the end, or on a value that is no container, the result is null. On an object the index
// counts members in key order.
JsonValue JsonValue::operator[](size_t index) const {
    if (index >= size()) return {};
    return {tree_, &tree_->nodes_[node_->children.first + index]};
}

// Scans the members one by one, so the cost grows with the object's size.
JsonValue JsonValue::operator[](std::string_view key) const {
    if (!isObject()) return {};
    const std::string_view text(tree_->text_);
    // In range even for an empty object, because the object's own node enters the block after this
    // index was taken.
    const Node* first = &tree_->nodes_[node_->children.first];
    const Node* last = first + node_->children.count;
    for (const Node* n = first; n != last; ++n)
        if (text.substr(n->keyOffset, n->keySize) == key) return {tree_, n};
    return {};
}

// Tests for a node, not for the kind, so a member written as null still counts as present.
bool JsonValue::contains(std::string_view key) const {
    return (*this)[key].node_ != nullptr;
}

JsonValue::Members JsonValue::members() const {
    // Two equal iterators, so a range-for over anything but an object runs zero times.
    if (!isObject()) return {{tree_, nullptr}, {tree_, nullptr}};
    const Node* first = &tree_->nodes_[node_->children.first];
    return {{tree_, first}, {tree_, first + node_->children.count}};
}

JsonValue::Member JsonValue::Members::iterator::operator*() const {
    return {std::string_view(tree_->text_).substr(at_->keyOffset, at_->keySize), JsonValue(tree_, at_)};
}

JsonValue::Members::iterator& JsonValue::Members::iterator::operator++() {
    ++at_;
    return *this;
}

namespace {

void appendQuoted(std::string& out, std::string_view s) {
    out += '"';
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
}

void appendDump(std::string& out, JsonValue v) {
    switch (v.kind()) {
        case Kind::Null: out += "null"; return;
        case Kind::Bool: out += v.asBool() ? "true" : "false"; return;
        case Kind::Integer: out += std::to_string(v.asInt64()); return;
        case Kind::Unsigned: out += std::to_string(v.asUint64()); return;
        case Kind::Float: {
            char buf[64];
            // Gives the shortest digits that read back as the same double, so 2.0 arrives as "2"
            // and needs the suffix added below, while 1e+30 already has its exponent.
            const auto end = std::to_chars(buf, buf + sizeof buf, v.asDouble()).ptr;
            const std::string_view s(buf, static_cast<size_t>(end - buf));
            out += s;
            if (s.find_first_of(".en") == std::string_view::npos) out += ".0";  // still reads as a float
            return;
        }
        case Kind::String: appendQuoted(out, v.asString()); return;
        case Kind::Array: out += "[...]"; return;
        case Kind::Object: out += "{...}"; return;
    }
}

}  // namespace

std::string JsonValue::dump() const {
    std::string out;
    appendDump(out, *this);
    return out;
}

const char* JsonValue::kindName() const {
    switch (kind()) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a bool";
        case Kind::Integer:
        case Kind::Unsigned: return "an integer";
        case Kind::Float: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
    }
    return "something else";
}

}  // namespace mischief
