/*
 * Checks how records are filled from JSON and written back. Reading lays the values found over a
 * record that already holds its defaults, so a missing or unfitting value leaves the field as it
 * was; writing emits the fields in a fixed order and omits unset texts. Host messages go through
 * PlainRecord, while the roulette wheel record is read as scene data, with a context that turns
 * asset names into objects. The last test covers the currency text that a record builds from its
 * own symbol and digit count.
 */
#include <gtest/gtest.h>

#include "host/GameInfo.h"
#include "host/HostMessageRecords.h"
#include "host/PlainRecord.h"
#include "host/TableGameRecords.h"

namespace {

TEST(Records, LoadMessageWithoutValuesKeepsEveryDefault) {
    // Empty args, no args and null args all count as nothing to read, not as a failure, and even
    // the message type comes from the defaults.
    for (const char *text : {R"({"type":"loadGame","args":{}})", R"({})", R"({"args":null})"}) {
        GameInfo g;
        ASSERT_TRUE(PlainRecord::fromText(text, g)) << text;
        const GameInfoArgs &a = g.args;
        EXPECT_EQ(g.type, "loadGame");
        EXPECT_EQ(a.defaultErrorResponseTime, 10);
        EXPECT_TRUE(a.hasSlotJackpotFeature);
        EXPECT_EQ(a.state_name, "default");
        EXPECT_EQ(a.brandID, "default");
        EXPECT_EQ(a.gameRulesVersion, "1.0.1");
        EXPECT_TRUE(a.positionalParamters.empty());
        // Unset is different from empty: these fields hold no value until the message supplies
        // one.
        EXPECT_FALSE(a.gameName);
        EXPECT_FALSE(a.extendedAttributes.MAX_BUY_IN_AMOUNT);
        EXPECT_FALSE(a.extendedAttributes.ISPLAYFORFUNENABLED);
        EXPECT_FALSE(a.gameCurrencyDetails.symbol);
        EXPECT_EQ(a.gameCurrencyDetails.defaultFractionDigits, 0);
        EXPECT_EQ(a.accountBalance, 0);
        EXPECT_FALSE(a.isBonusSpinGame || a.hasUnfinishedGame);
    }
}

TEST(Records, ReaderTakesPresentValuesAndKeepsDefaultsForWrongOnes) {
    GameInfo g;
    // The balance is 2^53 + 1, which a double cannot hold, so it only survives if it is read as an
    // integer. 100.0 is accepted for an integer field because it has no fraction, and the unknown
    // key is ignored.
    ASSERT_TRUE(PlainRecord::fromText(R"({"type":"loadGame","args":{
        "positionalParamters":[50,10,25],
        "accountBalance":9007199254740993,
        "maxBetAmount":100.0,
        "minBetAmount":4294967296,
        "defaultErrorResponseTime":"20",
        "hasSlotJackpotFeature":0,
        "brandID":null,
        "gameName":"zudyakrage",
        "somethingElse":{"deep":[1,2]},
        "extendedAttributes":{"MAX_BUY_IN_AMOUNT":"500","isWinSpin":"True","ISPLAYFORFUNENABLED":true},
        "gameCurrencyDetails":{"code":"USD","symbol":"$","defaultFractionDigits":2}}})",
                                      g));
    const GameInfoArgs &a = g.args;
    EXPECT_EQ(a.positionalParamters, (std::vector<std::int32_t>{50, 10, 25}));
    EXPECT_EQ(a.accountBalance, 9007199254740993);
    EXPECT_EQ(a.maxBetAmount, 100);
    EXPECT_EQ(a.minBetAmount, 0);                 // beyond 32 bits
    EXPECT_EQ(a.defaultErrorResponseTime, 10);    // a text is not a number
    EXPECT_TRUE(a.hasSlotJackpotFeature);         // a number is not a bool
    // An explicit null behaves like a missing key.
    EXPECT_EQ(a.brandID, "default");
    EXPECT_EQ(a.gameName, std::optional<std::string>("zudyakrage"));
    EXPECT_EQ(a.extendedAttributes.MAX_BUY_IN_AMOUNT, std::optional<std::string>("500"));
    // The text stays as sent; it is not turned into a bool.
    EXPECT_EQ(a.extendedAttributes.isWinSpin, std::optional<std::string>("True"));
    EXPECT_TRUE(a.extendedAttributes.ISPLAYFORFUNENABLED);
    EXPECT_EQ(a.gameCurrencyDetails.GetCurrency(123456, true), "$1,234.56");

    // Lists read element by element; elements of the wrong kind stay zero.
    GameInfoArgs b;
    // An unfitting element still takes its slot, so the positions of the others do not shift: 3
    // stays at index 3.
    PlainRecord::read(OrderedJson::parse(R"({"positionalParamters":[1,"x",null,3]})"), b);
    EXPECT_EQ(b.positionalParamters, (std::vector<std::int32_t>{1, 0, 0, 3}));
    // A list where a record belongs, and a record where a list belongs, change nothing.
    PlainRecord::read(OrderedJson::parse(R"({"positionalParamters":{"a":1},"gameCurrencyDetails":[1]})"), b);
    // The four elements come from the read above. An unfitting value keeps whatever the record
    // holds at that moment, not only its defaults.
    EXPECT_EQ(b.positionalParamters.size(), 4u);

    GameInfo none;
    // A root that is not an object fails, as does text that breaks off. Callers have to check the
    // result, since wrong fields inside a valid object do not make it false.
    EXPECT_FALSE(PlainRecord::fromText("[1,2]", none));
    EXPECT_FALSE(PlainRecord::fromText("{\"type\":", none));
}

