/*
 * Checks which buttons a popup shows for a given count and what pressing them does. The fixture
 * creates the popup from a JSON prefab whose fields point to its child objects, and note() makes
 * callbacks that record their call and whether the popup was still open. A press hides the popup,
 * so the test activates the root again before the next step.
 */
#include <gtest/gtest.h>

#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/PopUp.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Yes and No start visible and Ok hidden, the reverse of what a count of 1 needs, so the first
// call must change all three.
constexpr const char *kPopUp = R"({"name":"PopUp","components":[{"type":"PopUp","fields":{
    "popupTitleText":{"ref":"PopUp/Title","component":"Text"},"yesButton":{"ref":"PopUp/Yes","component":"Button"},
    "noButton":{"ref":"PopUp/No","component":"Button"},"okButton":{"ref":"PopUp/Ok","component":"Button"}}}],
  "children":[{"name":"Title","components":[{"type":"Text","fields":{"text":"-"}}]},
    {"name":"Yes","components":[{"type":"Button"}]},{"name":"No","components":[{"type":"Button"}]},
    {"name":"Ok","active":false,"components":[{"type":"Button"}]}]})";

struct PopUpTest : ::testing::Test {
    testsupport::TempDir dir;
    Engine engine{{dir.str(), dir.str()}};
    GameObject *root = nullptr;
    PopUp *popup = nullptr;
    std::vector<std::string> ran;

    PopUpTest() {
        auto prefab = Prefab::parse("PopUp", kPopUp, "popup");
        root = instantiate(*prefab);
        popup = root->getComponent<PopUp>();
    }
    ui::Button *button(const char *name) { return root->find(name)->getComponent<ui::Button>(); }
    // Reads the child's own flag, so the answer does not depend on whether the popup itself is
    // hidden.
    bool shown(const char *name) { return root->find(name)->activeSelf(); }
    PopUp::Callback note(std::string what) {
        // The added words would show up in ran if a callback came before the hiding.
        return [this, what] { ran.push_back(what + (root->activeSelf() ? " (popup open)" : "")); };
    }
};

} // namespace

TEST_F(PopUpTest, CountPicksTheButtonsAndEachButtonHidesThePopupBeforeItsCallback) {
    popup->UpdatePopUp(1, "Low balance", nullptr, nullptr, note("ok"));
    EXPECT_EQ(root->find("Title")->getComponent<ui::Text>()->getText(), "Low balance");
    EXPECT_FALSE(shown("Yes"));
    EXPECT_FALSE(shown("No"));
    EXPECT_TRUE(shown("Ok"));
    button("Ok")->press();
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(ran, (std::vector<std::string>{"ok"}));

    root->setActive(true);
    popup->UpdatePopUp(2, "Leave?", note("yes"), nullptr, nullptr);
    EXPECT_TRUE(shown("Yes"));
    EXPECT_TRUE(shown("No"));
    EXPECT_FALSE(shown("Ok"));
    // The listeners of the first call are gone: one listener each.
    EXPECT_EQ(button("Ok")->onClick.listenerCount(), 1u);
    button("No")->press();   // no callback: only hides
    EXPECT_FALSE(root->activeSelf());
    root->setActive(true);
    button("Yes")->press();
    // No left no entry, and yes came with the popup already hidden.
    EXPECT_EQ(ran, (std::vector<std::string>{"ok", "yes"}));

    // Another count leaves the buttons as they are.
    root->setActive(true);
    popup->UpdatePopUp(3, "Other", nullptr, nullptr, nullptr);
    EXPECT_TRUE(shown("Yes"));
    EXPECT_FALSE(shown("Ok"));
    popup->CloseButtonAction();
    EXPECT_FALSE(root->activeSelf());
}
