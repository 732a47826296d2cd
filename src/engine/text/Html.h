#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HtmlDocument;

// A node of a parsed HTML document. Element and attribute names are lower case. An empty node
// answers every question with nothing. A node keeps its document alive.
class HtmlNode {
public:
    enum class Type { None, Document, Element, Text, Comment };

    HtmlNode() = default;
    explicit operator bool() const { return doc_ != nullptr; }
    Type type() const;
    bool isElement() const { return type() == Type::Element; }
    bool isText() const { return type() == Type::Text; }

    // Element name; "#text", "#comment" or "#document" for the other kinds.
    std::string name() const;
    std::string attribute(std::string_view name, std::string_view fallback = "") const;
    bool hasAttribute(std::string_view name) const;
    // The text of every text node below (or of this text node), entities decoded.
    std::string innerText() const;

    std::vector<HtmlNode> children() const;
    HtmlNode parent() const;
    // Nodes below this one reached by a relative path of child names ("tbody/tr"); alternatives
    // are joined by '|' ("th|td"). Results come in document order, each once.
    std::vector<HtmlNode> select(std::string_view path) const;

private:
    friend class HtmlDocument;
    HtmlNode(std::shared_ptr<const HtmlDocument> doc, std::uint32_t index) : doc_(std::move(doc)), index_(index) {}
    std::shared_ptr<const HtmlDocument> doc_;
    std::uint32_t index_ = 0;
};

// A parsed HTML document. Parsing never fails: broken markup gives the tree an HTML5 parser
// repairs it into (html, head and body are always present).
class HtmlDocument : public std::enable_shared_from_this<HtmlDocument> {
public:
    static std::shared_ptr<HtmlDocument> parse(std::string_view text);

    HtmlNode root() const { return HtmlNode(shared_from_this(), 0); }
    std::size_t nodeCount() const { return nodes_.size(); }

private:
    friend class HtmlNode;
    struct Node {
        HtmlNode::Type type;
        std::string name;    // element name; text content for text and comment nodes
        std::vector<std::pair<std::string, std::string>> attributes;
        std::uint32_t parent;
        std::vector<std::uint32_t> children;
    };
    HtmlDocument() = default;
    std::vector<Node> nodes_;   // in document order; 0 is the document
};

} // namespace engine
