#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class RouletteSelectedNumbers;

// The table spots each racetrack text bet (Voisins, Orphelins, Tiers) stakes.
class SortedBetIds : public engine::Component {
public:
    using Spots = std::vector<engine::Ref<RouletteSelectedNumbers>>;
    Spots selectedNumbersForVoisin, selectedNumbersForOrphelin, selectedNumbersForTier;
    std::vector<Spots> selectedNumbersOfTextBet;
    Spots sortedList;

    // The sub-bets of a text bet type (0 to 2); empty for any other.
    const Spots &SubBets(std::int32_t type);

protected:
    void start() override;
};
