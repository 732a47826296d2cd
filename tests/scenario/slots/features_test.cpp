// The slot titles' features through the C API: free spins, re-triggers, sticky wilds, the big-win
// celebration, the pick-a-tile podium with the expanded grid, and the multiplier wheel.
#include <gtest/gtest.h>

#include <set>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "services/SoundManager.h"
#include "slots/SlotAnimation.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotLineUI.h"
#include "slots/SlotUI.h"
#include "slots/StickyWildUIHandler.h"
#include "support/GameHarness.h"
#include "support/TestSupport.h"

namespace {

using Json = nlohmann::ordered_json;
using Casino::Slots::SlotGlobals;

// The name goes without folder or extension: "bad_sticky_tile_40" reads
// slots/bad_sticky_tile_40.json under CASINO_FIXTURES. The result is plain text, which the caller
// parses.
std::string fixture(const std::string &name) {
    return testsupport::readFile(std::string(CASINO_FIXTURES) + "/slots/" + name + ".json");
}

// The same text as featureRequest(0), named for its use as the request that starts a free spin.
const std::string kFreeSpin = R"({"type":"message","args":{"messageType":"FeatureRequest","data":{"itemNo":0}}})";
// The closing braces end the data, the args and the message. The item is the tile number on the
// podium and the round, counted from 0, on the wheel.
std::string featureRequest(int item) {
    return R"({"type":"message","args":{"messageType":"FeatureRequest","data":{"itemNo":)" + std::to_string(item) + "}}}";
}

// Output can be read in two ways. g->take() gives the raw messages, while kinds() gives their
// short names. runUntil() moves messages out of the harness into the list behind kinds(), so after
// a runUntil() the messages it met are found through kinds() and no longer through take().
struct SlotFeatures : ::testing::Test {
    std::unique_ptr<GameHarness> g;
    std::string id;
    std::set<std::string> heard;

    void open(const std::string &game, const std::function<void(Json &)> &load = {}) {
        id = game;
        // The old harness has to go first. Without this line make_unique would build the new one
        // while the old one is still alive, and the two would share the global instances.
        g.reset();
        g = std::make_unique<GameHarness>(game);
        ASSERT_TRUE(g->road());
        // With a callback, the stored load message is parsed, changed by the callback and sent,
        // for example with a higher minimum bet. Without one, open() sends no load message itself.
        if (load) {
            auto j = Json::parse(g->storedText("GameInfo"));
            load(j);
            g->send(j);
            g->run(0.2);
        }
        g->send(Json::parse(R"({"type":"slidersWindowOpen","args":{}})"));
    }
    // Takes a freshly opened game to the point where it can spin. Tests with an unfinished game do
    // these steps themselves, because an alert has to be confirmed on the way.
    void ready() {
        ASSERT_TRUE(g->reply("reelset"));
        ASSERT_TRUE(g->tap("intro"));
        g->run(0.2);
        g->take();
    }
    // Frames that also note every sound that plays.
    void run(double seconds) {
        // The small margin stops rounding from adding a frame: twelve steps of 1/60 can sum to
        // just under 0.2 and would otherwise let a thirteenth run. A call with 1.0 / 60 runs
        // exactly one frame.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            g->h.tick(1.0 / 60);
            if (auto *sm = SoundManager::Instance())
                for (auto &s : sm->liveSounds()) heard.insert(s->Name);
        }
    }
    // Frames until a state or message type has been sent (false after the limit).
    bool runUntil(const std::string &kind, double limit = 15) {
        for (double t = 0; t < limit; t += 1.0 / 60) {
            // Kinds gathered by earlier calls are looked at first, so one that is still in the
            // list returns true without a frame being run. Call kinds() beforehand to wait for a
            // new message of the same kind.
            for (auto &k : sentKinds_)
                if (k == kind) return true;
            run(1.0 / 60);
            for (auto &sent : g->h.out) sentKinds_.push_back(kindOf(sent));
            g->h.out.clear();
        }
        return false;
    }
    // What was sent, as message types and state names ("updateAppBalance", "FeatureRequest", "SpinStart").
    std::vector<std::string> kinds() {
        for (auto &t : g->h.out) sentKinds_.push_back(kindOf(t));
        g->h.out.clear();
        // The swap empties the list as it is handed over, so the next call starts afresh. Messages
        // already fetched with g->take() do not appear here.
        std::vector<std::string> k;
        k.swap(sentKinds_);
        return k;
    }
    // Parsing with exceptions off turns bad text into a value that is not an object, and the text
    // itself is then returned, so it shows up in a failed comparison. A GameState gives its state,
    // a message its messageType, and anything else its type.
    static std::string kindOf(const std::string &text) {
        auto j = Json::parse(text, nullptr, false);
        if (!j.is_object()) return text;
        std::string type = j.value("type", "");
        if (type == "GameState") return j["args"].value("state", "");
        if (type == "message") return j["args"].value("messageType", "");
        return type;
    }
    // An id that ends in "pa" loses those two letters; other ids are used whole, so zudyakrage
    // gives "zudyakrage(Clone)".
    std::string root() const { return id.substr(0, id.size() - (id.ends_with("pa") ? 2 : 0)) + "(Clone)"; }
    std::string text(const std::string &path) { return g->text(root() + "/" + path).value_or("<none>"); }
    // An object that is being destroyed can still be found by name, so it is counted as gone here.
    bool active(const std::string &path) {
        auto *go = engine::GameObject::findByName(root() + "/" + path);
        return go && go->activeInHierarchy() && !go->isDestroying();
    }
    void spinWith(const std::string &reply) {
        ASSERT_TRUE(g->tap("spin"));
        run(0.2);
        // Drops the spin request and its states, so what is read next begins with the effects of
        // the reply.
        g->take();
        ASSERT_TRUE(g->reply(reply));
    }
    // The trigger spin of zudyakrage up to the free-spin mode.
    void intoFreeSpins() {
        spinWith("fs_trigger");
        ASSERT_TRUE(runUntil("FreeSpinsPopup"));
        // Empties the gathered names. Otherwise a later wait for the re-trigger's FreeSpinsPopup
        // would be met by this first one.
        kinds();
        ASSERT_TRUE(g->tap("popupOk"));
        run(0.1);
        // Confirming the popup has already sent the first free spin's request. It is dropped so
        // that a later wait for FeatureRequest means the next spin.
        kinds();
    }
    // Follows the global game UI without a check, so a game must be open. The reference belongs to
    // that game and must not be kept across open().
    Casino::Slots::StickyWildUIHandler &sticky() { return *Casino::Slots::SlotGameUI::Instance()->StickyWild.get(); }
    // The reel numbers its cells the other way round from the rows: with 4 rows, row 0 is cell 4
    // and row 3 is cell 1. The row count is read each time because the expanded grid changes it.
    // -1 means there is no such cell.
    int shown(int reel, int row) {
        auto *go = engine::GameObject::findByName(root() + "/Machine/Reel" + std::to_string(reel));
        auto *line = go ? go->getComponent<Casino::Slots::SlotLineUI>() : nullptr;
        auto *gl = SlotGlobals::Instance();
        auto *cell = line && gl ? line->CellAt(gl->NumberOfRows - row) : nullptr;
        return cell ? cell->SlotType : -1;
    }

private:
    // Filled by runUntil() and kinds(), emptied by kinds() alone. It outlives open(), so names
    // left over from one game are still there in the next.
    std::vector<std::string> sentKinds_;
};

