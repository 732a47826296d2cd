/*
 * Builds each blackjack request as JSON text. Every public method fills a data object with its own
 * keys and passes it to envelope, which adds the common wrapping and serialises the result;
 * nothing is sent or stored here.
 */
#include "blackjack/records/BJRequests.h"

#include "blackjack/records/BJMessageType.h"
#include "host/PlainRecord.h"

namespace {

// Wraps the data in two layers. A deal becomes {"type": "message", "args": {"messageType": "deal",
// "data": {...}}}, so the outer type is the message group and the inner one names the request.
std::string envelope(std::string_view messageType, OrderedJson data) {
    OrderedJson args = OrderedJson::object();
    args["messageType"] = std::string(messageType);
    args["data"] = std::move(data);
    OrderedJson msg = OrderedJson::object();
    msg["type"] = "message";
    msg["args"] = std::move(args);
    return msg.dump();
}

} // namespace

std::string BJRequests::Deal(const std::vector<DealSeat> &playersInfo, std::int64_t dealerSideBet) {
    OrderedJson players = OrderedJson::array();
    // Seats are written in the order given and none is filtered out, so a seat with zero bets is
    // sent too. An empty list yields an empty array.
    for (const DealSeat &s : playersInfo) {
        OrderedJson p = OrderedJson::object();
        p["seatNo"] = s.seatNo;
        p["bet"] = s.bet;
        p["playerSideBet"] = s.playerSideBet;
        p["plusThreeBet"] = s.plusThreeBet;
        players.push_back(std::move(p));
    }
    OrderedJson data = OrderedJson::object();
    data["playersInfo"] = std::move(players);
    data["dealerSideBet"] = dealerSideBet;
    return envelope(BJMessageType::Deal, std::move(data));
}

std::string BJRequests::Option(std::int32_t seatNumber, std::int32_t selectedOption, std::int32_t curHandIndex) {
    OrderedJson data = OrderedJson::object();
    data["seatNo"] = seatNumber;
    data["currentHandIndex"] = curHandIndex;
    data["selectedOptionId"] = selectedOption;
    // The key is spelled as in MPGameOption and must stay so. The choice itself travels in
    // selectedOptionId, and this list is sent empty.
    data["enabaledOptionIds"] = OrderedJson::array();
    return envelope(BJMessageType::Option, std::move(data));
}

std::string BJRequests::Insurance(std::int32_t seatNumber, bool status, std::int32_t optionSetID) {
    OrderedJson data = OrderedJson::object();
    data["seatNo"] = seatNumber;
    data["insure"] = status;
    // The server takes these two as texts.
    data["displayedOptionsForSecs"] = "0";
    data["optionSelectedAt"] = "-1";
    data["optionSetId"] = optionSetID;
    return envelope(BJMessageType::Insurance, std::move(data));
}

std::string BJRequests::BetLimit(std::int32_t itemNo) {
    OrderedJson data = OrderedJson::object();
    data["requestName"] = "FeatureRequest";
    // Sent unchanged, so the caller does the doubling: stake level 3 is passed as 6.
    data["itemNo"] = itemNo;
    return envelope(BJMessageType::ChooseYourLimits, std::move(data));
}
