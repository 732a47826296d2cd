#include "roulette/NeighboursSelectedNumbers.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "roulette/RouletteSelectedNumbers.h"

void NeighboursSelectedNumbers::start() {
    neighborsNumbers.clear();
    for (auto *spot : gameObject()->getComponentsInChildren<RouletteSelectedNumbers>()) neighborsNumbers.emplace_back(spot);
}

std::int32_t NeighboursSelectedNumbers::IndexOf(std::int32_t number) const {
    for (std::size_t i = 0; i < allNumbers.size(); ++i)
        if (allNumbers[i] == number) return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t NeighboursSelectedNumbers::At(std::int32_t index) const {
    if (allNumbers.empty()) return -1;
    auto n = static_cast<std::int64_t>(allNumbers.size());
    std::int64_t i = ((static_cast<std::int64_t>(index) % n) + n) % n;
    return allNumbers[static_cast<std::size_t>(i)];
}

ENGINE_REGISTER_COMPONENT(NeighboursSelectedNumbers, "NeighboursSelectedNumbers") {
    t.field("allNumbers", &NeighboursSelectedNumbers::allNumbers);
    t.field("totalIndex", &NeighboursSelectedNumbers::totalIndex);
    t.field("totalCount", &NeighboursSelectedNumbers::totalCount);
}
