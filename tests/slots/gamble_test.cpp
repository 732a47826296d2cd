// The gamble reply reader: its extended attributes key by key, the ladder's rung text, the one request
// that may wait, and the unfinished section read only for the unfinished game's own reply.
#include "SlotTestFixture.h"

namespace {

using slottest::SlotFixture;
using Casino::Slots::Money;

// Both arguments are raw JSON. extra lands beside the inner GambleResponse within data, so it must
// start with its own comma.
std::string gambleReply(const std::string &attributes, const std::string &extra = "") {
    return R"({"type":"message","args":{"messageType":"GambleResponse","data":{"GambleResponse":{"winAmount":700,)"
           R"("gambleAmount":1400,"resultCard":1,"previousCards":[1,2],"currGambleRound":3,"extendedAttributes":)" +
           attributes + "}" + extra + "}}}";
}

struct GambleReader : SlotFixture {
    void SetUp() override {
        SlotFixture::SetUp();
        ready();
    }
    // Points into the stored reply, so fetch it again after each message instead of keeping it.
    // Null means that no reply is stored.
    const Casino::Slots::GambleResponse *last() {
        const auto &r = info().GambleResponseInfo().GambleResponse;
        return r ? &*r : nullptr;
    }
    // A card request is out, then the reply comes.
    void answer(const std::string &text) {
        // The request has to go first, because a reply that wasn't asked for is dropped. take()
        // then removes the request from the list, leaving later checks with what the reply caused.
        info().SendCardGambleRequest();
        take();
        send(text);
    }
};

TEST_F(GambleReader, AttributesAndRungTexts) {
    // The ladder text is read whole or not at all. Spaces and negative rungs are fine, but one bad
    // piece, an empty piece or a number too large empties the whole list, so "0,15,x" doesn't give
    // {0, 15}.
    struct Case {
        const char *ladder;
        std::vector<Money> rungs;
    } cases[] = {{R"("0,15, 30,-1,14000")", {0, 15, 30, -1, 14000}},
                 {R"("7")", {7}},
                 {R"("0,15,x")", {}},
                 {R"("0,,15")", {}},
                 {R"("")", {}},
                 {R"("99999999999999999999")", {}},
                 {R"([0,15])", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ladder);
        // Mixes good values with two of the wrong type. Those fall back to 0 and false one by one,
        // and neither they nor a bad ladder may cost the rest of the reply.
        answer(gambleReply(R"({"GambleIdentifier":3,"CappedValue":14000,"isHalfCollectEnabled":true,"win_Value":8,)"
                           R"("loss_Value":"5","collect_Value":-1,"isMystryEnabled":1,"Ladder_Values":)" +
                           std::string(c.ladder) + "}"));
        ASSERT_TRUE(last());
        const auto &a = last()->extendedAttributes;
        EXPECT_EQ(a.GambleIdentifier, 3);
        EXPECT_EQ(a.CappedValue, 14000);
        EXPECT_TRUE(a.isHalfCollectEnabled);
        EXPECT_EQ(a.win_Value, 8);
        EXPECT_EQ(a.loss_Value, 0) << "a text is not an index";
        EXPECT_EQ(a.collect_Value, -1);
        EXPECT_FALSE(a.isMystryEnabled) << "a number is not a flag";
        EXPECT_EQ(a.Ladder_Values, c.rungs);
        EXPECT_EQ(last()->winAmount, 700);
        EXPECT_EQ(last()->previousCards, (std::vector<std::int32_t>{1, 2}));
    }
}

TEST_F(GambleReader, OneRequestWaitsAndUnaskedRepliesAreDropped) {
    send(gambleReply("{}"));
    // Accepts either no stored reply or an untouched one, since what matters is that the 700
    // didn't get in.
    EXPECT_TRUE(!last() || last()->winAmount == 0) << "no request was out";
    info().SendCardGambleRequest();
    // Sent while the card request still waits, so it must be held back: one GambleRequest goes
    // out, not two.
    info().SendLadderGambleRequest();
    auto sent = takeKinds();
    EXPECT_EQ(sent, std::vector<std::string>{"GambleRequest"});
    EXPECT_TRUE(info().IsGambleResponseExpected());
    send(gambleReply("{}"));
    EXPECT_FALSE(info().IsGambleResponseExpected());
    ASSERT_TRUE(last());
    EXPECT_EQ(last()->winAmount, 700);
    // Its game-over section is read, the balance left to the screens.
    Money before = globals().balanceAmount;
    // The table balance of 1 differs from the balance in use, so a reader that applied it at once
    // would be caught by the comparison below.
    answer(gambleReply("{}", R"(,"GameOver":{"tableBalance":1,"totalWin":2})"));
    ASSERT_TRUE(info().GameOver);
    EXPECT_EQ(info().GameOver->tableBalance, 1);
    EXPECT_EQ(globals().balanceAmount, before);
}

TEST_F(GambleReader, UnfinishedSectionOnlyForTheResumedGame) {
    const std::string unfinished = R"(,"UnfSlotBetInfo":{"betPerLine":50,"tableBalance":7770,"linesSelected":1024},)"
                                   R"("ReelStopPositions":{"reelSetNo":1,"reelSetIdentifier":"MG","reelStopPos":[1,2,3,4,99]})";
    // The same reply is sent twice in this test. What decides whether its unfinished section is
    // read is the request that was out, not the content.
    answer(gambleReply(R"({"GambleIdentifier":7})", unfinished));
    EXPECT_FALSE(info().UnfinishedGameInfo) << "mid-gamble the section is left out";
    // Now the reply answers the resumed game, so the section is read and, unlike the game-over
    // balance, its 7770 is applied at once.
    info().SendUnfinishedGameStartRequest();
    take();
    send(gambleReply(R"({"GambleIdentifier":7})", unfinished));
    ASSERT_TRUE(info().UnfinishedGameInfo);
    EXPECT_EQ(globals().balanceAmount, 7770);
    // The first four stops could be valid, but 99 isn't, and the whole list is refused: a partial
    // set would leave the reels without a full picture.
    EXPECT_TRUE(info().SpinResponseInfo().ReelStopPositions.reelStopPos.empty()) << "a stop off the strip is not used";
    EXPECT_FALSE(info().IsSpinResponseExpected());
}

} // namespace
