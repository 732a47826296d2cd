// The slot requests as written on the wire, and replies read into their records.
#include <gtest/gtest.h>

#include "host/PlainRecord.h"
#include "slots/SlotRecords.h"

namespace {

using namespace Casino::Slots;

// Comparing the whole dumped text pins the order of the fields and also the defaults: isAutoSpin
// was never set here, yet must come out as false.
TEST(SlotRecords, RequestsAreWrittenInFieldOrder) {
    SpinRequestInfo spin;
    spin.args.data.betPerLine = 20;
    spin.args.data.noOfLines = 1024;
    spin.args.data.extendedAttributes.GM = "True";
    EXPECT_EQ(PlainRecord::write(spin).dump(),
              R"({"type":"message","args":{"messageType":"NewSpinRequest","data":{"betPerLine":20,"noOfLines":1024,"extendedAttributes":{"GM":"True"},"isAutoSpin":false}}})");

    AutoSpinRequestInfo autoPlay;
    autoPlay.args.data.enableAutoPlay = true;
    autoPlay.args.data.noOfGames = 10;
    // Only winTarget is set to -1 by hand; maxBalanceTarget and minBalanceTarget must come out as
    // -1 from their own defaults, while LossLimit defaults to 0.
    autoPlay.args.data.winTarget = -1;
    EXPECT_EQ(PlainRecord::write(autoPlay).dump(),
              R"({"type":"message","args":{"messageType":"enableAutoPlay","data":{"enableAutoPlay":true,"noOfGames":10,"winTarget":-1,"playTillAnyWin":false,"playTillFeature":false,"maxBalanceTarget":-1,"minBalanceTarget":-1,"LossLimit":0,"playTillJackpot":false,"betPerLine":0,"noOfLines":0}}})");

    BonusFreeSpinRequestInfo bonus;
    bonus.args.data.totalWin = 1500;
    std::string text = PlainRecord::write(bonus).dump();
    // The integer 1500 assigned above has to appear as 1500.0, with its decimal part; a bare 1500
    // would fail the search.
    EXPECT_NE(text.find(R"("totalWin":1500.0)"), std::string::npos) << text;

    FreeSpinRequestInfo feature;
    EXPECT_EQ(PlainRecord::write(feature).dump(),
              R"({"type":"message","args":{"messageType":"FeatureRequest","data":{"itemNo":0}}})");
}

TEST(SlotRecords, AmountsBeyond32BitsReadWhole) {
    // 3000000000 is above 2147483647, the largest signed 32-bit value, and 9000000000 is above
    // 4294967295, the largest unsigned one, so a narrower member anywhere on the way would change
    // the number.
    auto reply = OrderedJson::parse(
        R"({"type":"message","args":{"messageType":"NewGameResponse","data":{"SlotGameResult":{"totalSlotWinAmount":3000000000,"tableBalance":9000000000,"winningLines":[{"lineNumber":1,"lineWinAmount":3000000000,"winningCombination":[5,6,7]}]}}}})");
    auto r = PlainRecord::from<SpinResponseInfo>(reply);
    EXPECT_EQ(r.args.data.SlotGameResult.totalSlotWinAmount, 3000000000);
    EXPECT_EQ(r.args.data.SlotGameResult.tableBalance, 9000000000);
    // Asserted rather than expected, because the next line indexes element 0.
    ASSERT_EQ(r.args.data.SlotGameResult.winningLines.size(), 1u);
    EXPECT_EQ(r.args.data.SlotGameResult.winningLines[0].lineWinAmount, 3000000000);
}

} // namespace
