// The table screen's layout in portrait and its colour themes, read from the UI model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blackjack/AnimationManager.h"
#include "blackjack/BJUIManager.h"
#include "blackjack/BlackJackManager.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scenario/blackjack/BlackjackTable.h"

namespace {

// Checks an object's anchored position to within 0.01. The null check leaves only this helper, so
// a missing object is reported under its label and the calling test goes on with its other checks.
void expectAt(engine::GameObject *o, float x, float y, const char *what) {
    ASSERT_NE(o, nullptr) << what;
    EXPECT_NEAR(o->transform().anchoredPosition().x, x, 0.01) << what;
    EXPECT_NEAR(o->transform().anchoredPosition().y, y, 0.01) << what;
}

// A 1080 x 1920 portrait phone: the portrait table of the phone shape, and the table scrolls to
// the seat being dealt (seats 1 and 2 at one end, 3 in the middle, 4 and 5 at the other).
TEST(BlackjackScreen, PortraitLayoutAndTheScrollToEachSeat) {
    BlackjackTable t;
    // Screen size and orientation are set before road(), so the table already loads as a portrait
    // one.
    cm_screen(t.h.module, 1080, 1920, CM_DEVICE_PORTRAIT);
    t.orientation = 1;
    ASSERT_TRUE(t.road());
    t.run(1);
    auto *ui = BJUIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->IsLandscape);
    EXPECT_EQ(ui->deviceResolution, BJUIManager::AspectResolution::IPHONE);
    EXPECT_TRUE(ui->portraitBottomPanel->activeSelf());
    EXPECT_FALSE(ui->landscapeBottomPannel->activeSelf());
    // The limits sit at a different height in each orientation: -330 here, -110 in the landscape
    // test below.
    expectAt(ui->minMaxRect.get(), -240, -330, "limits");
    expectAt(ui->backgroundLogo.get(), 0, -465, "logo");
    expectAt(ui->chipHolder.get(), 0, 110, "chips");
    expectAt(ui->buttonHolder.get(), 0, 309, "buttons");
    expectAt(ui->gameBgStrip->gameObject(), 0, -100, "strip");
    EXPECT_NEAR(ui->chipHolder->transform().localScale().x, 0.4, 1e-4);
    EXPECT_NEAR(ui->buttonHolder->transform().localScale().x, 1.0, 1e-4);
    EXPECT_EQ(ui->chipHolder->transform().anchorMin(), (engine::Vector2{0.5f, 0}));
    EXPECT_NEAR(ui->mainCanvas->matchWidthOrHeight, 0.5, 1e-4);
    auto *scroll = ui->tableScrollView.get();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->horizontal);

    auto *am = AnimationManager::Instance();
    ASSERT_NE(am, nullptr);
    // The seats are ordered so that each one after the first needs a different position from the
    // one before (0, 1, 0.5, 0, 1). A scroll that stayed put would fail at the next seat.
    for (auto [seat, at] : {std::pair{5, 0.f}, {1, 1.f}, {3, 0.5f}, {4, 0.f}, {2, 1.f}}) {
        am->ScrollMoveForDeal(seat);
        // The scroll is animated, so its position is read only after it has had time to arrive.
        t.run(0.7);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), at, 0.01) << "seat " << seat;
    }
}

TEST(BlackjackScreen, LandscapeTableDoesNotScroll) {
    BlackjackTable t;
    ASSERT_TRUE(t.road());
    t.run(1);
    auto *ui = BJUIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->IsLandscape);
    EXPECT_FALSE(ui->tableScrollView->horizontal);
    expectAt(ui->minMaxRect.get(), -240, -110, "limits");
    auto before = ui->tableScrollView->content->transform().anchoredPosition();
    // Seat 5 lies at one end of the portrait scroll, so a table that could scroll would be asked
    // to move here.
    AnimationManager::Instance()->ScrollMoveForDeal(5);
    t.run(0.7);
    // The comparison is exact, with no tolerance, because the content must not move at all.
    EXPECT_EQ(ui->tableScrollView->content->transform().anchoredPosition(), before);
}

