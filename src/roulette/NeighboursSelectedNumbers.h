#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class RouletteSelectedNumbers;

// The racetrack: the numbers in wheel order (555 for the double zero), its spots, the side count
// of a neighbour bet and the neighbour bet being placed.
class NeighboursSelectedNumbers : public engine::Component {
public:
    std::vector<std::int32_t> allNumbers;
    std::int32_t totalIndex = 36;
    std::int32_t totalCount = 37;
    std::vector<std::int32_t> numbers;
    std::vector<engine::Ref<RouletteSelectedNumbers>> neighborsNumbers;
    std::vector<std::int32_t> highLightNeighbourNumbers, previousHighlightedNeighbourNumbers;
    std::int32_t _sideNo = 2;

    // Index of a number in the wheel order; -1 when absent.
    std::int32_t IndexOf(std::int32_t number) const;
    // The entry at an index, wrapped round the wheel order; -1 for an empty order.
    std::int32_t At(std::int32_t index) const;
    // The numbers within the side count of the entry at an index, wrapped round the wheel.
    std::vector<std::int32_t> NeighboursOf(std::int32_t index) const;
    // The racetrack's spots (its active descendants), found on first use.
    const std::vector<engine::Ref<RouletteSelectedNumbers>> &Spots();

    void SetSelectedNumbers(std::int32_t sideNo);
    void OnBetReceive(std::int32_t index);
    void HighLightNeighbourNumbers(std::int32_t index);
    void ResetHighLightedNeighbourNumbers();

protected:
    void start() override;
};
