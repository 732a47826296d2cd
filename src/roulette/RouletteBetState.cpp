/*
 * Keeps a table's stakes, chip lists and covered numbers as plain vectors searched from the front,
 * which preserves placement order. Stakes and chip lists move in pairs: adding and removing update
 * both, so a spot's stake equals the sum of its chips. Numbers are tracked apart from chips, and
 * an undo needs both removeNewestChip and undoNumbers. The running total is read by tableTest and
 * zeroed by clear, but adding or removing chips leaves it alone, so callers have to maintain it.
 */
#include "roulette/RouletteBetState.h"

#include <algorithm>
#include <cmath>

namespace {
// Gives the first match, which is enough because add never creates a second entry for a spot.
template <class L> auto findSpot(L &list, const std::string &spot) {
    return std::find_if(list.begin(), list.end(), [&](const auto &e) { return e.first == spot; });
}
} // namespace

std::int64_t RouletteBetState::amountOn(const BetMap &map, const std::string &spot) {
    auto it = findSpot(map, spot);
    return it == map.end() ? 0 : it->second;
}

// The pointer leads into the list's own storage, so it must not be kept across a chip being added
// or removed.
const std::vector<std::int64_t> *RouletteBetState::listOn(const ChipLists &lists, const std::string &spot) {
    auto it = findSpot(lists, spot);
    return it == lists.end() ? nullptr : &it->second;
}

std::int64_t RouletteBetState::stakeOn(const std::string &spot) const { return amountOn(betServerData, spot); }

const std::vector<std::int64_t> *RouletteBetState::chipsOn(const std::string &spot) const {
    return listOn(betRefernceDict, spot);
}

RouletteBetState::TableVerdict RouletteBetState::tableTest(std::int64_t add, std::int64_t balance,
                                                           std::int64_t tableMaximum) const {
    // Funds are tested first, so an amount that breaks both limits reports OutOfFunds: 900 staked
    // plus 200 against a balance and maximum of 1000. Reaching a limit exactly passes.
    if (totalBetValue + add > balance) return TableVerdict::OutOfFunds;
    if (totalBetValue + add > tableMaximum) return TableVerdict::OverTableMaximum;
    return TableVerdict::Pass;
}

bool RouletteBetState::spotTest(std::int64_t saved, std::int64_t add, std::int64_t maximum) {
    return saved + add <= maximum;
}

void RouletteBetState::add(BetMap &map, ChipLists &lists, const std::string &spot, std::int64_t value) {
    auto it = findSpot(map, spot);
    if (it == map.end()) map.emplace_back(spot, value);
    else it->second += value;
    auto chips = findSpot(lists, spot);
    if (chips != lists.end()) chips->second.push_back(value);
    else lists.emplace_back(spot, std::vector<std::int64_t>{value});
}

// With chips 100 and 500 the stake is 600; one call returns 500 and leaves 100, and the next
// removes the spot from both containers.
std::int64_t RouletteBetState::removeNewest(BetMap &map, ChipLists &lists, const std::string &spot) {
    auto chips = findSpot(lists, spot);
    if (chips == lists.end() || chips->second.empty()) return 0;
    std::int64_t last = chips->second.back();
    chips->second.pop_back();
    auto stake = findSpot(map, spot);
    if (stake != map.end()) stake->second -= last;
    if (chips->second.empty()) {
        lists.erase(chips);
        if (stake != map.end()) map.erase(stake);
    }
    return last;
}

void RouletteBetState::addChip(const std::string &spot, std::int64_t value) {
    add(betServerData, betRefernceDict, spot, value);
}

std::int64_t RouletteBetState::removeNewestChip(const std::string &spot) {
    return removeNewest(betServerData, betRefernceDict, spot);
}

void RouletteBetState::recordNumbers(const std::vector<std::int32_t> &numbers) {
    selectedNumbersList.push_back(numbers);
    addNumbers(numbers);
}

// Repeats are kept on purpose: undoNumbers counts them to learn whether another placement still
// covers a number.
void RouletteBetState::addNumbers(const std::vector<std::int32_t> &numbers) {
    selectedNumbers.insert(selectedNumbers.end(), numbers.begin(), numbers.end());
    coverNumbers(numbers);
}

void RouletteBetState::coverNumbers(const std::vector<std::int32_t> &numbers) {
    for (std::int32_t n : numbers)
        if (std::find(totalNumbersCovered.begin(), totalNumbersCovered.end(), n) == totalNumbersCovered.end())
            totalNumbersCovered.push_back(n);
}

bool RouletteBetState::undoNumbers() {
    if (selectedNumbersList.empty()) return false;
    std::vector<std::int32_t> numbers = std::move(selectedNumbersList.back());
    selectedNumbersList.pop_back();
    for (std::int32_t n : numbers) {
        // Counted before the erase below, so a number loses its cover only with its last
        // occurrence. After placements {1, 2} and {2, 3}, undoing the second uncovers 3 but keeps
        // 2.
        if (std::count(selectedNumbers.begin(), selectedNumbers.end(), n) == 1)
            std::erase(totalNumbersCovered, n);
        auto it = std::find(selectedNumbers.begin(), selectedNumbers.end(), n);
        if (it != selectedNumbers.end()) selectedNumbers.erase(it);
    }
    return true;
}

void RouletteBetState::clear() {
    betServerData.clear();
    betRefernceDict.clear();
    stackOfPlacedChips.clear();
    selectedNumbers.clear();
    totalNumbersCovered.clear();
    selectedNumbersList.clear();
    totalBetValue = 0;
}

// Equal sizes plus every kept spot being found mean the same spots, as none is listed twice. Chips
// 100 and 500 match 500 and 100, but not a single 600.
bool RouletteBetState::matchesPrevious() const {
    if (previousBetRefernceDict.size() != betRefernceDict.size()) return false;
    for (const auto &[spot, kept] : previousBetRefernceDict) {
        const auto *now = chipsOn(spot);
        if (!now || now->size() != kept.size()) return false;
        // Sorted as copies, since the live order decides which chip removeNewest takes.
        auto a = kept;
        auto b = *now;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a != b) return false;
    }
    return true;
}

// Works on a copy; the live stakes and chip lists stay as they are.
RouletteBetState::BetMap RouletteBetState::doubled() const {
    BetMap out = betServerData;
    for (auto &e : out) e.second *= 2;
    return out;
}

std::int64_t RouletteBetState::sum(const BetMap &map) {
    std::int64_t s = 0;
    for (const auto &e : map) s += e.second;
    return s;
}

std::int32_t RouletteBetState::coveragePercent(std::size_t covered, std::int32_t totalNumbers) {
    // Avoids dividing by zero: any cover then counts as full.
    if (totalNumbers <= 0) return covered ? 100 : 0;
    double p = static_cast<double>(covered) * 100.0 / totalNumbers;
    // In the default rounding mode, 18 of 37 is 48.6 and gives 49, while 1 of 40 is 2.5 and gives
    // 2.
    return static_cast<std::int32_t>(std::nearbyint(p));
}
