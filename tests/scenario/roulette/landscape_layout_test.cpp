// The classic tables on a landscape screen after a round: the limits and the history stand clear
// of every drawn bet spot, and the outside bets are named.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RouletteRoad.h"
#include "casino/module.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace roulettetest;

namespace {

const std::string kRoot = "RouletteGame(Clone)/";

// A rectangle as the module reports it. The comparisons in meets() are strict, so boxes that only
// share an edge do not meet: one from 0 to 10 and one from 10 to 20 are clear of each other.
struct Box {
    std::string name;
    double x = 0, y = 0, w = 0, h = 0;
    bool meets(const Box &o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

class Landscape : public RouletteRoad, public ::testing::WithParamInterface<std::string> {
protected:
    // The C function finds an object by its full path, so the names are joined from the object up
    // to its root, each parent put in front. A result other than 0 gives no box.
    std::optional<Box> box(engine::GameObject *go, const std::string &name) const {
        Box b{name};
        std::string path = go->name();
        for (auto *p = go->parent(); p; p = p->parent()) path = p->name() + "/" + path;
        if (cm_object_rect(g->h.module, path.c_str(), &b.x, &b.y, &b.w, &b.h) != 0) return std::nullopt;
        return b;
    }
};

TEST_P(Landscape, LimitsAndHistoryClearOfTheSpotsAndOutsideBetsNamed) {
    open(GetParam());
    load([](OrderedJson &m) { m["args"]["positionalParamters"] = {20, 50, 100}; });
    limits();
    tap("chip:1");
    tap("spot:17");
    tap("spin");
    frames(2);
    g->h.send(spinReply(17, 3600, 103500));
    ASSERT_GE(until(S("SpinEnded"), 20), 0);
    seconds(1.5);

    // Drawn spots: those with a picture a player sees (the splits and corners between cells are unseen).
    std::vector<Box> spots;
    auto *table = engine::GameObject::findByName(kRoot + "Table/RouletteTable/Spots");
    ASSERT_NE(table, nullptr);
    std::vector<engine::GameObject *> cells;
    for (auto &c : table->children()) {
        // NumberGrid is only a container, so its children are taken in its place.
        if (c->name() != "NumberGrid") cells.push_back(c.get());
        else
            for (auto &n : c->children()) cells.push_back(n.get());
    }
    for (auto *c : cells) {
        auto *img = c->getComponent<engine::ui::Image>();
        // Spots without an image, or with an alpha under 0.05, are left out because nothing of
        // them is seen.
        if (!img || img->color.a < 0.05f) continue;
        if (auto b = box(c, "spot " + c->name())) spots.push_back(*b);
    }
    // Guards the overlap checks, which would pass without testing anything if no spots had been
    // collected.
    ASSERT_GT(spots.size(), 40u);

    std::vector<Box> texts;
    // A text that is missing, inactive or without a rectangle is skipped here, and the count of
    // four below then fails.
    for (const char *p : {"MinMax/Min", "MinMax/Max", "MinMax/Limits/0", "MinMax/Limits/5"})
        if (auto *go = engine::GameObject::findByName(kRoot + p); go && go->activeInHierarchy())
            if (auto b = box(go, p)) texts.push_back(*b);
    ASSERT_EQ(texts.size(), 4u);
    auto *history = engine::GameObject::findByName(kRoot + "History");
    ASSERT_TRUE(history && !history->children().empty()) << "the round's number joins the history";
    for (auto &e : history->children())
        if (auto b = box(e.get(), "history " + e->name())) texts.push_back(*b);

    // A search that may start only at position 0 is a test for the prefix.
    auto isHistory = [](const Box &b) { return b.name.rfind("history", 0) == 0; };
    // Each text is compared with every spot and each pair of texts once. Pairs of two history
    // entries are left out: with four limit texts and two entries, 14 of the 15 pairs are checked.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (auto &s : spots) EXPECT_FALSE(texts[i].meets(s)) << texts[i].name << " over " << s.name;
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (!isHistory(texts[i]) || !isHistory(texts[j])) {
                EXPECT_FALSE(texts[i].meets(texts[j])) << texts[i].name << " over " << texts[j].name;
            }
    }

    // Each caption is looked up as a child of its spot, so a right text under the wrong spot fails
    // too.
    for (auto [spot, caption] : std::vector<std::pair<std::string, std::string>>{
             {"39", "2 to 1"}, {"42", "1st 12"}, {"44", "3rd 12"}, {"45", "1-18"}, {"46", "19-36"}, {"47", "ODD"}, {"48", "EVEN"}}) {
        auto *c = engine::GameObject::findByName(kRoot + "Table/RouletteTable/Spots/" + spot + "/Caption");
        ASSERT_NE(c, nullptr) << spot;
        auto *t = c->getComponent<engine::ui::Text>();
        ASSERT_NE(t, nullptr) << spot;
        EXPECT_EQ(t->text, caption) << spot;
    }
}

// Runs the whole test once for each table. The value is the game id given to open(), which also
// reads the tap map of that name, so a table added here needs its own file under content/taps.
INSTANTIATE_TEST_SUITE_P(Tables, Landscape, ::testing::Values("zudeuroroulettepro", "zudamericanroulette"));

} // namespace
