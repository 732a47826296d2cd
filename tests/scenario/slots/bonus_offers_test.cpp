// Bonus free-spin offers through the C API on the shipped title: the offer panel, taking an offer,
// the offer's spins at its bet, the end and a resumed offer game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "host/GameManager.h"
#include "services/SoundManager.h"
#include "support/GameHarness.h"

namespace {

// Objects are looked up by path from the title's instantiated root, whose name carries the clone
// suffix. Messages carry the bare game name instead, so the two must not be mixed.
const std::string kRoot = "zudyakrage(Clone)";
const std::string kPanel = kRoot + "/BonusFreeSpin";

// Gives the full text of a status message. The tests compare whole strings, so key order and
// spacing count, and the type is pasted in without escaping.
std::string status(const std::string &type) {
    return R"({"type":")" + type + R"(","args":{"gameName":"zudyakrage","status":true}})";
}
// Here the state comes before gameName, and that order matters because the result is compared as
// text.
std::string state(const std::string &s) {
    return R"({"type":"GameState","args":{"state":")" + s + R"(","gameName":"zudyakrage"}})";
}

// g is null until open() or the test itself builds the harness. The helpers look objects up afresh
// on each call and hold no pointers, because the panel and the ticker come and go during a test.
struct SlotOffers : ::testing::Test {
    std::unique_ptr<GameHarness> g;

