// The heads-up display's pills, clock, press feedback and payline end points on a loaded title.
#include "SlotTestFixture.h"

#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "engine/ui/LineRenderer.h"
#include "screen/DeviceOrientation.h"
#include "slots/HUDWidgets.h"
#include "slots/SlotHUDController.h"

namespace {

using Casino::Slots::OnTapButtonAnimation;
using Casino::Slots::PaylinesEndPositionAdjuster;
using Casino::Slots::SlotHUDBetUI;

struct Widgets : slottest::SlotFixture {
    // The popup is closed: its pills are found under the game, where closed objects are found too.
    const std::string pills = "HUD/BetPopup/Panel/Content/Row0/";
    // Follows two pointers without a check, so a title has to be loaded before this is called.
    SlotHUDBetUI &panel() { return *ui().HudController->SlotBetUIPanel; }
    std::string label(int i) {
        auto *o = game->find(pills + "Pill" + std::to_string(i) + "/Label");
        return o ? o->getComponent<engine::ui::Text>()->text : "<none>";
    }
    bool selected(int i) {
        auto *o = game->find(pills + "Pill" + std::to_string(i) + "/Select");
        return o && o->activeSelf();
    }
};

// Pills are labelled in the load message's currency, not always in dollars.
TEST_F(Widgets, PillsUseTheLoadMessagesCurrency) {
    // The pills show the step itself and not the total bet: step 10 reads €0.10, although the
    // total for it would be 10 * 25 / 10 = 25 cents. The default index of 1 decides which pill is
    // marked at the start.
    load("zudyakrage", R"({"type":"loadGame","args":{"gameName":"zudyakrage","state_name":"default",)"
                       R"("positionalParamters":[10,20,1000],"defaultBetIndex":1,"minBetAmount":25,)"
                       R"("accountBalance":10000,"gameCurrencyDetails":{"code":"EUR","defaultFractionDigits":2,"symbol":"€"}}})");
    run(0.3);
    EXPECT_EQ(label(0), "€0.10");
    EXPECT_EQ(label(1), "€0.20");
    EXPECT_EQ(label(2), "€10.00");
    EXPECT_TRUE(selected(1));
}

// A bet that is none of the steps selects no pill, and confirming without a choice keeps it.
TEST_F(Widgets, NoPillMatchesAnOffStepBet) {
    // The bet of 30 is set behind the panel's back, so opening the panel has to work the selection
    // out again from the bet. It finds no step, reports -1, and confirming must not use that as an
    // index.
    ready();
    run(0.3);
    globals().betPerLineAmount = 30;
    panel().OnOpenBetPanel();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(selected(i)) << i;
    EXPECT_EQ(panel().SelectedBetId(), -1);
    panel().SelectBetAmountButton();
    EXPECT_EQ(globals().betPerLineAmount, 30);
    // A pill chosen and then the popup closed: the choice is forgotten.
    globals().betPerLineAmount = 20;
    panel().OnOpenBetPanel();
    // A click marks the pill but does not change the bet; that waits for the confirm button.
    // Closing instead returns the selection to index 1, the place of the current bet of 20.
    panel().BetAmountButtons[2]->OnClick();
    EXPECT_TRUE(selected(2));
    panel().OnCloseBetPanel();
    EXPECT_EQ(panel().SelectedBetId(), 1);
    EXPECT_EQ(globals().betPerLineAmount, 20);
}

// The hour is the local one of the given offset: 09:05+01:00 reads 9:05 and not the 8:05 of UTC.
// Minutes keep their leading zero, midnight reads 0:00, and seconds are cut off rather than
// rounded, so 14:07:59 reads 14:07.
TEST_F(Widgets, ClockShowsTheHourWithoutALeadingZero) {
    ready();
    struct Case {
        const char *at, *shown;
    } cases[] = {{"2026-12-26T09:05:00+01:00", "9:05"}, {"2026-12-26T14:07:59Z", "14:07"},
                 {"2026-12-26T00:00:00-03:30", "0:00"}, {"2026-12-26T23:59:00+05:45", "23:59"}};
    for (const auto &c : cases) {
        // The clock is pinned and UpdateTime is called directly, so the result does not depend on
        // real time. The parsed value is dereferenced at once, so each string in the table must be
        // a valid time.
        ASSERT_TRUE(engine::WallClock::get().fix(*engine::WallClock::parse(c.at)));
        ui().HudController->UpdateTime();
        EXPECT_EQ(engine::GameObject::findByName("zudyakrage(Clone)/HUD/Clock")->getComponent<engine::ui::Text>()->text,
                  c.shown)
            << c.at;
    }
}

// The button shrinks over time to no less than 0.9 of its size. Release puts the scale back to
// exactly 1 at once, with no frame in between, which is why equality can be checked.
TEST_F(Widgets, PressFeedbackShrinksWhilePressedAndSpringsBack) {
    ready();
    auto *o = engine::GameObject::create("Button");
    auto *button = o->addComponent<engine::ui::Button>();
    auto *press = o->addComponent<OnTapButtonAnimation>();
    tick();
    engine::ui::PointerEventData e;
    press->onPointerDown(e);
    run(0.2);
    float pressed = o->transform().localScale().x;
    EXPECT_LT(pressed, 0.95f);
    EXPECT_GE(pressed, 0.9f);
    press->onPointerUp(e);
    EXPECT_EQ(o->transform().localScale().x, 1.f);
    // A button that takes no taps gives no feedback.
    button->interactable = false;
    press->onPointerDown(e);
    run(0.2);
    EXPECT_EQ(o->transform().localScale().x, 1.f);
}

TEST_F(Widgets, PaylineEndsFollowTheOrientation) {
    ready();
    auto *o = engine::GameObject::create("Paylines");
    auto *adjuster = o->addComponent<PaylinesEndPositionAdjuster>();
    std::vector<engine::ui::LineRenderer *> lines;
    for (int i = 0; i < 5; ++i) {
        auto *line = engine::GameObject::create("Line", o)->addComponent<engine::ui::LineRenderer>();
        // All five points start at the same marker value, so a point still at {1,2,3} was not
        // touched.
        line->setPositions(std::vector<engine::Vector3>(5, {1, 2, 3}));
        adjuster->lineRenderers.emplace_back(line);
        lines.push_back(line);
    }
    Casino::Utilities::DeviceOrientation::OnLandscapeMode.raise();
    EXPECT_EQ(lines[0]->getPosition(0), (engine::Vector3{-717, 5, -1}));
    EXPECT_EQ(lines[0]->getPosition(1), (engine::Vector3{717, 5, -1}));
    EXPECT_EQ(lines[0]->getPosition(4), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(lines[3]->getPosition(4), (engine::Vector3{717, 320, -1}));
    EXPECT_EQ(lines[3]->getPosition(1), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(lines[4]->startWidth, 0.2f);
    Casino::Utilities::DeviceOrientation::OnPortraitMode.raise();
    EXPECT_EQ(lines[2]->getPosition(0), (engine::Vector3{-635, -170, -1}));
    EXPECT_EQ(lines[2]->getPosition(1), (engine::Vector3{635, -170, -1}));
    EXPECT_EQ(lines[1]->endWidth, 0.1f);
    engine::destroy(o);
    // Lets the destroy take effect before the event is raised again.
    tick();
    Casino::Utilities::DeviceOrientation::OnLandscapeMode.raise();   // unsubscribed: nothing to reach
}

} // namespace
