// The "!" lines of the stdio host and the tap maps they read.
#include <gtest/gtest.h>

#include "bridge/stdio/ScriptedPlay.h"
#include "bridge/stdio/TapMap.h"
#include "bridge/stdio/ToolCommands.h"
#include "casino/module.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Toggle.h"
#include "support/TestSupport.h"

namespace {

// Sets up a module with one switch, plus two tap maps: game_1, whose control Gone names an object
// that the scene lacks, and broken, which is not JSON. The state of the switch shows whether a tap
// has arrived.
struct ToolCommandsTest : ::testing::Test {
    testsupport::TempDir content, data;
    cm_module *m = nullptr;
    void SetUp() override {
        testsupport::writeFile(content / "build-list.json", R"(["First"])");
        testsupport::writeFile(content / "scenes/First.json", R"({"objects":[{"name":"Canvas",
            "components":[{"type":"Canvas"}],
            "children":[{"name":"Switch","rect":{"anchoredPosition":[0,-100],"sizeDelta":[200,200]},
                         "components":[{"type":"Image"},{"type":"Toggle"}]}]}]})");
        testsupport::writeFile(content / "taps/game_1.json", R"({"screen":{"width":1080,"height":1920,
            "device":"portrait"},"controls":{"Switch":"Canvas/Switch","Gone":"Canvas/Gone"}})");
        testsupport::writeFile(content / "taps/broken.json", "{not json");
        cm_config c{};
        std::string contentDir = content.str(), dataDir = data.str();
        c.content_dir = contentDir.c_str();
        c.data_dir = dataDir.c_str();
        m = cm_create(&c);
        ASSERT_NE(m, nullptr);
    }
    void TearDown() override { cm_destroy(m); }
    bool on() { return engine::findObjectOfType<engine::ui::Toggle>()->isOn(); }
};

} // namespace

TEST_F(ToolCommandsTest, TapsByPathAndByControlNameRunFramesAndSetTheScreen) {
    tools::ToolCommands commands(m, content.str(), 0.25);
    // An empty result means success; a refused command returns a text that starts with "!error ".
    EXPECT_EQ(commands.run("!tap Canvas/Switch"), "");
    EXPECT_TRUE(on());
    // Leading blanks and the trailing carriage return are dropped. The map turns the control name
    // into Canvas/Switch, and this second tap switches it off again.
    EXPECT_EQ(commands.run("  !tapname game_1 Switch\r"), "");
    EXPECT_FALSE(on());
    long long frames = engine::Time::frameCount();
    EXPECT_EQ(commands.run("!frames 4"), "");
    EXPECT_EQ(engine::Time::frameCount(), frames + 4);
    // Four frames of 0.25 seconds, the step given to the constructor, bring the unscaled clock to
    // 1.0.
    EXPECT_DOUBLE_EQ(engine::Time::unscaledTime(), 1.0);
    EXPECT_EQ(commands.run("!screen 1920 1080 landscapeLeft"), "");
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_EQ(engine::Screen::deviceOrientation(), engine::DeviceOrientation::LandscapeLeft);
    std::string shot = (data / "shot.png").string();
    EXPECT_EQ(commands.run("!snapshot " + shot), "");
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    // Reading the file back shows that the picture has the size set by !screen, not the portrait
    // size the module started with.
    ASSERT_TRUE(engine::render::readPng(shot, rgba, w, h));
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
}

TEST_F(ToolCommandsTest, CommandsThatCantBeDoneSayWhyAndChangeNothing) {
    tools::ToolCommands commands(m, content.str(), 0.25);
    // Frame count and width are noted first, so the checks after the loop can show that no refused
    // command had a partial effect.
    long long frames = engine::Time::frameCount();
    int width = engine::Screen::width();
    // Covers missing arguments, unknown names, numbers that are zero, negative, too large or
    // followed by other characters, and a line without "!". The name ../taps/game_1 would lead to
    // an existing file, so it is refused for its form and not because the file is absent.
    const char *bad[] = {"!tap", "!tap Canvas/Nothing", "!tapname game_1", "!tapname game_1 Nothing",
                         "!tapname game_1 Gone", "!tapname broken Switch", "!tapname ../taps/game_1 Switch",
                         "!tapname nosuchgame Switch", "!frames", "!frames 0", "!frames -3", "!frames 2x",
                         "!frames 99999999", "!screen 100 100", "!screen 0 100 portrait",
                         "!screen 100 100 sideways", "!screen 100 40000 portrait", "!jump", "!", "tap",
                         "!snapshot", "!snapshot /no/such/folder/x.png"};
    for (const char *line : bad) {
        std::string error = commands.run(line);
        // With position 0, rfind can match only at the start, which makes this a prefix test.
        EXPECT_EQ(error.rfind("!error ", 0), 0u) << line << ": " << error;
    }
    EXPECT_FALSE(on());
    EXPECT_EQ(engine::Time::frameCount(), frames);
    EXPECT_EQ(engine::Screen::width(), width);
    EXPECT_NE(commands.run("!tapname broken Switch").find("broken.json: not a JSON object"), std::string::npos);
    // The command gives only the control name; the object path in the error comes from the map.
    EXPECT_NE(commands.run("!tapname game_1 Gone").find("Canvas/Gone"), std::string::npos);
}

