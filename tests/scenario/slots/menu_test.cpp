// The slot heads-up display's popups and buttons and the settings menu through the C API, on the
// shipped titles.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "slots/Information.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotMachineManagerUI.h"
#include "SlotTexts.h"
#include "support/GameHarness.h"
#include "support/TestSupport.h"

namespace {

using slottexts::state;
using slottexts::status;

struct SlotMenu : ::testing::Test {
    std::unique_ptr<GameHarness> g;
    std::string id, root;

    void open(const std::string &game, const std::string &load = "GameInfo", const char *clock = nullptr) {
        id = game;
        GameHarness::Options o;
        o.load = load;
        g.reset();   // one module at a time
        g = std::make_unique<GameHarness>(game, o);
        if (clock) g->fixClock(clock);
        root = game.substr(0, game.size() - (game.size() > 2 && game.ends_with("pa") ? 2 : 0)) + "(Clone)";
        ASSERT_TRUE(g->road());
        ASSERT_TRUE(g->reply("reelset"));
        ASSERT_TRUE(g->tap("intro"));
        g->run(0.3);
        g->take();
    }
    // Taps a control and lets its slide or popup come to rest.
    void tap(const std::string &control, double settle = 0.6) {
        ASSERT_TRUE(g->tap(control)) << control;
        g->run(settle);
    }
    std::string text(const std::string &path) { return g->text(root + "/" + path).value_or("<none>"); }
    bool shown(const std::string &path) {
        auto *o = engine::GameObject::findByName(root + "/" + path);
        return o && o->activeInHierarchy();
    }
    std::vector<std::string> requests() {
        std::vector<std::string> out;
        for (auto &t : g->take())
            if (GameHarness::typeOf(t) == "message") out.push_back(t);
        return out;
    }
    std::string spinRequest() {
        EXPECT_TRUE(g->tap("spin"));
        for (auto &t : g->take())
            if (t.find("NewSpinRequest") != std::string::npos) return t;
        return "<no spin request>";
    }
    // Presses at the centre of one object and lets go at a point along another (0 its left, 1 its right).
    void drag(const std::string &from, const std::string &along, double fraction) {
        double x, y, w, h, tx, ty, tw, th;
        ASSERT_EQ(cm_object_rect(g->h.module, (root + "/" + from).c_str(), &x, &y, &w, &h), 0) << from;
        ASSERT_EQ(cm_object_rect(g->h.module, (root + "/" + along).c_str(), &tx, &ty, &tw, &th), 0) << along;
        double sx = x + w / 2, sy = y + h / 2, ex = tx + tw * fraction;
        cm_pointer(g->h.module, 0, CM_POINTER_DOWN, sx, sy);
        for (int i = 1; i <= 8; ++i) cm_pointer(g->h.module, 0, CM_POINTER_MOVE, sx + (ex - sx) * i / 8, sy);
        cm_pointer(g->h.module, 0, CM_POINTER_UP, ex, sy);
        g->run(0.1);
    }
    int setting(const std::string &key, int fallback = -7) { return engine::Engine::get().settings().getInt(key, fallback); }
};

// The bet pills show the steps in the load message's currency; a choice counts only once confirmed.
TEST_F(SlotMenu, BetPillsApplyTheConfirmedChoiceOnly) {
    open("zudyakrage");
    // The popup grows in for 0.5 s; its close button waits for it.
    ASSERT_TRUE(g->tap("betOpen"));
    g->run(0.3);
    auto *close = engine::GameObject::findByName(root + "/HUD/BetPopup/Panel/Close");
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->getComponent<engine::ui::Button>()->interactable);
    g->run(0.3);
    EXPECT_TRUE(close->getComponent<engine::ui::Button>()->interactable);
    const std::string rows = "HUD/BetPopup/Panel/Content/Row0/";
    EXPECT_EQ(text(rows + "Pill0/Label"), "$0.10");
    EXPECT_EQ(text(rows + "Pill1/Label"), "$0.20");
    EXPECT_EQ(text(rows + "Pill2/Label"), "$0.50");
    tap("betPill0", 0.1);
    tap("betClose", 0.1);
    EXPECT_FALSE(shown("HUD/BetPopup"));
    tap("betOpen");
    tap("betPill2", 0.1);
    tap("betConfirm", 0.1);
    EXPECT_EQ(text("HUD/Bet"), "1.25");   // the total bet, without its symbol
    EXPECT_TRUE(requests().empty());
    EXPECT_NE(spinRequest().find(R"("betPerLine":50,)"), std::string::npos);
}

