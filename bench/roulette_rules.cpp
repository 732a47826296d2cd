// Classic roulette's HTML rules page: building the page's blocks and tables from a 40 KB page
// (8 tables, 300 list items) next to a bare parse of the same text. Goal: the page within one
// 60 Hz frame (16.7 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/text/Html.h"
#include "engine/ui/Text.h"
#include "roulette/HTMLParser.h"
#include "roulette/TableLayout.h"
#include "support/ScratchDir.h"

namespace {

scratch::Dir scratchDir("casino-bench-rules");

namespace fs = std::filesystem;

// Eight sections, each a heading, a paragraph, a list of 37 or 38 items (some nested, some with a
// placeholder) and a payout table of ten rows in inch and point widths.
std::string bigPage() {
    std::string html = "<html><body>";
    int items = 0;
    for (int s = 0; s < 8; ++s) {
        html += "<h2>Section " + std::to_string(s) + "</h2><p>Bets that cover the winning number are paid at the "
                "odds of the table below; <strong>all other bets lose</strong>.<br>Maximum <em>{maxBet_0}</em>.</p><ul>";
        // Four sections of 37 and four of 38 make the 300 items; nested notes come on top.
        int n = s < 4 ? 37 : 38;
        for (int i = 0; i < n; ++i, ++items) {
            html += "<li>Item " + std::to_string(i) + " of the rules of this section, with some words to read";
            // Items 5, 11, 17, 23, 29 and 35 get a nested list, placed inside the item before its
            // closing tag: six a section.
            if (i % 6 == 5) html += "<ul><li>and a nested note</li></ul>";
            html += "</li>";
        }
        // The table width equals the sum of its columns: 3 in plus twice 108 pt, which is 1.5 in
        // each. Change them together.
        html += "</ul><table style=\"width:6in\"><tbody>";
        for (int r = 0; r < 10; ++r)
            html += "<tr><td style=\"width:3in;text-align:left\">Bet type " + std::to_string(r) +
                    "</td><td style=\"width:108pt;text-align:center\">" + std::to_string(35 - r) +
                    ":1</td><td style=\"width:108pt;text-align:right\"><em>{maxBet_9}</em></td></tr>";
        // An eleventh row with one cell across all three columns, so the layout also handles a
        // span.
        html += "<tr><td colspan=\"3\">Malfunction voids all pays and plays.</td></tr></tbody></table>";
    }
    html += "</body></html>";
    (void)items;
    return html;
}

// The scene the parser needs: an engine, a root with the HTMLParser on it, and the template
// objects it is given for text and tables.
struct Page {
    engine::GameObject *root = nullptr;
    HTMLParser *parser = nullptr;

    Page() {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        // The empty callback drops the messages that still pass the level, so they don't mix with
        // the benchmark's output.
        engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
        const fs::path &dir = scratchDir.path();
        // Created once and never deleted, so the engine outlives the static Page and the objects
        // it points to.
        static engine::Engine *e = new engine::Engine({std::string(CASINO_SOURCE_DIR) + "/content", dir.string()});
        (void)e;
        root = engine::GameObject::create("RulesPage");
        auto *parts = engine::GameObject::create("Parts", root);
        // The templates sit under an inactive parent, which keeps them out of the active scene.
        parts->setActive(false);
        auto *block = engine::GameObject::create("TextBlock", parts);
        block->addComponent<engine::ui::Text>()->fontSize = 30;
        auto *cell = engine::GameObject::create("Cell", parts);
        cell->addComponent<engine::ui::Text>()->fontSize = 26;
        auto *table = engine::GameObject::create("Table", parts);
        auto *layout = table->addComponent<TableLayout>();
        layout->rowPrefab = engine::GameObject::create("Row", parts);
        layout->cellPrefab = cell;
        parser = root->addComponent<HTMLParser>();
        parser->textPrefab = block;
        parser->tablePrefab = table;
        // The keys must match the placeholders in bigPage: the first stands in each section's
        // paragraph, the second in ten table rows a section.
        parser->ReplacementText = {{"{maxBet_0}", "10 USD"}, {"{maxBet_9}", "500 USD"}};
    }
};

void BM_RulesPageBuild(benchmark::State &state) {
    // The library may call this function several times while it picks an iteration count; the
    // static keeps one scene for all of them.
    static Page page;
    const std::string html = bigPage();
    for (auto _ : state) {
        // Each build gets an empty container of its own, so pages don't pile up. Creating it is
        // part of the timed work.
        auto *content = engine::GameObject::create("Content", page.root);
        page.parser->container = content;
        // Cleared so that the parser does not start with a text object from the page destroyed in
        // the last iteration.
        page.parser->currentText = nullptr;
        page.parser->SetUpHtmlDisplay(html, 1500);
        // Removing the page and running a frame happen with the timer stopped, so the figure
        // covers the build alone and not the frame that follows it.
        state.PauseTiming();
        engine::destroy(content);
        engine::Engine::get().tick(1.f / 60);
        state.ResumeTiming();
    }
    state.counters["page_bytes"] = static_cast<double>(html.size());
}
BENCHMARK(BM_RulesPageBuild)->Unit(benchmark::kMillisecond);

// Parses the same text without building objects; the gap to BM_RulesPageBuild is what the blocks,
// tables and replacements cost.
void BM_RulesPageBareParse(benchmark::State &state) {
    const std::string html = bigPage();
    for (auto _ : state) {
        auto doc = engine::HtmlDocument::parse(html);
        // Using the node count keeps the parse from being optimised away. The document is released
        // within the iteration, so that is timed too.
        benchmark::DoNotOptimize(doc->nodeCount());
    }
    state.counters["page_bytes"] = static_cast<double>(html.size());
}
BENCHMARK(BM_RulesPageBareParse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
