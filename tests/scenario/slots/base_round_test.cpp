// The base-game round of the slot titles through the C API: load, reel sets, spin, presented result,
// time-out, server errors, unfinished games and replies that do not fit.
#include <gtest/gtest.h>

#include <set>

#include "engine/GameObject.h"
#include "services/SoundManager.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotLineUI.h"
#include "slots/SlotUI.h"
#include "SlotTexts.h"
#include "support/GameHarness.h"
#include "support/TestSupport.h"

namespace {

using Json = nlohmann::ordered_json;

// The tests play the base round of several slot titles: open() loads a title, ready() delivers the
// reel sets and leaves the intro, then a tap on spin, a reply from the fixtures folder and some
// simulated time carry the round to its end. The order matters, because a spin is refused until
// the reel sets are in. Sent messages are checked as exact text and in order, and shown() reads
// the landed symbols from the scene. Damaged, late and missing replies are expected to lead to a
// reload alert.
std::string fixture(const std::string &name) {
    return testsupport::readFile(std::string(CASINO_FIXTURES) + "/slots/" + name + ".json");
}

// The request for the untouched default stake, 20 on each of 1024 lines. It is compared as a
// whole, so a changed stake or key order shows up as a failure.
const std::string kSpinRequest =
    R"({"type":"message","args":{"messageType":"NewSpinRequest","data":{"betPerLine":20,"noOfLines":1024,"extendedAttributes":{"GM":"False"},"isAutoSpin":false}}})";

using slottexts::state;
using slottexts::status;

struct SlotRoad : ::testing::Test {
    std::unique_ptr<GameHarness> g;
    std::string id = "zudyakrage";