TEST(TapMapFile, ReadsTheFormatAndNamesTheFileAndControlOfAFault) {
    std::string error;
    auto map = tools::TapMap::parse(R"({"screen":{"width":1920,"height":1080,"device":"landscapeLeft"},
        "controls":{"Spin":"Canvas/Spin","Bet10":"Canvas/Panel/Bet10"},"before":{"Bet10":["Spin"]}})",
                                    "x.json", error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->width, 1920);
    EXPECT_EQ(map->device, CM_DEVICE_LANDSCAPE_LEFT);
    ASSERT_EQ(map->controls.size(), 2u);
    EXPECT_EQ(map->controls[1].first, "Bet10");   // file order
    // The result is dereferenced, so path() is used here only for a control known to be in the
    // map.
    EXPECT_EQ(*map->path("Bet10"), "Canvas/Panel/Bet10");
    EXPECT_EQ(map->tapsBefore("Bet10"), std::vector<std::string>{"Spin"});
    // A control without a "before" entry has an empty list, which is not an error.
    EXPECT_TRUE(map->tapsBefore("Spin").empty());
    struct Bad {
        const char *text, *reason;
    };
    // Each text breaks one rule. Sizes must be whole and above zero, so 0 and 5.5 both fail, and
    // "before" may use only names from "controls", both as its keys (Bet) and in its lists (X).
    const Bad bad[] = {
        {"[", "x.json: not a JSON object"},
        {R"({"controls":{}})", "x.json: no \"screen\" object"},
        {R"({"screen":{"width":0,"height":5,"device":"portrait"},"controls":{}})", "screen \"width\""},
        {R"({"screen":{"width":5,"height":5.5,"device":"portrait"},"controls":{}})", "screen \"height\""},
        {R"({"screen":{"width":5,"height":5,"device":"faceUp"},"controls":{}})", "\"device\""},
        {R"({"screen":{"width":5,"height":5,"device":"portrait"}})", "no \"controls\""},
        {R"({"screen":{"width":5,"height":5,"device":"portrait"},"controls":{"Spin":3}})", "control Spin: no object path"},
        {R"({"screen":{"width":5,"height":5,"device":"portrait"},"controls":{"Spin":"A"},"before":{"Bet":[]}})",
         "control Bet of \"before\""},
        {R"({"screen":{"width":5,"height":5,"device":"portrait"},"controls":{"Spin":"A"},"before":{"Spin":["X"]}})",
         "control Spin: \"before\" names"},
    };
    for (auto &b : bad) {
        // Cleared for each row, so that the message of an earlier row can't satisfy the checks.
        error.clear();
        EXPECT_FALSE(tools::TapMap::parse(b.text, "x.json", error)) << b.text;
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
        EXPECT_EQ(error.rfind("x.json: ", 0), 0u) << error;
    }
    // The path is put together from the names alone, so the folder need not exist. A game name
    // that is empty or contains path steps gives an empty path.
    EXPECT_EQ(tools::TapMap::fileFor("/c", "zudyakrage"), "/c/taps/zudyakrage.json");
    EXPECT_EQ(tools::TapMap::fileFor("/c", "../etc/x"), "");
    EXPECT_EQ(tools::TapMap::fileFor("/c", ""), "");
}

TEST_F(ToolCommandsTest, ScriptReplyStepsSendTheirFileWhenTheirStepComes) {
    std::vector<std::string> sent;
    // A reply step's name is relative to the game's JSONs folder and leaves out the extension:
    // "Replies/push" stands for this file.
    testsupport::writeFile(content / "resources/game_1/JSONs/Replies/push.json",
                           R"({"type":"message","args":{"messageType":"Pushed","data":{}}})");
    testsupport::writeFile(content / "resources/game_1/JSONs/DemoScript.json",
                           R"({"steps":[{"reply":"Replies/push"},{"tap":"Switch"}]})");
    // The callback receives a short note for each step played, which records their order.
    tools::ScriptedPlay play(content.str(), "game_1", [&](const std::string &n) { sent.push_back(n); });
    ASSERT_TRUE(play.hasScript());
    ASSERT_EQ(play.failure(), "");
    // Replies go by the script's steps, not in answer to requests.
    EXPECT_TRUE(play.answer(R"({"type":"message","args":{"messageType":"Spin","data":{}}})").empty());
    // At most 60 frames of 0.1 seconds, six seconds of play, so a script that never finishes fails
    // the checks below instead of hanging the test.
    for (int i = 0; i < 60 && !play.over(); ++i) play.frame(m, 0.1);
    EXPECT_EQ(play.failure(), "");
    EXPECT_EQ(sent, (std::vector<std::string>{"reply Replies/push", "tap Switch"}));
    // The script's tap names the control Switch, which the game_1 tap map leads to the object in
    // the scene.
    EXPECT_TRUE(on());

    // Three steps up from JSONs is the content folder, so the first path leads to the existing
    // taps/game_1.json and is refused although the file is there. The second stays inside the
    // folder but names no file.
    for (const char *bad : {R"({"steps":[{"reply":"../../../taps/game_1"}]})", R"({"steps":[{"reply":"Replies/none"}]})"}) {
        testsupport::writeFile(content / "resources/game_1/JSONs/DemoScript.json", bad);
        tools::ScriptedPlay refused(content.str(), "game_1");
        // The fault is known right after construction, before any frame is played.
        EXPECT_NE(refused.failure(), "") << bad;
    }
}
