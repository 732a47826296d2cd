#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class XmlDocument;

// A node of a parsed XML document: an element or a text (character data) node. An empty node
// (returned for a missing child) answers every question with nothing. A node keeps its
// document alive.
class XmlNode {
public:
    enum class Type { None, Element, Text };

    XmlNode() = default;
    explicit operator bool() const { return impl_ != nullptr; }
    Type type() const;
    bool isElement() const { return type() == Type::Element; }
    bool isText() const { return type() == Type::Text; }

    // Element name ("" for text nodes).
    std::string name() const;
    // The value of the attribute, or nothing when the element has none of that name.
    std::optional<std::string> attribute(std::string_view name) const;
    bool hasAttribute(std::string_view name) const { return attribute(name).has_value(); }
    // All text below this node, concatenated in document order; a text node's own text.
    std::string innerText() const;

    // Child nodes (elements and texts) in order.
    std::vector<XmlNode> children() const;
    // Child elements of the given name, in order.
    std::vector<XmlNode> children(std::string_view name) const;
    // The first child element of the given name, or an empty node.
    XmlNode child(std::string_view name) const;
    XmlNode firstChild() const;
    XmlNode lastChild() const;
    // Every element of the given name below this node, in document order.
    std::vector<XmlNode> elementsByName(std::string_view name) const;

private:
    friend class XmlDocument;
    struct Impl;
    XmlNode(std::shared_ptr<const XmlDocument> doc, const void *node);
    std::shared_ptr<const XmlDocument> doc_;
    const void *impl_ = nullptr;   // pugi::xml_node_struct
};

// A parsed XML document. Document type declarations are skipped, never expanded; only the five
// predefined entities and character references are decoded.
class XmlDocument : public std::enable_shared_from_this<XmlDocument> {
public:
    // Null with *error set when the text is not well-formed XML or has no root element.
    static std::shared_ptr<XmlDocument> parse(std::string_view text, std::string *error = nullptr);
    ~XmlDocument();

    XmlNode root() const;
    // Every element of the given name, the root included, in document order.
    std::vector<XmlNode> elementsByName(std::string_view name) const;

private:
    struct Private;
    XmlDocument();
    std::unique_ptr<Private> p_;
};

} // namespace engine
