/*
 * Checks how game rules written in HTML become text blocks and tables on screen. Some tests take
 * the player's path through the menu and look at limits, brand and language; the others pass
 * markup to render() and read the page back with blocks() or widths(). A rebuild replaces the page
 * object, so the helpers look everything up again on each call and pointers taken earlier must not
 * be used after one.
 */
#include <gtest/gtest.h>

#include "RouletteRoad.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "roulette/HTMLGameRule.h"
#include "roulette/HTMLParser.h"
#include "roulette/TableLayout.h"

namespace {

using roulettetest::RouletteRoad;
using Texts = std::vector<std::string>;

class HtmlRules : public RouletteRoad {
protected:
    // The last take() discards what opening and loading sent, so a test can compare the next
    // take() with an exact list.
    void openGame(const std::string &id = "zudeuroroulettepro", const std::function<void(OrderedJson &)> &edit = {}) {
        open(id);
        load(edit);
        take();
    }
    static HTMLGameRule &rules() {
        auto *r = HTMLGameRule::Instance();
        EXPECT_NE(r, nullptr);
        return *r;
    }
    static engine::GameObject *page() { return rules().Page(); }
    // The page's blocks in order: a text block's text, or a table's rows as "cell|cell" lines.
    static std::vector<std::string> blocks() {
        // Children that are neither table nor text are skipped, and with no parser or container
        // the list is empty. The limits row, for example, reads back as "STRAIGHT|35:1|10 USD".
        std::vector<std::string> out;
        auto *parser = rules().htmlDataParser.get();
        if (!parser || !parser->container) return out;
        for (auto &child : parser->container->children()) {
            if (auto *table = child->getComponent<TableLayout>()) {
                std::string rows;
                for (auto &row : table->tableContainer->children()) {
                    if (!rows.empty()) rows += "\n";
                    std::string line;
                    for (auto &cell : row->children()) {
                        if (!line.empty()) line += "|";
                        line += cell->getComponent<engine::ui::Text>()->text;
                    }
                    rows += line;
                }
                out.push_back(rows);
            } else if (auto *t = child->getComponent<engine::ui::Text>()) {
                out.push_back(t->text);
            }
        }
        return out;
    }
    // The widths of the cells of a table's row.
    static std::vector<float> widths(std::size_t tableIndex, std::size_t row = 0) {
        std::vector<float> out;
        std::size_t seen = 0;
        for (auto &child : rules().htmlDataParser->container->children()) {
            auto *table = child->getComponent<TableLayout>();
            // Only tables advance the counter, because the null test comes first: index 1 means
            // the second table, however many text blocks stand between.
            if (!table || seen++ != tableIndex) continue;
            const auto &rows = table->tableContainer->children();
            if (row >= rows.size()) return out;
            for (auto &cell : rows[row]->children()) out.push_back(cell->transform().sizeDelta().x);
        }
        return out;
    }
    // Builds a page straight from the given markup, without going through the menu.
    static void render(const std::string &html) {
        rules().defaultHtml = html;
        rules().GenerateGameRule();
    }
};

TEST_F(HtmlRules, HelpOpensThePageOfTheBrandGameAndLanguageWithTheLimitsFilledIn) {
    openGame();
    // Amounts are in hundredths: the straight-up maximum of 1000 must show as 10 USD. The other
    // rows get 50000, so a limit taken from the wrong row would be noticed.
    g->h.send(limitsReply(1000, 50000));
    frames(1);
    tap("menu");
    frames(30);
    take();
    tap("menu:help");
    EXPECT_EQ(take(), (Texts{S("HelpPage")}));
    ASSERT_NE(page(), nullptr);
    EXPECT_TRUE(page()->activeSelf());
    // The ready-made rule pages stay hidden while the HTML page is in use.
    for (auto &p : ui().gameRules) EXPECT_FALSE(p->activeSelf());
    auto b = blocks();
    ASSERT_GE(b.size(), 4u);
    EXPECT_EQ(b[0], "<b><size=36>EUROPEAN ROULETTE PRO</size></b>");
    bool straight = false;
    for (auto &block : b) straight |= block.find("STRAIGHT|35:1|10 USD") != std::string::npos;
    EXPECT_TRUE(straight);
    tap("rules:back");
    EXPECT_FALSE(page()->activeSelf());
}

TEST_F(HtmlRules, TheBrandMustMatchInCase) {
    // The brand differs only in case, which turns the HTML rules off. Help then shows one of the
    // ready-made pages and no HTML page is built.
    openGame("zudeuroroulettepro", [](OrderedJson &m) { m["args"]["brandID"] = "ktza"; });
    EXPECT_FALSE(rules().doUseHtmlRules);
    tap("menu");
    frames(30);
    tap("menu:help");
    EXPECT_EQ(page(), nullptr);
    EXPECT_TRUE(ui().gameRules[2]->activeSelf());
}

TEST_F(HtmlRules, ALimitReplyOrALanguageChangeRebuildsThePageKeepingItsVisibilityAndScroll) {
    openGame();
    limits();
    tap("menu");
    frames(30);
    tap("menu:help");
    frames(2);
    auto *scroll = rules().htmlDataParser->scrollRect.get();
    ASSERT_NE(scroll, nullptr);
    scroll->setVerticalNormalizedPosition(0.25f);
    // Read back rather than assumed to be 0.25, so the later comparisons use the position the
    // scroll view really took.
    float kept = scroll->verticalNormalizedPosition();
    // Kept only to compare addresses; the limit reply below replaces this page.
    engine::GameObject *before = page();
    g->h.send(limitsReply(2500, 50000));
    frames(2);
    EXPECT_NE(page(), before);
    EXPECT_TRUE(page()->activeSelf());
    // The scroll view is fetched again through the parser, since the earlier pointer belongs to
    // the replaced page.
    EXPECT_FLOAT_EQ(rules().htmlDataParser->scrollRect->verticalNormalizedPosition(), kept);
    bool newMax = false;
    for (auto &block : blocks()) newMax |= block.find("STRAIGHT|35:1|25 USD") != std::string::npos;
    EXPECT_TRUE(newMax);

    g->h.send(R"({"type":"localizationInfo","args":{"language":"ES"}})");
    frames(2);
    EXPECT_TRUE(page()->activeSelf());
    EXPECT_EQ(blocks().front(), "<b><size=36>RULETA EUROPEA PRO</size></b>");
    EXPECT_FLOAT_EQ(rules().htmlDataParser->scrollRect->verticalNormalizedPosition(), kept);
}

TEST_F(HtmlRules, TextBlocksListsAndPlaceholders) {
    openGame();
    // A registered replacement is used for the first occurrence only: in the third case the first
    // {maxBet_0} becomes 5 USD and the second stays as written.
    rules().AddTextToReplace("{maxBet_0}", "5 USD");
    struct Case {
        const char *html;
        std::vector<std::string> blocks;
    };
    // The cases fix these rules: a heading becomes bold text of size 36, a nested list is indented
    // one step deeper inside its parent item, an item holding only a space is dropped, text
    // outside a block element is ignored, and broken markup gives no blocks instead of failing.
    for (const Case &c : std::vector<Case>{
             {"<h2>Title</h2><p>One <strong>two</strong><br>three</p>",
              {"<b><size=36>Title</size></b>", "One <b>two</b>\nthree"}},
             {"<ul><li>A<ul><li>B</li></ul></li><li> </li><li>C</li></ul>",
              {"\u2022<indent=1em>A\u2022<indent=2em>B</indent></indent>\n\u2022<indent=1em>C</indent>"}},
             {"<p><em> {maxBet_0} </em> and {maxBet_0}</p>", {"5 USD and {maxBet_0}"}},
             {"loose text<p>kept</p>", {"kept"}},
             {"}{ not <html <<< at all", {}},
         }) {
        SCOPED_TRACE(c.html);
        render(c.html);
        EXPECT_EQ(blocks(), c.blocks);
    }
}

// Unusable values must not break the row: a colspan of 0 or -3 counts as 1, a negative percentage
// gives width 0, and an unreadable width gives way to a later valid one. A percentage above 100 is
// kept, so 150% is 2130 wide and leaves the other cell 0.
TEST_F(HtmlRules, CellWidthsFollowPercentInchPointAndSpanValues) {
    openGame();
    // The page is 1500 wide less 80 of padding.
    const float W = 1420;
    struct Case {
        const char *html;
        std::vector<float> widths;
    };
    // A cell without a width takes what is left: after 25% of 1420, which is 355, it gets 1065.
    // Spans share by count, so 2 and 1 give two thirds and one third. Points are scaled to fill
    // the page, 100 and 300 becoming a quarter and three quarters, and 216pt equals 3in at 72
    // points to the inch.
    for (const Case &c : std::vector<Case>{
             {"<table><tbody><tr><td style=\"width:50%\">a</td><td>b</td></tr></tbody></table>", {W / 2, W / 2}},
             {"<table><tbody><tr><td>a</td><td>b</td></tr></tbody></table>", {W / 2, W / 2}},
             {"<table><tbody><tr><td colspan=\"2\">a</td><td>b</td></tr></tbody></table>", {W * 2 / 3, W / 3}},
             {"<table style=\"width:6in\"><tbody><tr><td style=\"width:3in\">a</td><td style=\"width:216pt\">b</td>"
              "</tr></tbody></table>",
              {W / 2, W / 2}},
             {"<table><tbody><tr><td style=\"width:100pt\">a</td><td style=\"width:300pt\">b</td></tr></tbody></table>",
              {W / 4, W * 3 / 4}},
             {"<table><tr><td>bare</td><td>row</td></tr></table>", {W / 2, W / 2}},
             {"<table><tbody><tr><td colspan=\"0\">a</td><td colspan=\"-3\">b</td></tr></tbody></table>", {W / 2, W / 2}},
             {"<table><tbody><tr><td style=\"width:-20%\">a</td><td>b</td></tr></tbody></table>", {0, W}},
             {"<table><tbody><tr><td style=\"width:abc%;width:25%\">a</td><td>b</td></tr></tbody></table>",
              {W / 4, W * 3 / 4}},
             {"<table><tbody><tr><td style=\"width:150%\">a</td><td>b</td></tr></tbody></table>", {W * 1.5f, 0}},
         }) {
        SCOPED_TRACE(c.html);
        render(c.html);
        auto got = widths(0);
        ASSERT_EQ(got.size(), c.widths.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.widths[i], 0.05f) << i;
    }
}

TEST_F(HtmlRules, TablesWithoutCellsAlignmentAndNesting) {
    openGame();
    // A table without cells still makes a block, one with empty text, hence two entries.
    render("<table><tbody><tr></tr></tbody></table><table></table>");
    EXPECT_EQ(blocks(), (std::vector<std::string>{"", ""}));
    render("<table><tbody><tr><td style=\"text-align:right\">r</td><td><p style=\"text-align:center\">c</p></td>"
           "</tr></tbody></table>");
    auto *table = rules().htmlDataParser->container->children()[0]->getComponent<TableLayout>();
    // Alignment may come from the cell's own style or from a paragraph inside it. These references
    // belong to the current page, so they are used before the next render.
    const auto &cells = table->tableContainer->children()[0]->children();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->getComponent<engine::ui::Text>()->alignment, engine::ui::TextAnchor::UpperRight);
    EXPECT_EQ(cells[1]->getComponent<engine::ui::Text>()->alignment, engine::ui::TextAnchor::UpperCenter);
    EXPECT_EQ(cells[1]->getComponent<engine::ui::Text>()->text, "c");
    std::string deep;
    // Five thousand nested lists, none of them closed: building must survive the depth, and only
    // the page's existence is checked.
    for (int i = 0; i < 5000; ++i) deep += "<ul><li>x";
    render(deep);
    EXPECT_NE(page(), nullptr);
}

TEST_F(HtmlRules, AnEmptyPageBuildsNothing) {
    openGame();
    // The page text has two sources, the stored text for each language and defaultHtml. Both are
    // emptied, so nothing is left to fall back on, and ShowGameRule must not create a page either.
    for (auto &entry : rules().gameHtmlInfo)
        for (auto &language : entry.htmlLanguageData) language.htmlValue.clear();
    render("");
    EXPECT_EQ(page(), nullptr);
    rules().ShowGameRule();
    EXPECT_EQ(page(), nullptr);
}

} // namespace
