// A small element tree for the XML files of this folder, so the XML library stays inside one
// .cpp file: elements with their name, text, line and children (attributes, comments and
// declarations are dropped on reading). Values are read strictly: a number field holding
// anything but a number is an error naming the source and line.
#pragma once

#include <string>
#include <vector>

namespace mischief {

struct XmlElement {
    std::string name;
    std::string text;  // the element's own character data
    int line = 0;      // 1-based, where the element starts in the source
    std::vector<XmlElement> children;

    XmlElement& add(std::string childName, std::string childText = {});
};

namespace XmlTree {

// The root element of `text`; throws PersistenceError "<source>:<line>: <what>" for malformed XML
// or nesting deeper than the files of this folder ever need.
XmlElement parse(const std::string& text, const std::string& source);
// UTF-8 text with the XML declaration, indented two spaces per level.
std::string write(const XmlElement& root);

// The element's text as a finite float or a whole number; throws PersistenceError otherwise.
float floatOf(const XmlElement& e, const std::string& source);
int intOf(const XmlElement& e, const std::string& source);
// Throws PersistenceError: "<source>:<line>: <what>".
[[noreturn]] void fail(const std::string& source, int line, const std::string& what);

}  // namespace XmlTree
}  // namespace mischief
