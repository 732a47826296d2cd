/*
 * Turns XML text into a tree and answers queries on it through small read-only handles, all on top
 * of pugixml. parse loads the buffer, then checks rules the library does not enforce, and hands
 * out a document only when both steps pass. Each non-empty XmlNode pairs a raw node pointer with a
 * shared pointer to its document, so the tree lives as long as any handle into it. Callers see
 * elements and text; other node kinds stay hidden.
 */
#include "engine/text/Xml.h"

#include <cstring>

#include <pugixml.hpp>

namespace engine {

// Owns the whole pugixml tree. XmlNode::impl_ points straight into it, so freeing or reloading it
// while handles exist would leave them dangling.
struct XmlDocument::Private {
    pugi::xml_document doc;
};

namespace {

// The const_cast is needed because pugixml handles take a mutable pointer; the queries here only
// read through them.
pugi::xml_node nodeOf(const void *p) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct *>(const_cast<void *>(p)));
}

bool isTextNode(const pugi::xml_node &n) {
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

bool isKept(const pugi::xml_node &n) { return n.type() == pugi::node_element || isTextNode(n); }

// Walks by child, sibling and parent links, so it needs neither recursion nor a stack. For an
// element a holding b (with text x) and then text y, it visits b, x, climbs to b, crosses to y,
// climbs to a and stops with "xy".
void collectText(const pugi::xml_node &n, std::string &out) {
    // Iterative: documents from the network may nest deeply.
    pugi::xml_node cur = n.first_child();
    if (!cur) return;
    while (cur && cur != n) {
        if (isTextNode(cur)) out += cur.value();
        if (cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        while (cur && cur != n && !cur.next_sibling()) cur = cur.parent();
        if (cur && cur != n) cur = cur.next_sibling();
    }
}

// What pugixml lets through but XML forbids: several root elements, text beside the root, an
// attribute given twice.
std::string wellFormedProblem(const pugi::xml_document &doc) {
    int roots = 0;
    for (pugi::xml_node n : doc.children()) {
        if (n.type() == pugi::node_element) ++roots;
        else if (isTextNode(n)) return "text outside the root element";
    }
    if (roots != 1) return "more than one root element";
    // Same walk as collectText, but it ends when climbing past the document node yields a null
    // handle.
    pugi::xml_node cur = doc.document_element();
    while (cur) {
        // Each attribute is compared only with the later ones of its element, so four attributes
        // take six comparisons.
        for (pugi::xml_attribute a = cur.first_attribute(); a; a = a.next_attribute())
            for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute())
                if (std::strcmp(a.name(), b.name()) == 0)
                    return std::string("attribute '") + a.name() + "' given twice in <" + cur.name() + ">";
        if (cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        while (cur && !cur.next_sibling()) cur = cur.parent();
        if (cur) cur = cur.next_sibling();
    }
    return {};
}

} // namespace

XmlNode::XmlNode(std::shared_ptr<const XmlDocument> doc, const void *node) : doc_(std::move(doc)), impl_(node) {
    if (!impl_) doc_.reset();
}

XmlNode::Type XmlNode::type() const {
    if (!impl_) return Type::None;
    // Everything but an element counts as text, which holds because handles are made only for
    // elements and for nodes isKept accepts.
    return nodeOf(impl_).type() == pugi::node_element ? Type::Element : Type::Text;
}

std::string XmlNode::name() const {
    if (!isElement()) return {};
    return nodeOf(impl_).name();
}

// An attribute present with an empty value gives an empty string; only a missing one, or a node
// that is no element, gives nullopt.
std::optional<std::string> XmlNode::attribute(std::string_view name) const {
    if (!isElement()) return std::nullopt;
    for (pugi::xml_attribute a : nodeOf(impl_).attributes())
        if (name == a.name()) return std::string(a.value());
    return std::nullopt;
}

std::string XmlNode::innerText() const {
    if (!impl_) return {};
    pugi::xml_node n = nodeOf(impl_);
    if (isTextNode(n)) return n.value();
    std::string out;
    collectText(n, out);
    return out;
}

std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> out;
    if (!impl_) return out;
    for (pugi::xml_node c : nodeOf(impl_).children())
        if (isKept(c)) out.push_back(XmlNode(doc_, c.internal_object()));
    return out;
}