// ---- Free spins ------------------------------------------------------------------------------------

TEST_F(SlotFeatures, FreeSpinRoundFromTriggerToTally) {
    open("zudyakrage");
    ready();
    spinWith("fs_trigger");
    ASSERT_TRUE(runUntil("FreeSpinsPopup"));
    auto k = kinds();
    EXPECT_EQ(k, (std::vector<std::string>{"GameInProgress", "FreeSpinsPopup"})) << "no GameOver at the trigger's stop";
    EXPECT_EQ(text("InGamePopUp/Panel/Trigger"), "You Won 3 Free Spins.");
    ASSERT_TRUE(g->tap("popupOk"));
    auto sent = g->take();
    // No frames have run since the tap, so these four messages come from the confirmation itself,
    // with the request ahead of the states.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], kFreeSpin);
    EXPECT_EQ(kindOf(sent[1]), "SpinStart");
    EXPECT_EQ(kindOf(sent[2]), "GameStart");
    EXPECT_EQ(kindOf(sent[3]), "FreeSpinMode");
    EXPECT_FALSE(active("InGamePopUp"));
    EXPECT_EQ(text("FreeSpinsPanel/Text"), "Free Spins 0/3");
    EXPECT_EQ(text("FreeSpinsPanel/ReSpin"), "Re - Spin");
    EXPECT_EQ(text("HUD/FreeSpins"), "3");
    // The image is looked up once and used again after the round, where the same object must show
    // the normal background.
    auto *background = engine::GameObject::findByName(root() + "/Background")->getComponent<engine::ui::Image>();
    EXPECT_EQ(background->sprite ? background->sprite->name() : "", "background_fs");

    // The first two replies each lead to another request with no tap. The third ends the round, so
    // it is handled apart.
    for (const char *reply : {"fs_spin_1", "fs_spin_2"}) {
        SCOPED_TRACE(reply);
        ASSERT_TRUE(g->reply(reply));
        ASSERT_TRUE(runUntil("FeatureRequest"));
        // The wait ends at the request; the extra tenth of a second leaves room for the SpinStart
        // and GameStart that follow it.
        run(0.1);
        k = kinds();
        EXPECT_EQ(k, (std::vector<std::string>{"GameInProgress", "FeatureRequest", "SpinStart", "GameStart"}));
    }
    EXPECT_EQ(text("FreeSpinsPanel/Text"), "Free Spins 2/3");
    ASSERT_TRUE(g->reply("fs_spin_3"));
    ASSERT_TRUE(runUntil("FreeSpinCompletedPopup"));
    EXPECT_EQ(kinds(), (std::vector<std::string>{"GameInProgress", "FreeSpinsPopup", "GameOver", "FreeSpinCompletedPopup"}));
    EXPECT_EQ(text("InGamePopUp/Panel/Tally"), "Free Spins is completed\nYou Won\n$1.00");
    ASSERT_TRUE(g->tap("spin")) << "buttons are off under the tally";
    EXPECT_TRUE(g->take().empty());
    ASSERT_TRUE(g->tap("popupOk"));
    EXPECT_EQ(kinds(), std::vector<std::string>{"updateAppBalance"});
    run(0.1);
    EXPECT_FALSE(active("FreeSpinsPanel"));
    EXPECT_EQ(background->sprite ? background->sprite->name() : "", "background");
    ASSERT_TRUE(g->tap("spin"));
    k = kinds();
    // One message stands ahead of the spin request, so the size is asserted before the second
    // entry is read.
    ASSERT_GE(k.size(), 2u);
    EXPECT_EQ(k[1], "NewSpinRequest");
}

