// The game harness on a small fixture game, and every shipped tap map against its game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "assets/AssetMapper.h"
#include "engine/Registry.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "host/GameInfo.h"
#include "host/GameManager.h"
#include "bridge/stdio/ScriptedPlay.h"
#include "support/DemoPlay.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

// The fixture game: a loader for its bundle and a screen with a spin button, a menu that opens a
// panel with a bet button, a balance text and a text drawn from the random source.
class HarnessTestLoader : public AssetMapper {
public:
    std::string prefabName;
    void onEnable() override { InitializeAssetBundles(GetGameBundle()); }
    void LoadAssetsFromBundle() override { gamePrefab = GetPrefabFromBundle(prefabName); }
};

// Once started, the game reports itself loaded and then only reacts: taps reach Spin, Bet and
// OpenMenu through the names registered below, and the balance text follows the spin replies.
class HarnessTestGame : public engine::Component {
public:
    void start() override {
        auto *gm = GameManager::instance();
        gm->SendGameLoadingStatus("gameLoaded");
        // gameLoadData is dereferenced here, so it must be filled before this component starts.
        GameInfo info = PlainRecord::from<GameInfo>(*gm->gameLoadData);
        currency_ = info.args.gameCurrencyDetails;
        // Drawn from the engine's random source so that a test can compare the text of two runs
        // with the same seed.
        show("Lucky", std::to_string(engine::Random::get().range(0, 1000000)));
        // The handler uses this, so its subscription is held in a member and not in a local of
        // start.
        replies_ = engine::Subscription(
            GameManager::OnServerMessageReceived,
            [this](const std::string &, const OrderedJson &, const std::string &type, const OrderedJson &args) {
                std::int64_t balance = 0;
                // The type is tested first, so the balance is looked up only in a spin reply. A
                // value that readInteger refuses leaves the old text standing.
                if (type == "NewSpinResponse" && PlainRecord::detail::readInteger(args["data"]["balance"], balance))
                    show("Balance", currency_.GetCurrency(balance, true));
            });
    }
    void Spin() { request("NewSpinRequest"); }
    void Bet() { request("BetRequest"); }
    // Until this has run, the bet button inside the panel can't be tapped.
    void OpenMenu() { gameObject()->find("Panel")->setActive(true); }

private:
    // The type is pasted into the JSON without escaping, so it must hold no quotes or backslashes.
    void request(const std::string &type) {
        GameManager::instance()->SendMessageToHub(R"({"type":"message","args":{"messageType":")" + type +
                                                  R"(","data":{}}})");
    }
    // The child and its Text component must both exist, since each result is used directly.
    void show(const std::string &child, const std::string &text) {
        gameObject()->find(child)->getComponent<engine::ui::Text>()->text = text;
    }
    GameCurrencyDetails currency_;
    engine::Subscription replies_;
};

ENGINE_REGISTER_COMPONENT(HarnessTestLoader, "HarnessTestLoader") {
    t.base<AssetMapper>();
    t.field("prefabName", &HarnessTestLoader::prefabName);
}
ENGINE_REGISTER_COMPONENT(HarnessTestGame, "HarnessTestGame") {
    t.method("Spin", &HarnessTestGame::Spin).method("Bet", &HarnessTestGame::Bet);
    t.method("OpenMenu", &HarnessTestGame::OpenMenu);
}

