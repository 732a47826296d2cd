#pragma once
#include <cstdint>
#include <string>

// The slider table's game-server requests. Stakes go out as whole cents: the server books integers,
// so a float product such as 30.000002 would be truncated to a cent less on its side.
struct SBJRequests {
    static std::string Deal(std::int64_t betCents, std::int64_t pairCents, std::int64_t dealerPairCents);
    // "enabaledOptionIds" is the empty text here, not the classic table's empty list.
    // optionSetID: -1 insurance, 11 even money.
    static std::string Insurance(std::int32_t seatNumber, bool insure, std::int32_t optionSetID);
    static std::string Option(std::int32_t seatNumber, std::int32_t selectedOption, std::int32_t curHandIndex);
};
