/*
 * Turns gumbo's parse tree into a flat vector of nodes linked by index, then answers queries on
 * it. HtmlDocument::parse copies everything it needs and frees gumbo's output. An HtmlNode is only
 * a shared document pointer and an index, so it is cheap to copy and stays valid as long as it is
 * held. Names are lowered both when stored and when looked up, which makes matching ignore ASCII
 * case.
 */
#include "engine/text/Html.h"

#include <algorithm>
#include <cctype>

#include <gumbo.h>

namespace engine {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Known tags take gumbo's own name. For the rest the name is cut from the source text:
// gumbo_tag_from_original_text narrows the piece to the bare tag name, dropping brackets and
// attributes, and it is then lowered. An element with no source text gets an empty name.
std::string elementName(const GumboElement &e) {
    if (e.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(e.tag);
    GumboStringPiece piece = e.original_tag;
    if (!piece.data || piece.length == 0) return {};
    gumbo_tag_from_original_text(&piece);
    return lower(std::string_view(piece.data, piece.length));
}

// Null for text, comment and other leaf kinds, whose union member holds no child list.
const GumboVector *childrenOf(const GumboNode *n) {
    switch (n->type) {
    case GUMBO_NODE_DOCUMENT: return &n->v.document.children;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: return &n->v.element.children;
    default: return nullptr;
    }
}

} // namespace

std::shared_ptr<HtmlDocument> HtmlDocument::parse(std::string_view text) {
    std::shared_ptr<HtmlDocument> doc(new HtmlDocument());
    GumboOutput *out = gumbo_parse_with_options(&kGumboDefaultOptions, text.data(), text.size());
    if (!out || !out->document) {
        // Even without a tree, node 0 must exist, because root() always points at index 0.
        doc->nodes_.push_back({HtmlNode::Type::Document, {}, {}, 0, {}});
        if (out) gumbo_destroy_output(&kGumboDefaultOptions, out);
        return doc;
    }
    // Pre-order walk with an explicit stack, so node indices follow document order and deep
    // nesting cannot exhaust the call stack.
    struct Pending {
        const GumboNode *node;
        std::uint32_t parent;
    };
    std::vector<Pending> stack{{out->document, 0}};
    while (!stack.empty()) {
        Pending p = stack.back();
        stack.pop_back();
        const GumboNode *g = p.node;
        Node n{HtmlNode::Type::Element, {}, {}, p.parent, {}};
        switch (g->type) {
        case GUMBO_NODE_DOCUMENT: n.type = HtmlNode::Type::Document; break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            n.name = elementName(g->v.element);
            const GumboVector &attrs = g->v.element.attributes;
            for (unsigned i = 0; i < attrs.length; ++i) {
                auto *a = static_cast<const GumboAttribute *>(attrs.data[i]);
                n.attributes.emplace_back(lower(a->name ? a->name : ""), a->value ? a->value : "");
            }
            break;
        }
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            n.type = HtmlNode::Type::Text;
            n.name = g->v.text.text ? g->v.text.text : "";
            break;
        case GUMBO_NODE_COMMENT:
            n.type = HtmlNode::Type::Comment;
            n.name = g->v.text.text ? g->v.text.text : "";
            break;
        }
        auto index = static_cast<std::uint32_t>(doc->nodes_.size());
        // A parent is popped and stored before its children are pushed, so its slot already exists
        // here. The document is skipped because its parent field is 0, its own index, and it isn't
        // stored yet.
        if (index != 0) doc->nodes_[p.parent].children.push_back(index);
        doc->nodes_.push_back(std::move(n));
        // Children go on the stack last to first, so the first is popped next and its whole
        // subtree is numbered before its sibling's. For a root with children A and B, where A
        // holds C, the indices are root 0, A 1, C 2, B 3.
        if (const GumboVector *kids = childrenOf(g))
            for (unsigned i = kids->length; i-- > 0;)
                stack.push_back({static_cast<const GumboNode *>(kids->data[i]), index});
    }
    gumbo_destroy_output(&kGumboDefaultOptions, out);
    return doc;
}

HtmlNode::Type HtmlNode::type() const { return doc_ ? doc_->nodes_[index_].type : Type::None; }

