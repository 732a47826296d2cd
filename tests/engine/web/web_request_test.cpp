/*
 * Runs WebRequest against loopback servers and local files, checking what goes out on the wire,
 * what comes back and how failures are reported. Most tests build a request, send it and tick the
 * engine until it is done, because completion is delivered on a frame; the blocking calls need no
 * frames and are also made from a plain thread. HttpServer plays the well-behaved peer, while
 * RawServer is used where the exact request bytes matter or the peer must stall or break off.
 * Handlers run on server threads, so results they share with the test are locked, atomic or read
 * after the transfer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebService.h"
#include "engine/web/TestServer.h"
#include "support/TestSupport.h"

using namespace engine;
using testweb::HttpServer;
using testweb::RawServer;
using testweb::tickUntil;

namespace {

// Adds nothing to Component; it exists so that a test can start a routine on a game object.
struct Host : Component {};

// The directory is declared before the engine that uses its path, so it is destroyed after it.
struct WebTest : ::testing::Test {
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};

    // Sends the request and ticks until it is done. Running out of time records a failure but
    // still returns the request, so callers check the result themselves.
    std::shared_ptr<WebRequest> run(std::shared_ptr<WebRequest> r, double seconds = 10) {
        r->send();
        EXPECT_TRUE(tickUntil(engine, [&] { return r->isDone(); }, seconds)) << r->url();
        return r;
    }
};

// Drops the request line, so searches see header lines alone. The head must contain a line break.
std::string headerBlock(const std::string &head) { return head.substr(head.find("\r\n") + 2); }

} // namespace

TEST_F(WebTest, RequestHeadersArriveInTheOrderSet) {
    RawServer server([](int fd, const std::string &, RawServer &) {
        RawServer::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    });
    auto r = WebRequest::get(server.url("/manifest.json?versionId=7"));
    // Neither kind of sorting yields this order: ignoring case, alpha would lead; by byte value,
    // X-Empty would. Passing therefore means insertion order was kept, and the mixed-case names
    // show that spelling is kept too.
    EXPECT_TRUE(r->setRequestHeader("Zeta", "1"));
    EXPECT_TRUE(r->setRequestHeader("alpha", "two words"));
    EXPECT_TRUE(r->setRequestHeader("fileSize", "0"));
    EXPECT_TRUE(r->setRequestHeader("X-Empty", ""));
    // A value with a line break would smuggle a header of its own.
    EXPECT_FALSE(r->setRequestHeader("X-Bad", "a\r\nInjected: yes"));
    // A colon would end the name early. Both refused calls leave the request usable, as the run
    // below shows.
    EXPECT_FALSE(r->setRequestHeader("Bad:Name", "v"));
    run(r);
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->text(), "ok");
    EXPECT_EQ(r->responseCode(), 200);

    auto heads = server.heads();
    ASSERT_EQ(heads.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test that also covers
    // the query string.
    EXPECT_EQ(heads[0].rfind("GET /manifest.json?versionId=7 HTTP/1.1\r\n", 0), 0u) << heads[0];
    std::string block = headerBlock(heads[0]);
    // The empty header is searched by name and colon alone, leaving open whether a space follows.
    auto zeta = block.find("Zeta: 1\r\n"), alpha = block.find("alpha: two words\r\n"),
         size = block.find("fileSize: 0\r\n"), empty = block.find("X-Empty:");
    ASSERT_NE(zeta, std::string::npos) << block;
    ASSERT_NE(alpha, std::string::npos) << block;
    ASSERT_NE(size, std::string::npos) << block;
    ASSERT_NE(empty, std::string::npos) << block;
    EXPECT_LT(zeta, alpha);
    EXPECT_LT(alpha, size);
    EXPECT_LT(size, empty);
    EXPECT_EQ(block.find("Injected"), std::string::npos);
}

TEST_F(WebTest, PostSendsTheBodyWithItsHeadersAndContentTypeLast) {
    RawServer server([](int fd, const std::string &head, RawServer &) {
        // Echo the request head and body back.
        std::string all = head;
        auto lenAt = head.find("Content-Length: ");
        // 16 is the length of "Content-Length: "; stoul stops at the line break after the digits.
        std::size_t want = lenAt == std::string::npos ? 0 : std::stoul(head.substr(lenAt + 16));
        // The server reads until it has seen the blank line, so its last read may already hold
        // part of the body. Those bytes count as received; waiting for the full length again would
        // block on data that has already come.
        std::size_t have = all.size() - (all.find("\r\n\r\n") + 4);
        char buf[4096];
        while (have < want) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            all.append(buf, std::size_t(n));
            have += std::size_t(n);
        }
        RawServer::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(all.size()) +
                                   "\r\nConnection: close\r\n\r\n" + all);
    });
    const std::string body = R"({"Entries":[{"method":"GET","relativeUri":"/a?x=\u00e9"}]})";
    auto r = WebRequest::post(server.url("/V3/Batch.svc/"), body, "application/json");
    r->setRequestHeader("x-oxbel-accessId", "id-1");
    run(r);
    ASSERT_TRUE(r->succeeded()) << r->error();
    const std::string &echo = r->text();
    EXPECT_EQ(echo.rfind("POST /V3/Batch.svc/ HTTP/1.1\r\n", 0), 0u);
    // The content type was given to post() before the other header was set, yet it must follow it
    // on the wire.
    auto access = echo.find("x-oxbel-accessId: id-1"), type = echo.find("Content-Type: application/json");
    ASSERT_NE(access, std::string::npos) << echo;
    ASSERT_NE(type, std::string::npos) << echo;
    EXPECT_LT(access, type);
    // The reply's body is the request itself, so its first blank line separates the echoed head
    // from the echoed body.
    EXPECT_EQ(echo.substr(echo.find("\r\n\r\n") + 4), body);
}

TEST_F(WebTest, ProgressRisesToOneAndTheBytesArriveWhole) {
    HttpServer http;
    const std::size_t chunk = 64 * 1024, chunks = 16;
    std::string payload(chunk * chunks, '\0');
    // The i >> 12 term shifts the pattern by one every 4096 bytes, so blocks swapped or repeated
    // nearby would not compare equal.
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = char(i * 31 + (i >> 12));
    http.server().Get("/big.bin", [&](const httplib::Request &, httplib::Response &res) {
        res.set_content_provider(payload.size(), "application/octet-stream",
                                 [&](std::size_t offset, std::size_t, httplib::DataSink &sink) {
                                     // 16 chunks with 5 ms before each take at least 80 ms, while
                                     // a frame pauses for about 2 ms. Several frames thus fall
                                     // inside the transfer and can see partial progress.
                                     std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                     sink.write(payload.data() + offset, std::min(chunk, payload.size() - offset));
                                     return true;
                                 });
    });
    auto r = WebRequest::get(http.url("/big.bin"));
    r->send();
    std::vector<float> seen;
    ASSERT_TRUE(tickUntil(engine, [&] { return r->isDone(); }, 20, [&] { seen.push_back(r->progress()); }));
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->contentLength(), std::int64_t(payload.size()));
    EXPECT_EQ(r->downloadedBytes(), payload.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print a megabyte of binary data.
    EXPECT_TRUE(r->text() == payload);
    EXPECT_EQ(r->progress(), 1.f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 1; }))
        << "no progress between 0 and 1 over " << seen.size() << " frames";
}

TEST_F(WebTest, HttpStatusesMapToResultKinds) {
    HttpServer http;
    // The status comes from the path, so one handler serves all the rows: /status/404 answers 404
    // with "body of 404".
    http.server().Get(R"(/status/(\d+))", [](const httplib::Request &req, httplib::Response &res) {
        res.status = std::stoi(req.matches[1]);
        res.set_content("body of " + std::string(req.matches[1]), "text/plain");
    });
    struct Case {
        int status;
        WebResult result;
    } cases[] = {{200, WebResult::Success}, {201, WebResult::Success}, {404, WebResult::ProtocolError},
                 {500, WebResult::ProtocolError}, {503, WebResult::ProtocolError}};
    for (auto c : cases) {
        auto r = run(WebRequest::get(http.url("/status/" + std::to_string(c.status))));
        EXPECT_EQ(r->result(), c.result) << c.status << ": " << r->error();
        EXPECT_EQ(r->responseCode(), c.status);
        if (c.result == WebResult::ProtocolError) {
            EXPECT_NE(r->error().find(std::to_string(c.status)), std::string::npos) << r->error();
            EXPECT_EQ(r->text(), "body of " + std::to_string(c.status));   // error pages stay readable
        } else {
            EXPECT_EQ(r->error(), "");
        }
    }
}

TEST_F(WebTest, ABodyCutShortIsAConnectionError) {
    RawServer server([](int fd, const std::string &, RawServer &) {
        // Half the promised 10000 bytes are sent, then the handler returns and the server closes
        // the socket. The status line said 200, but the missing half decides the result; the 5000
        // bytes received are still counted.
        RawServer::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 10000\r\n\r\n" + std::string(5000, 'x'));
    });
    auto r = run(WebRequest::get(server.url("/bundle")));
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_FALSE(r->error().empty());
    EXPECT_EQ(r->downloadedBytes(), 5000u);
}

TEST_F(WebTest, StalledServersTimeOut) {
    // One peer never answers; the other stops halfway through the body.
    RawServer silent([](int, const std::string &, RawServer &self) { self.idle(30); });
    RawServer halfway([](int fd, const std::string &, RawServer &self) {
        RawServer::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(1000, 'x'));
        self.idle(30);
    });
    for (RawServer *server : {&silent, &halfway}) {
        auto r = WebRequest::get(server->url("/x"));
        // One second without data must end the request, well before the 30 s the peers would idle.
        // The lower bound of 0.9 s leaves room for timer slack, the upper one for a slow machine.
        r->setStallTimeout(1);
        auto start = std::chrono::steady_clock::now();
        run(r, 15);
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(r->result(), WebResult::ConnectionError);
        EXPECT_NE(r->error().find("Stalled"), std::string::npos) << r->error();
        EXPECT_GE(took, 0.9);
        EXPECT_LT(took, 10.0);
    }
}

TEST_F(WebTest, AbortEndsARunningRequest) {
    RawServer silent([](int, const std::string &, RawServer &self) { self.idle(30); });
    auto r = WebRequest::get(silent.url("/x"))->send();
    // Waits for the server to accept the connection, so that the abort meets a request already
    // under way rather than one still queued.
    tickUntil(engine, [&] { return silent.connections() > 0; }, 5);
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(engine.service<WebService>().activeCount(), 1u);
    r->abort();
    // No tick lies between abort() and these checks: the request must finish and leave the
    // service's count at once.
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_EQ(r->error(), "Request aborted");
    EXPECT_EQ(engine.service<WebService>().activeCount(), 0u);
    // A late completion from the cancelled transfer must not replace the error on the next frame.
    engine.tick(0.02);
    EXPECT_EQ(r->error(), "Request aborted");
}

TEST_F(WebTest, FileUrlsReadLocalFiles) {
    testsupport::writeFile(dir / "local.txt", "from disk");
    auto r = run(WebRequest::get("file://" + (dir / "local.txt").string()));
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->text(), "from disk");
    EXPECT_EQ(r->progress(), 1.f);

    // A file that cannot be read is reported like an unreachable server, since there is no HTTP
    // status to give.
    auto missing = run(WebRequest::get("file://" + (dir / "none.txt").string()));
    EXPECT_EQ(missing->result(), WebResult::ConnectionError);
}

TEST_F(WebTest, RedirectsAreFollowedUpToABoundAndNeverOntoLocalFiles) {
    testsupport::writeFile(dir / "secret.txt", "secret");
    HttpServer http;
    // Counts down by redirects: /hop/3 goes through 2 and 1 to 0, three redirects in all, and
    // /hop/20 would need twenty. The bound must lie between the two.
    http.server().Get(R"(/hop/(\d+))", [](const httplib::Request &req, httplib::Response &res) {
        int n = std::stoi(req.matches[1]);
        if (n == 0) res.set_content("arrived", "text/plain");
        else res.set_redirect("/hop/" + std::to_string(n - 1));
    });
    std::string secret = "file://" + (dir / "secret.txt").string();
    http.server().Get("/to-file", [&](const httplib::Request &, httplib::Response &res) { res.set_redirect(secret); });

    auto near = run(WebRequest::get(http.url("/hop/3")));
    ASSERT_TRUE(near->succeeded()) << near->error();
    EXPECT_EQ(near->text(), "arrived");

    auto far = run(WebRequest::get(http.url("/hop/20")));
    EXPECT_EQ(far->result(), WebResult::ConnectionError);

    auto local = run(WebRequest::get(http.url("/to-file")));
    // The file exists and is readable, so a client that followed the redirect would succeed and
    // return its content.
    EXPECT_FALSE(local->succeeded());
    EXPECT_EQ(local->text().find("secret"), std::string::npos);
}

TEST_F(WebTest, DownloadFileReceivesTheBody) {
    HttpServer http;
    std::string payload(300000, 'q');
    http.server().Get("/f", [&](const httplib::Request &, httplib::Response &res) {
        res.set_content(payload, "application/octet-stream");
    });
    auto r = WebRequest::get(http.url("/f"));
    r->setDownloadFile((dir / "out.bin").string());
    run(r);
    ASSERT_TRUE(r->succeeded()) << r->error();
    // With a download file set, the body goes to disk and text() stays empty.
    EXPECT_EQ(r->text(), "");
    EXPECT_TRUE(testsupport::readFile(dir / "out.bin") == payload);
}

TEST_F(WebTest, RoutinesAwaitRequests) {
    HttpServer http;
    http.server().Get("/m", [](const httplib::Request &, httplib::Response &res) { res.set_content("{}", "application/json"); });
    auto *host = GameObject::create("Host")->addComponent<Host>();
    std::string got;
    // The lambda captures nothing because the closure is gone after this statement while the
    // coroutine runs on. Its parameters live in the coroutine frame: the URL as a copy, got as a
    // reference to the local above, which outlasts the ticking.
    host->startRoutine([](std::string url, std::string &got) -> Routine {
        auto r = WebRequest::get(url)->send();
        co_await waitFor(r);
        got = webResultName(r->result()) + std::string(":") + r->text();
    }(http.url("/m"), got));
    // The routine resumes during ticks, and a non-empty string marks that it has passed the await.
    ASSERT_TRUE(tickUntil(engine, [&] { return !got.empty(); }));
    EXPECT_EQ(got, "Success:{}");
}

// Uses no fixture and creates no engine, so the blocking call has to drive its transfer by itself.
TEST(WebBlocking, GetFromABackgroundThreadKeepsAtMostTheAskedBytes) {
    HttpServer http;
    http.server().Get("/page", [](const httplib::Request &req, httplib::Response &res) {
        res.set_content(std::string(req.get_header_value("X-Probe")) + std::string(5000, 'p'), "text/html");
    });
    RawServer silent([](int, const std::string &, RawServer &self) { self.idle(30); });

    WebResponse page, stalled, refused;
    std::thread worker([&] {
        // The full body is 5001 bytes: the echoed "1" and 5000 times "p". Keeping 80 of them still
        // counts as success, and the leading "1p" proves that the header reached the server.
        page = WebRequest::getBlocking(http.url("/page"), {{"X-Probe", "1"}}, 9, 80);
        stalled = WebRequest::getBlocking(silent.url("/"), {}, 1);
        // Nothing is expected to listen on port 1, so the connection is refused.
        refused = WebRequest::getBlocking("http://127.0.0.1:1/", {}, 5);
    });
    // The responses are written by the worker, so they may be read only after the join.
    worker.join();
    ASSERT_TRUE(page.ok()) << page.error;
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body.size(), 80u);
    EXPECT_EQ(page.body.substr(0, 2), "1p");
    EXPECT_EQ(stalled.result, WebResult::ConnectionError);
    EXPECT_FALSE(stalled.error.empty());
    EXPECT_EQ(refused.result, WebResult::ConnectionError);
}

TEST_F(WebTest, RequestHeadersGoOnlyToTheHostTheyWereGivenFor) {
    // Declared before the servers, so both outlive the handler threads that use them.
    std::vector<std::string> seen;
    std::mutex mutex;
    HttpServer far;   // reached as "localhost": another host name than the one asked
    far.server().Get("/end", [&](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard lock(mutex);
        // get_header_value returns an empty string for an absent header, so "" below means the
        // header was not sent on.
        seen.push_back(req.get_header_value("X-Tracking"));
        res.set_content("far", "text/plain");
    });
    HttpServer near;
    std::string farUrl = "http://localhost:" + std::to_string(far.port()) + "/end";
    near.server().Get("/away", [&](const httplib::Request &, httplib::Response &res) { res.set_redirect(farUrl); });
    near.server().Get("/stay", [&](const httplib::Request &, httplib::Response &res) { res.set_redirect("/here"); });
    near.server().Get("/here", [&](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard lock(mutex);
        seen.push_back(req.get_header_value("X-Tracking"));
        res.set_content("near", "text/plain");
    });
    for (const char *path : {"/away", "/stay"}) {
        auto r = WebRequest::get(near.url(path));
        r->setRequestHeader("X-Tracking", "secret");
        ASSERT_TRUE(run(r)->succeeded()) << r->error();
        auto blocking = WebRequest::getBlocking(near.url(path), {{"X-Tracking", "secret"}}, 10);
        ASSERT_TRUE(blocking.ok()) << blocking.error;
        EXPECT_EQ(blocking.body, r->text());
    }
    std::lock_guard lock(mutex);
    // Two entries per path, one from the frame-driven request and one from the blocking call.
    // /away changes host and loses the header both times; /stay remains on the same host and keeps
    // it.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "", "secret", "secret"}));
}

TEST_F(WebTest, TransfersMoveBetweenFramesAndCompleteAtTheNextOne) {
    const std::size_t size = 32u << 20;   // more than the sockets' buffers hold
    std::string payload(size, '\0');
    for (std::size_t i = 0; i < size; ++i) payload[i] = char((i * 2654435761u) >> 13);
    // Set on a server thread and polled by the test, hence atomic; it is declared before the
    // server so that it outlives the handler.
    std::atomic<bool> allSent{false};
    HttpServer http;
    http.server().Get("/big", [&](const httplib::Request &, httplib::Response &res) {
        res.set_content_provider(size, "application/octet-stream",
                                 [&](std::size_t off, std::size_t, httplib::DataSink &sink) {
                                     std::size_t n = std::min<std::size_t>(1 << 20, size - off);
                                     bool ok = sink.write(payload.data() + off, n);
                                     if (off + n == size) allSent = true;
                                     return ok;
                                 });
    });
    auto r = WebRequest::get(http.url("/big"));
    r->send();
    // This single tick is all the request gets before the wait. As 32 MiB do not fit in the socket
    // buffers, the server can finish sending only if the client keeps reading without frames.
    engine.tick(1.0 / 60);
    // No frame meanwhile: the body still arrives whole.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!allSent && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(allSent);
    EXPECT_FALSE(r->isDone());   // completions wait for a frame
    ASSERT_TRUE(tickUntil(engine, [&] { return r->isDone(); }, 30));
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->downloadedBytes(), size);
    // Its pages were mapped in ahead of the copy; every byte is still the server's.
    EXPECT_TRUE(r->takeText() == payload);
}
