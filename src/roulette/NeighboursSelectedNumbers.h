#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class RouletteSelectedNumbers;

// The racetrack: the numbers in wheel order (555 for the double zero) and its spots.
class NeighboursSelectedNumbers : public engine::Component {
public:
    std::vector<std::int32_t> allNumbers;
    std::int32_t totalIndex = 36;
    std::int32_t totalCount = 37;
    std::vector<std::int32_t> numbers;
    std::vector<engine::Ref<RouletteSelectedNumbers>> neighborsNumbers;
    std::vector<std::int32_t> highLightNeighbourNumbers, previousHighlightedNeighbourNumbers;

    // Index of a number in the wheel order; -1 when absent.
    std::int32_t IndexOf(std::int32_t number) const;
    // The entry at an index, wrapped round the wheel order; -1 for an empty order.
    std::int32_t At(std::int32_t index) const;

protected:
    void start() override;
};