TEST_F(SlotFeatures, ReTriggersAnnounceByTheirSymbolCount) {
    // Each pass opens a new game, so its 3 triggered spins are added to one re-trigger: five
    // symbols give 3 + 50, shown as 1/53. The first entry names std::pair, which gives the list
    // its type.
    for (auto [symbols, more] : {std::pair{5, 50}, {4, 20}, {3, 8}}) {
        SCOPED_TRACE(symbols);
        open("zudyakrage");
        ready();
        intoFreeSpins();
        ASSERT_TRUE(g->reply("fs_retrigger_" + std::to_string(symbols)));
        ASSERT_TRUE(runUntil("FreeSpinsPopup"));
        EXPECT_EQ(text("InGamePopUp/Panel/Trigger"), "You Won " + std::to_string(more) + " More Freespins.");
        kinds();
        ASSERT_TRUE(g->tap("popupOk"));
        auto sent = g->take();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0], kFreeSpin);
        // The server's count is the one played.
        EXPECT_EQ(text("FreeSpinsPanel/Text"), "Free Spins 1/" + std::to_string(3 + more));
    }
}

TEST_F(SlotFeatures, StickyWildsStayByTheirValue) {
    open("zudyakrage");
    ready();
    intoFreeSpins();
    // Cleared so that the checks for the StickyWild sound cover just the replies sent from here
    // on.
    heard.clear();
    ASSERT_TRUE(g->reply("fs_sticky"));
    run(0.2);
    EXPECT_FALSE(heard.count("StickyWild")) << "no overlays were up before";
    EXPECT_TRUE(active("Machine/StickyWilds/Tile7"));
    EXPECT_TRUE(active("Machine/StickyWilds/Tile12"));
    // The cell under tile 12 once the reels have landed, before the round's end starts the next spin.
    auto view = Json::parse(g->storedText("Replies/fs_sticky"))["args"]["data"]["SlotView"]["slots"];
    Casino::Slots::SlotAnimation *cell = nullptr;
    // Tiles run along the rows of five: tile 12 is reel 2, row 2, and tile 19 is reel 4, row 3,
    // the last of the twenty. Once both show the view's symbols the cell can be taken; 400 frames
    // is the limit.
    for (int i = 0; i < 400 && !cell; ++i) {
        run(1.0 / 60);
        if (shown(2, 2) == view[12].get<int>() && shown(4, 3) == view[19].get<int>())
            cell = Casino::Slots::SlotGameUI::Instance()->CellAtGridPosition(12);
    }
    ASSERT_TRUE(cell);
    ASSERT_TRUE(runUntil("ReSpinMode"));
    EXPECT_EQ(text("FreeSpinsPanel/ReSpin"), "Re - Spin 1/3");
    // The cell was picked up at the landing and is read after the re-spin mode begins, when the
    // wild's value has become the animation "sticky3".
    EXPECT_EQ(cell->TileInformation.AnimationName, "sticky3");
    // The round had nothing more to show: the next free spin has started.
    EXPECT_TRUE(runUntil("FeatureRequest"));
    EXPECT_FALSE(active("Machine/StickyWilds/Tile7"));
    // -1 means no sticky wild is held on that tile. Tile 7 is released with the new spin, while
    // tile 12 stays with the id 2.
    EXPECT_EQ(sticky().GetStickyWildId(7), -1);
    EXPECT_TRUE(active("Machine/StickyWilds/Tile12"));
    EXPECT_EQ(sticky().GetStickyWildId(12), 2);
    ASSERT_TRUE(g->reply("fs_sticky_2"));
    run(0.2);
    EXPECT_TRUE(heard.count("StickyWild")) << "an overlay was up";
    EXPECT_TRUE(active("Machine/StickyWilds/Tile3"));
}