// Auto-spin pill "10": the auto-play request, then the server's go-ahead starts the spins, and the stop
// button ends the chain after the round under way.
TEST_F(SlotMenu, AutoSpinPillStartsTheChainAndStopEndsIt) {
    open("zudyakrage");
    tap("autoOpen");
    EXPECT_EQ(text("HUD/AutoPopup/Panel/Content/Row0/Pill1/Label"), "10");
    tap("autoPill1", 0.1);
    ASSERT_TRUE(g->tap("autoConfirm"));
    EXPECT_EQ(g->take(), (std::vector<std::string>{
                             R"({"type":"message","args":{"messageType":"enableAutoPlay","data":{"enableAutoPlay":true,"noOfGames":10,"winTarget":-1,"playTillAnyWin":false,"playTillFeature":false,"maxBalanceTarget":-1,"minBalanceTarget":-1,"LossLimit":0,"playTillJackpot":false,"betPerLine":20,"noOfLines":1024}}})",
                             state(id, "GameStart")}));
    ASSERT_TRUE(g->reply("autoplay_allowed"));
    g->run(0.1);
    auto sent = g->take();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], status("updateAppBalance", id));
    EXPECT_NE(sent[1].find(R"("isAutoSpin":true)"), std::string::npos) << sent[1];
    EXPECT_EQ(sent[2], state(id, "SpinStart"));
    EXPECT_EQ(sent[3], state(id, "GameStart"));
    ASSERT_TRUE(g->tap("autoStop"));
    ASSERT_TRUE(g->reply("spin_lose"));
    g->run(8);
    for (auto &t : g->take()) EXPECT_EQ(t.find("NewSpinRequest"), std::string::npos) << t;
    EXPECT_FALSE(Casino::Slots::SlotGlobals::Instance()->IsAutoSpinning);
}

// The jurisdiction picks the auto-spin choices; without a choices resource the popup is empty and its
// confirm sends nothing.
TEST_F(SlotMenu, AutoSpinChoicesFollowTheJurisdiction) {
    struct Case {
        const char *load;
        std::vector<std::string> pills;
    } cases[] = {{"GameInfo_nj", {"10", "20", "30"}}, {"GameInfo_default", {"5", "10", "25", "50", "100"}},
                 {"GameInfo_xx", {}}};
    for (const auto &c : cases) {
        open("zudyakrage", c.load);
        tap("autoOpen");
        std::vector<std::string> shown;
        for (int i = 0; i < 6; ++i)
            if (auto t = g->text(root + "/HUD/AutoPopup/Panel/Content/Row" + std::to_string(i / 3) + "/Pill" +
                                 std::to_string(i) + "/Label"))
                shown.push_back(*t);
        EXPECT_EQ(shown, c.pills) << c.load;
        ASSERT_TRUE(g->tap("autoConfirm"));
        if (c.pills.empty()) {
            EXPECT_TRUE(requests().empty()) << c.load;
        }
    }
}

