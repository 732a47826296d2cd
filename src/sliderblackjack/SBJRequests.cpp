#include "sliderblackjack/SBJRequests.h"

#include "blackjack/records/BJMessageType.h"
#include "host/PlainRecord.h"

namespace {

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

std::string SBJRequests::Deal(std::int64_t betCents, std::int64_t pairCents, std::int64_t dealerPairCents) {
    OrderedJson p = OrderedJson::object();
    p["seatNo"] = 1;
    p["bet"] = betCents;
    p["playerSideBet"] = pairCents;
    p["plusThreeBet"] = 0;
    OrderedJson players = OrderedJson::array();
    players.push_back(std::move(p));
    OrderedJson data = OrderedJson::object();
    data["playersInfo"] = std::move(players);
    data["dealerSideBet"] = dealerPairCents;
    return envelope(BJMessageType::Deal, std::move(data));
}

std::string SBJRequests::Option(std::int32_t seatNumber, std::int32_t selectedOption, std::int32_t curHandIndex) {
    OrderedJson data = OrderedJson::object();
    data["seatNo"] = seatNumber;
    data["currentHandIndex"] = curHandIndex;
    data["selectedOptionId"] = selectedOption;
    data["enabaledOptionIds"] = "";
    return envelope(BJMessageType::Option, std::move(data));
}
