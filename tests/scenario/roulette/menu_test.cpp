/*
 * Taps through the menu, the settings popup, the rules pages and the reskinned table, then
 * compares three things: the messages sent out, the stored settings and the scene objects. The
 * fixture opens a table, loads it, delivers the bet limits and empties the outgoing messages with
 * take(), so a later take() holds just what the taps since then caused. Leaving out one of those
 * drains makes the exact message lists fail. Settings live under the game id plus a suffix, while
 * the running game keeps its own flags in RouletteManager, and several tests check that the two
 * agree or deliberately differ.
 */
#include <gtest/gtest.h>

#include "RouletteRoad.h"
#include "casino/module.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/SoundManager.h"

namespace {

using roulettetest::RouletteRoad;
using Texts = std::vector<std::string>;

engine::Settings &store() { return engine::Engine::get().settings(); }

class Menu : public RouletteRoad {
protected:
    // The edit callback changes the load message's JSON, which is how a test picks a brand, a
    // state or a timeout. The closing take() throws away the start-up messages.
    void openGame(const std::string &id = "zudeuroroulettepro", const std::function<void(OrderedJson &)> &edit = {}) {
        open(id);
        load(edit);
        limits();
        take();
    }
    // The 30 frames give the menu time to open before its settings button is tapped. Turbo takes
    // effect through the OK tap, so that tap can't be dropped.
    void turnTurboOn() {
        tap("menu");
        frames(30);
        tap("menu:settings");
        tap("settings:turbo");
        tap("settings:ok");
        take();
    }
    engine::GameObject *find(const std::string &path) const {
        return engine::GameObject::findByName("RouletteGame(Clone)/" + path);
    }
    // A missing object, a missing Image and an Image without a sprite all give an empty string, so
    // a broken path shows up as a wrong name in the comparison and not as a crash.
    std::string spriteOf(const std::string &path) const {
        auto *o = find(path);
        auto *i = o ? o->getComponent<engine::ui::Image>() : nullptr;
        return i && i->sprite ? i->sprite->name() : "";
    }
    // An index below zero or past the end gives null, which lets the caller stop with an assertion
    // before it touches the panel.
    static engine::GameObject *rulesPanel(int i) {
        auto &panels = ui().gameRules;
        return i >= 0 && static_cast<std::size_t>(i) < panels.size() ? panels[static_cast<std::size_t>(i)].get() : nullptr;
    }
};

TEST_F(Menu, TurboIsStoredOnlyOnOkAndThenShowsTheResultWithTheReply) {
    openGame();
    const std::string key = game + "_TurboMode";
    tap("menu");
    EXPECT_EQ(take(), (Texts{S("MenuPage")}));
    frames(30);
    tap("menu:settings");
    EXPECT_EQ(take(), (Texts{S("SettingsPage")}));
    tap("settings:turbo");
    EXPECT_EQ(take(), (Texts{S("TurboModeTapped")}));
    // The switch is only a pending choice at this point: both the stored value and the manager's
    // flag keep their old state until OK is tapped.
    EXPECT_EQ(store().getInt(key), 0);
    EXPECT_FALSE(RouletteManager::Instance()->IsTurboModeSpin);
    tap("settings:ok");
    EXPECT_EQ(store().getInt(key), 1);
    EXPECT_TRUE(RouletteManager::Instance()->IsTurboModeSpin);
    EXPECT_EQ(engine::GameObject::findByName("RouletteGame(Clone)/SettingsPopup(Clone)"), nullptr);

    tap("spot:17");
    tap("spin");
    frames(3);
    take();
    g->h.send(spinReply(17, 3600, 103000));
    frames(2);
    // In turbo the balance update and the idle status come within two frames of the reply, with no
    // wait for a wheel to run out.
    EXPECT_EQ(take(), (Texts{St("gameActive"), S("GameInProgress"), St("updateAppBalance"), St("gameIdle")}));
}

TEST_F(Menu, ATurboSpinWithoutAReplyAsksForAReloadAfterTheResponseTime) {
    // With a response time of 4 seconds there must be no alert at 3.8 seconds, and it must come
    // within the following second, so between 3.8 and 4.8 seconds after the spin.
    openGame("zudeuroroulettepro", [](OrderedJson &m) { m["args"]["defaultErrorResponseTime"] = 4; });
    turnTurboOn();
    tap("spot:17");
    tap("spin");
    take();
    seconds(3.8);
    EXPECT_FALSE(sent(S("MaxBetLimitReachedPopup")));
    double t = until(S("MaxBetLimitReachedPopup"), 1);
    EXPECT_GE(t, 0);
    // The alert shares its popup and its message name with the bet limit warning, so only the text
    // shows that this one is about the missing reply.
    EXPECT_EQ(ui().betLimitDescriptionText->text, "Something went wrong. Please reload the game.");
    tap("alert:ok");
    EXPECT_TRUE(sent(St("reloadGame")));
}

TEST_F(Menu, SettingsClosedWithoutChangesRewriteTheSameValues) {
    openGame();
    // The store is changed after the table has loaded, so the running flag is set by hand to match
    // it. OK must then write back 1 for drag and 0 for turbo.
    store().setInt(game + "_Dragtobet", 1);
    RouletteManager::Instance()->IsDragToBetOn = true;
    tap("menu");
    frames(30);
    tap("menu:settings");
    tap("settings:ok");
    EXPECT_EQ(store().getInt(game + "_Dragtobet"), 1);
    EXPECT_EQ(store().getInt(game + "_TurboMode"), 0);
}

TEST_F(Menu, DragToBetPlacesOnEverySpotThePressSlidesOverAndReportsNothing) {
    openGame();
    tap("menu");
    frames(30);
    tap("menu:settings");
    take();
    tap("settings:dragToBet");
    EXPECT_EQ(take(), (Texts{S("DragtoBetTapped")}));
    tap("settings:ok");
    EXPECT_EQ(store().getInt(game + "_Dragtobet"), 1);
    take();
    // The rectangle comes as a corner and a size, so the middle is the corner plus half the size:
    // x 10 with width 40 gives 30.
    auto centre = [&](const char *control) {
        double x, y, w, h;
        EXPECT_EQ(cm_object_rect(g->h.module, g->tapMap()->path(control)->c_str(), &x, &y, &w, &h), 0);
        return std::pair{x + w / 2, y + h / 2};
    };
    auto a = centre("spot:17"), b = centre("spot:18"), c = centre("spot:20");
    // One press goes down on 17, slides over 18 and is lifted on 20. Each spot gets a single chip
    // of 20, and lifting the pointer on the last spot must not add a second one.
    cm_pointer(g->h.module, 0, CM_POINTER_DOWN, a.first, a.second);
    cm_pointer(g->h.module, 0, CM_POINTER_MOVE, b.first, b.second);
    cm_pointer(g->h.module, 0, CM_POINTER_MOVE, c.first, c.second);
    cm_pointer(g->h.module, 0, CM_POINTER_UP, c.first, c.second);
    frames(2);
    auto &bets = RouletteManager::Instance()->bets;
    EXPECT_EQ(bets.stakeOn("17"), 20);
    EXPECT_EQ(bets.stakeOn("18"), 20);
    EXPECT_EQ(bets.stakeOn("20"), 20);
    EXPECT_EQ(bets.betServerData.size(), 3u);
    // A tapped bet sends Betplaced, but bets laid by dragging send nothing.
    EXPECT_TRUE(take().empty());
}

TEST_F(Menu, TheSoundButtonAlternatesAndTheMenuReappliesTheStoredSetting) {
    openGame();
    tap("menu");
    take();
    frames(30);
    // The sequence begins with OFF because the sound is on when the table opens. Its odd length
    // leaves OFF in the store, which the last check of this test depends on.
    for (const char *expected : {"OFF", "ON", "OFF"}) {
        tap("menu:sound");
        EXPECT_EQ(take(), (Texts{S("Sound")}));
        EXPECT_EQ(store().getString("ROULETTE_SOUND"), expected);
        EXPECT_EQ(spriteOf("MenuPanel/Sound/Symbol"), std::string(expected) == "OFF" ? "sound_off" : "sound_on");
    }
    tap("spin");   // with the menu open, spin only closes it
    EXPECT_TRUE(take().empty());
    // The sound is switched on behind the store's back. Opening the menu has to read the stored
    // OFF and mute it again.
    SoundManager::SetSoundMuted(false);
    tap("menu");
    EXPECT_TRUE(SoundManager::GetSoundMuted());
}

TEST_F(Menu, RulesPanelsByIndexWithTheirSections) {
    struct Case {
        const char *id, *brand, *jurisdiction;
        int panel;
        bool turbo, doubleRule;
    };
    // Brands and states are written in mixed case on purpose, since "dunvale" with "NJ" and
    // "DUNVALE" with "mi" must both be recognised. The state alone moves that brand from panel 4
    // without the double rule to panel 1 with it.
    for (Case c : {Case{"zudeuroroulettepro", "ktza", "default", 2, true, true},
                   Case{"zudeuroroulettepro", "DUVAZEZ", "default", 0, false, true},
                   Case{"zudamericanroulette", "dunvale", "NJ", 4, true, false},
                   Case{"zudamericanroulette", "DUNVALE", "mi", 1, true, true},
                   Case{"zudamericanroulettepa", "DUVAZEZ", "default", 0, true, true}}) {
        SCOPED_TRACE(std::string(c.id) + " " + c.brand + " " + c.jurisdiction);
        openGame(c.id, [&](OrderedJson &m) {
            m["args"]["brandID"] = c.brand;
            m["args"]["state_name"] = c.jurisdiction;
        });
        tap("menu");
        frames(30);
        take();
        tap("menu:help");
        EXPECT_EQ(take(), (Texts{S("HelpPage")}));
        engine::GameObject *panel = rulesPanel(c.panel);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_FALSE(ui().menuPanel->activeSelf());
        EXPECT_EQ(panel->find("Turbo")->activeSelf(), c.turbo);
        EXPECT_EQ(panel->find("Double")->activeSelf(), c.doubleRule);
        EXPECT_EQ(panel->find("Version")->getComponent<engine::ui::Text>()->text, "Version 1.0.1");
        // Each panel has its own Back button, so the path carries the index: panel 4 is closed
        // through Rules/4/Back.
        EXPECT_TRUE(g->tapPath("RouletteGame(Clone)/Rules/" + std::to_string(c.panel) + "/Back"));
        frames(1);
        EXPECT_FALSE(panel->activeSelf());
    }
}

TEST_F(Menu, ARulesIndexOutOfRangeShowsNoPanel) {
    openGame();
    // The handler is called directly with an index far past the panels. The page message still
    // goes out, but no panel may open.
    RouletteManager::Instance()->gamesDictionary[game] = 99;
    ui().OnHelpButtonAction();
    EXPECT_EQ(take(), (Texts{S("HelpPage")}));
    for (auto &p : ui().gameRules) EXPECT_FALSE(p->activeSelf());
}

TEST_F(Menu, WithoutTurboOfferedTheSwitchIsGreyAndAStoredChoiceCountsForNothing) {
    open("zudeuroroulettepro");
    // The choice is stored before the load, so the load meets a saved 1 for a brand that has no
    // turbo on this table.
    store().setInt(game + "_TurboMode", 1);
    load([](OrderedJson &m) { m["args"]["brandID"] = "DUVAZEZ"; });
    limits();
    EXPECT_FALSE(RouletteManager::Instance()->IsTurboModeSpin);
    tap("menu");
    frames(30);
    tap("menu:settings");
    take();
    auto *turbo = find("SettingsPopup(Clone)/Turbo");
    ASSERT_NE(turbo, nullptr);
    EXPECT_FALSE(turbo->getComponent<engine::ui::Button>()->interactable);
    EXPECT_FALSE(turbo->find("Tick")->activeSelf());
    EXPECT_FLOAT_EQ(turbo->find("Label")->getComponent<engine::ui::Text>()->color.r, 0.5f);
    tap("settings:turbo");
    EXPECT_TRUE(take().empty());
    tap("settings:ok");
    EXPECT_FALSE(RouletteManager::Instance()->IsTurboModeSpin);
    // OK must leave the stored 1 alone: the player's choice survives a visit to a table where the
    // switch is disabled.
    EXPECT_EQ(store().getInt(game + "_TurboMode"), 1);
}

TEST_F(Menu, TheReskinOnlyForItsId) {
    struct Case {
        const char *id, *table, *racetrackButton, *home;
    };
    for (Case c : {Case{"zudamberjetroulette", "table_bg_aj", "racetrack_button_aj", "button_aj"},
                   Case{"zudeuroroulettepro", "table_bg", "racetrack_button", "panel"}}) {
        SCOPED_TRACE(c.id);
        openGame(c.id);
        EXPECT_EQ(spriteOf("Table/RouletteTable"), c.table);
        EXPECT_EQ(spriteOf("TopBar/NeighboursButton"), c.racetrackButton);
        EXPECT_EQ(spriteOf("TopBar/Home"), c.home);
        bool reskin = std::string(c.id) == "zudamberjetroulette";
        EXPECT_EQ(ui().blackNumberBG->name(), reskin ? "number_black_aj" : "number_black");
        ASSERT_FALSE(ui().wheelResultInfo.ResultSprites.empty());
        EXPECT_EQ(ui().wheelResultInfo.ResultSprites[0]->name(), reskin ? "closeup_aj_0" : "closeup_0");
        auto *box = ui().betLimitPanel->find("Box");
        ASSERT_NE(box, nullptr);
        // The box's red channel is exactly zero in the reskin and nonzero otherwise, so one
        // comparison covers both rows.
        EXPECT_EQ(box->getComponent<engine::ui::Image>()->color.r == 0, reskin);
        // Only the hours and minutes are compared. The length of 8 accounts for the two digits of
        // seconds, which are left open.
        EXPECT_EQ(ui().localTimeText->text.substr(0, 6), "15:09:");
        EXPECT_EQ(ui().localTimeText->text.size(), 8u);
    }
}

} // namespace