// The top bar's amounts, clock and buttons, and the panel More opens, stand whole on the screen and
// clear of each other on both tables, in portrait as in landscape.
TEST(BlackjackScreen, TopBarFitsTheScreenInBothOrientations) {
    struct Case {
        const char *game;
        int width, height, device, orientation;
    };
    // Both games are checked in both orientations, as each pairing may place the bar differently.
    for (const Case &c : {Case{"zudmhvelvetblackjack", 1920, 1080, CM_DEVICE_LANDSCAPE_LEFT, 2},
                          Case{"zudmhvelvetblackjack", 1080, 1920, CM_DEVICE_PORTRAIT, 1},
                          Case{"zudblackjackpro", 1920, 1080, CM_DEVICE_LANDSCAPE_LEFT, 2},
                          Case{"zudblackjackpro", 1080, 1920, CM_DEVICE_PORTRAIT, 1}}) {
        SCOPED_TRACE(std::string(c.game) + (c.orientation == 1 ? " portrait" : " landscape"));
        // A new table for each case keeps the layout of the previous screen size out of the
        // measurements.
        BlackjackTable t(c.game);
        cm_screen(t.h.module, c.width, c.height, c.device);
        t.orientation = c.orientation;
        ASSERT_TRUE(t.road());
        t.run(1);
        // The panel is opened before measuring so that it is compared with the bar's items as the
        // player sees them together.
        ASSERT_TRUE(t.tap("menu:more"));
        struct Box {
            std::string name;
            double x, y, w, h;
        };
        std::vector<Box> boxes;
        for (const char *name : {"TopBar/Balance", "TopBar/Bet", "TopBar/Sound", "TopBar/Time", "TopBar/More", "MorePanel"}) {
            Box b{name, 0, 0, 0, 0};
            // A return of 0 means the rectangle was read. Anything else ends the test, since a box
            // left at zeros would tell nothing about the layout.
            ASSERT_EQ(cm_object_rect(t.h.module, ("Canvas/" + b.name).c_str(), &b.x, &b.y, &b.w, &b.h), 0) << name;
            EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= c.width && b.y + b.h <= c.height) << name << " is cut off";
            boxes.push_back(b);
        }
        // Starting j after i compares each pair once and no box with itself: six boxes give 15
        // pairs.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                // Two boxes overlap only if they cross on both axes. The comparisons are strict,
                // so boxes that merely touch pass: one spanning x 0 to 100 and another starting at
                // 100 do not overlap, as 100 < 100 is false.
                EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                    << a.name << " overlaps " << b.name;
            }
    }
}

// In landscape the play and end-of-round buttons stand inside the screen, clear of every seat's
// bet spots, and the pay texts clear of the seats.
TEST(BlackjackScreen, LandscapeButtonsStandClearOfTheSeats) {
    BlackjackTable t;
    ASSERT_TRUE(t.road());
    t.run(1);
    // The controls map gives the object path behind each tap name, so the test measures the same
    // objects that tap() names.
    auto taps = BlackjackTable::Json::parse(
        testsupport::readFile(BlackjackTable::content() + "/taps/zudmhvelvetblackjackes.json"))["controls"];
    struct Box {
        std::string name;
        double x = 0, y = 0, w = 0, h = 0;
    };
    // Collects the rectangles of the controls whose name starts with prefix. Controls whose
    // rectangle cannot be read are left out silently, so callers must check how many came back.
    auto boxes = [&](const std::string &prefix) {
        std::vector<Box> out;
        for (auto &[name, path] : taps.items()) {
            Box b{name};
            if (name.rfind(prefix, 0) == 0 &&
                cm_object_rect(t.h.module, path.get<std::string>().c_str(), &b.x, &b.y, &b.w, &b.h) == 0)
                out.push_back(b);
        }
        return out;
    };
    auto spots = boxes("seat:");
    // Five seats with three spots each (main, pair and 21+3) make 15. Without this check a missing
    // spot would simply never be compared.
    ASSERT_EQ(spots.size(), 15u);
    // The table's pay texts stand clear of the seats too.
    const std::string content = "Canvas/Table/Viewport/Content/";
    for (const char *p : {"PaysText", "PairPays", "PairLabels/PerfectPairLabel", "PairLabels/RedBlackPairLabel"}) {
        Box text{p};
        ASSERT_EQ(cm_object_rect(t.h.module, (content + p).c_str(), &text.x, &text.y, &text.w, &text.h), 0) << p;
        for (int seat = 1; seat <= 5; ++seat) {
            Box b{"seat " + std::to_string(seat)};
            ASSERT_EQ(cm_object_rect(t.h.module, (content + "HandRoot/Seat" + std::to_string(seat) + "/Bkg").c_str(),
                                     &b.x, &b.y, &b.w, &b.h), 0);
            // The texts are held against each seat's background here, while the buttons below are
            // held against the separate bet spots.
            EXPECT_FALSE(text.x < b.x + b.w && b.x < text.x + text.w && text.y < b.y + b.h && b.y < text.y + text.h)
                << p << " stands on " << b.name;
        }
    }
    // Checks the buttons of one phase of the round, so it must be called while that phase is on
    // screen. The least count matters because with no buttons found the loop would pass without
    // checking anything.
    auto clear = [&](const char *prefix, std::size_t least) {
        auto buttons = boxes(prefix);
        EXPECT_GE(buttons.size(), least) << prefix;
        for (auto &b : buttons) {
            // The test sets no screen size of its own, so these bounds count on the table starting
            // at 1920 x 1080.
            EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= 1920 && b.y + b.h <= 1080) << b.name << " is cut off";
            for (auto &s : spots)
                EXPECT_FALSE(b.x < s.x + s.w && s.x < b.x + b.w && b.y < s.y + s.h && s.y < b.y + b.h)
                    << b.name << " covers " << s.name;
        }
    };
    // The round is played through because the bet, play and end buttons belong to different
    // moments; each group is measured when its turn comes.
    t.script("stand-lose");
    ASSERT_TRUE(t.tap("chip:1"));
    ASSERT_TRUE(t.tap("seat:3:main"));
    t.run(0.5);
    clear("bet:", 1);
    ASSERT_TRUE(t.tap("bet:deal"));
    t.run(4);
    clear("play:", 2);
    ASSERT_TRUE(t.tap("play:stand"));
    t.run(12);
    // The three expected at the end include rebet, rebet and deal, and double and deal.
    clear("end:", 3);
}