// Menu tabs: each sends its page once; a second press of the shown tab and a press while a screen
// slides send nothing. The sound-effects switch twice reports twice and leaves the key alone; the
// gamble switch reaches the next request; the paytable shows the pays at the total bet.
TEST_F(SlotMenu, TabsSwitchesAndPaytable) {
    open("zudqrvcrownmints", "GameInfo_bet100");
    const std::string pay = root + "/Menu/PayTable(Clone)/Frame/";
    ASSERT_TRUE(g->tap("menu"));
    EXPECT_EQ(g->take(), std::vector<std::string>{state(id, "MenuPage")});
    g->run(0.5);
    ASSERT_TRUE(g->tap("tab:paytable"));
    EXPECT_EQ(g->take(), std::vector<std::string>{state(id, "PayoutsPage")});
    g->run(0.1);
    ASSERT_TRUE(g->tapPath(pay + "TabBar/Settings"));   // still sliding
    g->run(0.5);
    ASSERT_TRUE(g->tapPath(pay + "TabBar/Paytable"));   // already shown
    EXPECT_TRUE(g->take().empty());
    EXPECT_EQ(g->text(pay + "Rows/Row0/Value"), "$2.50");
    EXPECT_EQ(g->text(pay + "Rows/Row1/Value"), "$0.53");
    EXPECT_EQ(g->text(pay + "Rows/Rule"), "The min bet is $0.50 and the max bet is $25.00.");

    ASSERT_TRUE(g->tapPath(pay + "TabBar/Settings"));
    g->run(0.5);
    EXPECT_EQ(g->take(), std::vector<std::string>{state(id, "SettingsPage")});
    int before = setting(id + "SOUND_EFFECTS", 1);
    tap("setting:SOUND_EFFECTS", 0.1);
    tap("setting:SOUND_EFFECTS", 0.1);
    EXPECT_EQ(g->take(), (std::vector<std::string>{state(id, "SoundEffects"), state(id, "SoundEffects")}));
    EXPECT_EQ(setting(id + "SOUND_EFFECTS", 1), before);
    tap("setting:gamble", 0.1);
    EXPECT_TRUE(g->take().empty());
    tap("setting:QUICK_SPIN", 0.1);
    tap("setting:AMBIENT_EFFECTS", 0.1);
    EXPECT_EQ(g->take(), (std::vector<std::string>{state(id, "QuickSpin"), state(id, "AmbientSound")}));
    EXPECT_EQ(setting(id + "QUICK_SPIN"), 0);
    EXPECT_EQ(setting(id + "AMBIENT_EFFECTS"), 0);
    EXPECT_EQ(text("Message"), "Quick spin mode OFF");
    tap("menuClose");
    EXPECT_FALSE(shown("Menu/Settings(Clone)"));
    EXPECT_NE(spinRequest().find(R"("GM":"True")"), std::string::npos);
}

// The bet slider applies each step at once: the last step also turns max bet on and reports it, one
// step back reports nothing.
TEST_F(SlotMenu, BetSliderLastStepSendsMaxBet) {
    open("zudyakrage");
    tap("menu");
    tap("tab:bet");
    g->take();
    const std::string bet = "Menu/BetSettings(Clone)/Frame/Content/";
    drag(bet + "BetLine/Track/Handle", bet + "BetLine/Track", 1.0);
    EXPECT_EQ(g->take(), std::vector<std::string>{state(id, "MaxBet")});
    EXPECT_EQ(text(bet + "BetPerLine"), "0.50");
    EXPECT_EQ(text("HUD/Bet"), "$1.25");
    drag(bet + "BetLine/Track/Handle", bet + "BetLine/Track", 0.5);
    EXPECT_TRUE(g->take().empty());
    EXPECT_EQ(text(bet + "Total"), "0.50");
    drag(bet + "BetLine/Track/Handle", bet + "BetLine/Track", 1.0);
    g->take();
    ASSERT_TRUE(g->tapPath(root + "/Menu/BetSettings(Clone)/Frame/TabBar/Back"));
    g->run(0.6);
    EXPECT_NE(spinRequest().find(R"("betPerLine":50,)"), std::string::npos);
}

struct AutoScreen : SlotMenu {
    const std::string panel = "Menu/AutoSpin(Clone)/Frame/Viewport/Content/SettingsPanel/";
    void openScreen(const std::string &load = "GameInfo") {
        open("zudyakrage", load);
        tap("menu");
        tap("tab:autospin");
        g->take();
    }
    void type(const std::string &keys) {
        tap("autoLoss");
        for (char k : keys) tap(std::string("key:") + k, 0.05);
        tap("key:ok");
    }
};

// 25 spins with a loss limit of 5000 at a total bet of 50: OK closes the menu, then the auto-play
// request carries them.
TEST_F(AutoScreen, OkStartsTheAutoSpinWithTheLimits) {
    openScreen();
    drag(panel + "Spins/Track/Handle", panel + "Spins/Track", 0.5);
    EXPECT_EQ(text(panel + "Count"), "25");
    type("5000");
    EXPECT_EQ(text(panel + "LossRow/Amount"), "50.00");
    EXPECT_TRUE(requests().empty());
    ASSERT_TRUE(g->tap("autoOk"));
    g->run(0.2);
    EXPECT_TRUE(g->take().empty());   // not before the menu has closed
    g->run(0.3);
    auto sent = g->take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].find(R"("noOfGames":25,"winTarget":-1,)"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find(R"("LossLimit":5000,)"), std::string::npos) << sent[0];
    EXPECT_EQ(sent[1], state(id, "GameStart"));
    EXPECT_FALSE(shown("Menu/AutoSpin(Clone)"));
}