TEST_F(SlotFeatures, StickyRepliesThatDoNotFitShowWhatTheyCan) {
    open("zudyakrage");
    ready();
    intoFreeSpins();
    ASSERT_TRUE(g->h.module);
    // The grid has 5 reels of 4 rows, tiles 0 to 19, so 40 lies outside. The wild on tile 7 in the
    // same reply must still appear.
    g->send(Json::parse(fixture("bad_sticky_tile_40")));
    run(0.2);
    EXPECT_TRUE(active("Machine/StickyWilds/Tile7"));
    EXPECT_TRUE(g->h.logged("warning Slots: sticky wild on tile 40, which the screen does not have"));
    ASSERT_TRUE(runUntil("FeatureRequest"));
    g->send(Json::parse(fixture("bad_sticky_one_list")));
    run(0.2);
    EXPECT_TRUE(g->h.logged("warning Slots: 2 sticky wilds without a value are left out"));
    ASSERT_TRUE(runUntil("FeatureRequest")) << "the round goes on";
    // A reply without its feature counter keeps the round remembered.
    g->send(Json::parse(fixture("fs_no_feature_type")));
    ASSERT_TRUE(runUntil("FeatureRequest"));
    // Compares the 13 characters up to the slash, which fixes the spin's number and leaves the
    // total open.
    EXPECT_EQ(text("FreeSpinsPanel/Text").substr(0, 13), "Free Spins 1/");
}

// ---- Celebration -------------------------------------------------------------------------------------

TEST_F(SlotFeatures, SuperBigWinTimelineAndTheSpinAfterIt) {
    open("zudyakrage", [](Json &j) { j["args"]["minBetAmount"] = 50; });   // total bet 100
    ready();
    heard.clear();
    spinWith("spin_super_win");                                            // 4000, 40 times the bet
    // Stops at the first frame with the panel up, so the times below count from its opening. The
    // assertion after the loop tells that from running out of frames.
    for (int i = 0; i < 600 && !active("CelebrationPanel"); ++i) run(1.0 / 60);
    ASSERT_TRUE(active("CelebrationPanel"));
    EXPECT_EQ(text("Message"), "Congratulation");
    run(3.1);
    EXPECT_TRUE(active("CelebrationPanel/WinPanel/BigWin"));
    EXPECT_FALSE(active("CelebrationPanel/WinPanel/SuperBigWin"));
    // The big-win sign is still up at 3.1 seconds and the super sign has replaced it by 3.4, so
    // the change has to fall between the two.
    run(0.3);
    EXPECT_FALSE(active("CelebrationPanel/WinPanel/BigWin"));
    EXPECT_TRUE(active("CelebrationPanel/WinPanel/SuperBigWin"));
    EXPECT_TRUE(heard.count("YR_CelebrationSuperBigWin"));
    g->take();
    ASSERT_TRUE(g->tap("spin"));
    auto during = g->take();
    EXPECT_TRUE(during.empty()) << "no spin during the celebration: " << (during.empty() ? "" : during[0]);
    // Waits up to 15 seconds for the panel to go, since a tap made before then is swallowed.
    for (int i = 0; i < 900 && active("CelebrationPanel"); ++i) run(1.0 / 60);
    ASSERT_FALSE(active("CelebrationPanel"));
    EXPECT_EQ(text("CelebrationPanel/WinPanel/Amount"), "<none>");
    ASSERT_TRUE(g->tap("spin"));
    auto grouped = kinds();
    EXPECT_EQ(std::count(grouped.begin(), grouped.end(), "NewSpinRequest"), 0) << "the grouped win comes first";
    // The first tap after the celebration went to the grouped win. Once that has had its time, the
    // same button spins again.
    run(1.6);
    ASSERT_TRUE(g->tap("spin"));
    auto k = kinds();
    ASSERT_GE(k.size(), 2u);
    EXPECT_EQ(k[1], "NewSpinRequest");
}

TEST_F(SlotFeatures, BigWinCountsToItsAmountWithoutTheSuperPhase) {
    open("zudyakrage", [](Json &j) { j["args"]["minBetAmount"] = 50; });
    ready();
    heard.clear();
    spinWith("spin_big_win");   // 2000, 20 times the bet
    bool super = false;
    std::string last;
    for (int i = 0; i < 900; ++i) {
        run(1.0 / 60);
        if (active("CelebrationPanel/WinPanel/SuperBigWin")) super = true;
        // Keeps the latest amount for as long as the panel is up, because the text cannot be read
        // once it is gone. What remains is where the count ended: 2000 is $20.00.
        if (active("CelebrationPanel")) last = text("CelebrationPanel/WinPanel/Amount");
    }
    EXPECT_FALSE(super);
    EXPECT_EQ(last, "$20.00");
    EXPECT_TRUE(heard.count("YR_CelebrationBigWin"));
    EXPECT_FALSE(heard.count("YR_CelebrationSuperBigWin"));
}

