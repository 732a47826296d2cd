#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The bets of a classic roulette table, kept apart from the scene so that they can be reasoned
// about (and tested) on their own: the bet map in placement order, the chip values per spot, the
// placement history, the numbers the bets cover, and the two limit tests. Money is in minor units.
class RouletteBetState {
public:
    using BetMap = std::vector<std::pair<std::string, std::int64_t>>;
    using ChipLists = std::vector<std::pair<std::string, std::vector<std::int64_t>>>;

    enum class TableVerdict { Pass, OutOfFunds, OverTableMaximum };

    // Spot name to stake; sent by the spin request.
    BetMap betServerData;
    // Spot name to the values of the chips laid on it, oldest first.
    ChipLists betRefernceDict;
    // Spot names of the placements, newest last; racetrack bets leave a marker ("N_k", "R_k").
    std::vector<std::string> stackOfPlacedChips;
    // The chip lists as they were when the last spin started.
    ChipLists previousBetRefernceDict;
    std::int64_t totalBetValue = 0;
    std::int64_t totalBetValueForRebet = 0;

    // Every number of every placement with repeats, the distinct ones, and each placement's.
    std::vector<std::int32_t> selectedNumbers;
    std::vector<std::int32_t> totalNumbersCovered;
    std::vector<std::vector<std::int32_t>> selectedNumbersList;

    std::int64_t stakeOn(const std::string &spot) const;
    const std::vector<std::int64_t> *chipsOn(const std::string &spot) const;
    bool empty() const { return betServerData.empty(); }

    // The table test of an added amount against the balance and the table maximum.
    TableVerdict tableTest(std::int64_t add, std::int64_t balance, std::int64_t tableMaximum) const;
    // The spot test: the spot's stake after the addition stays within its type's maximum.
    static bool spotTest(std::int64_t saved, std::int64_t add, std::int64_t maximum);

    // One chip of the given value on a spot (the stake grows and the chip joins its list).
    void addChip(const std::string &spot, std::int64_t value);
    // Takes the newest chip off a spot and gives its value; 0 when the spot has none. The spot
    // leaves the map when its last chip goes.
    std::int64_t removeNewestChip(const std::string &spot);

    // An amount added to, or the newest amount taken off, a spot of any pair of map and lists (the
    // table's bets, the racetrack's shown amounts).
    static void add(BetMap &map, ChipLists &lists, const std::string &spot, std::int64_t value);
    static std::int64_t removeNewest(BetMap &map, ChipLists &lists, const std::string &spot);
    static std::int64_t amountOn(const BetMap &map, const std::string &spot);
    static const std::vector<std::int64_t> *listOn(const ChipLists &lists, const std::string &spot);

    // The numbers of one placement.
    void recordNumbers(const std::vector<std::int32_t> &numbers);
    // A placement's numbers taken for undo before its chips are laid (a racetrack neighbour bet),
    // taken back when the bet is refused, and the numbers the laid chips cover.
    void pushPlacement(const std::vector<std::int32_t> &numbers) { selectedNumbersList.push_back(numbers); }
    void popPlacement() {
        if (!selectedNumbersList.empty()) selectedNumbersList.pop_back();
    }
    void addNumbers(const std::vector<std::int32_t> &numbers);
    void coverNumbers(const std::vector<std::int32_t> &numbers);
    // Takes back the numbers of the newest placement; false when there is none.
    bool undoNumbers();

    // Empties the bets, the history and the numbers; the rebet total and the copy stay.
    void clear();
    // Keeps the chip lists for the untouched-rebet test (a spin starts).
    void UpdatePreviousBetDictionary() { previousBetRefernceDict = betRefernceDict; }
    // The table holds exactly the chips of the copy, each spot's list compared as a multiset.
    bool matchesPrevious() const;

    // Every stake doubled, in the map's order.
    BetMap doubled() const;
    static std::int64_t sum(const BetMap &map);

    // Share of the numbers covered, as a whole percentage (halves to even).
    static std::int32_t coveragePercent(std::size_t covered, std::int32_t totalNumbers);
};