    // Sets id along with the harness, because root() and the expected texts are built from it and
    // would otherwise describe another title.
    void open(const std::string &game = "zudyakrage") {
        id = game;
        g.reset();   // one module at a time holds the data folder
        g = std::make_unique<GameHarness>(game);
        ASSERT_TRUE(g->road());
    }
    void send(const std::string &text) { g->h.send(text); }
    void fixtureReply(const std::string &name) { send(fixture(name)); }
    // The reel sets the server sends unasked after the load.
    void pushReelSets() {
        // A missing stored reply fails here instead of reaching the game as an empty message.
        std::string text = g->storedText("Replies/reelset");
        ASSERT_FALSE(text.empty());
        send(text);
    }
    // Reel sets in, intro left.
    void ready() {
        pushReelSets();
        ASSERT_TRUE(g->tap("intro"));
        g->run(0.2);
        g->take();
    }
    // The root object carries the game id, except that an id ending in "pa" loses those two
    // letters: zudhalvenorcoinwhirlpa gives zudhalvenorcoinwhirl(Clone), while zudyakrage gives
    // zudyakrage(Clone).
    std::string root() const { return id.substr(0, id.size() - (id.ends_with("pa") ? 2 : 0)) + "(Clone)"; }
    // Rows here count from 0, while the reel's cells are numbered the other way: with four rows,
    // row 0 reads CellAt(4) and row 3 reads CellAt(1). A missing reel, cell or globals object
    // gives -1. The local g hides the harness of the same name.
    int shown(int reel, int row) {
        auto *go = engine::GameObject::findByName(root() + "/Machine/Reel" + std::to_string(reel));
        auto *line = go ? go->getComponent<Casino::Slots::SlotLineUI>() : nullptr;
        auto *g = Casino::Slots::SlotGlobals::Instance();
        auto *cell = line && g ? line->CellAt(g->NumberOfRows - row) : nullptr;
        return cell ? cell->SlotType : -1;
    }
    // Searches the queue without emptying it, unlike take(), so a test can wait for a state and
    // still compare the full list afterwards.
    bool sentState(const std::string &s) const {
        for (auto &t : g->h.out)
            if (t == state(id, s)) return true;
        return false;
    }
    std::string message() { return g->text(root() + "/Message").value_or("<none>"); }
};

TEST_F(SlotRoad, LoadReelSetsAndOneLosingSpin) {
    g = std::make_unique<GameHarness>(id);
    ASSERT_TRUE(g->road());
    auto sent = g->take();
    ASSERT_GE(sent.size(), 5u);
    std::vector<std::string> tail(sent.end() - 5, sent.end());
    // The display reports the stored quick-spin setting as it starts.
    EXPECT_EQ(tail, (std::vector<std::string>{status("plexaOpen", id), status("gameLoading", id),
                                              status("updateAppBalance", id), status("gameLoaded", id),
                                              state(id, "QuickSpin")}));
    ASSERT_TRUE(g->tap("intro"));
    g->run(0.2);
    // The intro is already gone, so the missing reel sets are the one thing that holds this spin
    // back.
    ASSERT_TRUE(g->tap("spin"));
    g->run(0.2);
    EXPECT_TRUE(g->take().empty()) << "no spin before the reel sets";
    pushReelSets();
    EXPECT_EQ(g->take(), std::vector<std::string>{status("updateAppBalance", id)});
    ASSERT_TRUE(g->tap("spin"));
    EXPECT_EQ(g->take(), (std::vector<std::string>{status("updateAppBalance", id), kSpinRequest, state(id, "SpinStart"),
                                                    state(id, "GameStart")}));
    // The reels keep turning while no reply has come, and three seconds of that must send nothing.
    g->run(3);
    EXPECT_TRUE(g->take().empty()) << "no reply, no stop";
    ASSERT_TRUE(g->reply("spin_lose"));
    // Taken before any time runs: the reply itself starts the progress state, while GameOver needs
    // the reels to land first.
    EXPECT_EQ(g->take(), std::vector<std::string>{state(id, "GameInProgress")});
    g->run(5);
    EXPECT_EQ(g->take(), std::vector<std::string>{state(id, "GameOver")});
    EXPECT_EQ(message(), "Please place your bet");
}

TEST_F(SlotRoad, EveryTitleLandsOnTheViewOrTheStrip) {
    for (const char *game : {"zudyakrage", "zudqrvcrownmints", "zudhalvenorcoinwhirlpa"}) {
        for (const char *reply : {"spin_lose", "spin_no_view"}) {
            SCOPED_TRACE(std::string(game) + " " + reply);
            open(game);
            ready();
            ASSERT_TRUE(g->tap("spin"));
            g->run(0.1);
            fixtureReply(reply);
            g->run(5);
            // The expected symbols are read from the same files the game was sent, so changing a
            // fixture changes the expectation with it.
            auto data = Json::parse(fixture(reply))["args"]["data"];
            auto sets = Json::parse(fixture("reelset"))["args"]["data"]["reelsData"];
            for (int c = 0; c < 5; ++c)
                for (int r = 0; r < 4; ++r) {
                    int expected;
                    if (!data["SlotView"]["slots"].empty()) {
                        // The view is a flat list, row by row, five symbols to a row: reel 2 in
                        // row 1 is entry 1 x 5 + 2 = 7.
                        expected = data["SlotView"]["slots"][r * 5 + c].get<int>();
                    } else {
                        int stop = data["ReelStopPositions"]["reelStopPos"][c].get<int>();
                        // Without a view the symbols come from the first reel set, starting at the
                        // stop and wrapping round a strip of 20. A stop of 18 puts entry (18 + 3)
                        // % 20 = 1 in row 3.
                        expected = sets[0]["reelSet"][c]["reel"][(stop + r) % 20].get<int>();
                    }
                    EXPECT_EQ(shown(c, r), expected) << "reel " << c << " row " << r;
                }
        }
    }
}

TEST_F(SlotRoad, ManualThreeLineWinThenSpinDuringTheCycle) {
    open();
    ready();
    ASSERT_TRUE(g->tap("spin"));
    g->run(0.1);
    g->take();
    fixtureReply("spin_win3");
    // Steps by 0.05 seconds, for at most ten seconds, and stops right at GameOver. The waits for
    // the line messages below are counted from that moment, so one fixed long run would break
    // them.
    for (int i = 0; i < 200 && !sentState("GameOver"); ++i) g->run(0.05);
    auto sent = g->take();
    EXPECT_EQ(sent, (std::vector<std::string>{state(id, "GameInProgress"), state(id, "GameOver"),
                                              status("updateAppBalance", id)}));
    ASSERT_TRUE(g->tap("spin"));
    EXPECT_TRUE(g->take().empty()) << "spin is refused while all lines show";
    // Carries the display past the all-lines phase to the first line. Another 1.5 seconds reach
    // the second, and from this cycle on a spin is accepted.
    g->run(1.6);
    EXPECT_EQ(message(), "Line 1 wins $1.00");
    g->run(1.5);
    EXPECT_EQ(message(), "Line 2 wins $0.60");
    ASSERT_TRUE(g->tap("spin"));
    auto next = g->take();
    ASSERT_EQ(next.size(), 4u);
    EXPECT_EQ(next[1], kSpinRequest);
    EXPECT_EQ(g->text(root() + "/PaylineAmount/Value"), std::nullopt) << "the line label goes with the cycle";
}

TEST_F(SlotRoad, ScatterOnlyWinEndsItsRound) {
    open();
    ready();
    ASSERT_TRUE(g->tap("spin"));
    g->run(0.1);
    fixtureReply("spin_scatter_only");
    g->run(7);
    g->take();
    // The proof that the round closed is that a new spin is accepted and sends its request.
    ASSERT_TRUE(g->tap("spin"));
    auto next = g->take();
    ASSERT_EQ(next.size(), 4u);
    EXPECT_EQ(next[1], kSpinRequest);
}

TEST_F(SlotRoad, NoReplyInTimeAsksForAReload) {
    open();
    std::string load = g->storedText("GameInfo");
    auto j = Json::parse(load);
    // Shortens the reply limit to three seconds. The game info is sent again before the spin so
    // that the new limit holds for it.
    j["args"]["defaultErrorResponseTime"] = 3;
    send(j.dump());
    g->run(0.2);
    ready();
    ASSERT_TRUE(g->tap("spin"));
    g->take();
    // 2.8 seconds stay under the limit and the next 0.4 pass it, so the alert has to appear
    // between the two checks.
    g->run(2.8);
    EXPECT_FALSE(g->tap("alertOk"));
    g->run(0.4);
    EXPECT_EQ(g->text(root() + "/AlertPanel(Clone)/Panel/Title"), std::optional<std::string>("Info"));
    // A late reply still plays its round to the end behind the alert. The alert stays up, and its
    // OK still asks for the reload.
    fixtureReply("spin_lose");
    g->run(5);
    EXPECT_EQ(g->take(), (std::vector<std::string>{state(id, "GameInProgress"), state(id, "GameOver")}));
    ASSERT_TRUE(g->tap("alertOk"));
    EXPECT_EQ(g->take(), std::vector<std::string>{R"({"type":"reloadGame","args":{"gameName":"zudyakrage","status":true}})"});
}

TEST_F(SlotRoad, ServerErrorButtonsActByTheirIds) {
    open();
    ready();
    fixtureReply("error_actions");
    g->run(0.1);
    ASSERT_TRUE(g->tap("errorButton0"));
    EXPECT_EQ(g->take(), std::vector<std::string>{R"({"type":"reloadGame","args":{"gameName":"zudyakrage","status":true}})"});
    g->run(0.1);
    // Sent again because the first dialog was used up by its button.
    fixtureReply("error_actions");
    g->run(0.1);
    ASSERT_TRUE(g->tap("errorButton1"));
    auto sent = g->take();
    ASSERT_FALSE(sent.empty());
    // Only the last message is fixed; closing may send others before it.
    EXPECT_EQ(sent.back(), R"({"type":"plexaClose","args":{"gameName":"zudyakrage","status":true}})");
}

TEST_F(SlotRoad, UnfinishedGameResumes) {
    open();
    auto j = Json::parse(g->storedText("GameInfo"));
    // Turns the stored game info into one with an unfinished game, by changing a single flag.
    j["args"]["hasUnfinishedGame"] = true;
    send(j.dump());
    g->run(0.2);
    g->take();
    pushReelSets();
    // In a normal load the reel sets trigger a balance update. Here they stay silent until the
    // notice is accepted, and the OK then asks for the unfinished game.
    EXPECT_TRUE(g->take().empty());
    ASSERT_TRUE(g->tap("alertOk"));
    EXPECT_EQ(g->take(), std::vector<std::string>{R"({"type":"unFinishedGameStart"})"});
    g->run(0.1);
    fixtureReply("spin_unfinished_mg");
    // No time runs between the reply and this check, so the resumed round is settled at once, with
    // no reels to wait for.
    EXPECT_EQ(g->take(), (std::vector<std::string>{state(id, "GameInProgress"), status("updateAppBalance", id),
                                                    state(id, "GameOver")}));
    g->run(0.5);
    ASSERT_TRUE(g->tap("intro"));
    g->run(0.2);
    ASSERT_TRUE(g->tap("spin"));
    auto sent = g->take();
    ASSERT_GE(sent.size(), 2u);
    // The resumed game's stake of 50 per line carries over to the next spin, in place of the
    // default 20.
    EXPECT_NE(sent[1].find(R"("betPerLine":50)"), std::string::npos) << sent[1];
}

TEST_F(SlotRoad, RepliesThatDoNotFitEndInAReload) {
    for (const char *bad : {"bad_three_stops", "bad_stop_9999", "bad_symbol_99"}) {
        SCOPED_TRACE(bad);
        // Each bad reply ends in a reload request, so the next one starts on a newly loaded game.
        open();
        ready();
        ASSERT_TRUE(g->tap("spin"));
        g->take();
        fixtureReply(bad);
        g->run(0.2);
        // Not even the progress state goes out: the reply is turned down before the round moves
        // on, and only the alert is left.
        EXPECT_TRUE(g->take().empty());
        ASSERT_TRUE(g->tap("alertOk"));
        EXPECT_EQ(g->take(), std::vector<std::string>{R"({"type":"reloadGame","args":{"gameName":"zudyakrage","status":true}})"});
    }
}

TEST_F(SlotRoad, LandingCuesFollowWhatEachReelShows) {
    open();
    send(R"({"type":"slidersWindowOpen","args":{}})");
    ready();
    std::set<std::string> heard;
    // Steps one frame at a time and collects the names of the sounds alive after each, since a
    // short cue could start and finish within a longer step.
    auto listen = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            g->h.tick(1.0 / 60);
            if (auto *sm = SoundManager::Instance())
                for (auto &s : sm->liveSounds()) heard.insert(s->Name);
        }
    };
    ASSERT_TRUE(g->tap("spin"));
    listen(0.1);
    fixtureReply("spin_lose");   // wilds in view on reels 1 and 2, neither wild nor scatter elsewhere
    listen(5);
    for (const char *cue : {"SpinClick", "ReelSpinning", "ReelLanding0", "WildOnReel", "ReelLanding3", "ReelLanding4"})
        EXPECT_TRUE(heard.count(cue)) << cue;
    // On reels 1 and 2 the wild cue takes the place of the plain landing cue, so those two
    // landings must not be heard.
    for (const char *cue : {"ReelLanding1", "ReelLanding2", "ScatterOnReel1"}) EXPECT_FALSE(heard.count(cue)) << cue;
}

} // namespace