TEST(Records, HostMessageAndTableGameRecords) {
    // Starts from a default record and returns it by value, so the type missing from the text is
    // still filled in.
    auto cf = PlainRecord::from<CloudFrontInfo>(OrderedJson::parse(R"({"args":{"cloudFrontJsonUrl":"u"}})"));
    EXPECT_EQ(cf.type, "cloudFrontDetails");
    EXPECT_EQ(cf.args.cloudFrontJsonUrl, "u");
    EXPECT_EQ(cf.args.cloudFrontJsonVersionId, "");
    EXPECT_EQ(PlainRecord::from<GameAvailableInfo>(OrderedJson::object()).type, "gameAvailable");
    EXPECT_EQ(PlainRecord::from<WalletInfo>(OrderedJson::object()).type, "UpdatePlexaBalance");

    auto limits = PlainRecord::from<BetLimitResponseInfo>(OrderedJson::parse(
        R"({"type":"message","args":{"messageType":"BetLimitResponse","data":{"betLimits":[{"betId":1,"maxBet":500,"minBet":10},{"betId":2}]}}})"));
    ASSERT_EQ(limits.args.data.betLimits.size(), 2u);
    EXPECT_EQ(limits.args.data.betLimits[0].maxBet, 500);
    // Each list element starts from its own defaults, so the second entry does not inherit the
    // limits of the first.
    EXPECT_EQ(limits.args.data.betLimits[1].minBet, 0);
    EXPECT_EQ(PlainRecord::from<BetLimitResponseInfo>(OrderedJson::object()).args.messageType, "BetLimitResponse");

    auto win = PlainRecord::from<WinResponse>(OrderedJson::parse(
        R"({"type":"message","args":{"messageType":"RouletteNewGameResponse","data":{"spinResult":17,"tableBalance":1234.5,"totalWin":360}}})"));
    EXPECT_EQ(win.args.data.spinResult, 17);
    EXPECT_DOUBLE_EQ(win.args.data.tableBalance, 1234.5);
}

