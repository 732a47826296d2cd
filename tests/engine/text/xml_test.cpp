/*
 * Parses XML strictly and reads elements, attributes and text back through node handles. In
 * contrast to lenient markup reading, malformed input gives no document but an error message,
 * which parseOk prints when a test expected success. Nodes are reached by child, by position or by
 * name through the whole tree, and a missing one is an empty node that can still be questioned.
 * Entities declared in a document type are left unexpanded, and a node stays usable after its
 * document handle is gone.
 */
#include <gtest/gtest.h>

#include "engine/text/Xml.h"

using namespace engine;

namespace {

// A parse failure is recorded with the parser's message but doesn't stop the test, so a null
// document can be returned to the caller.
std::shared_ptr<XmlDocument> parseOk(std::string_view text) {
    std::string error;
    auto doc = XmlDocument::parse(text, &error);
    EXPECT_TRUE(doc) << error;
    return doc;
}

std::vector<std::string> texts(const std::vector<XmlNode> &nodes) {
    std::vector<std::string> out;
    for (auto &n : nodes) out.push_back(n.innerText());
    return out;
}

// An XML declaration must be the very first thing in a document, so the text starts right after
// the opening parenthesis. Of the four field elements three are direct children of fields and one
// sits inside group; the key title occurs twice.
const char *kLiterals = R"(<?xml version="1.0" encoding="utf-8"?>
<item name="literals">
  <fields>
    <field key="title"><content>Roulette &amp; more</content></field>
    <field key="empty"/>
    <group><field key="nested"><content><![CDATA[<b>bold</b>]]></content></field></group>
    <field key="title"><content>Second</content></field>
  </fields>
</item>)";

} // namespace

TEST(Xml, NavigatesElementsAttributesAndText) {
    auto doc = parseOk(kLiterals);
    XmlNode root = doc->root();
    EXPECT_EQ(root.name(), "item");
    EXPECT_EQ(root.attribute("name"), "literals");
    // An attribute that isn't there gives an empty optional, which differs from one present with
    // an empty value.
    EXPECT_FALSE(root.attribute("missing"));

    XmlNode fields = root.child("fields");
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields.children("field").size(), 3u);   // the nested one is a grandchild
    // Three field elements and the group; the line breaks between them are not counted.
    EXPECT_EQ(fields.children().size(), 4u);
    EXPECT_EQ(fields.firstChild().attribute("key"), "title");
    EXPECT_EQ(fields.lastChild().child("content").innerText(), "Second");

    // Entities and CDATA come out decoded; a missing child is an empty node, unlike an empty text.
    EXPECT_EQ(fields.firstChild().child("content").innerText(), "Roulette & more");
    // The field with key "empty" has no content child, so each call below runs on an empty node
    // and must answer without failing.
    XmlNode empty = fields.children("field")[1];
    EXPECT_FALSE(empty.child("content"));
    EXPECT_EQ(empty.child("content").innerText(), "");
    EXPECT_FALSE(empty.child("content").attribute("key"));
}

TEST(Xml, ElementsByNameInDocumentOrder) {
    auto doc = parseOk(kLiterals);
    auto fields = doc->elementsByName("field");
    ASSERT_EQ(fields.size(), 4u);
    std::vector<std::string> keys;
    // The dereference needs every field in the literal to carry a key, as all four do.
    for (auto &f : fields) keys.push_back(*f.attribute("key"));
    EXPECT_EQ(keys, (std::vector<std::string>{"title", "empty", "nested", "title"}));
    EXPECT_EQ(texts(doc->elementsByName("content")),
              (std::vector<std::string>{"Roulette & more", "<b>bold</b>", "Second"}));
    EXPECT_EQ(doc->elementsByName("item").size(), 1u);   // the root counts
    // Asked of the document, the search includes the root; asked of a node, it covers only what
    // lies below, so item isn't found.
    EXPECT_EQ(doc->root().elementsByName("item").size(), 0u);
}

TEST(Xml, InnerTextJoinsDescendantsAndChildrenIncludeText) {
    auto doc = parseOk("<a>one<b>two<c>three</c></b>four</a>");
    XmlNode a = doc->root();
    EXPECT_EQ(a.innerText(), "onetwothreefour");
    // The mixed content counts as three children: the text "one", the element b and the text
    // "four". Text deeper down belongs to b and c.
    ASSERT_EQ(a.children().size(), 3u);
    EXPECT_TRUE(a.firstChild().isText());
    EXPECT_EQ(a.firstChild().innerText(), "one");
    EXPECT_EQ(a.lastChild().innerText(), "four");
    EXPECT_EQ(a.child("b").lastChild().name(), "c");
}

// The CMS literal is the last child of the first child of the root's first child.
TEST(Xml, WhitespaceBetweenElementsIsNotANode) {
    // Were the line breaks and indents kept as text nodes, firstChild would return whitespace and
    // the chain below would miss the literal.
    auto doc = parseOk("<r>\n  <item>\n    <fields>\n      <f>a</f>\n      <f>literal</f>\n    </fields>\n  </item>\n</r>");
    EXPECT_EQ(doc->root().firstChild().firstChild().lastChild().innerText(), "literal");
}

TEST(Xml, DoctypeEntitiesAreNotExpanded) {
    const char *bomb = R"(<?xml version="1.0"?>
<!DOCTYPE lolz [
  <!ENTITY lol "lol">
  <!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
]>
<lolz>&lol2;</lolz>)";
    std::string error;
    auto doc = XmlDocument::parse(bomb, &error);
    // The declaration is skipped and the reference kept as written.
    ASSERT_TRUE(doc) << error;
    // Full expansion would give ten copies of lol. The text stays as the six characters of the
    // reference, so nested declarations can't make the result grow.
    EXPECT_EQ(doc->root().innerText(), "&lol2;");

    const char *external = R"(<?xml version="1.0"?>
<!DOCTYPE r [<!ENTITY x SYSTEM "file:///etc/passwd">]><r>&x;</r>)";
    doc = XmlDocument::parse(external, &error);
    ASSERT_TRUE(doc) << error;
    // The same holds for an entity that names a file: the reference stays in the text and no file
    // content appears.
    EXPECT_EQ(doc->root().innerText(), "&x;");
}

TEST(Xml, MalformedInputIsAnError) {
    struct Case {
        const char *text;
    } cases[] = {{""}, {"   "}, {"<a><b></a>"}, {"<a>"}, {"text only"}, {"<a x='1' x='2'/>"}, {"<a></a><b></b>"},
                 {"<?xml version=\"1.0\"?>"}};
    // Each case must fail and also say why: nothing but blanks, wrong nesting, a missing end tag,
    // bare text, a repeated attribute, two roots, and a declaration without an element.
    for (auto &c : cases) {
        std::string error;
        EXPECT_FALSE(XmlDocument::parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find("XML parse error"), std::string::npos) << c.text;
    }
}

TEST(Xml, NodesOutliveTheirDocumentHandle) {
    XmlNode content;
    {
        auto doc = parseOk(kLiterals);
        content = doc->elementsByName("content").back();
    }
    // The only document handle went out of scope with the block, so the node itself must keep the
    // tree alive.
    EXPECT_EQ(content.innerText(), "Second");
}
