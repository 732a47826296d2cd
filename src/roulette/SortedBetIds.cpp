/*
 * Looks up the table spots of a text bet by index: 0 is Voisin, 1 Orphelin and 2 Tier, the order
 * in which start() lists them.
 */
#include "roulette/SortedBetIds.h"

#include "engine/Registry.h"
#include "roulette/RouletteSelectedNumbers.h"

void SortedBetIds::start() {
    selectedNumbersOfTextBet = {selectedNumbersForVoisin, selectedNumbersForOrphelin, selectedNumbersForTier};
}

const SortedBetIds::Spots &SortedBetIds::SubBets(std::int32_t type) {
    // Covers a call that arrives before start(). Running start() again is harmless, as it assigns
    // the lists and does not append.
    if (selectedNumbersOfTextBet.empty()) start();
    static const Spots none;
    if (type < 0 || static_cast<std::size_t>(type) >= selectedNumbersOfTextBet.size()) return none;
    return selectedNumbersOfTextBet[static_cast<std::size_t>(type)];
}

ENGINE_REGISTER_COMPONENT(SortedBetIds, "SortedBetIds") {
    t.field("selectedNumbersForVoisin", &SortedBetIds::selectedNumbersForVoisin);
    t.field("selectedNumbersForOrphelin", &SortedBetIds::selectedNumbersForOrphelin);
    t.field("selectedNumbersForTier", &SortedBetIds::selectedNumbersForTier);
}
