/*
 * Parses HTML text into a document and walks the tree through light node handles. A document gives
 * its root, and from there a node is reached through children(), a relative select() path or the
 * depth-first helper findFirst. Absent things come back as empty nodes, empty lists or a given
 * default, so lookups can be chained without a check at each step. Broken markup still yields a
 * tree, repaired by the parser.
 */
#include <gtest/gtest.h>

#include "engine/text/Html.h"

using namespace engine;

namespace {

// Searches depth first in document order: a child is compared before its own descendants, and
// these before its next sibling. The starting node itself is not compared. With no match the
// result is an empty node, which tests false.
HtmlNode findFirst(const HtmlNode &from, const std::string &name) {
    for (auto &c : from.children()) {
        if (c.name() == name) return c;
        if (auto n = findFirst(c, name)) return n;
    }
    return {};
}

std::vector<std::string> names(const std::vector<HtmlNode> &nodes) {
    std::vector<std::string> out;
    for (auto &n : nodes) out.push_back(n.name());
    return out;
}

// The second row has its td before its th, and one STYLE is in capitals; the order and case checks
// below rest on both. Whitespace between the rows is part of the page too.
const char *kPage = R"(<h2>Rules</h2>
<p style="text-align: center; width: 50%">Bets &amp; <strong>payouts</strong><!-- note --></p>
<table style="width:6in"><tbody>
  <tr><th colspan="2">Bet</th><td STYLE="width:3in">Pays</td></tr>
  <tr><td>Straight</td><th>{maxBet_0}</th></tr>
</tbody></table>)";

} // namespace

TEST(Html, ParsesElementsTextAndAttributes) {
    auto doc = HtmlDocument::parse(kPage);
    HtmlNode root = doc->root();
    EXPECT_EQ(root.type(), HtmlNode::Type::Document);
    EXPECT_EQ(root.name(), "#document");

    HtmlNode p = findFirst(root, "p");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p.hasAttribute("style"));
    // The lookup ignores the case of the name asked for as well as that in the page.
    EXPECT_TRUE(p.hasAttribute("STYLE"));
    EXPECT_EQ(p.attribute("style"), "text-align: center; width: 50%");
    EXPECT_FALSE(p.hasAttribute("colspan"));
    EXPECT_EQ(p.attribute("colspan", "1"), "1");
    EXPECT_EQ(p.innerText(), "Bets & payouts");   // entities decoded, comments left out

    auto kids = p.children();
    // The three children are the text "Bets & ", the strong element and the comment. The comment
    // is a node of its own but adds nothing to the inner text.
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0].type(), HtmlNode::Type::Text);
    EXPECT_EQ(kids[0].name(), "#text");
    EXPECT_EQ(kids[0].innerText(), "Bets & ");
    EXPECT_EQ(kids[1].name(), "strong");
    EXPECT_EQ(kids[2].type(), HtmlNode::Type::Comment);
    EXPECT_EQ(kids[2].innerText(), "");
    EXPECT_EQ(kids[1].parent().name(), "p");

    // Attribute names are matched whatever their case in the page.
    HtmlNode td = findFirst(root, "td");
    // This td is the first row's, written with STYLE in the page and found here by its lowercase
    // name.
    EXPECT_EQ(td.attribute("style"), "width:3in");
}

TEST(Html, SelectsByRelativePathsAndAlternatives) {
    auto doc = HtmlDocument::parse(kPage);
    HtmlNode table = findFirst(doc->root(), "table");
    ASSERT_TRUE(table);
    auto rows = table.select("tbody/tr");
    ASSERT_EQ(rows.size(), 2u);
    // Alternatives come back in document order, not grouped by alternative.
    EXPECT_EQ(names(rows[0].select("th|td")), (std::vector<std::string>{"th", "td"}));
    // Same path, opposite result order: the second row holds td first, so the order of names in
    // the path has no effect.
    EXPECT_EQ(names(rows[1].select("th|td")), (std::vector<std::string>{"td", "th"}));
    EXPECT_EQ(rows[1].select("th|td")[1].innerText(), "{maxBet_0}");
    EXPECT_EQ(rows[0].select("th")[0].attribute("colspan"), "2");

    // Only children match a step; no match and odd paths give nothing.
    EXPECT_TRUE(table.select("tr").empty());
    EXPECT_TRUE(table.select("tbody/tr/th/x").empty());
    EXPECT_TRUE(table.select("").empty());
    EXPECT_TRUE(table.select("tbody/").empty());
    // The tbody is named twice but counted once: one tbody and two rows make 3.
    EXPECT_EQ(table.select("tbody|tbody/tr|tbody").size(), 3u);   // each node once
}

TEST(Html, MalformedMarkupGivesTheRepairedTree) {
    // Unclosed tags, a stray end tag, rows without tbody and junk bytes.
    auto doc = HtmlDocument::parse("<p>one<p>two</b></p><table><tr><td>x</table><ul><li>a<li>b\xff\x01<");
    HtmlNode body = findFirst(doc->root(), "body");
    ASSERT_TRUE(body);
    auto ps = body.select("p");
    ASSERT_EQ(ps.size(), 2u);
    // The second opening p closes the first, so the paragraphs are siblings and the text of one
    // doesn't run into the other.
    EXPECT_EQ(ps[0].innerText(), "one");
    EXPECT_EQ(ps[1].innerText(), "two");
    // The parser puts rows into a tbody of its own.
    HtmlNode table = findFirst(body, "table");
    ASSERT_EQ(table.select("tbody/tr").size(), 1u);
    EXPECT_EQ(body.select("ul/li").size(), 2u);

    // For hopeless input, even an empty string, parse still gives a document whose root can be
    // asked for its type.
    for (const char *text : {"", "<", "</>", "<<<>>>", "<!--", "<table><td colspan=x>"}) {
        auto d = HtmlDocument::parse(text);
        EXPECT_EQ(d->root().type(), HtmlNode::Type::Document) << text;
    }
}

TEST(Html, DeepNestingDoesNotExhaustTheStack) {
    std::string deep;
    // Five thousand spans are opened and none closed, so the x lies at the bottom of a very deep
    // tree. A walk that used one stack frame per level would be at risk here.
    for (int i = 0; i < 5000; ++i) deep += "<span>";
    deep += "x";
    auto doc = HtmlDocument::parse(deep);
    EXPECT_EQ(doc->root().innerText(), "x");
}

TEST(Html, EmptyNodeAnswersNothing) {
    HtmlNode none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.type(), HtmlNode::Type::None);
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(none.attribute("a", "d"), "d");
    EXPECT_TRUE(none.children().empty());
    EXPECT_TRUE(none.select("a").empty());
    // The document root has no parent, so the answer is the same empty node as above.
    EXPECT_FALSE(HtmlDocument::parse("x")->root().parent());
}