// A loss limit below the total bet shakes its row, turns it red and sends nothing; with the win limit
// refused too, only the loss row shakes.
TEST_F(AutoScreen, ALossLimitBelowTheBetIsRefused) {
    openScreen();
    type("49");
    tap("autoWinToggle", 0.1);
    ASSERT_TRUE(g->tap("autoOk"));
    auto *row = engine::GameObject::findByName(root + "/" + panel + "LossRow");
    auto *winRow = engine::GameObject::findByName(root + "/" + panel + "WinRow");
    ASSERT_TRUE(row && winRow);
    float furthest = 0, winFurthest = 0;
    for (int i = 0; i < 30; ++i) {
        g->run(1.0 / 60);
        furthest = std::max(furthest, row->transform().anchoredPosition().x);
        winFurthest = std::max(winFurthest, winRow->transform().anchoredPosition().x);
    }
    EXPECT_GT(furthest, 20.f);
    EXPECT_EQ(winFurthest, 0.f);
    g->run(1.0);
    EXPECT_EQ(row->transform().anchoredPosition().x, 0.f);
    auto *amount = engine::GameObject::findByName(root + "/" + panel + "LossRow/Amount");
    EXPECT_EQ(amount->getComponent<engine::ui::Text>()->color, engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(g->take().empty());
    EXPECT_TRUE(shown("Menu/AutoSpin(Clone)"));
}

// A balance of exactly one total bet: OK shows the deposit popup and sends nothing; its Yes asks for
// the deposit page.
TEST_F(AutoScreen, ABalanceOfOneBetOpensTheDepositPopup) {
    openScreen("GameInfo_balance50");
    ASSERT_TRUE(g->tap("autoOk"));
    g->run(0.5);
    EXPECT_TRUE(g->take().empty());
    ASSERT_TRUE(shown("Menu/DepositPopUp(Clone)"));
    ASSERT_TRUE(g->tap("depositYes"));
    EXPECT_EQ(g->take(), std::vector<std::string>{status("openDepositeUrl", id)});
    EXPECT_FALSE(shown("Menu/DepositPopUp(Clone)"));
}

// A spin the balance does not cover shows the same popup; its No only closes it.
TEST_F(SlotMenu, ASpinBeyondTheBalanceOpensTheDepositPopup) {
    open("zudyakrage", "GameInfo_balance40");
    EXPECT_FALSE(shown("Menu/DepositPopUp(Clone)"));
    ASSERT_TRUE(g->tap("spin"));
    g->run(0.1);
    EXPECT_TRUE(g->take().empty());
    ASSERT_TRUE(shown("Menu/DepositPopUp(Clone)"));
    ASSERT_TRUE(g->tap("depositNo"));
    EXPECT_TRUE(g->take().empty());
    EXPECT_FALSE(shown("Menu/DepositPopUp(Clone)"));
}

// Typing: no leading 0, at most nine digits, backspace and clear; the amount is always shown as an
// amount, and the limit follows each key.
TEST_F(AutoScreen, KeypadTypesWholeMinorUnits) {
    openScreen();
    const std::string shown = "Menu/AutoSpin(Clone)/Frame/Reference/LossSide/Amount";
    tap("autoLoss");
    struct Key {
        const char *key;
        const char *amount;
        std::int64_t limit;
    } keys[] = {{"key:0", "0.00", 0},          {"key:1", "0.01", 1},          {"key:2", "0.12", 12},
                {"key:3", "1.23", 123},        {"key:back", "0.12", 12},      {"key:clear", "0.00", 0},
                {"key:9", "0.09", 9},          {"key:9", "0.99", 99},         {"key:9", "9.99", 999},
                {"key:9", "99.99", 9999},      {"key:9", "999.99", 99999},    {"key:9", "9,999.99", 999999},
                {"key:9", "99,999.99", 9999999}, {"key:9", "999,999.99", 99999999},
                {"key:9", "9,999,999.99", 999999999}, {"key:9", "9,999,999.99", 999999999}};
    for (const auto &k : keys) {
        tap(k.key, 0.05);
        EXPECT_EQ(text(shown), k.amount) << k.key;
        EXPECT_EQ(Casino::Slots::SlotGlobals::Instance()->autoSpinLossLimit, k.limit) << k.key;
    }
    EXPECT_TRUE(g->take().empty());
}

// Quick spin is stored per game id, and a new module on the same data keeps it.
TEST_F(SlotMenu, QuickSpinOffIsStoredPerGame) {
    open("zudyakrage");
    ASSERT_TRUE(g->tap("quickSpin"));
    EXPECT_EQ(g->take(), std::vector<std::string>{state(id, "QuickSpin")});
    EXPECT_EQ(text("Message"), "Quick spin mode OFF");
    EXPECT_EQ(setting("zudyakrageQUICK_SPIN"), 0);
    EXPECT_EQ(setting("zudyakragepaQUICK_SPIN"), -7);
    cm_destroy(g->h.module);
    g->h.module = nullptr;
    g->h.take();
    g->h.create();
    cm_screen(g->h.module, 1080, 1920, CM_DEVICE_PORTRAIT);
    ASSERT_TRUE(g->road());
    ASSERT_TRUE(g->reply("reelset"));
    ASSERT_TRUE(g->tap("intro"));
    g->run(0.3);
    spinRequest();
    g->run(0.2);
    EXPECT_FLOAT_EQ(Casino::Slots::SlotMachineManagerUI::Instance()->speed, 0.05f);
}

// The clock, without a leading zero on the hour; the jackpot ticker through its pools, left alone while
// a jackpot plays; the rules page rebuilt at once on a turn to portrait.
TEST_F(SlotMenu, ClockTickerAndRulesPage) {
    open("zudyakrage", "GameInfo", "2026-12-26T09:05:00+01:00");
    EXPECT_EQ(text("HUD/Clock"), "9:05");
    auto jackpot = [&](const char *name) {
        g->send(nlohmann::ordered_json::parse(
            testsupport::readFile(std::string(CASINO_FIXTURES) + "/slots/" + name + ".json")));
        g->run(1.1);
    };
    auto logo = [&] {
        auto *o = engine::GameObject::findByName(root + "/HUD/Jackpot/Logo");
        auto *image = o ? o->getComponent<engine::ui::Image>() : nullptr;
        return image && image->sprite ? image->sprite->name() : std::string("<none>");
    };
    EXPECT_FALSE(shown("HUD/Jackpot/Logo"));
    struct Step {
        const char *message, *amount, *sprite;
    } steps[] = {{"jackpot_five", "$1,250,000.00", "jp0"}, {"jackpot_five", "$25,000.00", "jp1"},
                 {"jackpot_five", "$1,250.50", "jp2"},     {"jackpot_empty", "$1,250.50", "jp2"},
                 {"jackpot_not_array", "$1,250.50", "jp2"}, {"jackpot_five", "$100.00", "jp3"},
                 {"jackpot_unknown", "$9.99", "jp0"}};
    for (const auto &s : steps) {
        jackpot(s.message);
        EXPECT_EQ(text("HUD/Jackpot/Amount"), s.amount) << s.message;
        EXPECT_EQ(logo(), s.sprite) << s.message;
        EXPECT_TRUE(shown("HUD/Jackpot/Logo"));
    }
    Casino::Slots::SlotGlobals::Instance()->IsDoingJackpot = true;
    jackpot("jackpot_five");
    EXPECT_EQ(text("HUD/Jackpot/Amount"), "$9.99");
    Casino::Slots::SlotGlobals::Instance()->IsDoingJackpot = false;

    tap("menu");
    tap("tab:rules");
    const std::string page = root + "/Menu/GameRules3(Clone)";
    EXPECT_EQ(g->text(page + "/Version"), "Version 1.0.1");
    engine::Ref<engine::GameObject> shown(engine::GameObject::findByName(page));
    ASSERT_TRUE(shown);
    cm_screen(g->h.module, 1920, 1080, CM_DEVICE_LANDSCAPE_LEFT);
    g->run(0.5);
    EXPECT_EQ(engine::GameObject::findByName(page), shown.get());
    cm_screen(g->h.module, 1080, 1920, CM_DEVICE_PORTRAIT);
    g->run(1.0 / 30);
    EXPECT_FALSE(shown);
    auto *rebuilt = engine::GameObject::findByName(page);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->transform().anchoredPosition().x, 0.f);
    EXPECT_EQ(g->text(page + "/Version"), "Version 1.0.1");
}

