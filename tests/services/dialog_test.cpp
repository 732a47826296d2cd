/*
 * Drives error dialogs from input to outcome: a reply is delivered to the host, or a data object
 * is handed straight to a dialog, and the message, the visible buttons and the outbound texts are
 * compared. The fixture writes a small content folder, starts an engine on it and loads the first
 * scene, so a test begins with a live GameManager, a lobby handler and an empty outbound list.
 * Pressing a button marks its dialog for destruction and the next tick removes it, which is why
 * tests tick before they count dialogs again.
 */
#include <gtest/gtest.h>

#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/SceneLoader.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "host/GameManager.h"
#include "services/ErrorUIHandler.h"
#include "services/LobbyErrorHandler.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

constexpr const char *kSplash = R"({"objects":[
  {"name":"GameManager","persistent":true,"components":[{"type":"GameManager"}]},
  {"name":"Languages","components":[{"type":"LanguageSelectManager","fields":{"LanguageSheet":["Languages/EN"]}}]},
  {"name":"Lobby","components":[{"type":"LobbyErrorHandler","fields":{"errorMessagePrefab":{"asset":"ErrorMessage"}}}]}
]})";

// The first scene with the real dialog template; outbound texts are collected.
struct DialogTest : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> out;
    std::shared_ptr<Prefab> dialogTemplate;

    DialogTest() {
        testsupport::writeFile(dir / "content/build-list.json", R"(["0SplashScreen"])");
        testsupport::writeFile(dir / "content/scenes/0SplashScreen.json", kSplash);
        testsupport::writeFile(dir / "content/resources/Languages/EN.json",
                               R"({"insufficient_balance_66827":"Balance {amount_1} is below {amount_2}.",
                                   "technical_error_40235":"Something went wrong."})");
        testsupport::writeFile(dir / "content/resources/ErrorMessage.json",
                               testsupport::readFile(std::string(CASINO_SOURCE_DIR) + "/content/resources/ErrorMessage.json"));
        start((dir / "content").string());
    }
    // Runs once from the constructor and again in a test that swaps in the shipped content. Hooks
    // and locale are static and survive an engine, so they are set afresh here.
    void start(const std::string &content) {
        GameManager::hooks() = LifecycleHooks{};
        GameManager::sLocale = "EN";
        // make_unique builds the new engine before the assignment frees the old one, so without
        // this reset two engines would be alive at once.
        engine.reset();
        engine = std::make_unique<Engine>(EngineConfig{content, (dir / "data").string()});
        dialogTemplate = engine->service<Resources>().load<Prefab>("ErrorMessage");
        EXPECT_TRUE(dialogTemplate);
        // The lambda holds a pointer to the fixture and must not be called after it is gone; the
        // destructor resets the host first.
        Host::setOutbound([this](std::string_view t) { out.emplace_back(t); });
        // The list belongs to the content folder just given, so it is read again before a scene is
        // loaded by name.
        SceneManager::reloadBuildList();
        EXPECT_TRUE(SceneManager::loadSceneNow("0SplashScreen"));
        engine->tick(0.02);
        // Drops whatever was sent while the scene came up, so tests compare just the texts they
        // cause themselves.
        out.clear();
    }
    ~DialogTest() override {
        Host::reset();
        engine.reset();
        GameManager::hooks() = LifecycleHooks{};
        Screen::reset();
    }

    std::vector<ErrorUIHandler *> dialogs() { return findObjectsOfType<ErrorUIHandler>(); }
    // A dialog a game shows from the "data" object of a reply.
    ErrorUIHandler *gameDialog(const std::string &data, const std::string &symbol, std::function<void()> cb) {
        GameObject *go = instantiate(*dialogTemplate);
        auto *ui = go->getComponent<ErrorUIHandler>();
        // Buttons follow the order of the members in the text, so the data has to be parsed as
        // ordered_json.
        ui->SetErrorMessageData(nlohmann::ordered_json::parse(data), symbol, std::move(cb));
        return ui;
    }
    static std::string message(ErrorUIHandler *ui) { return ui->messageText->getText(); }
    // The labels of the visible buttons, in order.
    static std::vector<std::string> shownButtons(ErrorUIHandler *ui) {
        std::vector<std::string> labels;
        for (std::size_t i = 0; i < ui->buttons.size(); ++i)
            if (ui->buttons[i]->gameObject()->activeInHierarchy()) labels.push_back(ui->buttonsText[i]->getText());
        return labels;
    }
    // at() throws on an index outside the template's buttons, so a wrong index fails the test
    // instead of reading past the end.
    static void press(ErrorUIHandler *ui, std::size_t i) { ui->buttons.at(i)->press(); }
};