    // The host's offers, then the load message they go with.
    void open(const std::string &load = "GameInfo") {
        g = std::make_unique<GameHarness>("zudyakrage");
        // A failed ASSERT returns from the function it stands in, so open() has to return void.
        ASSERT_TRUE(g->road());
        g->h.send(R"({"type":"slidersWindowOpen","args":{}})");
        ASSERT_TRUE(g->reply("bonus_offers"));
        // The load message is named by the caller, so a test can start from an unfinished game
        // with the steps around it unchanged.
        g->h.send(g->storedText(load));
        g->run(0.2);
        ASSERT_TRUE(g->reply("reelset"));
        g->run(0.1);
        // Drops what loading has sent, so a test's first take() holds just what its own taps
        // cause.
        g->take();
    }
    engine::GameObject *at(const std::string &path) const { return engine::GameObject::findByName(path); }
    std::string textAt(const std::string &path) { return g->text(path).value_or("<none>"); }
    // Gives -1 when the object or its image is missing. The lapsed offer expects a fill of 0, so a
    // missing gauge must not read as 0.
    float fill(const std::string &path) const {
        auto *o = at(path);
        auto *image = o ? o->getComponent<engine::ui::Image>() : nullptr;
        return image ? image->fillAmount : -1.f;
    }
    // Adds one for each live sound with the click's name, and gives 0 without a sound manager. It
    // sees the sounds live at that moment, so the tests call it straight after the tap.
    int clicks() const {
        int n = 0;
        if (auto *sm = SoundManager::Instance())
            for (auto &s : sm->liveSounds()) n += s->Name == "ButtonClick";
        return n;
    }
    // A missing ticker counts as not shown, and so does one whose parent is inactive.
    bool tickerShown() const {
        auto *t = at(kRoot + "/BFSTicker");
        return t && t->activeInHierarchy();
    }
};

TEST_F(SlotOffers, PanelShowsACardPerOfferInOrder) {
    open();
    ASSERT_TRUE(at(kPanel));
    EXPECT_EQ(textAt(kPanel + "/Title"), "Congratulations! You have 3 Free Spins Offers.");
    auto *cards = at(kPanel + "/Scroll/Cards");
    ASSERT_TRUE(cards);
    std::vector<std::string> names;
    // The names are gathered in child order and compared as a whole list, so a wrong order, a
    // missing card and an extra card all fail.
    for (auto &c : cards->children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Welcome10", "WinSpins5", "Lapsed"}));
    const std::string card = kPanel + "/Scroll/Cards/";
    EXPECT_FLOAT_EQ(at(card + "Welcome10")->transform().rect().width, 960 - 2 * 20);
    // textAt() returns a std::string, so comparing it with these pointers compares characters and
    // not addresses.
    struct Row {
        const char *name, *feature, *total, *left, *expiry;
        float gauge;
    };
    // The gauge is what is left over the total: 10 of 10 gives 1, 3 of 5 gives 0.6. Lapsed has 0
    // of 0 and must show an empty gauge, and its expiry line ends after the label.
    for (const Row &r : {Row{"Welcome10", "Free Spins", "10", "10", "Expires on: Thu Jan 01 2026 01:00:00", 1.f},
                         Row{"WinSpins5", "Win Spins", "5", "3", "Expires on: Fri Jan 02 2026 01:00:00", 0.6f},
                         Row{"Lapsed", "Free Spins", "0", "0", "Expires on: ", 0.f}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(textAt(card + r.name + "/Feature"), r.feature);
        EXPECT_EQ(textAt(card + r.name + "/Name"), std::string("ID: ") + r.name);
        EXPECT_EQ(textAt(card + r.name + "/Total"), r.total);
        EXPECT_EQ(textAt(card + r.name + "/Remaining"), r.left);
        EXPECT_EQ(textAt(card + r.name + "/Expiry"), r.expiry);
        EXPECT_FLOAT_EQ(fill(card + r.name + "/Gauge/Fill"), r.gauge);
    }
}

TEST_F(SlotOffers, CloseKeepsTheOffersAndPlaysNormally) {
    open();
    ASSERT_TRUE(g->tap("offerClose"));
    // Closing makes one click sound, while taking an offer makes two.
    EXPECT_EQ(clicks(), 1);
    g->run(0.1);
    EXPECT_FALSE(at(kPanel));
    // Closing leaves the offers in the manager's data and the feature off. Taking an offer does
    // the reverse on both counts.
    EXPECT_FALSE(GameManager::instance()->bonusFreeSpinsData->empty());
    EXPECT_FALSE(GameManager::instance()->IsBonusSpinFeatureActive);
    EXPECT_TRUE(g->take().empty());
    ASSERT_TRUE(g->tap("intro"));
    g->run(0.2);
    ASSERT_TRUE(g->tap("spin"));
    auto requests = GameHarness::requests(g->take());
    ASSERT_EQ(requests.size(), 1u);
    // 20 is the bet of normal play here; the taken offer bets 40, so this shows that no offer bet
    // has slipped in.
    EXPECT_EQ(requests[0]["args"]["data"]["betPerLine"], 20);
}

TEST_F(SlotOffers, TakenOfferPlaysAtItsBetToTheEnd) {
    open();
    // Index 0 is the first card, Welcome10, as the name in the message below confirms.
    ASSERT_TRUE(g->tap("offerUse0"));
    EXPECT_EQ(clicks(), 2) << "the card's and the panel's click";
    // The whole list is compared, so the balance status must come first and nothing else may be
    // sent. The expiry is in milliseconds and stands for midnight UTC on 1 January 2026; the card
    // shows 01:00:00, an hour later.
    EXPECT_EQ(g->take(), (std::vector<std::string>{
                             status("updateAppBalance"),
                             R"({"type":"message","args":{"messageType":"BonusSpinInfo","data":{"userBonusSpinId":77,"totalSpins":10,"availableSpins":10,"betPerLine":{"amount":40,"currencyCode":"USD"},"accountCurrency":"USD","expiryDate":1767225600000,"bonusSpinName":"Welcome10","totalWin":0.0,"extendedAttributes":{"isWinSpin":false}}}})"}));
    EXPECT_TRUE(GameManager::instance()->IsBonusSpinFeatureActive);
    EXPECT_TRUE(GameManager::instance()->bonusFreeSpinsData->empty());
    g->run(0.1);
    EXPECT_FALSE(at(kPanel));
    ASSERT_TRUE(tickerShown());
    EXPECT_EQ(textAt(kRoot + "/BFSTicker/Remaining"), "Free Spins Remaining");
    EXPECT_EQ(textAt(kRoot + "/BFSTicker/Count"), "10");
    EXPECT_EQ(textAt(kRoot + "/BFSTicker/Won"), "$0.00");
    // During the offer the balance field shows the kind of offer in place of an amount, and the
    // bet field shows the offer's 40 as $0.40.
    EXPECT_EQ(textAt(kRoot + "/HUD/Balance"), "Free Spins");
    EXPECT_EQ(textAt(kRoot + "/HUD/Bet"), "$0.40");

    ASSERT_TRUE(g->tap("intro"));
    g->run(0.2);
    // The bet controls stay off for the whole offer.
    ASSERT_TRUE(g->tap("betPlus"));
    // The tap on the switched-off button still succeeds, so the proof is that the bet text stays
    // and nothing is sent.
    EXPECT_EQ(textAt(kRoot + "/HUD/Bet"), "$0.40");
    EXPECT_TRUE(g->take().empty());
    ASSERT_TRUE(g->tap("spin"));
    EXPECT_EQ(g->take(), (std::vector<std::string>{
                             R"({"type":"message","args":{"messageType":"NewSpinRequest","data":{"betPerLine":40,"noOfLines":1024,"extendedAttributes":{"GM":"False"},"isAutoSpin":false}}})",
                             state("SpinStart"), state("GameStart")}));
    ASSERT_TRUE(g->reply("offer_spin_win"));
    g->run(8);
    // One spin takes the count from 10 to 8, so a ticker that merely counted down by one would
    // fail. The gauge follows with 8 of 10, or 0.8.
    EXPECT_EQ(textAt(kRoot + "/BFSTicker/Count"), "8");
    EXPECT_EQ(textAt(kRoot + "/BFSTicker/Won"), "$2.00");
    EXPECT_FLOAT_EQ(fill(kRoot + "/BFSTicker/Gauge"), 0.8f);
    ASSERT_TRUE(g->tap("betPlus"));
    EXPECT_EQ(textAt(kRoot + "/HUD/Bet"), "$0.40");
    g->take();

    ASSERT_TRUE(g->tap("spin"));
    g->run(0.2);
    // Drops the spin's own messages, so the list searched below starts with the last reply.
    g->take();
    ASSERT_TRUE(g->reply("offer_spin_last"));
    g->run(6);
    auto sent = g->take();
    auto popup = std::find(sent.begin(), sent.end(), state("FreeSpinsPopup"));
    ASSERT_NE(popup, sent.end());
    // The search starts at the popup and not at the front of the list, so a GameOver sent before
    // the popup does not satisfy it.
    EXPECT_NE(std::find(popup, sent.end(), state("GameOver")), sent.end()) << "the popup, then the round's end";
    EXPECT_EQ(textAt(kRoot + "/BFSTicker/Count"), "0");
    EXPECT_EQ(textAt(kRoot + "/InGamePopUp/Panel/WinAmount"), "$2.00");
    ASSERT_TRUE(g->tap("offerEndOk"));
    // Confirming the end asks the host to reload the game, and that request must be the one
    // message sent.
    EXPECT_EQ(g->take(), std::vector<std::string>{R"({"type":"reloadGame","args":{"gameName":"zudyakrage","status":true}})"});
    EXPECT_FALSE(GameManager::instance()->IsBonusSpinFeatureActive);
}

TEST_F(SlotOffers, ResumedOfferGameBetsTheMinimumAndShowsTheTickerAfterAJackpot) {
    open("GameInfo_bonus_resumed");
    EXPECT_FALSE(at(kPanel)) << "no offers with an unfinished game";
    ASSERT_TRUE(g->tap("alertOk"));
    auto sent = g->take();
    ASSERT_FALSE(sent.empty());
    // The alert has to be confirmed before the unfinished game starts. The last message alone is
    // checked, so others may come before it.
    EXPECT_EQ(GameHarness::typeOf(sent.back()), "unFinishedGameStart");
    ASSERT_TRUE(g->reply("offer_spin_unfinished"));
    g->run(6);
    ASSERT_TRUE(g->tap("intro"));
    g->run(0.2);
    g->take();
    EXPECT_EQ(textAt(kRoot + "/HUD/Balance"), "Win Spins");
    ASSERT_TRUE(g->tap("spin"));
    auto requests = GameHarness::requests(g->take());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["args"]["data"]["betPerLine"], 25) << "the load message's minBetAmount";
    // The ticker is still hidden after the spin starts. It has to appear once the jackpot wheel
    // has run its course.
    EXPECT_FALSE(tickerShown());
    ASSERT_TRUE(g->reply("spin_jackpot_1"));
    g->run(5);
    ASSERT_TRUE(g->tap("jackpotSpin"));
    // The 13.5 seconds take the game from the tap on the wheel to the point where the ticker is
    // up.
    g->run(8 + 3 + 2 + 0.5);
    ASSERT_TRUE(tickerShown());
    EXPECT_EQ(textAt(kRoot + "/BFSTicker/Remaining"), "Win Spins Remaining");
}

TEST_F(SlotOffers, OffersThatAreNotAListShowNoPanel) {
    // The harness is built by hand because open() would send the well-formed offers.
    g = std::make_unique<GameHarness>("zudyakrage");
    ASSERT_TRUE(g->road());
    ASSERT_TRUE(g->reply("bonus_offers_not_array"));
    g->h.send(g->storedText("GameInfo"));
    g->run(0.2);
    EXPECT_FALSE(at(kPanel));
    ASSERT_TRUE(g->reply("reelset"));
    ASSERT_TRUE(g->tap("intro"));
    g->run(0.2);
    g->take();
    ASSERT_TRUE(g->tap("spin"));
    // Apart from the missing panel the game must play on, so a spin still has to send its request.
    EXPECT_FALSE(GameHarness::requests(g->take()).empty());
}

} // namespace

namespace {

// Leaving during an offer keeps the template; the next load message brings it back between spins,
// and builds it anew when it was left in mid-spin.
TEST_F(SlotOffers, LeftOfferGameComesBackWithTheNextLoad) {
    open();
    ASSERT_TRUE(g->tap("offerUse0"));
    g->run(0.1);
    ASSERT_TRUE(g->tap("intro"));
    g->run(0.2);
    g->take();
    auto *first = at(kRoot);
    // The plain pointer is good just while the object lives, but the Ref reads null once it is
    // gone. After the second load the test therefore asks firstRef and leaves first alone.
    engine::Ref<engine::GameObject> firstRef(first);
    g->h.send(R"({"type":"unloadGame","args":{}})");
    g->run(0.2);
    EXPECT_FALSE(first->activeSelf());
    g->h.send(g->storedText("GameInfo"));
    g->run(0.2);
    // The same object comes back, so the spin below needs neither a reel set nor the intro. The
    // rebuilt game further down needs both.
    ASSERT_EQ(at(kRoot), first);
    EXPECT_TRUE(first->activeSelf());
    auto sent = g->take();
    EXPECT_NE(std::find(sent.begin(), sent.end(), status("gameLoaded")), sent.end());
    ASSERT_TRUE(tickerShown());
    // This spin is left unanswered, which keeps the reels turning for the second unload.
    ASSERT_TRUE(g->tap("spin"));
    auto requests = GameHarness::requests(g->take());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["args"]["data"]["betPerLine"], 40);

