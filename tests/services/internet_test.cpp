/*
 * Exercises the reachability monitor, the blocking page check and the file helpers, with sockets
 * on the loopback address in place of a real probe page. Tests point CASINO_PROBE_URL at a local
 * server, switch its status or body, and wait on its hit counter. The monitor probes on a thread
 * of its own, so what its callback records is guarded by a mutex, while CheckForInternet answers
 * through ticks of the engine. The address and the probe interval are process-wide and are set
 * before a monitor is created, because adding the component starts the thread.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "services/InternetValidator.h"
#include "services/Utilities.h"
#include "support/TestSupport.h"

using namespace std::chrono_literals;

namespace {

// A probe page whose answer the test switches.
struct ProbeServer {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Written by the test and read on the server's threads, hence atomic, like the hit counter.
    std::atomic<int> status{200};
    std::atomic<int> hits{0};
    // Read by the handler without a lock, so change it only while no request is under way.
    std::string body = "<!doctype html><html itemscope itemtype=\"http://schema.org/WebPage\">";
    ProbeServer() {
        server.Get("/", [this](const httplib::Request &, httplib::Response &res) {
            res.status = status.load();
            res.set_content(body, "text/html");
            // Counted before the response goes out, so a hit says that a probe arrived, not that
            // the client has taken in the answer.
            ++hits;
        });
        // Takes a free port first and listens later on the thread, so the port is known before the
        // address is handed out.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~ProbeServer() {
        // listen_after_bind returns only after stop, so joining first would wait forever.
        server.stop();
        thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    // Gives up after ten seconds without failing; the expectations that follow then report the
    // problem.
    void waitForHits(int n) {
        auto until = std::chrono::steady_clock::now() + 10s;
        while (hits < n && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(2ms);
    }
};

// A port that takes connections and never answers.
struct SilentPort {
    int fd = -1;
    int port = 0;
    SilentPort() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        // Nothing calls accept: the system completes connections into the backlog of 8, so a
        // client connects and then waits for an answer. If a step fails the port stays 0, which
        // the test asserts against.
        if (::bind(fd, reinterpret_cast<sockaddr *>(&a), n) == 0 && ::listen(fd, 8) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &n) == 0)
            port = ntohs(a.sin_port);
    }
    ~SilentPort() { ::close(fd); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
};

// Filled on the probe thread and read by the test, so both sides take the mutex.
struct Seen {
    std::mutex mutex;
    std::vector<bool> values;
    std::vector<std::thread::id> threads;
};

} // namespace

TEST(InternetValidator, RaisesOncePerChangeOnTheProbeThread) {
    ProbeServer probe;
    ::setenv("CASINO_PROBE_URL", probe.url().c_str(), 1);
    InternetValidator::SetProbeInterval(20ms);
    testsupport::TempDir dir;
    Seen seen;
    // The callback refers to seen, so it is unsubscribed before seen goes out of scope.
    // Subscribing needs no monitor to exist yet.
    auto token = InternetValidator::SubscribeReachability([&](bool ok) {
        std::lock_guard lock(seen.mutex);
        seen.values.push_back(ok);
        seen.threads.push_back(std::this_thread::get_id());
    });
    {
        engine::Engine e({dir.str(), dir.str()});
        // The counter spans the whole process, so the test compares the difference and not the
        // total.
        int before = InternetValidator::ProbeThreadsStarted();
        auto *go = engine::GameObject::create("Internet");
        auto *monitor = go->addComponent<InternetValidator>();
        EXPECT_EQ(InternetValidator::Instance(), monitor);
        EXPECT_TRUE(go->scene()->isPersistentScene());
        monitor->SetRunInternetCheckingThread(true);   // already running: no second thread
        EXPECT_EQ(InternetValidator::ProbeThreadsStarted(), before + 1);

        probe.waitForHits(2);   // online, as assumed: nothing raised
        probe.status = 500;
        // Three more hits, because the first may have read the old status before the switch and
        // the last may not be evaluated yet. That leaves one in the middle whose 500 has surely
        // been taken in.
        probe.waitForHits(probe.hits + 3);
        probe.status = 299;     // outside 200..298 counts as offline too
        probe.waitForHits(probe.hits + 2);
        probe.status = 200;
        probe.waitForHits(probe.hits + 3);
        EXPECT_TRUE(monitor->LastKnownStatus());
    }   // the engine goes: the monitor's thread is stopped and joined
    int hits = probe.hits;
    // Three times the 20 ms interval: a thread still running would have probed again by now.
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(probe.hits, hits);
    InternetValidator::UnsubscribeReachability(token);
    std::lock_guard lock(seen.mutex);
    // The 500 and the 299 are both offline, so together they raise a single false; the return to
    // 200 raises the true.
    EXPECT_EQ(seen.values, (std::vector<bool>{false, true}));
    for (auto id : seen.threads) EXPECT_NE(id, std::this_thread::get_id());
    ::unsetenv("CASINO_PROBE_URL");
}

TEST(InternetValidator, BlockingProbeAndItsPageRules) {
    ProbeServer probe;
    probe.body = "no marker but a 1 early on";
    EXPECT_TRUE(Utilities::PageLooksOnline(Utilities::GetHtmlFromUri(probe.url())));
    // The body has 26 characters but 80 come back: a successful read has a fixed length, whatever
    // the length of the page.
    EXPECT_EQ(Utilities::GetHtmlFromUri(probe.url()).size(), 80u);
    probe.status = 299;
    EXPECT_EQ(Utilities::GetHtmlFromUri(probe.url()), "");
    EXPECT_EQ(Utilities::GetHtmlFromUri("http://127.0.0.1:1/"), "");   // nothing listens there

    ::setenv("CASINO_PROBE_URL", probe.url().c_str(), 1);
    probe.status = 200;
    probe.body = "plain page";
    // The return value and the flag can differ: a page that arrives without a marker returns false
    // but does not clear the flag.
    EXPECT_FALSE(Utilities::CheckInternetConnectivity());
    EXPECT_TRUE(Utilities::internetAvialble);   // a page without a marker leaves the flag
    // An error status yields no page at all, and that does clear the flag.
    probe.status = 404;
    EXPECT_FALSE(Utilities::CheckInternetConnectivity());
    EXPECT_FALSE(Utilities::internetAvialble);
    probe.status = 200;
    probe.body = "<html itemtype=\"http://schema.org/WebPage\"";
    EXPECT_TRUE(Utilities::CheckInternetConnectivity());
    EXPECT_TRUE(Utilities::internetAvialble);
    ::unsetenv("CASINO_PROBE_URL");
}

TEST(InternetValidator, CheckForInternetCallsBackOnceOnline) {
    ProbeServer probe;
    probe.status = 503;
    ::setenv("CASINO_PROBE_URL", probe.url().c_str(), 1);
    // With ten seconds between probes the thread stays quiet after its first one, so it is the
    // check itself that has to find the page again.
    InternetValidator::SetProbeInterval(10s);
    testsupport::TempDir dir;
    engine::Engine e({dir.str(), dir.str()});
    auto *monitor = engine::GameObject::create("Internet")->addComponent<InternetValidator>();
    probe.waitForHits(1);
    // Waits up to half a second more, since the hit is counted before the monitor has read the
    // 503.
    for (int i = 0; i < 100 && monitor->LastKnownStatus(); ++i) std::this_thread::sleep_for(5ms);
    ASSERT_FALSE(monitor->LastKnownStatus());
    int called = 0;
    monitor->CheckForInternet(0.5f, [&] { ++called; });
    e.tick(0.3);
    EXPECT_EQ(called, 0);
    probe.status = 200;
    // The routine's next try finds the page again, over some frames.
    auto until = std::chrono::steady_clock::now() + 10s;
    while (called == 0 && std::chrono::steady_clock::now() < until) {
        e.tick(0.3);
        // Ticks advance game time only; the request needs real time to finish.
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(called, 1);
    // Another second, twice the 0.5 passed in, would show a routine that keeps running after its
    // callback.
    e.tick(1.0);
    EXPECT_EQ(called, 1);
    ::unsetenv("CASINO_PROBE_URL");
}

TEST(Utilities, FileHelpersStayInsideTheDataFolder) {
    testsupport::TempDir dir, outside;
    engine::Engine e({dir.str(), dir.str()});
    testsupport::writeFile(outside / "x.png", "not a png");
    EXPECT_EQ(Utilities::GetSpriteFromPath((outside / "x.png").string()), nullptr);
    // Names the same file by a relative path that climbs out of the data folder into its sibling.
    EXPECT_EQ(Utilities::GetSpriteFromPath("../" + outside.path().filename().string() + "/x.png"), nullptr);
    testsupport::writeFile(outside / "src.txt", "copied text");
    auto *go = engine::GameObject::create("Copier");
    // An empty component, there to own the copy routines; it has nothing to do with the engine's
    // Host.
    struct Host : engine::Component {};
    auto *host = go->addComponent<Host>();
    // The source may lie anywhere, but the target is taken relative to the data folder. This one
    // climbs out and must write nothing, while the next one also needs its subfolder created.
    host->startRoutine(Utilities::FileCopy("file://" + (outside / "src.txt").string(), "../escaped.txt"));
    host->startRoutine(Utilities::FileCopy("file://" + (outside / "src.txt").string(), "copies/in.txt"));
    for (int i = 0; i < 50; ++i) e.tick(0.02);
    EXPECT_EQ(testsupport::readFile(dir / "copies/in.txt"), "copied text");
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escaped.txt"));
}

// Probes that hang neither hold a frame nor the monitor's end.
TEST(InternetValidator, AHangingProbeHoldsNoFrameAndTheMonitorGoesAtOnce) {
    SilentPort silent;
    ASSERT_NE(silent.port, 0);
    ::setenv("CASINO_PROBE_URL", silent.url().c_str(), 1);
    InternetValidator::SetProbeInterval(10s);
    testsupport::TempDir dir;
    engine::Engine e({dir.str(), dir.str()});
    auto *go = engine::GameObject::create("Internet");
    auto *monitor = go->addComponent<InternetValidator>();
    // Sets the known state by hand, so the answer below can be given without waiting for the
    // silent port.
    monitor->SetIsInternetAvailable(false);
    // Taken before the first call that could block, so a wait in any of them counts towards the
    // limit of three seconds.
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(monitor->IsInternetAvailable());
    int called = 0;
    monitor->CheckForInternet(0.5f, [&] { ++called; });
    for (int i = 0; i < 10; ++i) e.tick(0.1);
    EXPECT_EQ(called, 0);
    std::this_thread::sleep_for(100ms);   // the thread's probe and the check's are both waiting
    // Both requests are still waiting for an answer here; ending the monitor has to break them off
    // rather than sit out their timeouts.
    engine::destroyImmediate(go);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    ::unsetenv("CASINO_PROBE_URL");
}