using Labels = std::vector<std::string>;

} // namespace

TEST_F(DialogTest, ErrorReplyInTheFirstSceneShowsTheLobbyDialogWithAmountsAndOrderedButtons) {
    engine::Host::deliver(R"({"type":"message","args":{"messageType":"error","data":{"errorTitle":"Oops",
        "message":"insufficient_balance_66827","actions":{"Reload game":3,"Close":1},"amountObj":[1250,99]}}})");
    // No tick lies between the delivery and this search: the handler creates the dialog while
    // deliver is still running.
    auto shown = dialogs();
    ASSERT_EQ(shown.size(), 1u);
    ErrorUIHandler *ui = shown[0];
    EXPECT_EQ(ui->gameObject()->parent()->name(), "Lobby");
    // Amounts are whole hundredths: 1250 becomes 12.50 and 99 becomes 0.99. A dialog opened by the
    // lobby puts no currency symbol in front.
    EXPECT_EQ(message(ui), "Balance 12.50 is below 0.99.");
    EXPECT_EQ(shownButtons(ui), (Labels{"Reload game", "Close"}));
    EXPECT_EQ(ui->errorResponseInfo().errorTitle, "Oops");

    // Index 1 is the second action in the text, "Close" with id 1, which sends the close message.
    press(ui, 1);
    EXPECT_EQ(out, (std::vector<std::string>{R"({"type":"plexaClose","args":{"gameName":"","status":true}})"}));
    engine->tick(0.02);
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(DialogTest, EachActionClosesTheDialogFirstThenRunsItsOwnStep) {
    // Ids 1 and 3 send a text, id 2 runs the callback, and 7 stands for an id without a step: its
    // dialog closes and nothing else happens.
    struct Case {
        int id;
        const char *sent;   // null: nothing sent
        bool callbackRuns;
    } cases[] = {
        {1, R"({"type":"plexaClose","args":{"gameName":"","status":true}})", false},
        {2, nullptr, true},
        {3, R"({"type":"reloadGame","args":{"gameName":"","status":true}})", false},
        {7, nullptr, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.id);
        out.clear();
        int callbacks = 0;
        // Declared before the dialog is made because the callback captures it by reference. It is
        // assigned by the time a press runs the callback; a callback run inside gameDialog would
        // still see null.
        ErrorUIHandler *ui = nullptr;
        ui = gameDialog(R"({"message":"technical_error_40235","actions":{"Go":)" + std::to_string(c.id) + "}}", "$",
                        [&] {
                            ++callbacks;
                            // Already being destroyed when the callback runs, which proves the
                            // close comes before the step. A callback may therefore open another
                            // dialog but must not count on this one.
                            EXPECT_TRUE(ui->gameObject()->isDestroying());
                        });
        press(ui, 0);
        EXPECT_EQ(callbacks, c.callbackRuns ? 1 : 0);
        EXPECT_EQ(out, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
        engine->tick(0.02);
        EXPECT_TRUE(dialogs().empty());
    }
}

TEST_F(DialogTest, GameDialogFillsAmountsWithItsSymbolAndDismissRunsItsCallback) {
    int callbacks = 0;
    ErrorUIHandler *ui = gameDialog(R"({"message":"insufficient_balance_66827","actions":{"OK":2},"amountObj":[1250]})",
                                    "$", [&] { ++callbacks; });
    // The second placeholder has no amount and stays.
    EXPECT_EQ(message(ui), "Balance $12.50 is below {amount_2}.");
    EXPECT_EQ(shownButtons(ui), (Labels{"OK"}));
    press(ui, 0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(out.empty());
    // A second press in the same frame, before the dialog is gone, does nothing more.
    press(ui, 0);
    EXPECT_EQ(callbacks, 1);
    // Amounts beyond 32 bits show as they are.
    ErrorUIHandler *big = gameDialog(R"({"message":"insufficient_balance_66827","amountObj":[5000000000,1]})", "$", nullptr);
    // 5000000000 hundredths are 50000000.00, so the amount needs a 64-bit type on its whole way.
    // The 1 becomes 0.01, with the fraction padded to two digits.
    EXPECT_EQ(message(big), "Balance $50000000.00 is below $0.01.");
}

TEST_F(DialogTest, ButtonsBeyondTheActionsAreHiddenAndDoNothing) {
    int callbacks = 0;
    ErrorUIHandler *ui = gameDialog(R"({"message":"technical_error_40235","actions":{"OK":2}})", "", [&] { ++callbacks; });
    ui->buttons[2]->gameObject()->setActive(true);   // as a template might show it
    // Filling the dialog again has to hide buttons as well as show them: with one action, the
    // third button forced on above must go off.
    ui->SetDataOnUI("");
    EXPECT_EQ(shownButtons(ui), (Labels{"OK"}));
    // Index 2 is a real button without an action and -1 is no button at all. Both must return
    // before the close, or the dialog would vanish without a step.
    ui->OnErrorButtonClick(2);
    ui->OnErrorButtonClick(-1);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(ui->gameObject()->isDestroying());

    // Actions beyond the buttons have no button.
    ErrorUIHandler *many = gameDialog(R"({"message":"x","actions":{"A":2,"B":2,"C":2,"D":1}})", "", nullptr);
    // The template has three buttons, so the fourth action, "D", is dropped and the first three
    // keep their places.
    EXPECT_EQ(shownButtons(many), (Labels{"A", "B", "C"}));
    EXPECT_EQ(message(many), "");   // unknown key
}

TEST_F(DialogTest, LobbyDismissOnlyClosesAndWithoutGameManagerButtonsDoNothing) {
    engine::Host::deliver(R"({"type":"message","args":{"messageType":"error","data":{"message":"technical_error_40235",
        "actions":{"OK":2}}}})");
    ASSERT_EQ(dialogs().size(), 1u);
    press(dialogs()[0], 0);
    engine->tick(0.02);
    EXPECT_TRUE(dialogs().empty());
    EXPECT_TRUE(out.empty());

    ErrorUIHandler *ui = gameDialog(R"({"message":"technical_error_40235","actions":{"Close":1}})", "", nullptr);
    // Removed at once rather than at the next tick, so the press below already finds no
    // GameManager. The dialog then stays open and sends nothing, even for id 1.
    destroyImmediate(GameObject::findByName("GameManager"));
    press(ui, 0);
    engine->tick(0.02);
    EXPECT_EQ(dialogs().size(), 1u);
    EXPECT_TRUE(out.empty());
}