// The rules page shows the load message's rules version and hides the jackpot section of a title
// without jackpots; a variant without a page opens nothing.
TEST_F(SlotMenu, RulesPageVersionJackpotSectionAndMissingVariant) {
    open("zudqrvcrownmints", "GameInfo_nojackpot");
    tap("menu");
    tap("tab:rules");
    const std::string page = "Menu/GameRules1(Clone)";
    EXPECT_EQ(text(page + "/Version"), "Version 2.0.4");
    EXPECT_FALSE(shown(page + "/Scroll/Viewport/Content/Panel/Jackpot"));
    EXPECT_TRUE(shown(page + "/Scroll/Viewport/Content/Panel/Cell0"));
    ASSERT_TRUE(g->tapPath(root + "/" + page + "/TabBar/Settings"));
    g->run(0.6);
    Casino::Slots::Information::Instance()->CurrentGameId = 7;
    tap("tab:rules");
    EXPECT_FALSE(shown(page));
    EXPECT_TRUE(g->h.logged("error Slots: no rules page for game variant 7"));
}

// Five auto spins: each later spin sends its request with "GameStart" and "SpinStart" a second later,
// and the chain ends with the answer given when the fifth has been played.
TEST_F(SlotMenu, AutoSpinChainPlaysTheChosenCount) {
    open("zudyakrage");
    tap("autoOpen");
    tap("autoPill0", 0.1);
    ASSERT_TRUE(g->tap("autoConfirm"));
    ASSERT_TRUE(g->reply("autoplay_allowed"));
    g->run(0.1);
    g->take();
    auto lose = nlohmann::ordered_json::parse(g->storedText("Replies/spin_lose"));
    int spins = 1;
    for (int answer = 2; answer <= 7 && spins < 10; ++answer) {
        auto reply = lose;
        reply["args"]["data"]["AutoPlayAllowed"] = {{"isAutoPlayAllowed", true}, {"nextGameCounter", answer}};
        g->send(reply);
        std::vector<std::string> sent;
        int requestFrame = -1, startFrame = -1;
        for (int f = 0; f < 60 * 10; ++f) {
            g->run(1.0 / 60);
            for (auto &t : g->take()) {
                if (t.find("NewSpinRequest") != std::string::npos) requestFrame = f;
                if (t == state(id, "SpinStart")) startFrame = f;
                sent.push_back(t);
            }
            if (startFrame >= 0) break;
        }
        if (requestFrame >= 0) {
            EXPECT_GE(startFrame - requestFrame, 59) << "spin " << spins + 1;
            EXPECT_LE(startFrame - requestFrame, 62) << "spin " << spins + 1;
        }
        bool requested = false;
        for (std::size_t i = 0; i < sent.size(); ++i)
            if (sent[i].find("NewSpinRequest") != std::string::npos) {
                requested = true;
                ++spins;
                ASSERT_LT(i + 1, sent.size());
                EXPECT_EQ(sent[i + 1], state(id, "GameStart"));
            }
        if (!requested) break;
    }
    EXPECT_EQ(spins, 5);
    EXPECT_FALSE(Casino::Slots::SlotGlobals::Instance()->IsAutoSpinning);
}