// The end comes a second after both the count-up (the cue's length: 4 s big, 6 s super) and a pulse
// cycle have ended: after the count-up for a big win, after the first cycle of the super phase.
TEST_F(SlotFeatures, CelebrationEndsASecondAfterCountUpAndPulse) {
    // For the big win, 4 seconds of counting and the one after make 5. The super count would give
    // 6 + 1 = 7, but the pulse cycle ends later, at 6.5, which makes 7.5.
    for (auto [reply, seconds] : {std::pair{"spin_big_win", 5.0}, {"spin_super_win", 7.5}}) {
        SCOPED_TRACE(reply);
        open("zudyakrage", [](Json &j) { j["args"]["minBetAmount"] = 50; });
        ready();
        spinWith(reply);
        for (int i = 0; i < 600 && !active("CelebrationPanel"); ++i) run(1.0 / 60);
        ASSERT_TRUE(active("CelebrationPanel"));
        double lasted = 0;
        // Adds up frames from the panel's first appearance, with 12 seconds as the limit. The
        // tolerance of 0.15 is nine frames.
        for (; lasted < 12 && active("CelebrationPanel"); lasted += 1.0 / 60) run(1.0 / 60);
        EXPECT_NEAR(lasted, seconds, 0.15);
    }
}

TEST_F(SlotFeatures, OnlyHalvenorCelebratesDuringAutoSpin) {
    for (auto [game, celebrates] : {std::pair{"zudyakrage", false}, {"zudqrvcrownmints", false},
                                    {"zudhalvenorcoinwhirl", true}}) {
        SCOPED_TRACE(game);
        open(game, [](Json &j) { j["args"]["minBetAmount"] = 50; });
        ready();
        auto *gl = SlotGlobals::Instance();
        // Puts the game into the first of three auto spins by setting the globals directly; the
        // single spin below then counts as part of that run.
        gl->IsAutoSpinning = true;
        gl->autoSpinCount = 1;
        gl->maxAutoSpinCount = 3;
        spinWith("spin_big_win");
        bool seen = false;
        // Five seconds of frames are watched. For the two titles without a celebration the loop
        // runs to its end, and that is what proves the panel stayed away.
        for (int i = 0; i < 300 && !seen; ++i) {
            run(1.0 / 60);
            seen = active("CelebrationPanel");
        }
        EXPECT_EQ(seen, celebrates);
    }
}

// ---- Pick-a-tile and the expanded grid ---------------------------------------------------------------

TEST_F(SlotFeatures, PickATileThenFreeSpinsOnTheExpandedGrid) {
    open("zudqrvcrownmints");
    ready();
    spinWith("pick_trigger");
    ASSERT_TRUE(runUntil("FreeSpinsPopup"));
    EXPECT_TRUE(active("InGamePopUp/Panel/PickaFeatureTrigger"));
    EXPECT_EQ(text("InGamePopUp/Panel/OkButton/Label"), "Continue");
    ASSERT_TRUE(g->tap("popupOk"));
    run(0.1);
    EXPECT_TRUE(SoundManager::GetMusicMuted());
    // Rows count from 0 and tiles from 1, so this is the second tile of the first row, and its
    // request carries item 2.
    ASSERT_TRUE(g->tap("pick0_2"));
    EXPECT_EQ(g->take(), std::vector<std::string>{featureRequest(2)});
    // After a pick, neither another tile of the row nor one of the next row may send anything
    // until the reply is in. The result of these taps is not asserted; the empty output is the
    // check.
    g->tapPath(root() + "/PickaTilePanel(Clone)/Rows/Row0/Tile1");
    run(2.5);
    g->tapPath(root() + "/PickaTilePanel(Clone)/Rows/Row0/Tile1");
    g->tapPath(root() + "/PickaTilePanel(Clone)/Rows/Row1/Tile1");
    EXPECT_TRUE(g->take().empty()) << "the row waits for its reply";
    ASSERT_TRUE(g->reply("pick_row_0"));
    const std::string row0 = "PickaTilePanel(Clone)/Rows/Row0/";
    // The reply fills in the whole row: the picked tile 2 and also the two that were not chosen.
    for (auto [tile, spins, multiplier] : {std::tuple{2, "10", "3"}, {1, "5", "2"}, {3, "8", "4"}}) {
        EXPECT_EQ(text(row0 + "Tile" + std::to_string(tile) + "/Texts/FreeSpins"), std::string(spins) + " FreeSpins");
        EXPECT_EQ(text(row0 + "Tile" + std::to_string(tile) + "/Texts/Multiplier"), "x" + std::string(multiplier) + " MultiPlier");
    }
    ASSERT_TRUE(g->tap("pick1_1"));
    EXPECT_EQ(g->take(), std::vector<std::string>{featureRequest(1)});
    ASSERT_TRUE(g->reply("pick_row_1"));
    run(2.1);
    ASSERT_TRUE(g->tap("pick2_3"));
    EXPECT_EQ(g->take(), std::vector<std::string>{featureRequest(3)});
    ASSERT_TRUE(g->reply("pick_row_2"));
    run(2.1);
    ASSERT_TRUE(g->tap("pick3_2"));
    EXPECT_TRUE(g->take().empty()) << "the collect row asks nothing";
    EXPECT_TRUE(active("PickaTilePanel(Clone)/Rows/Row3/Tile2/Texts/Collect"));
    EXPECT_EQ(text("PickaTilePanel(Clone)/Rows/Row3/Tile1/Texts/FreeSpins"), "5 freespins");
    EXPECT_EQ(text("PickaTilePanel(Clone)/Rows/Row3/Tile3/Texts/Multiplier"), "x5 multiplier");
    // Brackets the delay after the last pick: no popup at 2.9 seconds, but one at 3.1.
    run(2.9);
    EXPECT_FALSE(active("InGamePopUp"));
    run(0.2);
    ASSERT_TRUE(active("InGamePopUp"));
    EXPECT_EQ(text("InGamePopUp/Panel/PickaFeatureFreeSpins/FreeSpins"), "20 FREESPINS");
    EXPECT_EQ(text("InGamePopUp/Panel/PickaFeatureFreeSpins/Multiplier"), "X7 MULTIPLIER");
    kinds();
    ASSERT_TRUE(g->tap("popupOk"));
    run(0.1);
    EXPECT_FALSE(active("PickaTilePanel(Clone)"));
    EXPECT_FALSE(SoundManager::GetMusicMuted()) << "the player's music setting is back";
    auto *gl = SlotGlobals::Instance();
    // Five reels of five rows give 5 x 5 x 5 x 5 x 5 = 3125 ways. Back at four rows the same
    // product is 1024, as checked at the end of the round.
    EXPECT_EQ(gl->NumberOfRows, 5);
    EXPECT_EQ(text("InfoPanel/WinningWays"), "3125");
    EXPECT_TRUE(kinds().empty()) << "the new row drops in first";
    // FreeSpinMode is the last of the four messages, so waiting for it has the request and the
    // other states in the list as well.
    ASSERT_TRUE(runUntil("FreeSpinMode", 4));
    EXPECT_EQ(kinds(), (std::vector<std::string>{"FeatureRequest", "SpinStart", "GameStart", "FreeSpinMode"}));
    EXPECT_EQ(text("Message"), "Free Spins 1 / 20");
    ASSERT_TRUE(g->reply("xfs_spin_1"));
    auto view = Json::parse(g->storedText("Replies/xfs_spin_1"))["args"]["data"]["SlotView"]["slots"];
    ASSERT_EQ(view.size(), 25u);
    // The grid shows the view from the last landing to the next spin, which starts at once.
    auto landed = [&] {
        // The view lists the grid row by row, five to a row: reel 2 of row 1 is entry 7. One cell
        // that differs means the reels have not all landed.
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r)
                if (shown(c, r) != view[r * 5 + c].get<int>()) return false;
        return true;
    };
    bool seen = false;
    for (int i = 0; i < 400 && !seen; ++i) {
        run(1.0 / 60);
        seen = landed();
    }
    EXPECT_TRUE(seen) << "the 25 cells of the view";
    ASSERT_TRUE(runUntil("FeatureRequest"));
    ASSERT_TRUE(g->reply("xfs_spin_2"));
    ASSERT_TRUE(runUntil("FreeSpinCompletedPopup"));
    ASSERT_TRUE(g->tap("popupOk"));
    EXPECT_EQ(gl->NumberOfRows, 4);
    EXPECT_EQ(text("InfoPanel/WinningWays"), "1024");
}

