/*
 * Checks the utility helpers with literal inputs and hand-worked results: treemap layout, duration
 * text, name colours, vector text, data folder paths, page detection and UI hit tests. Most are
 * plain functions of their arguments. The path and hit tests build an engine first, because their
 * results depend on its data folder or on the objects in it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>

#include "engine/Engine.h"
#include "services/Utilities.h"
#include "support/TestSupport.h"

using engine::Rect;

TEST(Utilities, TreemapFillsTheTargetWithProportionalAreas) {
    EXPECT_EQ(Utilities::GetTreemapRects({1}, {3, 4, 5, 6}), (std::vector<Rect>{{3, 4, 5, 6}}));
    // Two equal values split a 2 by 1 target across its longer side, giving two unit squares.
    EXPECT_EQ(Utilities::GetTreemapRects({1, 1}, {0, 0, 2, 1}), (std::vector<Rect>{{0, 0, 1, 1}, {1, 0, 1, 1}}));
    Rect target{0, 0, 6, 4};
    // The values add up to 24, the same as the 6 by 4 target, so each rectangle's area should
    // equal its value. In general it is target area * value / sum, which the loop spells out.
    std::vector<float> values{6, 6, 4, 3, 2, 2, 1};
    auto rects = Utilities::GetTreemapRects(values, target);
    ASSERT_EQ(rects.size(), values.size());
    EXPECT_NEAR(Utilities::GetArea(rects), 24, 1e-3);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_NEAR(Utilities::GetArea(rects[i]), 24.f * values[i] / 24.f, 1e-3) << i;
        // Right areas alone would not reveal rectangles lying on top of each other, so each pair
        // is compared. Neighbours that share an edge pass.
        for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Utilities::IsInside(rects[i], rects[j]));
    }
    EXPECT_TRUE(Utilities::GetTreemapRects({}, target).empty());
}

TEST(Utilities, OverlapNeedsPositiveArea) {
    EXPECT_FALSE(Utilities::IsInside({0, 0, 1, 1}, {1, 0, 1, 1}));   // shared edge
    // The squares share a 0.5 by 0.5 corner.
    EXPECT_TRUE(Utilities::IsInside({0, 0, 1, 1}, {0.5f, 0.5f, 1, 1}));
    EXPECT_FALSE(Utilities::IsInside({0, 0, 1, 1}, {0, 2, 1, 1}));
}

TEST(Utilities, DurationTextShowsTheSmallestNonZeroPair) {
    // The text uses the smallest pair of neighbouring units that is not all zero and drops larger
    // ones: 3661 s is 1 h 1 min 1 s but shows only 01M :01S, and 90000 s, or 25 h, shows 01H :00M
    // without the day. Fractions are cut towards zero, so 59.9 gives 59 and -1.5 gives -1.
    struct Case {
        float seconds;
        const char *text;
    } cases[] = {{0, ""}, {59.9f, "00M :59S"}, {3600, "01H :00M"}, {3661, "01M :01S"}, {86400, "01D :00H"},
                 {90000, "01H :00M"}, {-1.5f, "00M :-1S"}, {NAN, ""}, {INFINITY, ""}, {-INFINITY, ""},
                 {1e30f, "16H :00M"}};   // beyond what a duration can hold: the largest one
    for (auto &c : cases) EXPECT_EQ(Utilities::FormattedString(c.seconds), c.text) << c.seconds;
}

TEST(Utilities, ColourOfANameSumsItsCodeUnitsPerChannel) {
    auto empty = Utilities::GetColorForName("");
    EXPECT_FLOAT_EQ(empty.r, 96 / 255.f);
    EXPECT_FLOAT_EQ(empty.b, 96 / 255.f);
    // 'a' (97) + 'd' (100) = 197 -> 69 + 96; 'b' 98 -> 98 % 128 = 98 + 96; 'c' 99
    auto c = Utilities::GetColorForName("abcd");
    EXPECT_FLOAT_EQ(c.r, (197 % 128 + 96) / 255.f);
    EXPECT_FLOAT_EQ(c.g, (98 + 96) / 255.f);
    EXPECT_FLOAT_EQ(c.b, (99 + 96) / 255.f);
    EXPECT_FLOAT_EQ(c.a, 1.f);
    // a character outside the BMP counts as its two UTF-16 code units
    auto astral = Utilities::GetColorForName("\xF0\x9F\x8E\xB0");   // U+1F3B0: D83C DFB0
    // One character fills two channels: 0xD83C % 128 is 60, giving 156 for red, and 0xDFB0 % 128
    // is 48, giving 144 for green.
    EXPECT_FLOAT_EQ(astral.r, (0xD83C % 128 + 96) / 255.f);
    EXPECT_FLOAT_EQ(astral.g, (0xDFB0 % 128 + 96) / 255.f);
}

TEST(Utilities, Vector3Text) {
    EXPECT_EQ(Utilities::SerializeVector3(1.5f, -2, 0.1f), "1.5,-2,0.1");
    // Values after the third are ignored. Fewer than three give the zero vector, while text that
    // is not a number throws, so callers have to expect both outcomes.
    EXPECT_EQ(Utilities::DeserializeVector3("1.5,-2,0.1,9"), engine::Vector3(1.5f, -2, 0.1f));
    EXPECT_EQ(Utilities::DeserializeVector3("1,2"), engine::Vector3(0, 0, 0));
    EXPECT_THROW(Utilities::DeserializeVector3("a,b,c"), std::invalid_argument);
}

TEST(Utilities, DataFolderPathsStayInsideTheDataFolder) {
    testsupport::TempDir dir;
    engine::Engine e({dir.str(), dir.str()});
    auto p = Utilities::DataPathWithDirectory("saves");
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, dir.str() + "/Data/saves");
    // The call does more than build a path: it creates the folder too.
    EXPECT_TRUE(std::filesystem::is_directory(*p));
    EXPECT_EQ(*Utilities::DataPathWithDirectory(""), dir.str() + "/Data/");
    // The name x/.. resolves to the data folder itself and is refused all the same.
    for (const char *bad : {"../escape", "/etc", "a/../../b", "x/.."})
        EXPECT_FALSE(Utilities::DataPathWithDirectory(bad)) << bad;
    // The explicit length keeps the NUL inside the string; without it the name would end at "a"
    // and be valid.
    EXPECT_FALSE(Utilities::DataPathWithDirectory(std::string("a\0b", 3)));
}

TEST(Utilities, OnlinePages) {
    EXPECT_FALSE(Utilities::PageLooksOnline(""));
    // Either mark is enough: a 1 right after the html tag or the WebPage item type. An html tag
    // alone is not.
    EXPECT_TRUE(Utilities::PageLooksOnline("<html>1"));
    EXPECT_TRUE(Utilities::PageLooksOnline("<html itemtype=\"http://schema.org/WebPage\""));
    EXPECT_FALSE(Utilities::PageLooksOnline("<html>offline"));
}

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

TEST(Utilities, UIObjectUnderAPointNeedsTheUILayer) {
    testsupport::TempDir dir;
    engine::Engine e({dir.str(), dir.str()});
    engine::Screen::reset();
    auto *canvas = engine::GameObject::create("Canvas");
    canvas->addComponent<engine::ui::Canvas>();
    auto *button = engine::GameObject::create("Button", canvas);
    button->addComponent<engine::ui::Image>();
    button->transform().setSizeDelta({200, 200});
    button->setLayer(engine::GameObject::nameToLayer("UI"));
    e.tick(0.016);
    // The button is 200 units wide and high, so the screen's centre hits it while a point near the
    // corner misses.
    engine::Vector2 centre{engine::Screen::width() / 2.f, engine::Screen::height() / 2.f};
    EXPECT_TRUE(Utilities::IsUIObject(centre));
    EXPECT_FALSE(Utilities::IsUIObject({5, 5}));
    // Only the layer changes and no frame is run, so the opposite answer at the same point comes
    // from the layer as it is at the time of the call.
    button->setLayer(0);
    EXPECT_FALSE(Utilities::IsUIObject(centre));
}