// The sound button flips the stored switch and its icon; home leaves the game.
TEST_F(SlotMenu, SoundAndHomeButtons) {
    open("zudyakrage");
    auto icon = [&] {
        auto *o = engine::GameObject::findByName(root + "/HUD/Buttons/Volume");
        auto *image = o ? o->getComponent<engine::ui::Image>() : nullptr;
        return image && image->sprite ? image->sprite->name() : std::string("<none>");
    };
    EXPECT_EQ(icon(), "sound_on");
    ASSERT_TRUE(g->tap("volume"));
    EXPECT_EQ(g->take(), std::vector<std::string>{state(id, "Sound")});
    EXPECT_EQ(setting("zudyakrageVOLUME_MUTED"), 0);
    EXPECT_EQ(icon(), "sound_off");
    ASSERT_TRUE(g->tap("volume"));
    EXPECT_EQ(setting("zudyakrageVOLUME_MUTED"), 1);
    EXPECT_EQ(icon(), "sound_on");
    g->take();
    ASSERT_TRUE(g->tap("home"));
    auto sent = g->take();
    EXPECT_NE(std::find(sent.begin(), sent.end(), status("gameUnloaded", id)), sent.end());
}

// A menu button pressed while the menu slides does nothing; the volume slider at 0 stores sound off.
TEST_F(SlotMenu, MenuWhileSlidingAndTheVolumeSlider) {
    open("zudyakrage");
    ASSERT_TRUE(g->tap("menu"));
    g->run(1.0 / 60);
    ASSERT_TRUE(g->tap("menu"));
    g->run(0.6);
    EXPECT_EQ(g->take(), std::vector<std::string>{state(id, "MenuPage")});
    const auto menu = engine::GameObject::findByName(root + "/Menu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->childCount(), 2u);   // the deposit popup and one settings screen
    const std::string c = "Menu/Settings(Clone)/Frame/Content/";
    drag(c + "Volume/Track/Handle", c + "Volume/Track", 0.0);
    EXPECT_EQ(setting("zudyakrageVOLUME_MUTED"), 0);
    EXPECT_EQ(engine::Engine::get().settings().getFloat("zudyakrageVOLUME_LEVEL", -1), 0.f);
    drag(c + "Volume/Track/Handle", c + "Volume/Track", 0.5);
    EXPECT_EQ(setting("zudyakrageVOLUME_MUTED"), 1);
    EXPECT_NEAR(engine::Engine::get().settings().getFloat("zudyakrageVOLUME_LEVEL", -1), 0.5f, 0.05f);
    EXPECT_TRUE(g->take().empty());
}

// Turning the device closes the keypad; limits typed and left without OK are kept and shown the next
// time; a win limit switched on at 0 is refused.
TEST_F(AutoScreen, TurnsAbandonedLimitsAndAZeroWinLimit) {
    openScreen();
    tap("autoLoss");
    tap("key:1", 0.05);
    tap("key:0", 0.05);
    tap("key:0", 0.05);
    ASSERT_TRUE(shown("Menu/AutoSpin(Clone)/Frame/Keypad"));
    cm_screen(g->h.module, 1920, 1080, CM_DEVICE_LANDSCAPE_LEFT);
    g->run(0.7);
    EXPECT_FALSE(shown("Menu/AutoSpin(Clone)/Frame/Keypad"));
    EXPECT_TRUE(shown(panel + "LossRow"));
    cm_screen(g->h.module, 1080, 1920, CM_DEVICE_PORTRAIT);
    g->run(0.7);
    ASSERT_TRUE(g->tapPath(root + "/Menu/AutoSpin(Clone)/Frame/TabBar/Back"));
    g->run(0.6);
    EXPECT_EQ(Casino::Slots::SlotGlobals::Instance()->autoSpinLossLimit, 100);
    tap("menu");
    tap("tab:autospin");
    EXPECT_EQ(text(panel + "LossRow/Amount"), "1.00");
    g->take();
    tap("autoLoss");
    tap("key:clear", 0.05);
    tap("key:ok");
    tap("autoLossToggle", 0.1);   // off: no loss limit
    tap("autoWinToggle", 0.1);
    ASSERT_TRUE(g->tap("autoOk"));
    auto *row = engine::GameObject::findByName(root + "/" + panel + "WinRow");
    ASSERT_TRUE(row);
    float furthest = 0;
    for (int i = 0; i < 30; ++i) {
        g->run(1.0 / 60);
        furthest = std::max(furthest, row->transform().anchoredPosition().x);
    }
    EXPECT_GT(furthest, 20.f);
    EXPECT_TRUE(g->take().empty());
}

} // namespace