TEST(Records, RouletteWheelResultIsSceneData) {
    engine::LoadContext ctx;
    auto sprite = std::make_shared<engine::Sprite>("pocket17", nullptr);
    // Stands in for the asset store: the lookup needs the right asset type as well as the name,
    // and gives null for anything else.
    ctx.resolveAsset = [&](std::string_view type, std::string_view name) -> std::shared_ptr<engine::Asset> {
        return type == engine::Sprite::kAssetType && name == "pocket17" ? sprite : nullptr;
    };
    RouletteWheelResult r;
    engine::detail::readRecordFields(
        engine::RecordInfo<RouletteWheelResult>::fields(), &r,
        engine::Json::parse(R"({"ResultSprites":[{"asset":"pocket17"}],"BlackBGNumbers":[2,4],"RedBGNumbers":[1]})"), ctx,
        "RouletteWheelResult");
    ASSERT_EQ(r.ResultSprites.size(), 1u);
    // Compares pointers: the record shares the resolved sprite and does not make its own.
    EXPECT_EQ(r.ResultSprites[0], sprite);
    EXPECT_EQ(r.BlackBGNumbers, (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(r.RedBGNumbers, (std::vector<std::int32_t>{1}));
}

// The symbol is assigned first but written second, so the order comes from the record and not from
// the assignments. The code field was never set and is left out instead of being written as null.
TEST(Records, WriterKeepsFieldOrderAndLeavesUnsetTextsOut) {
    GameCurrencyDetails c;
    c.symbol = "€";
    c.defaultFractionDigits = 2;
    EXPECT_EQ(PlainRecord::write(c).dump(), R"({"defaultFractionDigits":2,"symbol":"€"})");
    GameInfo g;
    g.args.positionalParamters = {5, 1};
    // Writing and reading back must agree on the list, including its order: 5 stays before 1.
    auto back = PlainRecord::from<GameInfo>(PlainRecord::write(g));
    EXPECT_EQ(back.args.positionalParamters, g.args.positionalParamters);
    EXPECT_EQ(PlainRecord::write(g).begin().key(), "type");
}

// The symbol is put in front only when asked for and set, and it precedes the sign: -5 with 2
// digits gives "$-0.05". Negative digit counts scale up, so 7 with -2 is 700.00.
TEST(Currency, FormatsMinorUnitsInMajorUnitsWithTwoDecimals) {
    struct Case {
        std::int64_t number;
        int digits;
        const char *symbol;
        bool append;
        const char *text;
    } cases[] = {
        {123456, 2, "$", true, "$1,234.56"},
        {123456, 2, "$", false, "1,234.56"},
        {123456, 0, "$", true, "$123,456.00"},
        {-5, 2, "$", true, "$-0.05"},
        {0, 2, nullptr, false, "0.00"},
        {0, 2, nullptr, true, "0.00"},
        {100, 2, "", true, "1.00"},
        {999, 2, "$", true, "$9.99"},
        {1000000, 2, "$", true, "$10,000.00"},
        {16777217, 2, "$", true, "$167,772.17"},   // above 2^24 minor units
        {INT64_MAX, 2, "", false, "92,233,720,368,547,758.07"},
        {INT64_MIN, 2, "", false, "-92,233,720,368,547,758.08"},
        {123455, 3, "", false, "123.46"},   // halves round away from zero
        {-123455, 3, "", false, "-123.46"},
        {4, 3, "", false, "0.00"},
        {-4, 3, "", false, "0.00"},
        {5, 3, "", false, "0.01"},
        {99999, 3, "", false, "100.00"},
        {7, -2, "", false, "700.00"},
        {12, 2147483647, "", false, "0.00"},
        {12, -2147483647 - 1, "", false, ""},   // only its length is checked below
    };
    for (auto &c : cases) {
        GameCurrencyDetails d;
        d.defaultFractionDigits = c.digits;
        // A null symbol leaves the field unset, which is a different case from an empty text.
        if (c.symbol) d.symbol = c.symbol;
        std::string got = d.GetCurrency(c.number, c.append);
        // The smallest int asks for an enormous power of ten. The check only requires that the
        // call returns and that the text stays bounded.
        if (c.digits == -2147483647 - 1) {
            EXPECT_LT(got.size(), 500u);
            continue;
        }
        EXPECT_EQ(got, c.text) << c.number << " / 10^" << c.digits;
    }
}

} // namespace
