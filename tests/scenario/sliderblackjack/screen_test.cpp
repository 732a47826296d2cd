// The slider table's screen controls through the C API: sound, the canvas fit, a language change
// with an alert open, and the server's error dialog.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/CanvasScaler.h"
#include "host/GameManager.h"
#include "scenario/sliderblackjack/SliderTable.h"
#include "services/SoundManager.h"

namespace {

using Texts = std::vector<std::string>;

// Each test builds a fresh Screen, whose constructor walks the loading road and then empties the
// queue of sent messages. From there the test taps controls, sends server messages and runs
// simulated time, and reads back label texts, scene objects and the messages that went out.
// Because take() empties the queue, a later take() holds just what was sent since the previous
// one.
struct Screen : SliderTable {
    Screen() {
        EXPECT_TRUE(road());
        take();
    }
};

TEST(SliderBlackjackScreen, SoundGoesSilentAtOnceAndMutesAMomentLater) {
    Screen t;
    ASSERT_FALSE(SoundManager::GetSoundMuted());
    ASSERT_TRUE(t.tap("sound"));
    EXPECT_FALSE(GameManager::IsSoundEffectsEnabled());
    // The tap clears the effects flag at once, but the mute lands between 0.15 and 0.30 seconds
    // later. The two steps must stay on either side of that delay.
    t.run(0.15);
    EXPECT_FALSE(SoundManager::GetSoundMuted());
    t.run(0.15);
    EXPECT_TRUE(SoundManager::GetSoundMuted());
    ASSERT_TRUE(t.tap("sound"));
    EXPECT_TRUE(GameManager::IsSoundEffectsEnabled());
    EXPECT_FALSE(SoundManager::GetSoundMuted());
    // Off and on again before the mute: it stays on.
    ASSERT_TRUE(t.tap("sound"));
    // Shorter than the delay, so the second tap comes while the mute is still pending. The half
    // second that follows would expose a mute that was merely late.
    t.run(0.1);
    ASSERT_TRUE(t.tap("sound"));
    t.run(0.5);
    EXPECT_FALSE(SoundManager::GetSoundMuted());
    EXPECT_TRUE(t.take().empty());
}

TEST(SliderBlackjackScreen, TheCanvasMatchFollowsTheScreenWidth) {
    Screen t;
    auto *scaler = engine::GameObject::findByName("Canvas")->getComponent<engine::ui::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.4f);
    // With the height fixed at 1920, the match goes to 0.45, to 0 and back to the starting 0.4, so
    // it has to be worked out again on each resize.
    for (auto [width, match] : {std::pair{960, 0.45f}, {1108, 0.f}, {1080, 0.4f}}) {
        cm_screen(t.g.h.module, width, 1920, t.g.tapMap()->device);
        t.run(0.1);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, match) << width;
    }
}

TEST(SliderBlackjackScreen, ALanguageChangeRebuildsTheOpenAlertWithItsAmounts) {
    Screen t;
    ASSERT_TRUE(t.tap("chip:4"));
    ASSERT_TRUE(t.tap("spot:main"));
    EXPECT_EQ(t.text("AlertPopUp/Panel/Text"), std::optional<std::string>("The main bet must be between $1.00 and $20.00."));
    // The language arrives while the alert is open, so its text must be rebuilt from the wording
    // and the amounts together. $1.00 and $20.00 have to survive the switch.
    t.g.send({{"type", "localizationInfo"}, {"args", {{"language", "ES"}}}});
    t.run(0.1);
    EXPECT_EQ(t.text("AlertPopUp/Panel/Text"),
              std::optional<std::string>("La apuesta principal debe estar entre $1.00 y $20.00."));
    EXPECT_EQ(t.text("TopHud/MinBet"), std::optional<std::string>("MÍN : $1.00"));
    ASSERT_TRUE(t.tap("alert:ok"));
    EXPECT_FALSE(t.active("AlertPopUp"));
    EXPECT_EQ(t.text("TopHud/Bet"), std::optional<std::string>("$0.00"));
    EXPECT_TRUE(t.take().empty());
}

TEST(SliderBlackjackScreen, AnErrorOnTheDealOpensUnderTheCanvasAndDismissingItGivesTheStakeBack) {
    Screen t;
    ASSERT_TRUE(t.deal("error-and-unload", {"spot:main"}));
    t.run(0.5);
    EXPECT_EQ(t.text("TopHud/Balance"), std::optional<std::string>("$999.00"));
    auto *dialog = engine::GameObject::findByName("Canvas/ErrorMessage");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parent()->name(), "Canvas");
    // Drops what the deal sent, so the next comparison sees only the effect of dismissing the
    // dialog.
    t.take();
    ASSERT_TRUE(t.tap("dialog:2:0"));
    t.run(0.5);
    EXPECT_EQ(t.take(), Texts{t.st("updateAppBalance")});
    // The $1.00 stake returns to the balance, 999.00 + 1.00, while the bet label keeps $1.00: the
    // chips stay down and Deal is offered again.
    EXPECT_EQ(t.text("TopHud/Balance"), std::optional<std::string>("$1,000.00"));
    EXPECT_EQ(t.text("TopHud/Bet"), std::optional<std::string>("$1.00"));
    ASSERT_TRUE(t.active("BetButtons/Deal"));
    // The game server's unload leaves the game; nothing more is sent.
    t.answerNext();
    t.run(0.2);
    auto gone = t.take();
    EXPECT_NE(std::find(gone.begin(), gone.end(), t.st("gameUnloaded")), gone.end());
    t.run(3);
    // Matches the quoted word "message", which the game's requests to the server carry as their
    // type; other kinds of text would pass here.
    for (auto &x : t.take()) EXPECT_EQ(x.find("\"message\""), std::string::npos) << "sent after leaving: " << x;
}

} // namespace
