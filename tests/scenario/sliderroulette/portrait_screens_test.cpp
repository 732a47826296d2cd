// The slider roulettes on portrait screens of several shapes: the betting controls and the open chip
// bar stay inside the screen, the chosen chip shows on the closed bar, and the spin's slide brings
// the wheel in by the canvas's shape.
#include <gtest/gtest.h>

#include <cmath>

#include "casino/module.h"
#include "engine/GameObject.h"
#include "screen/DeviceResolution.h"
#include "support/GameHarness.h"

namespace {

// Each case opens one of two roulette games on one screen shape, checks that the betting controls
// and the opened chips lie inside the screen, then picks a chip, bets and spins to measure where
// the wheel comes to rest. open() has to run first, since it creates the harness that the other
// helpers use. The tap map turns control names into scene paths, which onScreen() measures in
// screen pixels, while at() reads positions in canvas units.
const std::string kRoot = "SliderRoulette(Clone)/Canvas/";

struct Shape {
    const char *name;
    int width, height;
    bool tallCanvas;   // canvas width / height below 0.5
    bool iPhoneX;      // the IPhoneXAspect screen shape
};

struct Case {
    std::string game;
    Shape shape;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Failures then print a readable case instead of raw bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << c.game << " on " << c.shape.name; }

class SliderPortraitScreens : public ::testing::TestWithParam<Case> {
protected:
    std::unique_ptr<GameHarness> g;
    bool full() const { return GetParam().game == "zudslidereuroroulette"; }
    int width() const { return GetParam().shape.width; }
    int height() const { return GetParam().shape.height; }

    // The screen size is set before the road, so the game lays itself out for this shape while
    // loading. The bet limits must be in before controls are used.
    void open() {
        g = std::make_unique<GameHarness>(GetParam().game);
        cm_screen(g->h.module, width(), height(), CM_DEVICE_PORTRAIT);
        ASSERT_TRUE(g->road());
        ASSERT_TRUE(g->reply("BetLimitResponse"));
        g->run(0.5);
        g->take();
    }
    ::testing::AssertionResult onScreen(const std::string &path) const {
        double x, y, w, h;
        if (cm_object_rect(g->h.module, path.c_str(), &x, &y, &w, &h) != 0)
            return ::testing::AssertionFailure() << path << " is not shown";
        // Half a pixel of slack on each side absorbs rounding: on a 1080 wide screen a right edge
        // at 1080.5 still passes. An empty rectangle counts as a failure.
        if (w <= 0 || h <= 0 || x < -0.5 || y < -0.5 || x + w > width() + 0.5 || y + h > height() + 0.5)
            return ::testing::AssertionFailure() << path << " at (" << x << ", " << y << ") size " << w << " x " << h
                                                 << " is not inside the " << width() << " x " << height() << " screen";
        return ::testing::AssertionSuccess();
    }
    // Returns a reference, so there is no null to give back. A missing object records a failure
    // and yields the transform of a placeholder, which lets the caller's reads go on without a
    // crash.
    static engine::Transform &at(const std::string &path) {
        auto *go = engine::GameObject::findByName(kRoot + path);
        EXPECT_TRUE(go) << path;
        static engine::GameObject *none = engine::GameObject::create("none");
        return (go ? go : none)->transform();
    }
};

TEST_P(SliderPortraitScreens, ControlsInsideAndTheWheelSlidesIn) {
    open();
    auto *res = Casino::Utilities::DeviceResolution::Instance();
    ASSERT_TRUE(res);
    float W = res->ScreenWidth(), H = res->ScreenHeight();
    // Ties the flag in the shape table to the canvas the game really computed, because the
    // expected wheel height below is chosen by that flag.
    EXPECT_EQ(W / H < 0.5f, GetParam().shape.tallCanvas) << W << " x " << H;

    const auto &map = *g->tapMap();
    for (const auto &[name, path] : map.controls) {
        // rfind with position 0 is a prefix test. Chips are left out here because they are
        // measured once the bar is open.
        bool betting = name.rfind("cell:", 0) == 0 || name == "chipBar" || name == "spin" || name == "sound" ||
                       name == "help" || name == "home";
        if (!betting) continue;
        EXPECT_TRUE(onScreen(path)) << name;
    }

    ASSERT_TRUE(g->tap("chipBar"));
    g->run(0.3);
    for (const auto &[name, path] : map.controls) {
        if (name.rfind("chip:", 0) != 0) continue;
        EXPECT_TRUE(onScreen(path)) << name;
    }
    ASSERT_TRUE(g->tap("chip:2"));
    g->run(0.3);
    // The bar closed: the chosen chip shows at its first place, under the selected-chip button.
    double cx, cy, cw, ch, sx, sy, sw, sh;
    ASSERT_EQ(cm_object_rect(g->h.module, map.path("chip:2")->c_str(), &cx, &cy, &cw, &ch), 0);
    ASSERT_EQ(cm_object_rect(g->h.module, (kRoot + "BottomHud/SelectedChip").c_str(), &sx, &sy, &sw, &sh), 0);
    // Centres are compared, not corners, so the chip and the button may differ in size.
    EXPECT_NEAR(cx + cw / 2, sx + sw / 2, 1);
    EXPECT_NEAR(cy + ch / 2, sy + sh / 2, 1);
    ASSERT_TRUE(g->tap(full() ? "cell:17" : "cell:7"));
    ASSERT_TRUE(g->tap("spin"));
    g->run(0.5);
    if (full()) {
        // H is the canvas height, not the pixel height. For H = 2000 the panel rests at 200 on a
        // tall canvas and at 325 otherwise.
        EXPECT_NEAR(at("GameplayUI").anchoredPosition().y, GetParam().shape.tallCanvas ? H - 1800 : H - 1675, 0.5);
        EXPECT_TRUE(onScreen(kRoot + "GameplayUI/Wheel36"));
    } else {
        // The scale follows the iPhoneX flag and not the tall canvas: FoldCover is tall but still
        // expects 0.83. The wheel and the table must shrink alike.
        float s = GetParam().shape.iPhoneX ? 0.97f : 0.83f;
        EXPECT_NEAR(at("Mini/Wheel12").localScale().x, s, 1e-3);
        EXPECT_NEAR(at("Mini/Table12").localScale().x, s, 1e-3);
        EXPECT_NEAR(at("Mini/Wheel12").anchoredPosition().y, H / 1.64f, 0.5);
        EXPECT_TRUE(onScreen(kRoot + "Mini/Wheel12"));
    }
}

const Shape kShapes[] = {
    {"Phone16x9", 1080, 1920, false, false},
    {"TallPhone", 1080, 2340, true, true},
    {"Tablet4x3", 1536, 2048, false, false},
    {"FoldCover", 900, 2100, true, false},
};

// Two games by four shapes give eight cases.
std::vector<Case> cases() {
    std::vector<Case> out;
    for (const char *game : {"zudslidereuroroulette", "zudminislidereuroroulette"})
        for (const Shape &s : kShapes) out.push_back({game, s});
    return out;
}

// GoogleTest needs unique names made of letters, digits and underscores, so a new shape name must
// keep to these. An example is Full_TallPhone.
INSTANTIATE_TEST_SUITE_P(Shapes, SliderPortraitScreens, ::testing::ValuesIn(cases()), [](const auto &i) {
    return std::string(i.param.game == "zudslidereuroroulette" ? "Full_" : "Mini_") + i.param.shape.name;
});

} // namespace
