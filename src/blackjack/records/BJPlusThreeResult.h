#pragma once
#include <cstdint>

// 21+3 side-bet result ids (BJSideBetResult.plusThreeSideBetResultIdentifier); anything else shows nothing.
enum class BJPlusThreeResult : std::int32_t {
    None = -1,
    Flush = 1,
    Straight = 2,
    ThreeOfAKind = 3,
    StraightFlush = 4,
    SuitedThreeOfAKind = 5,
};
