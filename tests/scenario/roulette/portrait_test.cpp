// The classic tables started on a portrait phone screen: the portrait control bars, the table
// turned on its side, and every control a player needs inside the screen and answering its tap.
#include <cmath>

#include "RouletteRoad.h"
#include "casino/module.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "roulette/OrientationChangeHelper.h"

using namespace roulettetest;

namespace {

using Texts = std::vector<std::string>;
constexpr int kWidth = 1080, kHeight = 1920;
// Helpers take paths below this root and add it themselves, while the paths in the taps file
// already contain it and have to be cut first.
const std::string kRoot = "RouletteGame(Clone)/";

// The corner and size of an object in the same units as the screen size given to cm_screen.
struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
};

// Replaces the usual opening with one on a portrait screen, and adds checks that tell "active in
// the scene" from "whole inside the screen".
class Portrait : public RouletteRoad {
protected:
    // Does the work of open() by hand because the screen size has to be set between creating the
    // harness and starting the game. Empty brand or jurisdiction strings leave those fields of the
    // load message as they were. The rack is fixed to 20, 50 and 100, which the round test relies
    // on.
    void openPortrait(const std::string &gameId, const std::string &brand = "", const std::string &jurisdiction = "") {
        game = gameId;
        g = std::make_unique<GameHarness>(gameId);
        cm_screen(g->h.module, kWidth, kHeight, CM_DEVICE_PORTRAIT);
        taps = OrderedJson::parse(readText(source("content/taps/" + game + ".json")));
        ASSERT_TRUE(g->road());
        load([&](OrderedJson &m) {
            m["args"]["positionalParamters"] = {20, 50, 100};
            if (!brand.empty()) m["args"]["brandID"] = brand;
            if (!jurisdiction.empty()) m["args"]["state_name"] = jurisdiction;
        });
        limits();
        frames(25);   // the table's quarter turn
        take();
    }
    // A nonzero return from cm_object_rect means there is no rectangle to report, and callers get
    // an empty optional instead of zeros.
    std::optional<Rect> rectOf(const std::string &path) const {
        Rect r;
        if (cm_object_rect(g->h.module, (kRoot + path).c_str(), &r.x, &r.y, &r.w, &r.h) != 0) return std::nullopt;
        return r;
    }
    // Shown, at least partly drawn, and whole inside the screen.
    ::testing::AssertionResult onScreen(const std::string &path) const {
        auto r = rectOf(path);
        if (!r) return ::testing::AssertionFailure() << path << " is not shown";
        // Half a unit of slack on each edge absorbs rounding: a left edge at -0.4 passes, while a
        // right edge at 1080.6 fails. An object of zero width or height fails even when its
        // position is fine.
        if (r->w <= 0 || r->h <= 0 || r->x < -0.5 || r->y < -0.5 || r->x + r->w > kWidth + 0.5 ||
            r->y + r->h > kHeight + 0.5)
            return ::testing::AssertionFailure() << path << " at (" << r->x << ", " << r->y << ") size " << r->w
                                                 << " x " << r->h << " is not inside the " << kWidth << " x "
                                                 << kHeight << " screen";
        return ::testing::AssertionSuccess();
    }
    // Looks at activity through the whole parent chain, so a button inside a hidden bar counts as
    // hidden. It says nothing about position, which is the job of onScreen().
    bool shown(const std::string &path) const {
        auto *go = engine::GameObject::findByName(kRoot + path);
        return go && go->activeInHierarchy();
    }
    // Checks the position first, so a control that reacts but lies outside the screen still fails
    // the test. The frame afterwards lets the tap take effect.
    void tapPath(const std::string &path) {
        EXPECT_TRUE(onScreen(path));
        EXPECT_TRUE(g->tapPath(kRoot + path));
        frames(1);
    }
    // Keeps the controls whose name starts with the prefix, so "spot:" picks "spot:17". Cutting
    // off the root assumes that every picked path begins with it.
    std::vector<std::string> controlsOf(const std::string &prefix) const {
        std::vector<std::string> out;
        for (auto &[name, path] : taps["controls"].items())
            if (name.rfind(prefix, 0) == 0) out.push_back(path.get<std::string>().substr(kRoot.size()));
        return out;
    }
};

class PortraitTables : public Portrait, public ::testing::WithParamInterface<std::string> {};

