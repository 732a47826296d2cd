/*
 * Checks how an error reply record collects its buttons, whether added one at a time or read from
 * a JSON object, and which action ids it accepts.
 */
#include <gtest/gtest.h>

#include "services/ErrorResponseInfo.h"
#include "support/TestSupport.h"

namespace {

// Flattens the actions to pairs, so one comparison covers names, ids and order.
std::vector<std::pair<std::string, int>> actionsOf(const ErrorResponseInfoData &d) {
    std::vector<std::pair<std::string, int>> out;
    for (auto &a : d.actions) out.emplace_back(a.buttonName, a.buttonActionID);
    return out;
}

} // namespace

TEST(ErrorResponseInfo, DefaultsAndAddedActions) {
    ErrorResponseInfo info;
    EXPECT_EQ(info.type, "message");
    EXPECT_EQ(info.args.messageType, "error");
    EXPECT_TRUE(info.args.data.actions.empty());
    info.AddAction("Retry", 3);
    info.AddAction("Quit", 1);
    EXPECT_EQ(actionsOf(info.args.data), (std::vector<std::pair<std::string, int>>{{"Retry", 3}, {"Quit", 1}}));
}

TEST(ErrorResponseInfo, ActionsObjectKeepsTheOrderOfTheTextAndSkipsIdsThatAreNotIntegers) {
    // The ordered variant keeps members as written; plain nlohmann::json sorts them by name.
    auto actions = nlohmann::ordered_json::parse(
        R"({"RELOAD":3,"CLOSE":"1","OK":2.0,"Half":2.5,"Big":4294967296,"Word":"two","None":null,"Neg":-7})");
    testsupport::LogCapture log;
    ErrorResponseInfo info;
    info.AddActions(actions);
    // The string "1" and the whole number 2.0 convert, 2.5 has a fraction, and 4294967296 is 2 to
    // the power 32, too large for a 32-bit int.
    EXPECT_EQ(actionsOf(info.args.data),
              (std::vector<std::pair<std::string, int>>{{"RELOAD", 3}, {"CLOSE", 1}, {"OK", 2}, {"Neg", -7}}));
    EXPECT_TRUE(log.contains("'Word'"));
    EXPECT_TRUE(log.contains("'Big'"));

    ErrorResponseInfoData data;
    data.AddActions(nlohmann::ordered_json::array({1, 2}));   // a list is not the wire form
    EXPECT_TRUE(data.actions.empty());
}
