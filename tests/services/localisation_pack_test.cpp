/*
 * Follows a language pack from JSON to the upper-case texts it yields, and a device locale to the
 * pack it selects. A pack becomes two parallel lists of keys and values; the manager looks texts
 * up in them and refreshes its listeners after the texts have changed but before the language code
 * has. PackTest gives each test a temporary folder and a manager of its own, so no language or
 * listener carries over. The locale tests change the environment and the host's locale, both
 * process-wide, and undo that when done.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Locale.h"
#include "services/ILocalizable.h"
#include "services/LanguageData.h"
#include "services/LocalizationManager.h"
#include "services/UpperCase.h"
#include "support/TestSupport.h"

namespace {

using testsupport::TempDir;
using testsupport::writeFile;

// Records the order of refreshes and what the manager showed each listener at the time.
struct Recorder : ILocalizable {
    std::string name;
    // Shared by several recorders and owned by the test, so the entries show the order across
    // listeners.
    std::vector<std::string> *log;
    LocalizationManager *lm;
    // Runs after the entry is written and lets a test change the subscriptions in the middle of a
    // walk.
    std::function<void()> during;
    Recorder(std::string n, std::vector<std::string> *l, LocalizationManager *m) : name(std::move(n)), log(l), lm(m) {}
    void Refresh() override {
        // One entry reads name, language code and text, for example "a:None:HI".
        log->push_back(name + ":" + lm->GetCurrentLanguage() + ":" + lm->GetText("hello"));
        if (during) during();
    }
};

std::string pack(const std::string &lang, const std::vector<std::string> &keys, const std::vector<std::string> &values) {
    return LanguageData{lang, keys, values}.ToJson().dump();
}

struct PackTest : ::testing::Test {
    TempDir dir;
    // Members are built in this order and destroyed in reverse: the folder exists before the
    // engine takes its path, and the manager goes before the engine.
    engine::Engine engine{{dir.str(), dir.str()}};
    LocalizationManager lm;   // a fresh manager; the process-wide one is left alone

    // Writes to the place where LoadLanguage looks for a code, so "en" ends up in
    // Localisation/en.json.
    void writePack(const std::string &code, const std::string &text) {
        writeFile(dir / ("resources/DataFiles/Localisation/" + code + ".json"), text);
    }
};

// Restores one environment variable when done.
struct EnvGuard {
    std::string name;
    std::optional<std::string> old;
    explicit EnvGuard(std::string n) : name(std::move(n)) {
        // Copies the value, because the pointer from getenv may not survive a later setenv. A
        // variable that was not set leaves old empty, which the destructor tells apart from one
        // set to nothing.
        if (const char *v = std::getenv(name.c_str())) old = v;
    }
    ~EnvGuard() {
        if (old) setenv(name.c_str(), old->c_str(), 1);
        else unsetenv(name.c_str());
    }
};

} // namespace

TEST(UpperCase, MapsTheScriptsOfThePacks) {
    // Some pairs do not reverse: the dotless ı gives a plain I, and the final ς gives the same Σ
    // as the ordinary letter.
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"play now 10x", "PLAY NOW 10X"},
        {"año pequeño, ¿qué?", "AÑO PEQUEÑO, ¿QUÉ?"},
        {"grüße straße", "GRÜßE STRAßE"},   // ß has no one-letter capital
        {"ação à vista", "AÇÃO À VISTA"},
        {"привет, ёлка", "ПРИВЕТ, ЁЛКА"},
        {"ÿ ł ž ő ı", "Ÿ Ł Ž Ő I"},
        {"αβγ ς ά", "ΑΒΓ Σ Ά"},
        {"tiếng việt", "TIẾNG VIỆT"},
        {"日本 €", "日本 €"},
        {"bad \xFF\xC3 end", "BAD \xFF\xC3 END"},   // not UTF-8: passed through
    };
    for (auto &c : cases) EXPECT_EQ(toUpperText(c.in), c.out) << c.in;
}

TEST(LanguageDataTest, ConvertsPacksBothWays) {
    auto d = LanguageData::FromJson(nlohmann::json::parse(R"({"Values":["A","B"],"Language":"xx","Keys":["a","b"]})"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Language, "xx");
    EXPECT_EQ(d->KeyList, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d->ValueList, (std::vector<std::string>{"A", "B"}));
    // Members come out as Language, Keys, Values whatever the order read, so ToJson has to use an
    // ordered JSON type; the plain one would put Keys first.
    EXPECT_EQ(d->ToJson().dump(), R"({"Language":"xx","Keys":["a","b"],"Values":["A","B"]})");

    // Absent members are fine and stay empty, in contrast to members of the wrong type below.
    auto list = LanguageData::Array(nlohmann::json::parse(R"([{"Language":"a"},{"Keys":["k"]}])"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].Language, "a");
    EXPECT_EQ((*list)[1].KeyList, std::vector<std::string>{"k"});

    // One wrong element refuses the pack as a whole: [1] or [null] is neither skipped nor turned
    // into text.
    for (const char *bad : {R"([])", R"({"Keys":"k"})", R"({"Keys":[1]})", R"({"Language":5})", R"({"Values":[null]})"})
        EXPECT_FALSE(LanguageData::FromJson(nlohmann::json::parse(bad))) << bad;
    // A single bad entry likewise refuses the list, so callers never receive part of it.
    EXPECT_FALSE(LanguageData::Array(nlohmann::json::parse(R"([{"Keys":[1]}])")));
    EXPECT_FALSE(LanguageData::Array(nlohmann::json::parse(R"({})")));
}

TEST_F(PackTest, TextsAreUpperCaseAndMissesDependOnTheLanguage) {
    // Before any pack: "-Null-", as the language is still "None".
    EXPECT_EQ(lm.GetCurrentLanguage(), "None");
    EXPECT_EQ(lm.GetText("hello"), "-Null-");

    writePack("en", pack("en", {"hello", "hello", "twice"}, {"Hello there", "Shadowed", "x"}));
    // Two keys but one value: lists pair by position, so "lonely" has no partner.
    writePack("es", pack("es", {"hello", "lonely"}, {"¡hola!"}));
    lm.LoadLanguage("en");
    EXPECT_EQ(lm.GetCurrentLanguage(), "en");
    EXPECT_EQ(lm.GetText("hello"), "HELLO THERE");   // the first occurrence of a key wins
    // English answers a miss with "-NULL-", other languages and the initial "None" with "-Null-".
    EXPECT_EQ(lm.GetText("nothing"), "-NULL-");

    lm.LoadLanguage("es");
    EXPECT_EQ(lm.GetText("hello"), "¡HOLA!");
    EXPECT_EQ(lm.GetText("twice"), "-Null-");   // the old pack is gone
    EXPECT_EQ(lm.GetText("lonely"), "-Null-");   // a key without a value is left out
}

TEST_F(PackTest, PacksThatDoNotLoadKeepTheCurrentOne) {
    writePack("en", pack("en", {"hello"}, {"Hello"}));
    writePack("de", "{ not json");
    writePack("fr", R"({"Keys":[1,2]})");
    // A valid pack one folder above the others. The code "../secret" would reach it if it were
    // simply joined to the path.
    writeFile(dir / "resources/DataFiles/secret.json", pack("zz", {"hello"}, {"leaked"}));
    lm.LoadLanguage("en");
    // In turn: text that is not JSON, keys that are not strings, no file, a path out of the
    // folder, and an empty code.
    for (const char *code : {"de", "fr", "it", "../secret", ""}) {
        lm.LoadLanguage(code);
        EXPECT_EQ(lm.GetCurrentLanguage(), "en") << code;
        EXPECT_EQ(lm.GetText("hello"), "HELLO") << code;
    }
}

TEST_F(PackTest, ListenersRefreshInOrderOncePerChange) {
    std::vector<std::string> log;
    Recorder a("a", &log, &lm), b("b", &log, &lm), c("c", &log, &lm);
    lm.Subscribe(&a);
    lm.Subscribe(&b);
    lm.Subscribe(&a);   // no duplicates
    lm.Subscribe(&c);
    lm.UnSubscribe(&c);
    // Removing a listener that is no longer there must change nothing.
    lm.UnSubscribe(&c);
    EXPECT_EQ(lm.m_pszListeners.size(), 2u);

    // The pack calls itself "xx" but is loaded as "en": the code passed in decides, not the one
    // inside the pack.
    lm.LoadLanguageUsingAsset(pack("xx", {"hello"}, {"hi"}), "en");
    // Listeners see the new texts while the code is still the previous one.
    EXPECT_EQ(log, (std::vector<std::string>{"a:None:HI", "b:None:HI"}));
    EXPECT_EQ(lm.GetCurrentLanguage(), "en");

    log.clear();
    // The code is compared before anything is replaced, so new texts under the current code are
    // dropped. To reload a language, a caller has to switch away first.
    lm.LoadLanguageUsingAsset(pack("xx", {"hello"}, {"other"}), "en");
    EXPECT_TRUE(log.empty());                  // the current language: nothing happens
    EXPECT_EQ(lm.GetText("hello"), "HI");

    // A listener that leaves during a refresh, taking another with it, stops neither the walk
    // nor leaves a refresh to the one that left.
    a.during = [&] { lm.UnSubscribe(&a); lm.UnSubscribe(&b); };
    // The list is now a, b, c. During its own refresh a removes itself and b, so the walk must
    // skip b, which it has not reached yet, and still get to c.
    lm.Subscribe(&c);
    lm.LoadLanguageUsingAsset(pack("es", {"hello"}, {"hola"}), "es");
    EXPECT_EQ(log, (std::vector<std::string>{"a:en:HOLA", "c:en:HOLA"}));
    EXPECT_EQ(lm.m_pszListeners, (std::vector<ILocalizable *>{&c}));
}

TEST(BuiltInPacks, TheEnglishPackReads) {
    TempDir dir;
    engine::Engine engine{{std::string(CASINO_SOURCE_DIR) + "/content", dir.str()}};
    LocalizationManager lm;
    lm.LoadLanguage("en");
    EXPECT_EQ(lm.GetCurrentLanguage(), "en");
    EXPECT_EQ(lm.GetText("Play"), "PLAY");
}

TEST(DeviceLocale, TagsGiveLanguageAndCountry) {
    // An encoding after the dot and a modifier after the @ are cut off, and a script such as Hant
    // is skipped. "e1" is no language, so that tag yields nothing, while "fr_C4" loses just its
    // country.
    struct Case {
        const char *tag, *language, *country;
    } cases[] = {
        {"es_MX", "es", "MX"},       {"es-MX", "es", "MX"},   {"pt_BR.UTF-8", "pt", "BR"},
        {"de_DE@euro", "de", "DE"},  {"zh-Hant-TW", "zh", "TW"}, {"es-419", "es", "419"},
        {"en", "en", ""},            {"C", "", ""},           {"POSIX", "", ""},
        {"C.UTF-8", "", ""},         {"", "", ""},            {"e1_US", "", ""},
        {"fr_C4", "fr", ""},
    };
    for (auto &c : cases) {
        engine::DeviceLocale l = engine::parseLocaleTag(c.tag);
        EXPECT_EQ(l.language, c.language) << c.tag;
        EXPECT_EQ(l.country, c.country) << c.tag;
    }
}

TEST(DeviceLocale, SystemLocaleFollowsPosixOrderUntilTheHostSetsOne) {
    // The guards come before the first change, so the old values return even when an expectation
    // fails.
    EnvGuard all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG");
    // A locale set by the host beats the environment, so it is cleared before the variables can be
    // tested.
    engine::setDeviceLocale("");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    // Each step adds a stronger variable and leaves the weaker ones set: LC_MESSAGES overrides
    // LANG, and LC_ALL overrides both.
    setenv("LANG", "fr_CA.UTF-8", 1);
    EXPECT_EQ(engine::deviceLocale(), (engine::DeviceLocale{"fr", "CA"}));
    setenv("LC_MESSAGES", "de_AT", 1);
    EXPECT_EQ(engine::deviceLocale(), (engine::DeviceLocale{"de", "AT"}));
    setenv("LC_ALL", "ru_RU", 1);
    EXPECT_EQ(engine::deviceLocale(), (engine::DeviceLocale{"ru", "RU"}));

    engine::setDeviceLocale("es-MX");
    EXPECT_EQ(engine::deviceLocale(), (engine::DeviceLocale{"es", "MX"}));
    // An empty tag hands the choice back to the environment, where LC_ALL still says ru_RU.
    engine::setDeviceLocale("");
    EXPECT_EQ(engine::deviceLocale(), (engine::DeviceLocale{"ru", "RU"}));
}

TEST_F(PackTest, TheDeviceLocaleChoosesThePack) {
    // The code is the lower-case language and country joined by an underscore. Spanish is special:
    // ES and US keep their country, while the others tried, even IT, become "es_lam". Languages
    // without a pack, such as zh and it, fall back to "en". The tag "C" has neither part, so just
    // the underscore is left.
    struct Case {
        const char *tag, *androidCode, *pack;
    } cases[] = {
        {"es_MX", "es_lam", "es"}, {"es_HN", "es_lam", "es"}, {"es_IT", "es_lam", "es"}, {"es_ES", "es_es", "es"},
        {"es_US", "es_us", "es"},  {"pt_BR", "pt_br", "pt"},  {"pt_PT", "pt_pt", "pt"},  {"en_US", "en_us", "en"},
        {"zh_CN", "zh_cn", "en"},  {"de_AT", "de_at", "de"},  {"fr_FR", "fr_fr", "fr"},  {"ru_RU", "ru_ru", "ru"},
        {"it_IT", "it_it", "en"},  {"C", "_", "en"},
    };
    // All six packs exist, so a failed load cannot pass for a wrong choice.
    for (const char *code : {"en", "es", "pt", "de", "fr", "ru"}) writePack(code, pack(code, {"hello"}, {code}));
    for (auto &c : cases) {
        engine::setDeviceLocale(c.tag);
        EXPECT_EQ(LocalizationManager::GetAndroidLanguage(), c.androidCode) << c.tag;
        EXPECT_EQ(LocalizationManager::PackForLocale(c.androidCode), c.pack) << c.tag;
        // A new manager per case: a shared one would keep its previous language when a load fails,
        // and neighbouring cases with the same pack would hide that.
        LocalizationManager m;
        m.LoadUsingSystemLanguage();
        EXPECT_EQ(m.GetCurrentLanguage(), c.pack) << c.tag;
    }
    // Clears the process-wide locale for later tests; the codes below are passed in directly and
    // do not depend on it.
    engine::setDeviceLocale("");
    // Codes the platform might hand over as they are.
    for (auto [code, expected] : std::vector<std::pair<std::string, std::string>>{
             {"ge_xx", "de"}, {"po", "pt"}, {"br", "pt"}, {"sp_xx", "es"}, {"EN_gb", "en"}, {"x", "en"}, {"", "en"}})
        EXPECT_EQ(LocalizationManager::PackForLocale(code), expected) << code;
}
