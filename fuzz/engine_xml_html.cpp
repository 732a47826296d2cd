// Feeds arbitrary text to the XML reader and the HTML parser and walks every node they give.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Html.h"
#include "engine/text/Xml.h"

namespace {

// Uses its own stack instead of recursion, so the walk over a deeply nested document grows on the
// heap and not on the call stack.
void walkXml(const engine::XmlNode &root) {
    std::vector<engine::XmlNode> stack{root};
    while (!stack.empty()) {
        // Copied before the pop, since a reference to the last element would dangle after it, and
        // pushing the children may move the storage.
        engine::XmlNode n = stack.back();
        stack.pop_back();
        (void)n.name();
        (void)n.attribute("key");
        (void)n.child("content").innerText();
        (void)n.firstChild();
        (void)n.lastChild();
        for (auto &c : n.children()) stack.push_back(c);
    }
    (void)root.innerText();
    (void)root.elementsByName("field");
}

void walkHtml(const engine::HtmlNode &root) {
    std::vector<engine::HtmlNode> stack{root};
    while (!stack.empty()) {
        engine::HtmlNode n = stack.back();
        stack.pop_back();
        (void)n.name();
        (void)n.attribute("style", "");
        (void)n.hasAttribute("colspan");
        // Run on every node, not just on tables, so the path is also tried where nothing matches.
        for (auto &row : n.select("tbody/tr")) (void)row.select("th|td");
        for (auto &c : n.children()) stack.push_back(c);
    }
    (void)root.innerText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char *>(data), size);
    std::string error;
    if (auto doc = engine::XmlDocument::parse(text, &error)) {
        walkXml(doc->root());
        (void)doc->elementsByName("entry");
    }
    // The result is used without a check, unlike the XML one: the HTML parser has to give a
    // document for any text, even an empty one.
    walkHtml(engine::HtmlDocument::parse(text)->root());
    return 0;
}