namespace {

std::string fixture(const std::string &rel) { return std::string(CASINO_FIXTURES) + "/game/" + rel; }

// Only the content folder varies; the bundles stay the fixture's. A test can therefore copy the
// content, change its demo script and still load the same game.
GameHarness::Options fixtureGame(const std::string &content = fixture("content")) {
    GameHarness::Options o;
    o.content = content;
    o.bundles = fixture("bundles");
    return o;
}

// What is wrong with a tap map: each line names the file and, where it is one control's, the control.
// Controls are checked after the game road, those with taps "before" each on a road of their own.
std::vector<std::string> tapMapProblems(const std::string &file, GameHarness::Options options) {
    std::vector<std::string> problems;
    std::string error;
    auto map = tools::TapMap::read(file, error);
    // The reader's error already begins with the file name, as the notjson case expects, so it is
    // returned without a prefix.
    if (!map) return {error};
    // The file name picks the game: content/taps/zudyakrage.json is checked against zudyakrage.
    // That is why the bad maps share one file name and differ by folder.
    std::string game = fs::path(file).stem().string();
    // Controls with the same "before" share a road.
    std::vector<std::vector<std::string>> groups(1);
    for (auto &[name, path] : map->controls) {
        // Controls listed as dialogs aren't checked themselves, though they still count below as
        // something a tap can reach.
        if (std::find(map->dialogs.begin(), map->dialogs.end(), name) != map->dialogs.end()) continue;
        auto before = map->tapsBefore(name);
        if (before.empty()) {
            groups[0].push_back(name);
            continue;
        }
        // groups[0] is kept for controls without taps before them and may be empty, so the search
        // starts after it; front() needs a group with at least one name.
        auto same = std::find_if(groups.begin() + 1, groups.end(),
                                 [&](auto &g) { return map->tapsBefore(g.front()) == before; });
        if (same != groups.end()) same->push_back(name);
        else groups.push_back({name});
    }
    for (auto &group : groups) {
        if (group.empty()) continue;
        // Each group gets a new harness, so a panel opened for one group isn't still open for the
        // next.
        GameHarness g(game, options);
        // A failed road ends the whole check, since the other groups would start the same game
        // with the same options. Problems found so far are still returned.
        if (auto road = g.road(); !road) {
            problems.push_back(file + ": the game road failed: " + road.message());
            return problems;
        }
        bool ready = true;
        for (auto &first : map->tapsBefore(group[0])) {
            // "reply:<name>" sends a stored reply, "wait:<seconds>" runs frames; anything else is tapped.
            if (first.rfind("wait:", 0) == 0) {
                // The number starts after the five characters of "wait:", so "wait:2.5" runs 2.5
                // s; text that is no number counts as 0.
                g.run(std::atof(first.c_str() + 5));
                continue;
            }
            auto tapped = first.rfind("reply:", 0) == 0 ? g.reply(first.substr(6)) : g.tap(first);
            if (!tapped) {
                // The group shares these taps, so a failure is reported once, under its first
                // control, and the rest of the group goes unchecked.
                problems.push_back(file + ": control " + group[0] + ": tapping " + first + " first: " + tapped.message());
                ready = false;
                break;
            }
            // Gives the game a second of frames to act on the tap or reply before the next step or
            // the checks. Wait steps skip this, having run frames of their own.
            g.run(1.0);
        }
        if (!ready) continue;
        for (auto &name : group) {
            const std::string &path = *map->path(name);
            double x, y, w, h;
            if (cm_object_rect(g.h.module, path.c_str(), &x, &y, &w, &h) != 0) {
                problems.push_back(file + ": control " + name + ": no active object at " + path);
                continue;
            }
            // The rectangle counts y from the top and the raycast from the bottom. On a screen
            // 1000 high, y 100 and h 50 put the centre 125 from the top, so 875 is passed.
            engine::Vector2 centre{static_cast<float>(x + w / 2), static_cast<float>(engine::Screen::height() - (y + h / 2))};
            auto hits = engine::ui::EventSystem::get().raycastAll(centre);
            if (hits.empty()) {
                problems.push_back(file + ": control " + name + ": nothing takes a tap at its centre");
                continue;
            }
            // The deepest control holding what the tap reaches must be this one.
            engine::GameObject *hit = hits.front().gameObject;
            std::string reached;
            engine::GameObject *deepest = nullptr;
            for (auto &[other, otherPath] : map->controls) {
                engine::GameObject *o = engine::GameObject::findByName(otherPath);
                // The tap may land on a child of the control, so a control matches when it is the
                // hit object or one of its ancestors. Paths that find no object are passed over.
                if (!o || !(hit == o || hit->isChildOf(o))) continue;
                // All matches are ancestors of one hit, or the hit itself, so they lie on a single
                // line and map order doesn't matter. When Bet is hit inside Panel, both match: Bet
                // replaces Panel if it comes second, and Panel can't replace Bet.
                if (!deepest || o->isChildOf(deepest)) {
                    deepest = o;
                    reached = other;
                }
            }
            if (reached != name)
                problems.push_back(file + ": control " + name + ": a tap at its centre reaches " +
                                   (reached.empty() ? "no control" : "control " + reached) + " (" + hit->name() + ")");
        }
    }
    return problems;
}

} // namespace

