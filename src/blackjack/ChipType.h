#pragma once
#include <cstdint>

// One entry of the table's undo stack. SeatNumber -1 (Type 0, Amount 0) marks a doubling of the
// whole table; seat 0 is the dealer pair (Type 4). Amount in cents.
struct ChipType {
    std::int32_t SeatNumber = 0;
    std::int32_t Type = 0;   // 1 main, 2 21+3, 3 pair, 4 dealer pair
    std::int64_t Amount = 0;
};