std::string HtmlNode::name() const {
    switch (type()) {
    case Type::Document: return "#document";
    case Type::Element: return doc_->nodes_[index_].name;
    case Type::Text: return "#text";
    case Type::Comment: return "#comment";
    case Type::None: break;
    }
    return {};
}

// The fallback covers a missing attribute and a node that isn't an element. An attribute present
// with no value gives an empty string, not the fallback.
std::string HtmlNode::attribute(std::string_view name, std::string_view fallback) const {
    if (isElement()) {
        std::string key = lower(name);
        for (auto &[k, v] : doc_->nodes_[index_].attributes)
            if (k == key) return v;
    }
    return std::string(fallback);
}

bool HtmlNode::hasAttribute(std::string_view name) const {
    if (!isElement()) return false;
    std::string key = lower(name);
    for (auto &a : doc_->nodes_[index_].attributes)
        if (a.first == key) return true;
    return false;
}

// Walks the subtree with an explicit stack, pushing children in reverse so the text is joined in
// document order. Nothing is put between the pieces, and comments add nothing.
std::string HtmlNode::innerText() const {
    if (!doc_) return {};
    const auto &nodes = doc_->nodes_;
    if (nodes[index_].type == Type::Text) return nodes[index_].name;
    if (nodes[index_].type == Type::Comment) return {};
    std::string out;
    std::vector<std::uint32_t> stack(nodes[index_].children.rbegin(), nodes[index_].children.rend());
    while (!stack.empty()) {
        const auto &n = nodes[stack.back()];
        stack.pop_back();
        if (n.type == Type::Text) out += n.name;
        stack.insert(stack.end(), n.children.rbegin(), n.children.rend());
    }
    return out;
}

std::vector<HtmlNode> HtmlNode::children() const {
    std::vector<HtmlNode> out;
    if (!doc_) return out;
    for (auto c : doc_->nodes_[index_].children) out.push_back(HtmlNode(doc_, c));
    return out;
}

HtmlNode HtmlNode::parent() const {
    // The document stores itself as parent, so without the index test a loop climbing through
    // parents would never end.
    if (!doc_ || index_ == 0) return {};
    return HtmlNode(doc_, doc_->nodes_[index_].parent);
}

// Each alternative is walked one step at a time: current holds the nodes matched so far, and a
// step replaces them with their element children of that name. For "tbody/tr", current goes from
// this node to its tbody children, then to the rows directly inside those. Only direct children
// count, so a row in a nested table isn't reached.
std::vector<HtmlNode> HtmlNode::select(std::string_view path) const {
    std::vector<HtmlNode> out;
    if (!doc_) return out;
    const auto &nodes = doc_->nodes_;
    std::vector<std::uint32_t> found;
    while (true) {
        std::size_t bar = path.find('|');
        std::string_view alternative = path.substr(0, bar);
        std::vector<std::uint32_t> current{index_};
        // A blank alternative, as in "th|", is skipped; otherwise it could add this node itself to
        // the results.
        bool valid = !trim(alternative).empty();
        while (valid) {
            std::size_t slash = alternative.find('/');
            std::string step = lower(trim(alternative.substr(0, slash)));
            if (step.empty()) {
                // An empty step, as in "a//b" or a trailing slash, discards the whole alternative
                // but not the others.
                valid = false;
                break;
            }
            std::vector<std::uint32_t> next;
            for (auto i : current)
                for (auto c : nodes[i].children)
                    if (nodes[c].type == Type::Element && nodes[c].name == step) next.push_back(c);
            current = std::move(next);
            if (slash == std::string_view::npos) break;
            alternative.remove_prefix(slash + 1);
        }
        if (valid) found.insert(found.end(), current.begin(), current.end());
        if (bar == std::string_view::npos) break;
        path.remove_prefix(bar + 1);
    }
    // Indices follow document order, so sorting them restores it across alternatives. With th at 5
    // and td at 6 and 8, "td|th" collects 6, 8, 5 and returns 5, 6, 8. Sorting also brings repeats
    // together, as from "td|td", which std::unique needs to remove them.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (auto i : found) out.push_back(HtmlNode(doc_, i));
    return out;
}

} // namespace engine