// Follows one game from its start through taps, requests and a stored reply. Taps that can't land
// and replies that don't exist must come back false, not stop the test.
TEST(GameRoad, RoadTapsRepliesAndTexts) {
    GameHarness g("zudyakrage", fixtureGame());
    ASSERT_TRUE(g.road());
    EXPECT_EQ(engine::Screen::width(), 1080);
    auto sent = g.take();
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(sent.front(), R"({"type":"initialised"})");
    EXPECT_EQ(sent.back(), R"({"type":"gameLoaded","args":{"gameName":"zudyakrage","status":true}})");
    EXPECT_EQ(sent[sent.size() - 3], R"({"type":"plexaOpen","args":{"gameName":"zudyakrage","status":true}})");

    ASSERT_TRUE(g.tap("Spin"));
    EXPECT_EQ(g.take(), std::vector<std::string>{
                            R"({"type":"message","args":{"messageType":"NewSpinRequest","data":{}}})"});
    EXPECT_FALSE(g.tap("Bet"));   // its panel is closed
    ASSERT_TRUE(g.tap("Menu"));
    g.run(0.1);
    ASSERT_TRUE(g.tap("Bet"));
    EXPECT_EQ(GameHarness::requests(g.take()).at(0)["args"]["messageType"], "BetRequest");
    EXPECT_FALSE(g.tap("Collect"));

    ASSERT_TRUE(g.reply("NewSpinResponse"));
    EXPECT_EQ(g.text("YakGame(Clone)/Balance"), std::optional<std::string>("$999.50"));
    EXPECT_EQ(g.text("YakGame(Clone)/Nothing"), std::nullopt);
    EXPECT_FALSE(g.reply("NoSuchReply"));
    EXPECT_TRUE(g.take().empty());   // the harness answers nothing by itself
}

TEST(GameRoad, SeededRunsRepeatAndAFailedRoadSaysWhere) {
    std::string lucky;
    // The first pass only stores its text and the second compares. Each harness is destroyed at
    // the end of its pass, so equal texts mean that a new one starts the random source from the
    // same seed.
    for (int run = 0; run < 2; ++run) {
        GameHarness g("zudyakrage", fixtureGame());
        ASSERT_TRUE(g.road());
        auto text = g.text("YakGame(Clone)/Lucky");
        ASSERT_TRUE(text);
        if (run == 1) {
            EXPECT_EQ(*text, lucky);
        }
        lucky = *text;
    }
    GameHarness unknown("zudnosuchgame", fixtureGame());
    auto road = unknown.road();
    EXPECT_FALSE(road);
    EXPECT_NE(std::string(road.message()).find("the game is not available"), std::string::npos) << road.message();
}

TEST(TapMaps, EveryShippedMapReachesItsControls) {
    fs::path taps = fs::path(CASINO_SOURCE_DIR) / "content/taps";
    std::vector<fs::path> files;
    if (fs::is_directory(taps))
        for (auto &e : fs::directory_iterator(taps))
            if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the failures in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    for (auto &f : files)
        for (auto &problem : tapMapProblems(f.string(), GameHarness::Options{})) ADD_FAILURE() << problem;
    // A run that finds no maps passes too, and the count of 0 in the test report is what shows it.
    RecordProperty("maps", static_cast<int>(files.size()));
}

