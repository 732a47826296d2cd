#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The blackjack game-server requests as host-message texts. Amounts are cents.
class BJRequests {
public:
    struct DealSeat {
        std::int32_t seatNo = 0;     // 1..5, no split offset
        std::int64_t bet = 0;
        std::int64_t playerSideBet = 0;   // pair
        std::int64_t plusThreeBet = 0;    // 21+3
    };

    static std::string Deal(const std::vector<DealSeat> &playersInfo, std::int64_t dealerSideBet);
    static std::string Option(std::int32_t seatNumber, std::int32_t selectedOption, std::int32_t curHandIndex);
    // optionSetID: -1 insurance, 11 even money.
    static std::string Insurance(std::int32_t seatNumber, bool status, std::int32_t optionSetID);
    // itemNo: 2k for stake level k.
    static std::string BetLimit(std::int32_t itemNo);
};
