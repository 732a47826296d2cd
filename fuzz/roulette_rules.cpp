// Classic roulette's HTML rules renderer on arbitrary text: the page's blocks and tables are built
// on a page made in code (text block, table, row and cell templates), with placeholders to fill.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "roulette/HTMLParser.h"
#include "roulette/TableLayout.h"
#include "support/ScratchDir.h"

namespace {

// Removed when the run ends.
scratch::Dir scratchDir("casino-fuzz-rules");

namespace fs = std::filesystem;

// One page is kept for the whole run. The templates and the parser are set up once, and each
// render() gives the parser a new container and throws it away afterwards.
struct Page {
    engine::GameObject *root = nullptr, *parts = nullptr;
    HTMLParser *parser = nullptr;

    Page() {
        root = engine::GameObject::create("RulesPage");
        parts = engine::GameObject::create("Parts", root);
        // The templates sit under an inactive parent, so they are not active in the scene
        // themselves and only serve as sources for copies.
        parts->setActive(false);
        auto *block = engine::GameObject::create("TextBlock", parts);
        block->addComponent<engine::ui::Text>()->fontSize = 30;
        auto *cell = engine::GameObject::create("Cell", parts);
        cell->addComponent<engine::ui::Text>()->fontSize = 26;
        auto *row = engine::GameObject::create("Row", parts);
        auto *table = engine::GameObject::create("Table", parts);
        auto *layout = table->addComponent<TableLayout>();
        // The parser is given just the text block and the table; the row and cell templates reach
        // it through the table's own layout component.
        layout->rowPrefab = row;
        layout->cellPrefab = cell;
        parser = root->addComponent<HTMLParser>();
        parser->textPrefab = block;
        parser->tablePrefab = table;
        parser->totalPadding = 80;
        // Only these two placeholders have a value, so text naming another one, such as
        // {maxBet_1}, finds no entry.
        parser->ReplacementText = {{"{maxBet_0}", "10 USD"}, {"{maxBet_9}", "500 USD"}};
    }
    void render(std::string_view html) {
        auto *content = engine::GameObject::create("Content", root);
        parser->container = content;
        // The parser outlives each container, so its pointers and bullet count from the previous
        // input are cleared; the old pointers could refer to objects already destroyed.
        parser->currentText = nullptr;
        parser->currentTable = nullptr;
        parser->bulletListCount = 0;
        parser->SetUpHtmlDisplay(std::string(html), 1500);
        engine::destroy(content);
        // The frame lets the destroyed container go before the next input, so contents do not pile
        // up over a long run.
        engine::Engine::get().tick(1.f / 60);
    }
};

Page &page() {
    static Page *p = [] {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
        const fs::path &dir = scratchDir.path();
        // Must come before the Page, whose constructor creates game objects and components.
        new engine::Engine({std::string(CASINO_SOURCE_DIR) + "/content", dir.string()});
        return new Page;
    }();
    return *p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    page().render(std::string_view(reinterpret_cast<const char *>(data), size));
    return 0;
}
