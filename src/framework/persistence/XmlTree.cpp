// The element tree read and written with pugixml (its header stays in this file).
#include "framework/persistence/XmlTree.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>

#include "framework/persistence/PersistenceError.h"
#include "framework/persistence/XmlFile.h"

namespace mischief {

// The returned reference holds only until the next add on this same element, which may move the
// children. The line is 0 because a built element has no place in a text.
XmlElement& XmlElement::add(std::string childName, std::string childText) {
    children.push_back(XmlElement{std::move(childName), std::move(childText), 0, {}});
    return children.back();
}

namespace XmlTree {

namespace {

// The files here are five levels deep; anything far deeper is not one of them, and converting it
// must not run the stack out.
constexpr int kMaxDepth = 32;

// Copies a pugixml node and everything below it into `out`, so the result does not depend on the
// document. `text` is passed along only to turn byte offsets into line numbers.
void convert(const pugi::xml_node& node, XmlElement& out, const std::string& text, const std::string& source,
             int depth) {
    // The root has depth 0, so an element at depth 32 is still accepted and one at 33 fails,
    // before its own children are visited.
    if (depth > kMaxDepth)
        fail(source, XmlFile::lineAt(text, node.offset_debug()), "elements nested too deep");
    out.name = node.name();
    out.line = XmlFile::lineAt(text, node.offset_debug());
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) {
            // The child is created first and filled in place. The reference stays valid during the
            // recursion, which only adds to the child's own children.
            out.children.emplace_back();
            convert(child, out.children.back(), text, source, depth + 1);
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Appends, because the text of one element may come in several pieces: 1<![CDATA[2]]>
            // gives "12". Text of nested elements is not included.
            out.text += child.value();
        }
    }
}

// Writes an element's text ahead of its children. Empty text gets no node, so an empty name
// becomes an empty element; pugixml escapes characters such as < when saving.
void build(pugi::xml_node parent, const XmlElement& e) {
    pugi::xml_node node = parent.append_child(e.name.c_str());
    if (!e.text.empty()) node.append_child(pugi::node_pcdata).set_value(e.text.c_str());
    for (const XmlElement& child : e.children) build(node, child);
}

std::string trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    // Blank text must return here: with npos as the start, substr would throw.
    if (b == std::string::npos) return {};
    // Both positions are inclusive, hence the + 1: in "  3 " both are 2, which gives a length of
    // 1.
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// A value as quoted in an error: long junk is cut.
std::string quoted(const std::string& t) {
    return "'" + (t.size() > 40 ? t.substr(0, 40) + "..." : t) + "'";
}

}  // namespace

// The one place where these messages get their "source:line: what" form; it does not return.
void fail(const std::string& source, int line, const std::string& what) {
    throw PersistenceError(source + ":" + std::to_string(line) + ": " + what);
}

XmlElement parse(const std::string& text, const std::string& source) {
    pugi::xml_document doc;
    // load_buffer works on its own copy, so `text` stays intact for counting lines. The encoding
    // is fixed to UTF-8 instead of being detected from the data.
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) fail(source, XmlFile::lineAt(text, result.offset), result.description());
    const pugi::xml_node root = doc.document_element();
    if (!root) fail(source, 1, "no root element");
    XmlElement out;
    convert(root, out, text, source, 0);
    return out;
}

std::string write(const XmlElement& root) {
    pugi::xml_document doc;
    // The declaration has to be the first node of the document. Adding it by hand also puts the
    // encoding in the file, which pugixml's default declaration leaves out.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    build(doc, root);
    std::ostringstream out;
    // The two-space indentation does no harm on reading, since parse_default drops text made up
    // only of white space.
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

float floatOf(const XmlElement& e, const std::string& source) {
    // Trimmed because from_chars does not skip leading white space, and a value may stand on a
    // line of its own.
    const std::string t = trimmed(e.text);
    float v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The end must be reached, or "1.5abc" would pass as 1.5. from_chars also accepts "inf" and
    // "nan", which isfinite turns away.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v))
        fail(source, e.line, "<" + e.name + "> must be a decimal number, not " + quoted(t));
    return v;
}

int intOf(const XmlElement& e, const std::string& source) {
    const std::string t = trimmed(e.text);
    int v = 0;
    // from_chars takes a minus sign but no plus, so a leading plus is stepped over: "+7" gives 7.
    // The empty test comes first, before t[0] is read.
    const char* first = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
    // "3.5" stops at the point and is refused, not cut to 3; a number too large for int is refused
    // through ec.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        fail(source, e.line, "<" + e.name + "> must be a whole number, not " + quoted(t));
    return v;
}

}  // namespace XmlTree
}  // namespace mischief