    // Left while the reels turn: a new template.
    g->h.send(R"({"type":"unloadGame","args":{}})");
    g->run(0.2);
    g->h.send(g->storedText("GameInfo"));
    g->run(0.2);
    auto *second = at(kRoot);
    ASSERT_TRUE(second);
    EXPECT_FALSE(firstRef.get());
    EXPECT_TRUE(second->activeSelf());
    ASSERT_TRUE(g->reply("reelset"));
    ASSERT_TRUE(g->tap("intro"));
    g->run(0.2);
    g->take();
    ASSERT_TRUE(g->tap("spin"));
    EXPECT_EQ(GameHarness::requests(g->take()).size(), 1u);
}

// A resumed offer game shows its ticker again when a free-spin round hands back to the base game, and
// a jackpot won in a running free-spin round goes on with the next free spin when the wheel closes.
TEST_F(SlotOffers, ResumedOfferGameThroughFreeSpinsWithAJackpot) {
    open("GameInfo_bonus_resumed");
    ASSERT_TRUE(g->tap("alertOk"));
    ASSERT_TRUE(g->reply("offer_spin_unfinished"));
    g->run(6);
    ASSERT_TRUE(g->tap("intro"));
    g->run(0.2);
    ASSERT_TRUE(g->tap("spin"));
    g->run(0.2);
    ASSERT_TRUE(g->reply("fs_trigger"));
    g->run(8);
    ASSERT_TRUE(g->tap("popupOk"));
    g->run(0.2);
    g->take();
    auto withJackpot = nlohmann::ordered_json::parse(g->storedText("Replies/fs_spin_1"));
    // Grafts the winner data of the base-game jackpot into the first free spin's reply, so one
    // reply both plays a free spin and opens the wheel.
    withJackpot["args"]["data"]["JPWinnerInfo"] = nlohmann::ordered_json::parse(g->storedText("Replies/spin_jackpot_1"))["args"]["data"]["JPWinnerInfo"];
    g->send(withJackpot);
    g->run(8);
    ASSERT_TRUE(engine::GameObject::findByName(kRoot + "/JackpotPanel(Clone)"));
    // Cleared before the wheel spins, so the single request found afterwards is the one the game
    // sends by itself when the wheel closes.
    g->take();
    ASSERT_TRUE(g->tap("jackpotSpin"));
    g->run(8 + 3 + 2 + 0.5);
    EXPECT_FALSE(engine::GameObject::findByName(kRoot + "/JackpotPanel(Clone)"));
    auto requests = GameHarness::requests(g->take());
    ASSERT_EQ(requests.size(), 1u) << "the next free spin";
    EXPECT_EQ(requests[0]["args"]["messageType"], "FeatureRequest");
    // The combined reply above was the first of the three free spins, so two are left to answer.
    for (const char *reply : {"fs_spin_2", "fs_spin_3"}) {
        ASSERT_TRUE(g->reply(reply));
        g->run(8);
    }
    // The end of the last free spin is not enough: the ticker returns after the popup is
    // confirmed.
    EXPECT_FALSE(tickerShown());
    ASSERT_TRUE(g->tap("popupOk"));
    g->run(0.2);
    EXPECT_TRUE(tickerShown());
    EXPECT_EQ(textAt(kRoot + "/BFSTicker/Remaining"), "Win Spins Remaining");
}

} // namespace