TEST_P(PortraitTables, StartWithThePortraitBarAndEveryBettingControlOnScreen) {
    openPortrait(GetParam());
    auto &u = ui();
    EXPECT_FALSE(u.IsLandscape);
    ASSERT_TRUE(u.mainCanvas);
    EXPECT_FLOAT_EQ(u.mainCanvas->matchWidthOrHeight, 0.5f);
    ASSERT_TRUE(u.rouletteTable);
    // Adding 360 before the remainder makes both ways of writing the quarter turn equal: -90
    // becomes 270, and 270 becomes 630 and then 270 again.
    EXPECT_NEAR(std::fmod(u.rouletteTable->transform().localEulerAngles().z + 360.f, 360.f), 270.f, 0.01f);
    EXPECT_EQ(u.rouletteTable->transform().anchoredPosition(), (engine::Vector2{0, -40}));

    for (const char *p : {"Controls/PortControlPanel/Clear", "Controls/PortControlPanel/Undo",
                          "Controls/PortControlPanel/Spin"})
        EXPECT_TRUE(onScreen(p));
    // Before the first round there is nothing to rebet, so the portrait rebet bar is hidden along
    // with both landscape bars.
    for (const char *p : {"Controls/LandControlPanel", "Controls/LandRebetPanel", "Controls/PortRebetPanel"})
        EXPECT_FALSE(shown(p)) << p;
    for (const char *p : {"TopBar/Home", "TopBar/Menu", "TopBar/WheelButton", "TopBar/NeighboursButton",
                          "BetPanel/Balance", "BetPanel/TotalBet", "BetPanel/Win", "MinMax/Min", "MinMax/Max"})
        EXPECT_TRUE(onScreen(p));
    for (const char *prefix : {"chip:", "spot:"})
        for (auto &p : controlsOf(prefix)) {
            // The taps file also names controls that are not showing, such as chips beyond a rack
            // of three, and these are passed over.
            if (!shown(p)) continue;
            EXPECT_TRUE(onScreen(p));
        }
}

INSTANTIATE_TEST_SUITE_P(Tables, PortraitTables,
                         ::testing::Values("zudeuroroulettepro", "zudamericanroulette", "zudamberjetroulette"));

// The screens off the table: the menu, the settings, the rules page and the racetrack.
TEST_F(Portrait, MenuSettingsRulesAndRacetrackInsideTheScreen) {
    openPortrait("zudeuroroulettepro");
    auto path = [&](const std::string &control) { return taps["controls"][control].get<std::string>().substr(kRoot.size()); };
    // The wait lets a page finish moving in, because the checks that follow look at its resting
    // position.
    auto open = [&](const std::string &control) {
        tapPath(path(control));
        seconds(0.6);
    };
    open("menu");
    for (const char *c : {"menu:sound", "menu:settings", "menu:help"}) EXPECT_TRUE(onScreen(path(c))) << c;
    open("menu:settings");
    for (const char *c : {"settings:dragToBet", "settings:turbo", "settings:ok"}) EXPECT_TRUE(onScreen(path(c))) << c;
    open("settings:ok");
    // Closing the settings leads back to the table and not to the menu, so the menu is opened
    // again to reach the help button.
    open("menu");
    open("menu:help");
    EXPECT_TRUE(onScreen(path("rules:back")));
    open("rules:back");
    open("racetrack");
    for (auto &p : controlsOf("race:")) EXPECT_TRUE(onScreen(p));
}

// A round played by taps in portrait: the bets, the portrait spin, and after the result the
// portrait rebet bar; on DUNVALE in New Jersey that bar has no double.
struct RoundCase {
    std::string brand, jurisdiction;
    bool doubleShown;
};

// Runs the same round once for each brand and state pair; the parameter also says whether the
// double button is expected afterwards.
class PortraitRound : public Portrait, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(PortraitRound, BetSpinAndRebetBar) {
    openPortrait("zudeuroroulettepro", GetParam().brand, GetParam().jurisdiction);
    // Rack positions count from zero, so 2 is the chip of 100, and one tap on 17 gives the stake
    // "100" in the request below.
    tapPath("BetPanel/Rack/2");
    tapPath("Table/RouletteTable/Spots/NumberGrid/17");
    EXPECT_TRUE(shown("Controls/PortControlPanel/Undo"));
    tapPath("Controls/PortControlPanel/Spin");
    frames(2);
    auto out = take();
    EXPECT_NE(std::find(out.begin(), out.end(),
                        R"({"type":"message","args":{"messageType":"RouletteNewGameRequest","data":{"betDetails":{"17":"100"}}}})"),
              out.end());
    seconds(0.6);   // the wheel screen slides in
    EXPECT_TRUE(onScreen("WheelPanel/Wheel"));
    g->h.send(spinReply(17, 3600, 103400));
    // until() gives a negative number when the message doesn't come in time, hence the comparison
    // with zero.
    ASSERT_GE(until(S("SpinEnded"), 20), 0);
    seconds(6);   // the result, the way back to the table and the chips' flight
    EXPECT_TRUE(onScreen("Controls/PortRebetPanel/Rebet"));
    EXPECT_TRUE(onScreen("Controls/PortRebetPanel/RebetSpin"));
    EXPECT_EQ(shown("Controls/PortRebetPanel/Double"), GetParam().doubleShown);
    if (GetParam().doubleShown) {
        EXPECT_TRUE(onScreen("Controls/PortRebetPanel/Double"));
    }
    EXPECT_FALSE(shown("Controls/LandRebetPanel"));
    EXPECT_FALSE(shown("Controls/LandControlPanel"));
    // Empties the round's messages so that the rebet tap is the only thing left to compare.
    take();
    tapPath("Controls/PortRebetPanel/Rebet");
    EXPECT_EQ(take(), (Texts{S("Rebet")}));
}

// The test names come from doubleShown alone. A further row with the same flag would repeat a
// name, which GoogleTest does not accept.
INSTANTIATE_TEST_SUITE_P(Brands, PortraitRound,
                         ::testing::Values(RoundCase{"", "", true}, RoundCase{"DUNVALE", "nj", false}),
                         [](const auto &i) { return std::string(i.param.doubleShown ? "Double" : "NoDouble"); });

} // namespace