TEST_F(DialogTest, TheShippedFirstSceneShowsTheDialogAndATapOnAButtonRunsItsAction) {
    // The tap position is worked out from the layout, which depends on this size. The fixture's
    // destructor resets the screen for later tests.
    Screen::setSize(1920, 1080);
    start(std::string(CASINO_SOURCE_DIR) + "/content");
    engine::Host::deliver(R"({"type":"message","args":{"messageType":"error","data":{"message":"no_such_key_1",
        "actions":{"Close":1,"Reload":3}}}})");
    auto shown = dialogs();
    ASSERT_EQ(shown.size(), 1u);
    ErrorUIHandler *ui = shown[0];
    EXPECT_EQ(ui->gameObject()->parent()->name(), "LobbyErrorHandler");
    EXPECT_EQ(shownButtons(ui), (Labels{"Close", "Reload"}));
    // Lays the canvases out now. The dialog has not been through a frame yet, so its corners could
    // not be relied on otherwise.
    ui::Canvas::forceUpdateCanvases();

    // A tap at the middle of the second button.
    Vector3 corners[4];
    ui->buttons[1]->transform().worldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the button.
    Vector2 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    ui::EventSystem::get().injectClick(middle);
    // The injected click is handled inside this tick, and the dialog it closes is gone by the end
    // of the same tick.
    engine->tick(0.02);
    EXPECT_EQ(out, (std::vector<std::string>{R"({"type":"reloadGame","args":{"gameName":"","status":true}})"}));
    EXPECT_TRUE(dialogs().empty());
}

// Dialogs stack up to a small number; beyond it the oldest is closed.
TEST_F(DialogTest, ManyErrorRepliesKeepOnlyTheNewestFewDialogsOpen) {
    // The amount i * 100 numbers the dialogs: the eighth shows 8.00. Ten replies leave 8, 9 and
    // 10, so at most three stay open, oldest first.
    for (int i = 1; i <= 10; ++i)
        engine::Host::deliver(R"({"type":"message","args":{"messageType":"error","data":{"message":"insufficient_balance_66827","actions":{"OK":2},"amountObj":[)" +
                              std::to_string(i * 100) + R"(,0]}}})");
    engine->tick(0.02);
    std::vector<std::string> shown;
    for (auto *ui : dialogs()) shown.push_back(message(ui));
    EXPECT_EQ(shown, (std::vector<std::string>{"Balance 8.00 is below 0.00.", "Balance 9.00 is below 0.00.",
                                               "Balance 10.00 is below 0.00."}));
}
