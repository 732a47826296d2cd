/*
 * Uses the module through its C interface as a host does: fill a cm_config, create, tick, send
 * messages and screen sizes, destroy. The engine behind it is shared by the whole process, so a
 * test has to destroy its module before another can be created, and a failed create must leave
 * nothing behind. Host callbacks receive the user pointer from the config, which the tests use to
 * record calls or to destroy the module from inside one.
 */
#include <gtest/gtest.h>

#include <string>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "casino/module.h"
#include "engine/Engine.h"
#include "engine/Host.h"
#include "engine/Locale.h"
#include "engine/SceneManager.h"
#include "support/TestSupport.h"

namespace {

// Records what the callbacks receive. The config points to it, so it has to outlive the module.
struct Captured {
    std::vector<std::string> out;
    int autorotateCalls = 0;
};

// push_back builds a string of its own, so the record does not depend on how long json stays
// valid.
void onOutbound(void *user, const char *json) { static_cast<Captured *>(user)->out.push_back(json); }
int onAutorotate(void *user) {
    ++static_cast<Captured *>(user)->autorotateCalls;
    return 1;
}

struct CApiTest : ::testing::Test {
    testsupport::TempDir content, data;
    Captured captured;
    // The braces zero each field that is not set here, such as locale. The config holds bare
    // pointers, so the strings behind them must stay alive while it is used.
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
    // Built from `data`, so it must be declared after it: members are initialized in declaration
    // order. The nested folders do not exist yet, which leaves their creation to cm_create.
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
    // The whole list is compared, so creating the module must not have sent anything by itself.
    EXPECT_EQ(captured.out, (std::vector<std::string>{R"({"type":"x"})"}));
    EXPECT_EQ(engine::Host::autorotateSetting(), 1);
    cfg.content_dir = content.path().c_str();
    EXPECT_EQ(cm_create(&cfg), nullptr);   // one module per process
    cm_tick(m, 0.016);
    cm_tick(m, -5);   // ignored as a zero-length frame
    // Both ticks count as frames, including the one with a negative step.
    EXPECT_EQ(engine::Engine::get().timeState().frameCount, 2);
    cm_destroy(m);
    EXPECT_EQ(engine::Engine::current(), nullptr);
    // Once the module is gone, sending reports failure instead of calling the old callback.
    EXPECT_FALSE(engine::Host::send("late"));
}

TEST_F(CApiTest, BadConfigurationsAreRefusedWithAReason) {
    testsupport::LogCapture log;
    EXPECT_EQ(cm_create(nullptr), nullptr);
    auto cfg = config();
    // Kept in a named string because the config stores only the pointer.
    std::string missing = (content / "nope").string();
    cfg.content_dir = missing.c_str();
    EXPECT_EQ(cm_create(&cfg), nullptr);
    EXPECT_TRUE(log.contains("no content folder"));
    // A broken scene gets past the folder check, so this start fails at a later stage than the one
    // before.
    testsupport::writeFile(content / "scenes/First.json", "{broken");
    cfg = config();
    EXPECT_EQ(cm_create(&cfg), nullptr);
    EXPECT_TRUE(log.contains("not valid JSON"));
    // the failed start leaves nothing behind: a good start works
    testsupport::writeFile(content / "scenes/First.json", R"({"objects":[]})");
    cm_module *m = cm_create(&cfg);
    ASSERT_NE(m, nullptr);
    // Null text and null modules are ignored, and the live module can still be destroyed normally
    // afterwards.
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
    // The es_MX of the previous module must not carry over when no locale is configured.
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
    // The size is usable, but the unknown orientation voids the whole call, so the width stays
    // 1920.
    cm_screen(m, 800, 600, 42);
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_EQ(engine::Screen::deviceOrientation(), engine::DeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(log.contains("unknown device orientation 42"));
    cm_destroy(m);
    // The screen values are reached through static calls and not through the module, so they are
    // reset by hand to keep this size out of later tests.
    engine::Screen::reset();
}

TEST_F(CApiTest, ADataFolderInUseByAnotherProcessIsRefused) {
    std::filesystem::create_directories(dataPath);
    const std::string lockPath = dataPath + "/.lock";
    // The child reports over `ready` that it holds the lock, and waits on `release` before it
    // exits. Without the first pipe the parent could call cm_create before the lock is taken.
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only system calls here: the parent's threads may hold locks the child would inherit.
        int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
        // The lock lasts as long as the descriptor is open, so the child keeps it open and then
        // blocks in read.
        char c = (fd >= 0 && ::flock(fd, LOCK_EX) == 0) ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(release[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    testsupport::LogCapture logs;
    auto cfg = config();
    EXPECT_EQ(cm_create(&cfg), nullptr);
    EXPECT_TRUE(logs.contains("in use by another module"));
    (void)!::write(release[1], "x", 1);
    // The child's lock goes when the process ends, so the wait has to come before the next
    // cm_create, which could otherwise still be refused.
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
    cm_module *m = cm_create(&cfg);
    ASSERT_NE(m, nullptr);
    cm_destroy(m);
}

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"

namespace {

// Speaks to the host in every frame and on every host message, then goes on using the engine.
class TalksToTheHost : public engine::Component {
public:
    int frames = 0;
    void awake() override {
        // The handler captures a Ref, not `this`, so a message that arrives after the component is
        // gone finds null and does nothing.
        engine::Ref<TalksToTheHost> self(this);
        engine::Host::setInbound([self](std::string_view) {
            if (auto *t = self.get()) t->talk();
        });
    }
    void update() override { talk(); }
    void talk() {
        // The host may call cm_destroy inside this send. The lines after it still use this object
        // and its transform, so the engine has to stay alive until the outer call returns.
        engine::Host::send(R"({"type":"talk"})");
        ++frames;
        gameObject()->transform().setLocalScale({1, 1, 1});
    }
};
// Registers the class under the type name that the scene's JSON uses.
ENGINE_REGISTER_COMPONENT(TalksToTheHost, "TalksToTheHost") {}

struct Destroyer {
    cm_module *module = nullptr;
    int calls = 0;
};
void destroyFromCallback(void *user, const char *) {
    auto *d = static_cast<Destroyer *>(user);
    ++d->calls;
    cm_destroy(d->module);
    // Everything after the destroy, inside the same call, is ignored.
    cm_tick(d->module, 0.016);
    cm_message_from_native(d->module, R"({"type":"x","args":{}})");
    cm_screen(d->module, 800, 600, CM_DEVICE_PORTRAIT);
}

} // namespace

TEST_F(CApiTest, DestroyFromTheOutboundCallbackWaitsForTheCallToReturn) {
    testsupport::writeFile(content / "scenes/First.json",
                           R"({"objects":[{"name":"Root","components":[{"type":"TalksToTheHost"}]}]})");
    for (bool byMessage : {false, true}) {
        SCOPED_TRACE(byMessage ? "host message" : "frame");
        Destroyer d;
        auto cfg = config();
        cfg.outbound = destroyFromCallback;
        cfg.outbound_user = &d;
        // The pointer is filled in only after cm_create has returned, so the callback can destroy
        // the module only from a later call.
        d.module = cm_create(&cfg);
        ASSERT_NE(d.module, nullptr);
        if (byMessage) cm_message_from_native(d.module, R"({"type":"x","args":{}})");
        else cm_tick(d.module, 0.016);
        // The tick and the message that follow the destroy would each send again if they were
        // carried out, giving more than one call.
        EXPECT_EQ(d.calls, 1);
        EXPECT_EQ(engine::Engine::current(), nullptr);
        // A new module can start once the old one is gone.
        cfg = config();
        // The config was rebuilt, so this module reports to the plain recorder and no longer to
        // the destroyer.
        cm_module *next = cm_create(&cfg);
        ASSERT_NE(next, nullptr);
        cm_destroy(next);
    }
}