TEST_F(SlotFeatures, InfoPanelMakesRoomForTheJackpotPanel) {
    open("zudqrvcrownmints");
    ASSERT_TRUE(g->reply("jackpot_pools"));
    ready();
    auto *info = engine::GameObject::findByName(root() + "/InfoPanel");
    ASSERT_TRUE(info);
    spinWith("spin_jackpot_1");
    for (int i = 0; i < 600 && !active("JackpotPanel(Clone)"); ++i) run(1.0 / 60);
    ASSERT_TRUE(active("JackpotPanel(Clone)"));
    // The info panel moves down by 75, from -300 to -375, and has to be back at -300 once the
    // jackpot panel has closed.
    EXPECT_EQ(info->transform().anchoredPosition().y, -375.f);
    // One spin a winner; the panel closes after the last.
    for (int i = 0; i < 120 && active("JackpotPanel(Clone)"); ++i) {
        // The result is ignored because the button need not be ready on each pass. The loop goes
        // on for up to 60 seconds, until the last winner's spin closes the panel.
        g->tap("jackpotSpin");
        run(0.5);
    }
    ASSERT_FALSE(active("JackpotPanel(Clone)"));
    EXPECT_EQ(info->transform().anchoredPosition().y, -300.f);
}

TEST_F(SlotFeatures, PickRepliesThatCannotBeShownAskForAReload) {
    open("zudqrvcrownmints");
    ready();
    // No podium open: dropped.
    g->send(Json::parse(g->storedText("Replies/pick_row_0")));
    run(0.1);
    EXPECT_TRUE(g->h.logged("warning Slots: a FeatureType reply with no podium open is dropped"));
    spinWith("pick_trigger");
    ASSERT_TRUE(runUntil("FreeSpinsPopup"));
    ASSERT_TRUE(g->tap("popupOk"));
    ASSERT_TRUE(g->tap("pick0_2"));
    g->take();
    // This time the podium is open and waiting for row 0, so the reply is not just dropped: an
    // alert comes up, and confirming it asks the host for a reload.
    g->send(Json::parse(fixture("bad_pick_one_detail")));
    run(0.1);
    ASSERT_TRUE(g->tap("alertOk"));
    EXPECT_EQ(g->take(), std::vector<std::string>{R"({"type":"reloadGame","args":{"gameName":"zudqrvcrownmints","status":true}})"});
}