std::vector<XmlNode> XmlNode::children(std::string_view name) const {
    std::vector<XmlNode> out;
    if (!impl_) return out;
    for (pugi::xml_node c : nodeOf(impl_).children())
        if (c.type() == pugi::node_element && name == c.name()) out.push_back(XmlNode(doc_, c.internal_object()));
    return out;
}

XmlNode XmlNode::child(std::string_view name) const {
    if (!impl_) return {};
    for (pugi::xml_node c : nodeOf(impl_).children())
        if (c.type() == pugi::node_element && name == c.name()) return XmlNode(doc_, c.internal_object());
    return {};
}

XmlNode XmlNode::firstChild() const {
    if (!impl_) return {};
    for (pugi::xml_node c = nodeOf(impl_).first_child(); c; c = c.next_sibling())
        if (isKept(c)) return XmlNode(doc_, c.internal_object());
    return {};
}

XmlNode XmlNode::lastChild() const {
    if (!impl_) return {};
    for (pugi::xml_node c = nodeOf(impl_).last_child(); c; c = c.previous_sibling())
        if (isKept(c)) return XmlNode(doc_, c.internal_object());
    return {};
}

// Uses the walk of collectText and leaves this node itself out of the result, even when its name
// matches.
std::vector<XmlNode> XmlNode::elementsByName(std::string_view name) const {
    std::vector<XmlNode> out;
    if (!isElement()) return out;
    pugi::xml_node n = nodeOf(impl_);
    pugi::xml_node cur = n.first_child();
    while (cur && cur != n) {
        if (cur.type() == pugi::node_element && name == cur.name()) out.push_back(XmlNode(doc_, cur.internal_object()));
        if (cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        while (cur && cur != n && !cur.next_sibling()) cur = cur.parent();
        if (cur && cur != n) cur = cur.next_sibling();
    }
    return out;
}

XmlDocument::XmlDocument() : p_(std::make_unique<Private>()) {}
// Defined here because unique_ptr needs the complete Private type to delete it.
XmlDocument::~XmlDocument() = default;

std::shared_ptr<XmlDocument> XmlDocument::parse(std::string_view text, std::string *error) {
    // The constructor is private, so make_shared cannot reach it. The object must be held by a
    // shared_ptr, since root() calls shared_from_this().
    std::shared_ptr<XmlDocument> doc(new XmlDocument());
    // parse_default leaves out parse_doctype: a DOCTYPE is skipped and its entities never expanded.
    const unsigned options = pugi::parse_default;
    // load_buffer copies the text, so the caller's view only has to last for this call.
    pugi::xml_parse_result r = doc->p_->doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!r) {
        if (error) *error = "XML parse error at offset " + std::to_string(r.offset) + ": " + r.description();
        return nullptr;
    }
    // Must precede wellFormedProblem, which reports any root count other than one as too many.
    if (!doc->p_->doc.document_element()) {
        if (error) *error = "XML parse error: no root element";
        return nullptr;
    }
    if (std::string problem = wellFormedProblem(doc->p_->doc); !problem.empty()) {
        if (error) *error = "XML parse error: " + problem;
        return nullptr;
    }
    return doc;
}

XmlNode XmlDocument::root() const {
    return XmlNode(shared_from_this(), p_->doc.document_element().internal_object());
}

std::vector<XmlNode> XmlDocument::elementsByName(std::string_view name) const {
    XmlNode r = root();
    std::vector<XmlNode> out;
    // The root comes before its descendants in document order, and the node search does not
    // include it.
    if (r.name() == name) out.push_back(r);
    auto below = r.elementsByName(name);
    out.insert(out.end(), below.begin(), below.end());
    return out;
}

} // namespace engine
