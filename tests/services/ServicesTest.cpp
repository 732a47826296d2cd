/*
 * Checks the logging, text formatting and localization helpers, partly as plain functions and
 * partly inside a running engine. The Languages fixture builds an engine first, then a manager fed
 * from in-memory JSON tables, then labels that take their text from the manager when their object
 * is activated. The host locale and the language-change event are static and so outlive a test:
 * SetUp resets the first, and a test that subscribes to the second must unsubscribe. Objects are
 * built inactive, filled in and only then activated, so start-up code finds its fields set.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "host/GameManager.h"
#include "services/Debug.h"
#include "services/ExtensionMethods.h"
#include "services/LanguageSelectManager.h"
#include "services/LocalizationIdentifier.h"

namespace {

// Collects log output as "level text" lines while it lives. The callback holds this, so the object
// must stay where it was created and must not be copied.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        engine::Log::toCallback([this](engine::LogLevel l, std::string_view t) {
            lines.push_back(std::string(engine::logLevelName(l)) + " " + std::string(t));
        });
    }
    // Puts the log back to stderr; otherwise it would go on calling into a destroyed object.
    ~LogCapture() { engine::Log::toStderr(); }
};

TEST(DebugLog, OnlyProductionCallsWrite) {
    LogCapture log;
    Debug::Log("x");
    Debug::Log(42, "context");
    Debug::LogError("e");
    Debug::LogWarning(1.5);
    Debug::LogFormat("{0}", 1);
    Debug::LogWarningFormat("{0} {1}", "a", 2);
    // The calls above must leave no line at any level, not even an empty one.
    EXPECT_TRUE(log.lines.empty());

    // LogOnProd takes its text literally, so the placeholder comes out unchanged.
    Debug::LogOnProd("as {0} is");
    // Doubled braces print as single ones, true prints as True, and {5} stays because there are
    // only three arguments.
    Debug::LogFormatOnProd("{0} of {1}{{x}} {2} {5}", 3, std::string("five"), true);
    Debug::LogErrorOnProd(17);
    Debug::LogWarningOnProd("careful");
    Debug::LogException(std::runtime_error("boom"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"info as {0} is", "info 3 of five{x} True {5}", "error 17",
                                                   "warning careful", "error boom"}));
}

// Amount number N fills {amount_N}, counted from 1, with its last two digits as decimals: 1250
// gives 12.50 and 99 gives 0.99. A placeholder without an amount stays in the text, and {amount_3}
// stays even when three amounts are given.
TEST(LocalizedText, AmountsAreMinorUnitsWithTwoDecimals) {
    // The large values rule out shortcuts: a float cannot hold 16777217, and INT64_MIN cannot be
    // negated in 64 bits to drop its sign. The symbol goes before the sign, so -5 with $ gives
    // $-0.05. Inserted text is not searched again, which is why a symbol that looks like a
    // placeholder survives.
    struct Case {
        const char *text;
        std::vector<std::int64_t> amounts;
        const char *symbol;
        const char *result;
    } cases[] = {
        {"Need {amount_1}, have {amount_2}.", {1250, 99}, "$", "Need $12.50, have $0.99."},
        {"Need {amount_1}, have {amount_2}.", {}, "$", "Need {amount_1}, have {amount_2}."},
        {"{amount_1} and {amount_1}", {5}, "$", "$0.05 and $0.05"},
        {"{amount_1} {amount_2}", {5}, "", "0.05 {amount_2}"},
        {"{amount_1}", {16777217}, "", "167772.17"},   // exact above 2^24
        {"{amount_1}", {2147483647}, "€", "€21474836.47"},
        {"{amount_1}", {-2147483647 - 1}, "", "-21474836.48"},
        {"{amount_1}", {5000000000}, "$", "$50000000.00"},   // beyond 32 bits
        {"{amount_1}", {INT64_MIN}, "", "-92233720368547758.08"},
        {"{amount_1}", {-5}, "$", "$-0.05"},
        {"{amount_3}", {1, 2, 3}, "", "{amount_3}"},
        {"{amount_1}", {100}, "{amount_1}", "{amount_1}1.00"},   // a symbol holding the placeholder
    };
    for (auto &c : cases) EXPECT_EQ(ExtensionMethods::StringUpdator(c.text, c.amounts, c.symbol), c.result) << c.text;
}

TEST(LocalizedText, LocalDateTimeCountsMillisecondsFromTheEpoch) {
    // The expected hour comes from localtime_r and the rest is checked through mktime, so the test
    // holds in whatever time zone the machine uses.
    std::time_t zero = 0;
    std::tm expected{};
    localtime_r(&zero, &expected);
    std::tm got = ExtensionMethods::GetLocalDateTime(0);
    EXPECT_EQ(std::mktime(&got), 0);
    EXPECT_EQ(got.tm_hour, expected.tm_hour);
    // 86,400,999 ms is one day and 999 ms; the part below a second is dropped, leaving 86,400 s.
    std::tm later = ExtensionMethods::GetLocalDateTime(86'400'999);
    EXPECT_EQ(std::mktime(&later), 86'400);
}

// A language manager with in-memory tables, and labels that are plain texts.
class Languages : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        data_ = std::filesystem::temp_directory_path() / ("casino-services-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data_);
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineConfig{std::string(CASINO_FIXTURES) + "/host/content", data_.string()});
        // The locale is static, so a DE left by an earlier test would otherwise decide the
        // language here.
        GameManager::sLocale = "EN";
    }
    void TearDown() override {
        // The engine goes first, because its data directory is deleted next.
        engine_.reset();
        std::filesystem::remove_all(data_);
    }
    // Gives null for a language without a table, so such a language still takes up a place in the
    // sheet list.
    std::shared_ptr<engine::TextAsset> sheet(const std::string &code) {
        auto it = tables.find(code);
        return it == tables.end() ? nullptr : std::make_shared<engine::TextAsset>(code, it->second);
    }
    // A manager with a sheet for every language that has a table.
    LanguageSelectManager *makeManager() {
        auto *go = engine::GameObject::create("Texts");
        // Inactive until the list is complete, so that the manager does not start up without its
        // sheets.
        go->setActive(false);
        auto *m = go->addComponent<LanguageSelectManager>();
        // Sheets are found by the language's number, so they are added in enum order: PTBR has
        // number 15 and its sheet is LanguageSheet[15].
        for (auto &[name, value] : engine::EnumNames<LanguageSelectManager::DefaultLanguage>::values())
            m->LanguageSheet.push_back(sheet(std::string(name)));
        go->setActive(true);
        return m;
    }
    // A label object with a plain text, or a rich text when rich is set.
    engine::ui::Text *makeLabel(const std::string &name, const std::string &key, const std::string &extra,
                                const std::string &initial, bool rich = false) {
        auto *go = engine::GameObject::create(name);
        go->setActive(false);
        engine::ui::Text *label = rich ? go->addComponent<engine::ui::RichText>() : go->addComponent<engine::ui::Text>();
        // This is the text the label has to keep if its key is missing from the table.
        label->setText(initial);
        auto *li = go->addComponent<LocalizationIdentifier>();
        li->keyId = key;
        li->extraText = extra;
        go->setActive(true);
        return label;
    }

    // The gaps are deliberate: DE lacks content_max, n is a number instead of a text, and FR
    // cannot be parsed.
    std::map<std::string, std::string> tables = {
        {"EN", R"({"content_max":"Max","greeting":"Hello","n":5,"lowbalance_popup":"Need {amount_1}"})"},
        {"PTBR", R"({"content_max":"Máx.","greeting":"Olá"})"},
        {"DE", R"({"greeting":"Hallo"})"},
        {"FR", "not json"},
    };
    std::filesystem::path data_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(Languages, SelectionNeedsTheExactNameAndTheTableIsAlwaysReloaded) {
    EXPECT_EQ(ExtensionMethods::GetLocalizedValue("greeting"), "");   // no manager yet
    LanguageSelectManager *m = makeManager();
    EXPECT_EQ(m->GetJsonFileText("greeting"), "Hello");
    EXPECT_EQ(m->GetJsonFileText("n"), "5");
    m->ChangeLanguage("PTBR", false);
    EXPECT_EQ(m->GetCurrentLanguageId(), 15);
    EXPECT_EQ(m->GetJsonFileText("greeting"), "Olá");
    // A new sheet in the same place shows whether a call really reads the table again.
    m->LanguageSheet[15] = std::make_shared<engine::TextAsset>("PTBR", R"({"greeting":"Oi"})");
    // The lower-case name selects nothing, yet the current table is read again, so Olá becomes Oi.
    m->ChangeLanguage("ptbr", false);
    EXPECT_EQ(m->selectedLanguage, LanguageSelectManager::DefaultLanguage::PTBR);
    EXPECT_EQ(m->GetJsonFileText("greeting"), "Oi");
    m->ChangeLanguage("ZH", false);
    EXPECT_EQ(m->GetJsonFileText("greeting"), "Oi");

    EXPECT_EQ(m->GetJsonFileText("Greeting"), "");
    EXPECT_EQ(m->UpdateText("missing", "kept"), "kept");
    EXPECT_EQ(m->GetErrorKey("greeting"), "greeting");
    EXPECT_EQ(m->GetErrorKey("missing"), "NOT FOUND");
    // Still the sheet at 15, so neither ptbr nor ZH moved the selection.
    EXPECT_EQ(m->GetCurrentTextAsset(), m->LanguageSheet[15]);

    // A table that does not read keeps the one before; so does a language without a table.
    m->ChangeLanguage("FR", false);
    EXPECT_EQ(m->GetJsonFileText("greeting"), "Oi");
    // Only places 0 to 2 remain, so a language's number can now lie beyond the end of the list.
    m->LanguageSheet.resize(3);
    m->ChangeLanguage("TR", false);
    EXPECT_EQ(m->GetJsonFileText("greeting"), "Oi");
}

TEST_F(Languages, NewManagersTakeTheHostLanguage) {
    // Must come before makeManager, since the manager takes the locale when it starts.
    GameManager::sLocale = "DE";
    LanguageSelectManager *m = makeManager();
    EXPECT_EQ(m->selectedLanguage, LanguageSelectManager::DefaultLanguage::DE);
    EXPECT_EQ(ExtensionMethods::GetLocalizedValue("greeting"), "Hallo");
    // Amounts change nothing in a text without placeholders.
    EXPECT_EQ(ExtensionMethods::GetLocalizedValue("greeting", {1}), "Hallo");
}

TEST_F(Languages, LabelsKeepTheirTextForMissingKeysWithoutGrowingThePrefix) {
    LanguageSelectManager *m = makeManager();
    int notified = 0;
    // The listener refers to a local variable, so it has to be removed before the test returns.
    auto t = LanguageSelectManager::OnLanguageChange.subscribe([&] { ++notified; });
    auto *max = makeLabel("Max", "content_max", "", "placeholder");
    auto *hi = makeLabel("Hi", "greeting", "> ", "", true);
    auto *none = makeLabel("None", "no_such_key", "* ", "Original");
    EXPECT_EQ(max->getText(), "Max");
    EXPECT_EQ(hi->getText(), "> Hello");
    // The prefix is also put before a kept text. Taking the shown text as the new original would
    // give "* * Original" on the next change.
    EXPECT_EQ(none->getText(), "* Original");

    GameManager::setLocale("DE");
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(max->getText(), "Max");   // German lacks the key: the previous text stays
    EXPECT_EQ(hi->getText(), "> Hallo");
    EXPECT_EQ(none->getText(), "* Original");
    m->ChangeLanguage("EN", true);
    m->ChangeLanguage("DE", true);
    EXPECT_EQ(none->getText(), "* Original");
    EXPECT_EQ(max->getText(), "Max");
    m->ChangeLanguage("PTBR", false);   // without notification labels stay
    EXPECT_EQ(hi->getText(), "> Hallo");
    // One from setLocale and two from the calls with true; the call with false adds none.
    EXPECT_EQ(notified, 3);
    LanguageSelectManager::OnLanguageChange.unsubscribe(t);

    // Someone else changed the label: that text is the one kept.
    none->setText("Changed");
    m->ChangeLanguage("EN", true);
    EXPECT_EQ(none->getText(), "* Changed");
}

TEST_F(Languages, BothLabelsOfAnObjectAreFilled) {
    makeManager();
    auto *go = engine::GameObject::create("Both");
    go->setActive(false);
    auto *plain = go->addComponent<engine::ui::Text>();
    auto *rich = go->addComponent<engine::ui::RichText>();
    // A single identifier serves both text components.
    go->addComponent<LocalizationIdentifier>()->keyId = "greeting";
    go->setActive(true);
    EXPECT_EQ(plain->getText(), "Hello");
    EXPECT_EQ(rich->getText(), "Hello");
}

TEST_F(Languages, LocalisedValueWithAmountsAndSymbol) {
    makeManager();
    EXPECT_EQ(ExtensionMethods::GetLocalizedValue("lowbalance_popup", {250}, "$"), "Need $2.50");
    // Without a symbol the amount stands alone: 250 gives 2.50.
    EXPECT_EQ(ExtensionMethods::GetLocalizedValue("lowbalance_popup", {250}), "Need 2.50");
}

TEST_F(Languages, RemoveAllChildDestroysChildrenAtTheEndOfTheFrame) {
    auto *parent = engine::GameObject::create("Stack");
    engine::GameObject::create("a", parent);
    engine::GameObject::create("b", parent);
    // The same transform is returned by reference, so calls can be chained.
    EXPECT_EQ(&ExtensionMethods::RemoveAllChild(parent->transform()), &parent->transform());
    // Destruction is deferred, so both children still count until the frame has run.
    EXPECT_EQ(parent->childCount(), 2u);
    engine_->tick(0.02);
    EXPECT_EQ(parent->childCount(), 0u);
}

} // namespace