TEST_F(SlotFeatures, TriggerThatOpensNothingEndsItsRound) {
    open("zudqrvcrownmints");
    ready();
    g->take();
    ASSERT_TRUE(g->tap("spin"));
    run(0.2);
    g->send(Json::parse(fixture("pick_trigger_no_popup")));
    run(5);
    EXPECT_FALSE(active("InGamePopUp"));
    // With no popup to confirm, the round has to clear its overlay by itself, and the next tap
    // must send a normal spin request.
    EXPECT_FALSE(active("Overlay"));
    g->take();
    ASSERT_TRUE(g->tap("spin"));
    auto k = kinds();
    ASSERT_GE(k.size(), 2u);
    EXPECT_EQ(k[1], "NewSpinRequest");
}

TEST_F(SlotFeatures, ResumedPodiumRestoresItsRows) {
    // Both lengths have to restore the same podium: rows 0 and 1 with their values, row 2 blank
    // and next to be picked.
    for (int entries : {6, 7}) {
        SCOPED_TRACE(entries);
        open("zudqrvcrownmints", [](Json &j) { j["args"]["hasUnfinishedGame"] = true; });
        ASSERT_TRUE(g->reply("reelset"));
        ASSERT_TRUE(g->tap("alertOk"));
        g->take();
        ASSERT_TRUE(g->reply("pick_resume_" + std::to_string(entries)));
        run(0.1);
        ASSERT_TRUE(active("PickaTilePanel(Clone)"));
        const std::string rows = "PickaTilePanel(Clone)/Rows/";
        EXPECT_EQ(text(rows + "Row0/Tile2/Texts/FreeSpins"), "10 FreeSpins");
        EXPECT_EQ(text(rows + "Row0/Tile1/Texts/FreeSpins"), "5 FreeSpins");
        EXPECT_EQ(text(rows + "Row1/Tile3/Texts/Multiplier"), "x2 MultiPlier");
        EXPECT_EQ(text(rows + "Row2/Tile1/Texts/FreeSpins"), "");
        run(2.1);
        g->take();
        ASSERT_TRUE(g->tap("pick2_1"));
        EXPECT_EQ(g->take(), std::vector<std::string>{featureRequest(1)});
    }
    open("zudqrvcrownmints", [](Json &j) { j["args"]["hasUnfinishedGame"] = true; });
    ASSERT_TRUE(g->reply("reelset"));
    ASSERT_TRUE(g->tap("alertOk"));
    // An unfinished game resumed with this reply must not bring up the podium.
    g->send(Json::parse(fixture("pick_resume_round_1")));
    run(0.1);
    EXPECT_FALSE(active("PickaTilePanel(Clone)"));
}

// ---- The multiplier wheel -------------------------------------------------------------------------------

struct WheelFeatureRound : SlotFeatures {
    // The angle is not wrapped to one turn, so a full turn and 30 degrees more reads -390. A
    // missing disc reads 0.
    float disc() {
        auto *go = engine::GameObject::findByName(root() + "/WheelFeature/BigWheel/Disc");
        return go ? go->transform().localEulerAngles().z : 0.f;
    }
    // Taps the wheel spin and answers after half a second; runs to the stop.
    void spinWheel(const std::string &reply) {
        ASSERT_TRUE(g->tap("wheelSpin"));
        run(0.5);
        ASSERT_TRUE(g->reply(reply));
    }
};

