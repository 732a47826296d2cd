#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casino/module.h"
#include "engine/Engine.h"
#include "engine/Host.h"
#include "engine/Locale.h"
#include "engine/SceneManager.h"
#include "support/TestSupport.h"

namespace {

struct Captured {
    std::vector<std::string> out;
    int autorotateCalls = 0;
};

void onOutbound(void *user, const char *json) { static_cast<Captured *>(user)->out.push_back(json); }
int onAutorotate(void *user) {
    ++static_cast<Captured *>(user)->autorotateCalls;
    return 1;
}

struct CApiTest : ::testing::Test {
    testsupport::TempDir content, data;
    Captured captured;
    cm_config config() {
        cm_config c{};
        c.content_dir = content.path().c_str();
        c.data_dir = dataPath.c_str();
        c.outbound = onOutbound;
        c.outbound_user = &captured;
        c.autorotate = onAutorotate;
        c.autorotate_user = &captured;
        return c;
    }
    std::string dataPath = (data / "nested/data").string();
    void SetUp() override {
        testsupport::writeFile(content / "build-list.json", R"(["First"])");
        testsupport::writeFile(content / "scenes/First.json", R"({"objects":[{"name":"Root"}]})");
    }
};

} // namespace

TEST_F(CApiTest, CreateLoadsTheFirstSceneAndWiresTheHost) {
    auto cfg = config();
    cm_module *m = cm_create(&cfg);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "First");
    EXPECT_TRUE(std::filesystem::is_directory(dataPath));
    engine::Host::send(R"({"type":"x"})");
    EXPECT_EQ(captured.out, (std::vector<std::string>{R"({"type":"x"})"}));
    EXPECT_EQ(engine::Host::autorotateSetting(), 1);
    cfg.content_dir = content.path().c_str();
    EXPECT_EQ(cm_create(&cfg), nullptr);   // one module per process
    cm_tick(m, 0.016);
    cm_tick(m, -5);   // ignored as a zero-length frame
    EXPECT_EQ(engine::Engine::get().timeState().frameCount, 2);
    cm_destroy(m);
    EXPECT_EQ(engine::Engine::current(), nullptr);
    EXPECT_FALSE(engine::Host::send("late"));
}

TEST_F(CApiTest, BadConfigurationsAreRefusedWithAReason) {
    testsupport::LogCapture log;
    EXPECT_EQ(cm_create(nullptr), nullptr);
    auto cfg = config();
    std::string missing = (content / "nope").string();
    cfg.content_dir = missing.c_str();
    EXPECT_EQ(cm_create(&cfg), nullptr);
    EXPECT_TRUE(log.contains("no content folder"));
    testsupport::writeFile(content / "scenes/First.json", "{broken");
    cfg = config();
    EXPECT_EQ(cm_create(&cfg), nullptr);
    EXPECT_TRUE(log.contains("not valid JSON"));
    // the failed start leaves nothing behind: a good start works
    testsupport::writeFile(content / "scenes/First.json", R"({"objects":[]})");
    cm_module *m = cm_create(&cfg);
    ASSERT_NE(m, nullptr);
    cm_message_from_native(m, nullptr);
    cm_message_from_native(nullptr, "{}");
    cm_tick(nullptr, 1);
    cm_destroy(nullptr);
    cm_destroy(m);
}

TEST_F(CApiTest, TheConfiguredLocaleIsTheDevicesUntilTheNextCreate) {
    auto cfg = config();
    cfg.locale = "es_MX";
    cm_module *m = cm_create(&cfg);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(engine::deviceLocale(), (engine::DeviceLocale{"es", "MX"}));
    cm_destroy(m);
    cfg.locale = nullptr;
    m = cm_create(&cfg);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(engine::deviceLocale(), engine::systemLocale());
    cm_destroy(m);
}

#include "engine/Screen.h"

TEST_F(CApiTest, TheHostSetsTheScreenAndBadValuesAreDropped) {
    auto cfg = config();
    cm_module *m = cm_create(&cfg);
    ASSERT_NE(m, nullptr);
    cm_screen(m, 1920, 1080, CM_DEVICE_LANDSCAPE_LEFT);
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_EQ(engine::Screen::height(), 1080);
    EXPECT_EQ(engine::Screen::deviceOrientation(), engine::DeviceOrientation::LandscapeLeft);
    testsupport::LogCapture log;
    cm_screen(m, 0, 1080, CM_DEVICE_PORTRAIT);
    cm_screen(m, 800, 600, 42);
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_EQ(engine::Screen::deviceOrientation(), engine::DeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(log.contains("unknown device orientation 42"));
    cm_destroy(m);
    engine::Screen::reset();
}
