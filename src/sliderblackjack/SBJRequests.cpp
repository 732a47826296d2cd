/*
 * Wraps the shared BJRequests builders for a table with one player seat; only the option message
 * is altered afterwards.
 */
#include "sliderblackjack/SBJRequests.h"

#include "blackjack/records/BJRequests.h"
#include "host/PlainRecord.h"

std::string SBJRequests::Deal(std::int64_t betCents, std::int64_t pairCents, std::int64_t dealerPairCents) {
    // The dealer's pair stake belongs to no seat, so it travels beside the one-entry seat list.
    return BJRequests::Deal({BJRequests::DealSeat{1, betCents, pairCents, 0}}, dealerPairCents);
}

std::string SBJRequests::Option(std::int32_t seatNumber, std::int32_t selectedOption, std::int32_t curHandIndex) {
    // The shared builder returns finished text, so changing one field means parsing and dumping it
    // again.
    OrderedJson msg = OrderedJson::parse(BJRequests::Option(seatNumber, selectedOption, curHandIndex));
    msg["args"]["data"]["enabaledOptionIds"] = "";
    return msg.dump();
}

std::string SBJRequests::Insurance(std::int32_t seatNumber, bool insure, std::int32_t optionSetID) {
    return BJRequests::Insurance(seatNumber, insure, optionSetID);
}