TEST_F(WheelFeatureRound, TwoWheelsToTheFeatureWin) {
    open("zudhalvenorcoinwhirl");
    ready();
    spinWith("wheel_trigger");
    for (int i = 0; i < 600 && !active("WheelFeature/WheelSpinBtn"); ++i) run(1.0 / 60);
    ASSERT_TRUE(active("WheelFeature/WheelSpinBtn"));
    // The first three symbols must be lit and the other two dark, so the comparison covers both
    // cases in one loop.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(active("WheelFeature/Symbols/Symbol" + std::to_string(k)), k < 3) << k;
    EXPECT_EQ(text("Message"), "Press to start Coin Whirl");
    kinds();
    ASSERT_TRUE(g->tap("wheelSpin"));
    auto sent = g->take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], featureRequest(0));
    EXPECT_EQ(kindOf(sent[1]), "GameInProgress");
    run(0.5);
    ASSERT_TRUE(g->reply("wheel_1"));   // 200, total 500
    run(2.9);                           // one full turn, then the stop of 1.1 s
    // One full turn of 360 degrees and another 30 to the winning sector.
    EXPECT_FLOAT_EQ(disc(), -390.f);
    run(4.7);
    EXPECT_EQ(text("WheelFeature/WinPopUp/Message"), "YOU HAVE WON");
    EXPECT_EQ(text("WheelFeature/WinPopUp/Amount"), "$5.00");
    // The button's return marks the end of the first round, and the total is read after that.
    for (int i = 0; i < 600 && !active("WheelFeature/WheelSpinBtn"); ++i) run(1.0 / 60);
    EXPECT_EQ(text("WheelFeature/Total"), "$5.00");
    g->take();
    spinWheel("wheel_2");               // 3, total 1,500, and the end
    EXPECT_EQ(kindOf(g->take()[0]), "FeatureRequest");
    std::string roundWin;
    for (int i = 0; i < 900 && !active("WheelFeature/WinPopUp/OkBtn"); ++i) {
        run(1.0 / 60);
        // The same popup shows the round's win and later the feature's total, so just the first
        // amount is kept. It is what the round added: 1500 less 500 is 1000, or $10.00.
        if (active("WheelFeature/WinPopUp") && roundWin.empty()) roundWin = text("WheelFeature/WinPopUp/Amount");
    }
    EXPECT_EQ(roundWin, "$10.00");
    EXPECT_EQ(text("WheelFeature/WinPopUp/Message"), "Total Feature Win");
    EXPECT_EQ(text("WheelFeature/WinPopUp/Amount"), "$15.00");
    auto k = kinds();
    // The end of the feature reports one GameOver and does not start a spin by itself.
    EXPECT_EQ(std::count(k.begin(), k.end(), "GameOver"), 1);
    EXPECT_EQ(std::count(k.begin(), k.end(), "NewSpinRequest"), 0);
    ASSERT_TRUE(g->tap("wheelOk"));
    EXPECT_EQ(kinds(), std::vector<std::string>{"updateAppBalance"});
}

TEST_F(WheelFeatureRound, ResumedFeatureStartsAtItsRound) {
    open("zudhalvenorcoinwhirl", [](Json &j) { j["args"]["hasUnfinishedGame"] = true; });
    ASSERT_TRUE(g->reply("reelset"));
    ASSERT_TRUE(g->tap("alertOk"));
    run(0.1);
    ASSERT_TRUE(g->reply("wheel_resume"));
    ASSERT_TRUE(g->tap("intro"));
    for (int i = 0; i < 300 && !active("WheelFeature/WheelSpinBtn"); ++i) run(1.0 / 60);
    g->take();
    ASSERT_TRUE(active("WheelFeature/WheelSpinBtn"));
    ASSERT_TRUE(g->tap("wheelSpin"));
    auto sent = g->take();
    ASSERT_FALSE(sent.empty());
    // Item 1 is the second round; a feature played from its start asks for item 0 first.
    EXPECT_EQ(sent[0], featureRequest(1));
}

TEST_F(WheelFeatureRound, RepliesThatDoNotFit) {
    open("zudhalvenorcoinwhirl");
    ready();
    // No wheel has been started yet, so this otherwise valid reply must be dropped with a warning.
    g->send(Json::parse(g->storedText("Replies/wheel_1")));
    run(0.1);
    EXPECT_TRUE(g->h.logged("warning Slots: a FeatureType reply with no wheel turning is dropped"));
    spinWith("wheel_trigger");
    for (int i = 0; i < 600 && !active("WheelFeature/WheelSpinBtn"); ++i) run(1.0 / 60);
    ASSERT_TRUE(g->tap("wheelSpin"));
    run(0.5);
    g->send(Json::parse(fixture("bad_wheel_multiplier_9")));
    run(2.9);
    // Exactly one full turn with nothing added, where the known multiplier went 30 degrees further
    // in the same time.
    EXPECT_FLOAT_EQ(disc(), -360.f) << "an unknown multiplier stops on the first sector";
    EXPECT_TRUE(g->h.logged("warning Slots: the wheel has no multiplier 9; it stops on the first sector"));
}

TEST_F(SlotFeatures, HalvenorLineWinsAddUpInOnePass) {
    open("zudhalvenorcoinwhirl");
    ready();
    spinWith("spin_win3");   // lines of 1.00, 0.60 and 0.40
    // rfind with position 0 tests how the message begins, so the rest of the line's text does not
    // matter.
    for (int i = 0; i < 600 && text("Message").rfind("Line 1", 0) != 0; ++i) run(1.0 / 60);
    std::vector<std::string> totals;
    // Each total is read 0.6 seconds into its line, then the loop waits for the next heading. The
    // sums are 1.00, then 0.60 more for 1.60, then 0.40 more for 2.00; "Good luck" marks the end
    // of the pass.
    for (const char *next : {"Line 2", "Line 3", "Good luck"}) {
        run(0.6);
        totals.push_back(text("PaylineTotal"));
        for (int i = 0; i < 300 && text("Message").rfind(next, 0) != 0; ++i) run(1.0 / 60);
    }
    EXPECT_EQ(totals, (std::vector<std::string>{"$1.00", "$1.60", "$2.00"}));
    EXPECT_EQ(text("Message"), "Good luck Pays Left/Pays Right/Pays Middle");
    run(3);
    EXPECT_EQ(text("Message"), "Good luck Pays Left/Pays Right/Pays Middle") << "one pass only";
    EXPECT_FALSE(active("PaylineTotal"));
}

} // namespace