TEST(TapMaps, AStaleOrBadMapNamesTheFileAndTheControl) {
    EXPECT_TRUE(tapMapProblems(fixture("content/taps/zudyakrage.json"), fixtureGame()).empty());
    auto bad = [](const std::string &name) {
        return tapMapProblems(fixture("taps-bad/" + name + "/zudyakrage.json"), fixtureGame());
    };
    std::string notJson = fixture("taps-bad/notjson/zudyakrage.json");
    // Whole lists are compared here and below, so an unexpected extra problem fails the test as
    // surely as a missing one.
    EXPECT_EQ(bad("notjson"), std::vector<std::string>{notJson + ": not a JSON object"});
    std::string stale = fixture("taps-bad/stale/zudyakrage.json");
    EXPECT_EQ(bad("stale"), std::vector<std::string>{stale + ": control Collect: no active object at YakGame(Clone)/Collect"});
    std::string covered = fixture("taps-bad/covered/zudyakrage.json");
    EXPECT_EQ(bad("covered"),
              (std::vector<std::string>{covered + ": control Lucky: nothing takes a tap at its centre",
                                        covered + ": control Panel: a tap at its centre reaches control Bet (Bet)"}));
}

namespace {

// An empty result means the play ran through without a failure; sent receives the texts that went
// out during it.
std::string playScript(GameHarness &g, std::vector<std::string> &sent) { return playDemo(g, 600, &sent); }

} // namespace

TEST(DemoScript, PlaysTheTapsAndAnswersEachRequestWithTheNextStoredReply) {
    GameHarness g("zudyakrage", fixtureGame());
    ASSERT_TRUE(g.road());
    // Drops the texts of the road, so that they don't mix with those of the play.
    g.take();
    std::vector<std::string> sent;
    EXPECT_EQ(playScript(g, sent), "");
    auto requests = GameHarness::requests(sent);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["args"]["messageType"], "NewSpinRequest");
    EXPECT_EQ(requests[1]["args"]["messageType"], "BetRequest");
    EXPECT_EQ(g.text("YakGame(Clone)/Balance"), std::optional<std::string>("$999.50"));
}

TEST(DemoScript, ARequestWithoutAReplyOrABadStepStopsThePlay) {
    // The script is rewritten in a copy, which leaves the fixture folder unchanged for the other
    // tests.
    testsupport::TempDir dir;
    fs::copy(fixture("content"), dir.path(), fs::copy_options::recursive);
    auto options = fixtureGame(dir.str());
    fs::path script = dir / "resources/zudyakrage/JSONs/DemoScript.json";
    {
        // The first two spins use up the stored replies, so the third has none left and the play
        // stops there, before its wait step.
        testsupport::writeFile(script, R"({"steps":[{"tap":"Spin"},{"tap":"Spin"},{"tap":"Spin"},{"wait":0.1}]})");
        GameHarness g("zudyakrage", options);
        ASSERT_TRUE(g.road());
        std::vector<std::string> sent;
        EXPECT_EQ(playScript(g, sent), "no stored reply left for request 3 (NewSpinRequest)");
    }
    testsupport::writeFile(script, R"({"steps":[{"tap":"Spin"},{"tap":"Collect"}]})");
    // No game is needed here: the constructor reads the script and refuses it as a whole. The play
    // is over at once, although its first step is a good one.
    tools::ScriptedPlay bad(dir.str(), "zudyakrage");
    EXPECT_TRUE(bad.over());
    EXPECT_EQ(bad.failure().rfind(script.string() + ": a step is neither", 0), 0u) << bad.failure();
    // A game without a script isn't a failure, it just has nothing to play. The name with a path
    // in it below must not report a failure either.
    tools::ScriptedPlay none(dir.str(), "zudnoscript");
    EXPECT_FALSE(none.hasScript());
    EXPECT_TRUE(tools::ScriptedPlay(dir.str(), "../x").failure().empty());
}
