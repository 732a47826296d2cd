/*
 * Tests the CMS client against small servers inside the test process: XML parsing, batch and
 * single fetches, settings, and labels that swap their key for a literal from the CMS. Fetches run
 * as routines on a component and deliver their result while the engine ticks, so tests keep
 * ticking until a callback has fired or loading has ended. Settings are read from environment
 * variables, which belong to the whole process; the base fixture clears them and puts them back.
 * Callbacks write to local variables by reference, so a test has to see a fetch end before those
 * go out of scope.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RichText.h"
#include "engine/web/TestServer.h"
#include "engine/web/WebService.h"
#include "services/CmsSettings.h"
#include "services/DataFetcher.h"
#include "services/XMLParser.h"
#include "services/XMLParsingURL.h"
#include "support/TestSupport.h"

using namespace engine;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
using testweb::HttpServer;
using testweb::RawServer;
using testweb::tickUntil;

namespace {

// Has no behaviour of its own; it gives a routine an object to run on, and destroying that object
// stops the routine.
struct Owner : Component {};

// Sets (or with nullptr unsets) an environment variable for one scope.
struct EnvVar {
    std::string name;
    // Empty means the variable was not set, which is not the same as set to an empty text.
    std::optional<std::string> old;
    EnvVar(std::string n, const char *value) : name(std::move(n)) {
        // Copied into a string before setenv runs, because the pointer from getenv may not stay
        // valid after a change.
        if (const char *v = std::getenv(name.c_str())) old = v;
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
    }
    // Scopes for the same name unwind in reverse order. In the settings test the inner one first
    // removes env-host again, then the fixture's own brings back what the machine had.
    ~EnvVar() {
        if (old) setenv(name.c_str(), old->c_str(), 1);
        else unsetenv(name.c_str());
    }
};

// Member order matters: the engine needs the directory's path, and destruction runs backwards, so
// the variables are restored first and the directory goes last.
struct CmsTest : ::testing::Test {
    TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
    // Cleared so that CMS settings on the machine running the tests cannot change a result.
    EnvVar host{"CASINO_CMS_HOST", nullptr}, api{"CASINO_CMS_API_URL", nullptr}, id{"CASINO_CMS_ACCESS_ID", nullptr};
};

std::string fixture(const std::string &name) { return readFile(std::string(CASINO_FIXTURES) + "/cms/" + name); }

// Drops the request line and keeps the headers. The input needs at least one line end; the 2 skips
// its two characters.
std::string headerBlock(const std::string &head) { return head.substr(head.find("\r\n") + 2); }

} // namespace

TEST(CmsXml, FieldsGiveTheirContentInDocumentOrder) {
    XMLParser parser;
    std::string xml = fixture("fields.xml");
    using Texts = std::vector<std::optional<std::string>>;
    // An empty key selects all fields.
    auto all = parser.ParseXML(xml, "");
    ASSERT_TRUE(all);
    // A missing content (nullopt) and an empty text are different results, and a caller has to
    // handle both.
    EXPECT_EQ(*all, (Texts{"Slider & roulette", std::nullopt, "<b>Bold</b> text", "Second title", ""}));
    auto titles = parser.ParseXML(xml, "title");
    ASSERT_TRUE(titles);
    // A key that occurs twice gives both values, not just the first.
    EXPECT_EQ(*titles, (Texts{"Slider & roulette", "Second title"}));
    EXPECT_EQ(*parser.ParseXML(xml, "subtitle"), Texts{std::nullopt});
    // An unknown key gives an empty list, while an empty document, as below, gives no list at all.
    // Only text that is not well-formed throws.
    EXPECT_TRUE(parser.ParseXML(xml, "none")->empty());

    EXPECT_FALSE(parser.ParseXML("", ""));
    EXPECT_THROW(parser.ParseXML("<item><field>", ""), XMLParser::ParseError);
    EXPECT_THROW(parser.ParseXML("no xml at all", "title"), XMLParser::ParseError);
}

TEST(CmsXml, EntriesMakeADictionaryTheLastKeyWins) {
    XMLParser parser;
    auto map = parser.ParseInnerXMLToDictionary(fixture("entries.xml"));
    // When a key is repeated the later entry replaces the earlier one, and an empty key is a key
    // like others.
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"spin", "Spin again"}, {"bet", "Bet now"}, {"", "empty key"}}));
    // The root element may itself be the entry.
    EXPECT_EQ(parser.ParseInnerXMLToDictionary(R"(<entry key="only">root</entry>)"),
              (std::map<std::string, std::string>{{"only", "root"}}));
    EXPECT_THROW(parser.ParseInnerXMLToDictionary("<entry key='a'>"), XMLParser::ParseError);
    // Unlike ParseXML, this method treats an empty document as an error.
    EXPECT_THROW(parser.ParseInnerXMLToDictionary(""), XMLParser::ParseError);
}

TEST(CmsBatch, JsonContentListsOneGetPerAddressInOrder) {
    DataFetcher f;
    // The text is compared character by character, so the order of the names counts as well as the
    // escaping of quotes.
    EXPECT_EQ(f.GetJsonContent(std::vector<std::string>{"/a?x=1", "b \"q\""}),
              R"({"Entries":[{"method":"GET","relativeUri":"/a?x=1"},{"method":"GET","relativeUri":"b \"q\""}]})");
    EXPECT_EQ(f.GetJsonContent("one"), R"({"Entries":[{"method":"GET","relativeUri":"one"}]})");
    // A JSON text is used as it is, without its quotes; other values are written out as JSON
    // first. So 12 becomes "12", and the object's own quotes are escaped once more inside the
    // outer text.
    EXPECT_EQ(f.GetJsonContent(std::vector<nlohmann::json>{"text", 12, nlohmann::json{{"k", 1}}}),
              R"({"Entries":[{"method":"GET","relativeUri":"text"},{"method":"GET","relativeUri":"12"},)"
              R"({"method":"GET","relativeUri":"{\"k\":1}"}]})");
    EXPECT_EQ(f.GetJsonContent(std::vector<std::string>{}), R"({"Entries":[]})");
}

TEST_F(CmsTest, BatchPostSendsBodyAndHeadersInOrder) {
    std::string reply = R"({"Results":[1]})";
    RawServer server([&](int fd, const std::string &head, RawServer &) {
        // Read the body announced by Content-Length before answering.
        auto at = head.find("Content-Length: ");
        // 16 is the length of "Content-Length: "; without that header no body is expected.
        std::size_t want = at == std::string::npos ? 0 : std::stoul(head.substr(at + 16));
        // The first read may already have taken in part of the body, so whatever follows the blank
        // line counts as received.
        std::size_t have = head.size() - (head.find("\r\n\r\n") + 4);
        char buf[4096];
        // A body can arrive in several pieces. Closing the connection with bytes still unread
        // could reset it and cost the client the reply.
        while (have < want) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            // Zero means the peer has closed and a negative value is an error; without this the
            // loop would never end.
            if (n <= 0) break;
            have += std::size_t(n);
        }
        RawServer::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(reply.size()) +
                                   "\r\nConnection: close\r\n\r\n" + reply);
    });
    DataFetcher f;
    // The ü takes two bytes in UTF-8, so a Content-Length counted in characters would be too
    // small.
    std::string body = f.GetJsonContent("/items/ü");
    std::vector<std::string> got, errors;
    auto *owner = GameObject::create("Fetch")->addComponent<Owner>();
    // With a body the fetch is a POST, and the batch path is added to the given address.
    owner->startRoutine(f.FetchData(server.url(""), "id-123", body, [&](const std::string &t) { got.push_back(t); },
                                    [&](const std::string &e) { errors.push_back(e); }));
    // Waiting for either callback lets a failed request show its error below instead of running
    // into the time limit.
    ASSERT_TRUE(tickUntil(engine, [&] { return !got.empty() || !errors.empty(); }));
    EXPECT_EQ(got, std::vector<std::string>{reply});
    EXPECT_TRUE(errors.empty());
    auto heads = server.heads();
    ASSERT_EQ(heads.size(), 1u);
    // rfind from position 0 matches only at the start, so this tests a prefix.
    EXPECT_EQ(heads[0].rfind("POST /V3/Batch.svc/ HTTP/1.1\r\n", 0), 0u) << heads[0];
    std::string block = headerBlock(heads[0]);
    auto idAt = block.find("x-oxbel-accessId: id-123\r\n"), typeAt = block.find("Content-Type: application/json\r\n");
    ASSERT_NE(idAt, std::string::npos) << block;
    ASSERT_NE(typeAt, std::string::npos) << block;
    // The access id must come before the content type, in the order in which the headers are set.
    EXPECT_LT(idAt, typeAt);
    EXPECT_NE(block.find("Content-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos);
}

TEST_F(CmsTest, GetSendsTheLowerCaseHeaderToTheAddressItself) {
    HttpServer server;
    std::string seenId, seenPath;
    server.server().Get("/V3/items/7", [&](const httplib::Request &req, httplib::Response &res) {
        seenId = req.get_header_value("x-oxbel-accessid");
        seenPath = req.path;
        res.set_content("<ok/>", "text/xml");
    });
    std::optional<std::string> got;
    auto *owner = GameObject::create("Fetch")->addComponent<Owner>();
    // Without a body the fetch is a GET and the address is used unchanged. The fetcher is a
    // temporary that is gone after this statement, so the routine must not depend on it while it
    // runs.
    owner->startRoutine(DataFetcher().FetchData(server.url("/V3/items/7"), "secret-id",
                                                [&](const std::string &t) { got = t; }, nullptr));
    ASSERT_TRUE(tickUntil(engine, [&] { return got.has_value(); }));
    EXPECT_EQ(*got, "<ok/>");
    EXPECT_EQ(seenId, "secret-id");
    EXPECT_EQ(seenPath, "/V3/items/7");
}

TEST_F(CmsTest, FailuresGoToOnErrorOnly) {
    HttpServer server;
    server.server().Post("/V3/Batch.svc/", [](const httplib::Request &, httplib::Response &res) {
        res.status = 403;
        res.set_content("denied", "text/plain");
    });
    auto *owner = GameObject::create("Fetch")->addComponent<Owner>();
    // A refused connection is worded differently from system to system, so there only some text is
    // required. The line break in the last access id would start a header of its own; the request
    // ends with an error instead.
    struct Case {
        std::string url;
        std::string accessId;
        std::string error;   // "" for any text
    } cases[] = {
        {server.url(""), "id", "HTTP error 403"},
        {"http://127.0.0.1:1", "id", ""},          // nothing listens there
        {server.url(""), "id\r\nX-Injected: 1", "Invalid request header"},
    };
    for (auto &c : cases) {
        int fetched = 0;
        std::optional<std::string> error;
        owner->startRoutine(DataFetcher().FetchData(c.url, c.accessId, "{}", [&](const std::string &) { ++fetched; },
                                                    [&](const std::string &e) { error = e; }));
        // Also keeps this round's counters alive until the routine has finished with them.
        ASSERT_TRUE(tickUntil(engine, [&] { return error.has_value(); })) << c.url;
        EXPECT_EQ(fetched, 0);
        if (c.error.empty()) EXPECT_FALSE(error->empty());
        else EXPECT_EQ(*error, c.error);
    }
    // Without callbacks a failure is simply over.
    owner->startRoutine(DataFetcher().FetchData(server.url(""), "id", "{}", nullptr, nullptr));
    // No callback can tell when the request is over, so a fixed number of frames gives it time to
    // end.
    for (int i = 0; i < 20; ++i) engine.tick(0.02);
}

TEST_F(CmsTest, AnAbandonedFetchReleasesItsRequest) {
    // The server accepts but does not answer, which keeps the request pending while its object is
    // destroyed.
    RawServer server([](int, const std::string &, RawServer &self) { self.idle(10); });
    GameObject *go = GameObject::create("Fetch");
    auto *owner = go->addComponent<Owner>();
    bool called = false;
    owner->startRoutine(DataFetcher().FetchData(server.url(""), "id", "{}", [&](const std::string &) { called = true; },
                                                [&](const std::string &) { called = true; }));
    auto &web = engine.service<WebService>();
    // Waiting for the connection makes sure that a request under way is dropped, not one still to
    // be sent.
    ASSERT_TRUE(tickUntil(engine, [&] { return server.connections() > 0; }));
    EXPECT_EQ(web.activeCount(), 1u);
    destroy(go);
    // The object goes at the end of this frame, its stopped routine early in the next.
    engine.tick(0.02);
    engine.tick(0.02);
    EXPECT_EQ(web.activeCount(), 0u);
    // A few more frames would bring out a callback that comes late.
    for (int i = 0; i < 5; ++i) engine.tick(0.02);
    EXPECT_FALSE(called);
}

TEST_F(CmsTest, SettingsComeFromTheEnvironmentOverTheFile) {
    // With no file and no variables, loading still works and gives empty texts.
    EXPECT_EQ(CmsSettings::Load().host, "");
    writeFile(dir / "cms.json", R"({"host":"file-host","apiUrl":"https://file-api","accessId":7})");
    CmsSettings s = CmsSettings::Load();
    EXPECT_EQ(s.host, "file-host");
    EXPECT_EQ(s.apiUrl, "https://file-api");
    EXPECT_EQ(s.accessId, "");   // not a text
    EnvVar e1("CASINO_CMS_HOST", "env-host"), e2("CASINO_CMS_ACCESS_ID", "env-id");
    // Each setting is decided separately: apiUrl has no variable here, so the value from the file
    // remains.
    s = CmsSettings::Load();
    EXPECT_EQ(s.host, "env-host");
    EXPECT_EQ(s.apiUrl, "https://file-api");
    EXPECT_EQ(s.accessId, "env-id");
    writeFile(dir / "cms.json", "{broken");
    // A file that cannot be parsed counts as having no values and does not throw.
    EXPECT_EQ(CmsSettings::Load().apiUrl, "");
}

TEST(CmsText, EscapesAndIntegers) {
    // Letters, digits and - _ . ~ may stand in a URL as they are.
    EXPECT_EQ(XMLParsingURL::EscapeUrlPart("Spin-Now_2.x~"), "Spin-Now_2.x~");
    // Other characters are escaped byte by byte, so ü becomes the two groups %C3%BC.
    EXPECT_EQ(XMLParsingURL::EscapeUrlPart("a b/c?d&e=f#g%ü"), "a%20b%2Fc%3Fd%26e%3Df%23g%25%C3%BC");
    // A zero-width space after each < keeps the tag parser from seeing a tag while the text looks
    // the same. The first literal is split in two because the b after \x8B would be read as
    // another hex digit.
    EXPECT_EQ(XMLParsingURL::EscapeRichText("a<b>c</b>"), "a<\xE2\x80\x8B" "b>c<\xE2\x80\x8B/b>");
    // Spaces around the number and one sign are accepted. The limits are exact: 2147483647 passes
    // and 2147483648, one more, does not.
    struct Case {
        const char *text;
        bool isInt;
    } cases[] = {{"42", true},          {" -17 ", true},        {"+5", true},          {"2147483647", true},
                 {"-2147483648", true}, {"2147483648", false},  {"-2147483649", false}, {"99999999999999999999", false},
                 {"", false},           {"-", false},           {"4 2", false},        {"1.5", false},
                 {"Spin", false},       {"0x10", false}};
    for (auto &c : cases) EXPECT_EQ(XMLParsingURL::IsInt32(c.text), c.isInt) << c.text;
}

namespace {
// Adds a literal server to the CMS fixture. Its handler runs outside the test's own flow, so a
// test sets reply and status before it makes a label and reads lastTarget after loading has ended.
// Only hold changes during a request, which is why it is atomic.
struct LiteralTest : CmsTest {
    HttpServer server;
    std::string lastTarget;
    std::string reply;
    int status = 200;
    std::atomic<bool> hold{false};   // the server answers only once this is false

    LiteralTest() {
        // Not undone here: the base fixture's host member restores the variable when the test
        // ends.
        setenv("CASINO_CMS_HOST", ("127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
        server.server().Get(R"(/V5/literals/.*)", [this](const httplib::Request &req, httplib::Response &res) {
            while (hold) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            lastTarget = req.target;
            res.status = status;
            res.set_content(reply, "text/xml");
        });
    }
    // The wanted field comes second, so a client that simply took the first would show "first".
    // The text goes in unescaped, which lets a test pass entities or CDATA.
    static std::string literal(const std::string &text) {
        return "<sitecore><item><fields><field key='a'>first</field><field key='text'>" + text +
               "</field></fields></item></sitecore>";
    }
    // An object with a rich text showing key and an XMLParsingURL, run until its literal came.
    ui::RichText *make(const std::string &key, const std::string &languageCode = "it", bool wait = true) {
        GameObject *go = GameObject::create("Literal");
        // Activation starts the request, so the key and the language have to be set before it.
        go->setActive(false);
        auto *text = go->addComponent<ui::RichText>();
        text->text = key;
        auto *x = go->addComponent<XMLParsingURL>();
        x->languageCode = languageCode;
        go->setActive(true);
        if (wait) {
            // EXPECT instead of ASSERT, because ASSERT returns without a value and this function
            // has to return the label.
            EXPECT_TRUE(tickUntil(engine, [x] { return !x->IsLoading(); }));
        }
        return text;
    }
};
} // namespace

TEST_F(LiteralTest, TheLiteralReplacesTheKey) {
    // Plain text and CDATA within one field are joined into a single text.
    reply = literal("Spin <![CDATA[&]]> win");
    auto *text = make("spin key", "es-MX");
    EXPECT_EQ(text->text, "Spin & win");
    // The language is sent twice, as culture and as sc_lang, and spaces in the path become %20.
    EXPECT_EQ(lastTarget, "/V5/literals/html5games/slider%20roulette/spin%20key.aspx?xml=1&env=prod&culture=es-MX"
                          "&sc_lang=es-MX&sc_mode=normal&depth=0");
    auto *x = text->gameObject()->getComponent<XMLParsingURL>();
    EXPECT_EQ(x->stringText.get(), text);
    EXPECT_EQ(x->XML_URL, "http://127.0.0.1:" + std::to_string(server.port()) + lastTarget);

    // The key and the language can't reach the query.
    make("a/b?c", "it&sc_mode=preview");
    EXPECT_EQ(lastTarget, "/V5/literals/html5games/slider%20roulette/a%2Fb%3Fc.aspx?xml=1&env=prod"
                          "&culture=it%26sc_mode%3Dpreview&sc_lang=it%26sc_mode%3Dpreview&sc_mode=normal&depth=0");
}

TEST_F(LiteralTest, TheLiteralArrivesOnALaterFrameWithoutHoldingOne) {
    reply = literal("Later");
    // Set before the label exists, so that the reply cannot slip through first.
    hold = true;
    auto *text = make("slow", "it", false);
    EXPECT_EQ(text->text, "slow");   // made at once, the key showing
    // The server waits for this very thread to clear hold, so a frame that waited for the reply
    // would never return.
    engine.tick(1.0 / 60);
    EXPECT_EQ(text->text, "slow");
    hold = false;
    auto *x = text->gameObject()->getComponent<XMLParsingURL>();
    ASSERT_TRUE(tickUntil(engine, [x] { return !x->IsLoading(); }));
    EXPECT_EQ(text->text, "Later");
}

TEST_F(LiteralTest, MarkupInALiteralIsShownNotApplied) {
    // Both kinds of markup turn into real < characters once the XML is read: one from entities,
    // the other from CDATA.
    reply = literal("&lt;color=red&gt;Free&lt;/color&gt; <![CDATA[<b>spins</b>]]>");
    auto *text = make("promo");
    EXPECT_EQ(text->plainText(), text->text);   // no tag took effect
    EXPECT_EQ(ui::RichTextParser::strip(text->text), text->text);
    auto runs = text->runs();
    // A tag that took effect would split the text into runs of different style.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].bold);
    // Only the word is looked for, since the full text also holds the invisible characters.
    EXPECT_NE(text->text.find("Free"), std::string::npos);
}

TEST_F(LiteralTest, TheKeyStaysWhenTheLiteralIsUnusable) {
    // Each case breaks one condition. The error 500 comes with a usable literal, so the status
    // alone must be enough to reject it, and literals that are whole numbers count as unusable
    // even with spaces around them.
    struct Case {
        std::string reply;
        int status;
        const char *why;
    } cases[] = {
        {literal("12345"), 200, "a number"},
        {literal(" -7 "), 200, "a signed number"},
        {literal("Hello"), 500, "an HTTP error"},
        {"<sitecore><item/></sitecore>", 200, "no literal element"},
        {"<sitecore><item><fields>", 200, "broken XML"},
        {"", 200, "an empty reply"},
    };
    for (auto &c : cases) {
        reply = c.reply;
        status = c.status;
        EXPECT_EQ(make("the.key")->text, "the.key") << c.why;
    }
    // No CMS host set: nothing is asked.
    unsetenv("CASINO_CMS_HOST");
    // Cleared so that the address of an earlier case is not taken for a new request.
    lastTarget.clear();
    // A good reply is ready, so only the missing host can keep the key in place.
    reply = literal("Hello");
    status = 200;
    EXPECT_EQ(make("k")->text, "k");
    EXPECT_TRUE(lastTarget.empty());
}

TEST_F(LiteralTest, NeitherTheHostNorTheAccessIdIsLogged) {
    // Has to exist before the first request, or early lines would be missed.
    testsupport::LogCapture log;
    reply = literal("x");
    // Three failures follow: an error status, a refused connection and a failed batch post. Each
    // has a host or an access id that an error message might carry.
    status = 404;
    make("k");
    setenv("CASINO_CMS_HOST", "127.0.0.1:1", 1);   // nothing listens there
    make("k2");
    RawServer raw([](int fd, const std::string &, RawServer &) {
        RawServer::sendAll(fd, "HTTP/1.1 500 Oops\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    });
    std::optional<std::string> error;
    auto *owner = GameObject::create("Fetch")->addComponent<Owner>();
    owner->startRoutine(DataFetcher().FetchData(raw.url(""), "very-secret-id", "{}", nullptr,
                                                [&](const std::string &e) { error = e; }));
    ASSERT_TRUE(tickUntil(engine, [&] { return error.has_value(); }));
    std::string all = log.joined();
    EXPECT_EQ(all.find("127.0.0.1"), std::string::npos) << all;
    EXPECT_EQ(all.find("very-secret-id"), std::string::npos) << all;
    // Without this check a log that stayed empty would pass the two above.
    EXPECT_NE(all.find("'k'"), std::string::npos) << all;   // the failure is reported, by key
}
