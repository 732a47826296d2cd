#pragma once
#include <cstdint>

// Pair side-bet result ids (BJSideBetResult.pairSideBetResultIdentifier); anything else shows nothing.
enum class BJPairResult : std::int32_t {
    None = -1,
    RedBlackPair = 1,
    ColouredPair = 2,
    PerfectPair = 3,
    DealerPair = 4,
};
