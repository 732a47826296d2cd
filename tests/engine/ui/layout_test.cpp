/*
 * Checks where the layout groups place their children, what sizes they report, how rich text
 * splits into runs and how extreme template numbers are limited. The fixture pins a 300 by 200
 * panel with its top-left corner at the origin, so a child's world corners convert directly into
 * left, top, width and height. Tests set fields on a group, add children, then either call
 * rebuild() for an immediate pass or engine.tick() for the frame's own pass. Positions are read
 * only after that step, since changing a field alone is not expected to move anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Members are built in the order written: the engine takes its paths from dir, and the panel is
// created once the engine is up. Keep that order when adding members.
struct LayoutTest : ::testing::Test {
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
    GameObject *panel = GameObject::create("Panel");
    LayoutTest() {
        panel->transform().setSizeDelta({300, 200});
        panel->transform().setPivot({0, 1});   // top-left corner at the origin
    }
    // The name comes from the child count before creation, giving C0, C1 and so on. The parent is
    // passed to create(), so the order of calls is the layout order.
    GameObject *child(Vector2 size) {
        GameObject *c = GameObject::create("C" + std::to_string(panel->childCount()), panel);
        c->transform().setSizeDelta(size);
        return c;
    }
    // A child's rect as (left, top, width, height) from the panel's top-left corner, y down.
    static Rect placed(GameObject *c) {
        // As read here, corner 0 is bottom left, 1 top left and 2 top right. World y points up, so
        // the top is negated to count downwards.
        Vector3 corners[4];
        c->transform().worldCorners(corners);
        return {corners[1].x, -corners[1].y, corners[2].x - corners[1].x, corners[1].y - corners[0].y};
    }
};

} // namespace

TEST_F(LayoutTest, HorizontalRowWithPaddingSpacingAndAlignment) {
    auto *g = panel->addComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom: 10 comes off the left and 5 off the top, leaving an
    // inner space of 290 by 195.
    g->padding = {10, 0, 5, 0};
    g->spacing = 20;
    g->childForceExpandWidth = false;
    g->childForceExpandHeight = false;
    auto *a = child({50, 40});
    auto *b = child({70, 60});
    auto *hidden = child({999, 999});
    // An inactive child takes neither room nor spacing; counting it would push the preferred width
    // far past the 150 expected below.
    hidden->setActive(false);
    g->rebuild();
    EXPECT_EQ(placed(a), (Rect{10, 5, 50, 40}));
    EXPECT_EQ(placed(b), (Rect{80, 5, 70, 60}));

    // The row needs 50 + 20 + 70 = 140, so 150 of the 290 is spare and a starts at 10 + 150 = 160.
    // Vertically a gets (195 - 40) / 2 = 77.5 and b gets (195 - 60) / 2 = 67.5, both below the top
    // padding.
    g->childAlignment = TextAnchor::MiddleRight;
    g->rebuild();
    // 140 of content in 290: pushed right; each child centred in the 195 high inner space.
    EXPECT_EQ(placed(a), (Rect{160, 5 + 77.5f, 50, 40}));
    EXPECT_EQ(placed(b), (Rect{230, 5 + 67.5f, 70, 60}));
    // Preferred sizes include padding: 10 + 140 = 150 across, and the tallest child plus the top
    // padding, 60 + 5 = 65, down. Axis 0 is horizontal and 1 vertical.
    EXPECT_FLOAT_EQ(g->preferredSize(0), 150);
    EXPECT_FLOAT_EQ(g->preferredSize(1), 65);
}

TEST_F(LayoutTest, VerticalColumnControllingAndExpandingChildren) {
    auto *g = panel->addComponent<VerticalLayoutGroup>();
    g->spacing = 10;
    g->childControlWidth = true;
    g->childControlHeight = true;
    g->childForceExpandHeight = false;
    // The 1 by 1 sizes are placeholders: with both axes controlled, the group overwrites them,
    // taking heights from the LayoutElement values.
    auto *a = child({1, 1});
    auto *b = child({1, 1});
    auto *c = child({1, 1});
    a->addComponent<LayoutElement>()->preferredHeight = 50;
    auto *le = b->addComponent<LayoutElement>();
    le->preferredHeight = 30;
    le->flexibleHeight = 1;   // takes the spare room
    c->addComponent<LayoutElement>()->preferredHeight = 40;
    // Preferred heights 50 + 30 + 40 plus two gaps of 10 make 140. The 60 left of 200 goes to b
    // alone, giving it 90, so c starts at 50 + 10 + 90 + 10 = 160.
    g->rebuild();
    EXPECT_EQ(placed(a), (Rect{0, 0, 300, 50}));
    EXPECT_EQ(placed(b), (Rect{0, 60, 300, 90}));
    EXPECT_EQ(placed(c), (Rect{0, 160, 300, 40}));

    panel->transform().setSizeDelta({300, 80});   // too small: shrinks towards the minimum sizes
    g->rebuild();
    // The gaps keep their full 20, leaving 60 of the 80 for the children. Only the sum is checked,
    // not how the shrinking is shared out.
    EXPECT_FLOAT_EQ(placed(a).height + placed(b).height + placed(c).height, 60);
}

TEST_F(LayoutTest, GridFillsRowsFromTheChosenCorner) {
    auto *g = panel->addComponent<GridLayoutGroup>();
    g->cellSize = {80, 50};
    g->spacing = {10, 5};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    std::vector<GameObject *> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(child({1, 1}));
    // A column step is 80 + 10 and a row step 50 + 5, so cell 2 starts at 180 and cell 3 wraps to
    // row 1 at 55. Five cells make two rows: 3 * 80 + 2 * 10 = 260 wide, 2 * 50 + 5 = 105 high.
    g->rebuild();
    EXPECT_EQ(placed(cells[0]), (Rect{0, 0, 80, 50}));
    EXPECT_EQ(placed(cells[2]), (Rect{180, 0, 80, 50}));
    EXPECT_EQ(placed(cells[3]), (Rect{0, 55, 80, 50}));
    EXPECT_FLOAT_EQ(g->preferredSize(0), 260);
    EXPECT_FLOAT_EQ(g->preferredSize(1), 105);

    // The start corner sets the filling direction, while the alignment moves the whole 260 by 105
    // block; both are needed to put cell 0 at 300 - 80 = 220 and 200 - 50 = 150. Cell 4 is one
    // column left and one row up from it.
    g->startCorner = GridLayoutGroup::Corner::LowerRight;
    g->childAlignment = TextAnchor::LowerRight;
    g->rebuild();
    EXPECT_EQ(placed(cells[0]), (Rect{220, 150, 80, 50}));
    EXPECT_EQ(placed(cells[4]), (Rect{130, 95, 80, 50}));

    g->constraint = GridLayoutGroup::Constraint::Flexible;   // as many columns as fit: 3 in 300
    g->startCorner = GridLayoutGroup::Corner::UpperLeft;
    g->childAlignment = TextAnchor::UpperLeft;
    // Two columns need 170 of the 180 and three would need 260, so cell 2 opens the second row.
    panel->transform().setSizeDelta({180, 200});            // now 2
    g->rebuild();
    EXPECT_EQ(placed(cells[2]), (Rect{0, 55, 80, 50}));
}

TEST_F(LayoutTest, ContentSizeFitterTakesTheLayoutsPreferredSize) {
    auto *g = panel->addComponent<VerticalLayoutGroup>();
    g->padding = {0, 0, 10, 10};
    g->spacing = 5;
    child({100, 40});
    child({120, 60});
    auto *fitter = panel->addComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    engine.tick(0.016);   // the frame's UI pass fits and lays out
    // Width is the widest child, 120. Height is 10 + 40 + 5 + 60 + 10 = 125, with padding and
    // spacing included.
    EXPECT_EQ(panel->transform().size(), Vector2(120, 125));
}

TEST(RichText, TagsBecomeRuns) {
    const Color base = Color::white();
    struct Case {
        std::string text;
        std::vector<TextRun> runs;
    };
    const Color red{1, 0, 0, 1};
    // The base size is 20, so 50% gives 10 and +5 gives 25. Unknown tags, bad colours and
    // unmatched closing tags stay as literal text, an unclosed tag lasts to the end, and the
    // indent tag is dropped without splitting the run around it.
    const Case cases[] = {
        {"plain", {{"plain", false, false, base, 20}}},
        {"a<b>b</b>c", {{"a", false, false, base, 20}, {"b", true, false, base, 20}, {"c", false, false, base, 20}}},
        {"<i><b>x</b></i>", {{"x", true, true, base, 20}}},
        {"<color=red>r</color><color=#00FF0080>g</color>",
         {{"r", false, false, red, 20}, {"g", false, false, {0, 1, 0, 128.f / 255}, 20}}},
        {"<size=40>L</size><size=50%>s</size><size=+5>p</size>",
         {{"L", false, false, base, 40}, {"s", false, false, base, 10}, {"p", false, false, base, 25}}},
        {"<b>open", {{"open", true, false, base, 20}}},
        {"<u>x</u> <color=nope>y 1<2", {{"<u>x</u> <color=nope>y 1<2", false, false, base, 20}}},
        {"<b>a</i>", {{"a</i>", true, false, base, 20}}},
        {"-<indent=1em>item</indent>", {{"-item", false, false, base, 20}}},
    };
    for (const auto &c : cases) EXPECT_EQ(RichTextParser::parse(c.text, base, 20), c.runs) << c.text;
    EXPECT_EQ(RichTextParser::strip("<b>Win</b> <size=30>100</size>"), "Win 100");
}

TEST_F(LayoutTest, TheFramePassLaysOutAgainOnlyWhenTheLayoutChanges) {
    auto *g = panel->addComponent<HorizontalLayoutGroup>();
    g->childForceExpandWidth = false;
    g->childForceExpandHeight = false;
    auto *a = child({50, 50});
    auto *b = child({50, 50});
    engine.tick(0.016);
    EXPECT_EQ(placed(b), (Rect{50, 0, 50, 50}));
    // Moved by something else (a tween, say): left alone while the layout is unchanged.
    b->transform().setAnchoredPosition(b->transform().anchoredPosition() + Vector2(0, -30));
    engine.tick(0.016);
    EXPECT_EQ(placed(b), (Rect{50, 30, 50, 50}));
    a->transform().setSizeDelta({80, 50});   // a child's size changes: laid out again
    engine.tick(0.016);
    EXPECT_EQ(placed(b), (Rect{80, 0, 50, 50}));
    // The new child cannot change where b belongs, so b is first moved off its place; its return
    // to the top shows that the pass ran.
    b->transform().setAnchoredPosition(b->transform().anchoredPosition() + Vector2(0, -30));
    auto *c = child({10, 10});   // so does a new child
    engine.tick(0.016);
    EXPECT_EQ(placed(b), (Rect{80, 0, 50, 50}));
    EXPECT_EQ(placed(c), (Rect{130, 0, 10, 10}));
}

TEST_F(LayoutTest, GridNumbersFromATemplateAreClampedWhereTheyAreRead) {
    // Values a downloaded template may hold that the grid turns into counts of cells.
    auto prefab = Prefab::parse("G", R"({"name":"G","rect":{"sizeDelta":[3e38,3e38]},
        "components":[{"type":"GridLayoutGroup","fields":{
          "cellSize":[1e-30,-3e38],"spacing":[3e38,-3e38],"constraintCount":2147483647,
          "padding":{"left":2147483647,"right":2147483647,"top":-2147483648,"bottom":-2147483648}}}],
        "children":[{"name":"A"},{"name":"B"},{"name":"C"}]})", "bundle/G.json");
    ASSERT_TRUE(prefab);
    GameObject *g = instantiate(*prefab, panel);
    ASSERT_NE(g, nullptr);
    auto *grid = g->getComponent<GridLayoutGroup>();
    // Checking the magnitude covers both signs, as the template holds values near the float range
    // at either end.
    for (float v : {grid->cellSize.x, grid->cellSize.y, grid->spacing.x, grid->spacing.y})
        EXPECT_LE(std::fabs(v), 1e6f);
    EXPECT_LE(grid->constraintCount, 100000);
    EXPECT_LE(grid->padding.left, 1000000);
    EXPECT_GE(grid->padding.top, -1000000);
    // Each constraint derives its rows and columns differently, so all three are run on the same
    // numbers. Unclamped, dividing 3e38 by 1e-30 would overflow a float to infinity. The last
    // child is checked because it lies furthest along the fill order.
    for (auto constraint : {GridLayoutGroup::Constraint::Flexible, GridLayoutGroup::Constraint::FixedColumnCount,
                            GridLayoutGroup::Constraint::FixedRowCount}) {
        grid->constraint = constraint;
        grid->rebuild();
        EXPECT_TRUE(std::isfinite(grid->preferredSize(0)));
        EXPECT_TRUE(std::isfinite(grid->preferredSize(1)));
        EXPECT_TRUE(std::isfinite(g->child(2)->transform().anchoredPosition().x));
    }
}