// Settings: a theme button only picks; apply recolours the logo, the dealer-pair button and the
// three pair labels, and closes the panel. Opened again, the current theme is the one marked.
TEST(BlackjackScreen, SettingsThemes) {
    BlackjackTable t;
    ASSERT_TRUE(t.road());
    t.run(1);
    auto *ui = BJUIManager::Instance();
    auto *bm = BlackJackManager::Instance();
    auto *am = AnimationManager::Instance();
    ASSERT_TRUE(ui && bm && am);
    // The logo is looked up by the current game's id; at() throws if the id has no entry in the
    // list.
    auto *logo = ui->gameLogo.at(static_cast<std::size_t>(bm->GetGamesId()))->getComponent<engine::ui::Image>();
    auto *pairButton = am->dealerPairButton->getComponent<engine::ui::Image>();
    std::vector<engine::ui::Text *> labels;
    // The label texts are reached through their animators: each animator's parent object carries
    // the Text whose colour the theme changes.
    for (auto *h : {ui->perfectPairAnimator.get(), ui->coloredPairAnimator.get(), ui->redBlackPairAnimator.get()})
        labels.push_back(h->parent()->getComponent<engine::ui::Text>());
    for (auto *l : labels) ASSERT_NE(l, nullptr);
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1}, white{1, 1, 1, 1}, black{0, 0, 0, 1};

    struct Step {
        const char *theme;
        BJUIManager::ThemeType type;
        engine::Color images, labels;
    };
    // Black and green share the same colours, so only the selectedTheme check tells them apart.
    // Green must stay last, because the check after the loop expects it to be the current theme.
    for (const Step &s : {Step{"red", BJUIManager::ThemeType::Red, grey, black},
                          Step{"black", BJUIManager::ThemeType::Black, white, grey},
                          Step{"green", BJUIManager::ThemeType::Green, white, grey}}) {
        SCOPED_TRACE(s.theme);
        // Read anew in each pass, since the theme applied in the previous pass is the one that
        // must survive the next pick.
        auto previous = ui->selectedTheme;
        ASSERT_TRUE(t.tap("menu:more"));
        ASSERT_TRUE(t.tap("menu:settings"));
        ASSERT_TRUE(t.onScreen("settings:apply"));
        ASSERT_TRUE(t.tap(std::string("settings:") + s.theme));
        EXPECT_EQ(ui->selectedTheme, previous) << "a theme button only picks";
        // The path is built from the tap name by raising its first letter: "red" leads to
        // "Themes/Red/Selected".
        auto *mark = engine::GameObject::findByName("Canvas/PerfectBJCanvas/Panel/Settings/Themes/" +
                                                    std::string(1, static_cast<char>(std::toupper(s.theme[0]))) +
                                                    std::string(s.theme + 1) + "/Selected");
        ASSERT_NE(mark, nullptr);
        // The mark follows the pick at once, although the applied theme is still the previous one.
        EXPECT_TRUE(mark->activeInHierarchy());
        ASSERT_TRUE(t.tap("settings:apply"));
        t.run(0.1);
        EXPECT_FALSE(t.onScreen("settings:apply"));
        EXPECT_EQ(ui->selectedTheme, s.type);
        EXPECT_EQ(logo->color, s.images);
        EXPECT_EQ(pairButton->color, s.images);
        for (auto *l : labels) EXPECT_EQ(l->color, s.labels);
    }
    // The current theme (green) is marked when the panel opens.
    ASSERT_TRUE(t.tap("menu:more"));
    ASSERT_TRUE(t.tap("menu:settings"));
    auto *themes = engine::GameObject::findByName("Canvas/PerfectBJCanvas/Panel/Settings/Themes");
    ASSERT_NE(themes, nullptr);
    auto *green = themes->find("Green/Selected");
    auto *red = themes->find("Red/Selected");
    ASSERT_TRUE(green && red);
    EXPECT_TRUE(green->activeInHierarchy());
    // Red was marked and applied earlier in the test, so this also shows that an old mark does not
    // linger when the panel is reopened.
    EXPECT_FALSE(red->activeInHierarchy());
}

} // namespace
