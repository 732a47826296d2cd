/*
 * Works out the run of numbers around a position in a circular order and hands it to the
 * RouletteManager, either as a bet placement or as a highlight. Both paths go through
 * NeighboursOf, so they share the side count set by SetSelectedNumbers. Callers pass positions in
 * allNumbers, not the numbers themselves; IndexOf turns a number into its position.
 */
#include "roulette/NeighboursSelectedNumbers.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "roulette/OrientationChangeHelper.h"
#include "roulette/RouletteManager.h"
#include "roulette/RouletteSelectedNumbers.h"
#include "roulette/RouletteUIManager.h"
#include "services/Debug.h"

void NeighboursSelectedNumbers::start() {
    neighborsNumbers.clear();
    Spots();
}

// Dead references are dropped first, and the search runs again only when none is left; while one
// spot survives, new ones are not looked for. The result is the member list itself, so a later
// call can change it under a caller who kept the reference.
const std::vector<engine::Ref<RouletteSelectedNumbers>> &NeighboursSelectedNumbers::Spots() {
    std::erase_if(neighborsNumbers, [](const auto &r) { return !r; });
    if (neighborsNumbers.empty())
        for (auto *spot : gameObject()->getComponentsInChildren<RouletteSelectedNumbers>(true))
            neighborsNumbers.emplace_back(spot);
    return neighborsNumbers;
}

std::int32_t NeighboursSelectedNumbers::IndexOf(std::int32_t number) const {
    for (std::size_t i = 0; i < allNumbers.size(); ++i)
        if (allNumbers[i] == number) return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t NeighboursSelectedNumbers::At(std::int32_t index) const {
    if (allNumbers.empty()) return -1;
    auto n = static_cast<std::int64_t>(allNumbers.size());
    // The remainder of a negative index is negative in C++, hence the added n and second
    // remainder: with 37 entries, -1 becomes 36 and 38 becomes 1.
    std::int64_t i = ((static_cast<std::int64_t>(index) % n) + n) % n;
    return allNumbers[static_cast<std::size_t>(i)];
}

// Gives 2 * _sideNo + 1 numbers, the centre in the middle, or an empty list for a bad centre. With
// 37 entries, centre 0 and two a side, the positions are 35, 36, 0, 1, 2. totalIndex and
// totalCount must be the last index and the size of allNumbers, since this wrap relies on them.
std::vector<std::int32_t> NeighboursSelectedNumbers::NeighboursOf(std::int32_t c) const {
    std::vector<std::int32_t> out;
    if (allNumbers.empty() || c < 0 || static_cast<std::size_t>(c) >= allNumbers.size()) return out;
    for (std::int32_t i = -_sideNo; i <= _sideNo; ++i) {
        std::int32_t j = c + i;
        if (j > totalIndex) j -= totalCount;
        else if (j < 0) j += totalCount;
        out.push_back(At(j));
    }
    return out;
}

void NeighboursSelectedNumbers::SetSelectedNumbers(std::int32_t sideNo) {
    RouletteManager::PlaySound("allButtonsSound");
    // Each number once: a side count reaching round the wheel would stake a number twice.
    std::int32_t most = std::max<std::int32_t>(0, (static_cast<std::int32_t>(allNumbers.size()) - 1) / 2);
    // With 37 entries the limit is 18, as 2 * 18 + 1 covers all 37; an empty list gives 0.
    _sideNo = std::clamp(sideNo, 0, most);
}

void NeighboursSelectedNumbers::OnBetReceive(std::int32_t index) {
    auto *rm = RouletteManager::Instance();
    RouletteUIManager *ui = rm ? rm->uiManager.get() : nullptr;
    if (!ui || rm->IsGameLeft()) return;
    rm->IsNeighborsIndividual = true;
    numbers = NeighboursOf(index);
    if (numbers.empty()) {
        Debug::LogErrorOnProd("NeighboursSelectedNumbers: no racetrack number at index " + std::to_string(index));
        return;
    }
    if (OrientationChangeHelper *o = rm->orientationHelper.get()) {
        auto &undo = ui->IsLandscape ? o->landUndoObject : o->portUndoObject;
        if (undo) undo->setActive(true);
    }
    if (!ui->chipObjectsList.empty() && !rm->IsPlacedRebet) rm->OnClearSelectedNumbers(false);
    // Only the undo history grows here; selectedNumbers and the covered numbers wait for
    // addNumbers, and popPlacement takes the entry back.
    rm->bets.pushPlacement(numbers);
}

void NeighboursSelectedNumbers::HighLightNeighbourNumbers(std::int32_t index) {
    auto *rm = RouletteManager::Instance();
    if (!rm) return;
    // The old highlight must go before the new list is stored, because the reset works from the
    // previously stored one.
    ResetHighLightedNeighbourNumbers();
    highLightNeighbourNumbers = NeighboursOf(index);
    rm->SetHighLightViewForNeighBours(highLightNeighbourNumbers);
    previousHighlightedNeighbourNumbers = highLightNeighbourNumbers;
}

void NeighboursSelectedNumbers::ResetHighLightedNeighbourNumbers() {
    auto *rm = RouletteManager::Instance();
    if (rm) rm->ResetHighLightViewForNeighBours(previousHighlightedNeighbourNumbers);
    previousHighlightedNeighbourNumbers.clear();
}

ENGINE_REGISTER_COMPONENT(NeighboursSelectedNumbers, "NeighboursSelectedNumbers") {
    t.field("allNumbers", &NeighboursSelectedNumbers::allNumbers);
    t.field("totalIndex", &NeighboursSelectedNumbers::totalIndex);
    t.field("totalCount", &NeighboursSelectedNumbers::totalCount);
    t.method("SetSelectedNumbers", &NeighboursSelectedNumbers::SetSelectedNumbers);
    t.method("OnBetReceive", &NeighboursSelectedNumbers::OnBetReceive);
}
