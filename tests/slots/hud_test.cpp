// The heads-up display's fields and the bottom panel's bet up and down, on a loaded title.
#include "SlotTestFixture.h"

#include <limits>

#include "slots/SlotHUDController.h"

namespace {

using Casino::Slots::SlotHUDBetUI;
using Casino::Slots::SlotHUDController;
using engine::ui::Button;
using engine::ui::Text;

// Builds a display from bare objects, wires its fields by hand and installs it as the screen's
// controller, so that events raised through ui() reach fields the tests hold pointers to. This
// happens after ready(), because the screen must exist before its controller can be replaced.
struct Hud : slottest::SlotFixture {
    SlotHUDController *hud = nullptr;
    SlotHUDBetUI *panel = nullptr;
    Text *wallet = nullptr, *bet = nullptr, *win = nullptr, *freeSpins = nullptr;
    Button *betButton = nullptr, *panelButton = nullptr;

    template <class T>
    T *child(const char *name) {
        // The object is created without a parent, so the display reaches it through the wired
        // field and not by a search below itself.
        auto *o = engine::GameObject::create(name);
        return o->addComponent<T>();
    }
    void SetUp() override {
        SlotFixture::SetUp();
        ready();
        auto *o = engine::GameObject::create("HUD");
        hud = o->addComponent<SlotHUDController>();
        panel = o->addComponent<SlotHUDBetUI>();
        wallet = child<Text>("wallet");
        bet = child<Text>("bet");
        win = child<Text>("win");
        freeSpins = child<Text>("freeSpins");
        betButton = child<Button>("betButton");
        panelButton = child<Button>("panelButton");
        hud->walletAmountText = wallet;
        hud->betAmount = bet;
        hud->winAmount = win;
        hud->betButton = betButton;
        hud->IsNewBetUIPanel = true;
        hud->SlotBetUIPanel = panel;
        panel->freeSpinsText = freeSpins;
        panel->allButtons.push_back(engine::ref(panelButton));
        ui().HudController = hud;
        // Loading has sent messages of its own; dropping them lets a test read just what it
        // causes.
        take();
    }
};

// With both flags set the win-spin label is chosen, so that flag has to be tested first. Without a
// flag the amount is in cents: 123456 shows as $1,234.56.
TEST_F(Hud, BalanceShowsTheAmountOrTheBonusModesLabel) {
    struct Case {
        bool winSpin, freeSpin;
        const char *shown;
    } cases[] = {{false, false, "$1,234.56"}, {true, false, "Win Spins"}, {false, true, "Free Spins"}, {true, true, "Win Spins"}};
    for (const auto &c : cases) {
        globals().IsDoingBonusWinSpin = c.winSpin;
        globals().IsDoingBonusFreeSpin = c.freeSpin;
        ui().OnWalletUpdator(123456);
        EXPECT_EQ(wallet->text, c.shown) << c.winSpin << c.freeSpin;
    }
}

// Outside free spins each call replaces the amount shown, and the free-spin total must stay at 0.
TEST_F(Hud, BaseGameWinShowsEachAmountAndHidesZero) {
    hud->SetWinAmountData(250);
    EXPECT_EQ(win->text, "$2.50");
    EXPECT_TRUE(win->enabled());
    hud->SetWinAmountData(0);
    EXPECT_FALSE(win->enabled());
    EXPECT_EQ(globals().TotalFreeSpinWinAmount, 0);
}

// In free spins the field shows the running total: 100 + 0 + 50 gives $1.50. A zero win hides the
// field while the total is 0, but not once something has been won. The amount of an unfinished
// game is added to the same total, 150 + 1000 = 1150.
TEST_F(Hud, FreeSpinWinsAddUpAndStayShown) {
    globals().IsDoingFreeSpin = true;
    globals().TotalFreeSpinWinAmount = 0;
    hud->SetWinAmountData(0);
    EXPECT_FALSE(win->enabled());
    hud->SetWinAmountData(100);
    hud->SetWinAmountData(0);
    hud->SetWinAmountData(50);
    EXPECT_EQ(win->text, "$1.50");
    EXPECT_TRUE(win->enabled());
    // Hidden by hand to show that a forced update turns the field back on even when it adds
    // nothing.
    win->setEnabled(false);
    hud->ForceUpdateWinAmount(0);
    EXPECT_TRUE(win->enabled());
    hud->UnfinisedUpdateWinAmount(1000);
    EXPECT_EQ(win->text, "$11.50");
    EXPECT_EQ(globals().TotalFreeSpinWinAmount, 1150);
    // Server amounts past the range hold at the top.
    hud->SetWinAmountData(std::numeric_limits<std::int64_t>::max());
    // The total was 1150 before the largest 64-bit amount was added, so a plain sum would already
    // have overflowed. Adding 5 more checks that the held total does not wrap either.
    hud->UnfinisedUpdateWinAmount(5);
    EXPECT_EQ(globals().TotalFreeSpinWinAmount, std::numeric_limits<std::int64_t>::max());
}

// The total of 700 is there to be shown, so an empty, hidden field proves that the call left
// early.
TEST_F(Hud, ForceUpdateOutsideFreeSpinsDoesNothing) {
    globals().IsDoingFreeSpin = false;
    globals().TotalFreeSpinWinAmount = 700;
    win->setEnabled(false);
    hud->ForceUpdateWinAmount(0);
    EXPECT_FALSE(win->enabled());
    EXPECT_EQ(win->text, "");
}

TEST_F(Hud, FreeSpinCountIsEmptyAtZeroAndOnlyOnTheNewPanel) {
    hud->SetFreeSpinsText(3);
    EXPECT_EQ(freeSpins->text, "3");
    hud->SetFreeSpinsText(0);
    EXPECT_EQ(freeSpins->text, "");
    // The field is already empty from the call with 0, so a 7 showing up here would mean that the
    // flag was ignored.
    hud->IsNewBetUIPanel = false;
    hud->SetFreeSpinsText(7);
    EXPECT_EQ(freeSpins->text, "");
}

// Both calls pass true for the last two arguments, so the change in the buttons follows from the
// first one.
TEST_F(Hud, ButtonInteractionReachesTheBetButtonAndThePanel) {
    ui().OnButtonInteraction(false, true, true);
    EXPECT_FALSE(betButton->interactable);
    EXPECT_FALSE(panelButton->interactable);
    ui().OnButtonInteraction(true, true, true);
    EXPECT_TRUE(betButton->interactable);
    EXPECT_TRUE(panelButton->interactable);
    // Without the new panel just the bet button follows; the panel's button keeps the true it got
    // from the call before.
    hud->IsNewBetUIPanel = false;
    hud->OnButtonInteraction(false);
    EXPECT_FALSE(betButton->interactable);
    EXPECT_TRUE(panelButton->interactable);
}

// Steps [10,20,50] with the default at 20; the total bet is step * 25 / 10.
TEST_F(Hud, BetUpAndDownStopAtTheEndsAndRewriteTheField) {
    // Starting at 20, the first decrease reaches 10, shown as 10 * 25 / 10 = 25 cents, and the
    // second has nowhere to go. The increases stop at 50 in the same way. An unknown direction
    // leaves the bet alone but still writes the field.
    struct Step {
        const char *type;
        std::int64_t perLine;
        const char *field;
    } steps[] = {{"Decrease", 10, "0.25"}, {"Decrease", 10, "0.25"}, {"Increase", 20, "0.50"},
                 {"Increase", 50, "1.25"}, {"Increase", 50, "1.25"}, {"Sideways", 50, "1.25"}};
    for (const auto &s : steps) {
        // Cleared before each press, so a match proves that the text was written again even when
        // the bet did not move.
        bet->setText("");
        panel->IncreaseOrDecreaseBet(s.type);
        EXPECT_EQ(globals().betPerLineAmount, s.perLine) << s.type;
        EXPECT_EQ(bet->text, s.field) << s.type;
    }
    EXPECT_EQ(panel->SelectedBetId(), 2);
    take();
    machine().StartSlotMachine();
    auto sent = take();
    ASSERT_GE(sent.size(), 2u);
    // The spin request is the second message of a start. It carries the step of 50 and not the
    // total of 125.
    EXPECT_NE(sent[1].find(R"("betPerLine":50)"), std::string::npos) << sent[1];
}

// A bet of 30 has no place in [10,20,50] and so no neighbour to move to. The field is still
// rewritten from the bet as it is: 30 * 25 / 10 = 75 cents.
TEST_F(Hud, ABetOffTheStepsStaysWhereItIs) {
    globals().betPerLineAmount = 30;
    panel->IncreaseOrDecreaseBet("Increase");
    EXPECT_EQ(globals().betPerLineAmount, 30);
    EXPECT_EQ(bet->text, "0.75");
}

// The panel's up and down write the same amount without a symbol, as "1.25"; this path adds it.
TEST_F(Hud, BetFieldFromTheScreenCarriesTheSymbol) {
    hud->SetBetAmountData(125);
    EXPECT_EQ(bet->text, "$1.25");
}

} // namespace
