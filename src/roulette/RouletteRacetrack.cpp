// The racetrack bets of classic roulette: neighbour bets and the three text bets, tested whole,
// laid on the table's spots, shown on the racetrack and taken back by one undo.
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "host/MoneyText.h"
#include "roulette/ButtonListener.h"
#include "roulette/NeighboursSelectedNumbers.h"
#include "roulette/RouletteChip.h"
#include "roulette/RouletteManager.h"
#include "roulette/RouletteSelectedNumbers.h"
#include "roulette/RouletteUIManager.h"
#include "roulette/SortedBetIds.h"
#include "screen/TransformChangeHelper.h"

using engine::GameObject;
namespace tw = engine::tween;

namespace {
using Objects = std::vector<engine::Ref<GameObject>>;

// A linear search is enough here, since the lists hold the few numbers of one bet.
bool contains(const std::vector<std::int32_t> &list, std::int32_t n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}
// A spot without numbers gives -1. The callers compare this value with table numbers, so such a
// spot matches none of them.
std::int32_t firstNumber(const RouletteSelectedNumbers &spot) {
    return spot.selectedNumbers.empty() ? -1 : spot.selectedNumbers.front();
}
// Builds the history mark of a racetrack bet from its kind and its place in neighborChipObjects:
// 'N' and 3 give "N_3". Neighbour bets use N and text bets use R.
std::string marker(char kind, std::size_t index) { return std::string(1, kind) + "_" + std::to_string(index); }
} // namespace

// The child's name is the only link between a spot and its chip, so null here means that the spot
// carries no chip yet.
GameObject *RouletteUIManager::ChipOn(GameObject &spot) { return spot.find("ChipPlaced"); }

// Matches by a cell's first number only. Asking for -1 would hit a cell without numbers, so pass
// real table numbers.
RouletteSelectedNumbers *RouletteUIManager::GridSpotFor(std::int32_t number) {
    if (!numbersGridPanel) return nullptr;
    for (auto *spot : numbersGridPanel->getComponentsInChildren<RouletteSelectedNumbers>(true))
        if (firstNumber(*spot) == number) return spot;
    return nullptr;
}

// Places one whole racetrack bet or nothing: both branches run every limit test before the first
// chip is laid. It returns true only once the table chips, the neighborChipObjects entry and the
// history mark are all in place.
bool RouletteUIManager::PlaceRacetrackBet(ButtonListener &listener, RouletteSelectedNumbers &spot) {
    auto *rm = RouletteManager::Instance();
    NeighboursSelectedNumbers *order = listener.allSelectedNumbers.get();
    if (!rm || !order || !selectedBetChip || chipIndex < 0 || static_cast<std::size_t>(chipIndex) >= currencyList.size())
        return false;
    std::int64_t v = currencyList[static_cast<std::size_t>(chipIndex)];
    if (!rm->IsNeighborsIndividual) {
        // A text bet: every sub-bet of the chosen type, tested whole before any chip is laid.
        if (IsBetLimitsBucketEmpty()) {
            CreatBetLimitAlert(false, "", false);
            return false;
        }
        if (!SetNeighborsTextSelectionData()) return false;
        Objects chipParents;
        // The table chips go down first and fill chipParents. The mark is pushed after them, so it
        // is the newest history entry and an undo meets it before the chips it stands for.
        UpdateRouletteTableView(spot, chipParents, true);
        neighborChipObjects.push_back(std::move(chipParents));
        rm->bets.stackOfPlacedChips.push_back(marker('R', neighborChipObjects.size() - 1));
        // Reads the bet's total from updateBetValueOfNeighbors, so it has to run before that sum
        // is set back to 0.
        SetNeighborsChipView(spot, true);
        HideBetPlacer();
        updateBetValueOfNeighbors = 0;
        return true;
    }
    // A neighbour bet: its numbers were taken for undo when the number was touched.
    const std::vector<std::int32_t> numbers = order->numbers;
    if (numbers.empty()) return false;
    if (IsBetLimitsBucketEmpty()) {
        // The numbers were already taken when the number was touched, so each refusal from here on
        // must give them back, or the next undo would be out of step.
        rm->bets.popPlacement();
        CreatBetLimitAlert(false, "", false);
        return false;
    }
    // Each number gets one chip: five numbers at a chip value of 100 add 500. The total is tested
    // first, then each spot on its own.
    updateBetValueOfNeighbors += v * static_cast<std::int64_t>(numbers.size());
    CheckMaximumBetLimit(updateBetValueOfNeighbors);
    std::vector<RouletteSelectedNumbers *> raceSpots;
    for (auto &r : order->Spots()) {
        // Only spots with exactly one number count, so text spots and spots without numbers stay
        // out of the test.
        if (!r || r->selectedNumbers.size() != 1) continue;
        for (std::int32_t n : numbers)
            if (n == firstNumber(*r)) raceSpots.push_back(r.get());
    }
    // CheckCanIncrementBet leaves its verdict in CanIncreamentBet. Stopping at the first refusal
    // keeps a later spot from overwriting it with true before it is read below.
    if (CanIncreamentBet)
        for (auto *s : raceSpots)
            if (!CheckCanIncrementBet(*s, false)) break;
    if (!CanIncreamentBet) {
        rm->bets.popPlacement();
        return false;
    }
    Objects unused;
    UpdateRouletteTableView(spot, unused, false);
    SetNeighborsNumbersSelectedView(numbers, *order);
    HideBetPlacer();
    updateBetValueOfNeighbors = 0;
    return true;
}

// Adds one sub-bet to the running total. A corner counts twice: at a chip value of 100, five
// splits and one corner come to 5 * 100 + 200 = 700.
void RouletteUIManager::UpdateNeighborsTextBet(bool bCornerBet) {
    if (chipIndex < 0 || static_cast<std::size_t>(chipIndex) >= currencyList.size()) return;
    std::int64_t v = currencyList[static_cast<std::size_t>(chipIndex)];
    updateBetValueOfNeighbors += bCornerBet ? 2 * v : v;
}

// Tests a text bet without laying anything. The sum over all sub-bets is built first because the
// maximum applies to the whole bet, then each spot is tested with its own stake. It also leaves
// the sub-bets in sortedList, which UpdateRouletteTableView walks to lay the chips.
bool RouletteUIManager::SetNeighborsTextSelectionData() {
    if (!allBetIds) return false;
    const auto &subBets = allBetIds->SubBets(neighborsBetType);
    allBetIds->sortedList = subBets;
    if (subBets.empty()) return false;
    // More than two numbers on a sub-bet mark it as a double stake. The same test is used when the
    // chips are laid, and the two must agree or the tested sum would differ from the placed one.
    for (auto &s : subBets)
        if (s) UpdateNeighborsTextBet(s->selectedNumbers.size() > 2);
    CheckMaximumBetLimit(updateBetValueOfNeighbors);
    if (!CanIncreamentBet) return false;
    for (auto &s : subBets)
        if (s && !CheckCanIncrementBet(*s, s->selectedNumbers.size() > 2)) return false;
    return CanIncreamentBet;
}

// Tests one spot against the stake it already holds, looked up by object name. The result is
// returned and also kept in CanIncreamentBet, but the early return leaves that field as it was.
bool RouletteUIManager::CheckCanIncrementBet(RouletteSelectedNumbers &spot, bool bCornerBet) {
    auto *rm = RouletteManager::Instance();
    if (!rm || chipIndex < 0 || static_cast<std::size_t>(chipIndex) >= currencyList.size()) return false;
    std::int64_t v = currencyList[static_cast<std::size_t>(chipIndex)];
    std::int64_t amount = bCornerBet ? 2 * v : v;
    CanIncreamentBet = spot.CanIncreamentBet(amount, rm->bets.stakeOn(spot.gameObject()->name()));
    return CanIncreamentBet;
}

// Lays the table chips of a bet that has passed its tests. A text bet walks sortedList and reports
// each spot through chipParents; a neighbour bet takes its numbers from allNumbersIndexWise and
// leaves chipParents untouched.
void RouletteUIManager::UpdateRouletteTableView(RouletteSelectedNumbers &spot, Objects &chipParents, bool isTextBet) {
    auto *rm = RouletteManager::Instance();
    if (!rm) return;
    if (isTextBet) {
        rm->bets.coverNumbers(spot.neighbourNumbers.empty() ? spot.selectedNumbers : spot.neighbourNumbers);
        if (allBetIds)
            for (auto &s : allBetIds->sortedList) {
                if (!s) continue;
                chipParents.emplace_back(s->gameObject());
                OnBetPlaced(*s, s->selectedNumbers.size() > 2);
            }
    } else {
        NeighboursSelectedNumbers *order = allNumbersIndexWise.get();
        const std::vector<std::int32_t> numbers = order ? order->numbers : std::vector<std::int32_t>{};
        rm->bets.addNumbers(numbers);
        if (numbersGridPanel)
            for (auto *cell : numbersGridPanel->getComponentsInChildren<RouletteSelectedNumbers>(true))
                if (contains(numbers, firstNumber(*cell))) OnBetPlaced(*cell, false);
        auto layOn = [this](const engine::Ref<GameObject> &parent) {
            auto *s = parent ? parent->getComponent<RouletteSelectedNumbers>() : nullptr;
            if (s) OnBetPlaced(*s, false);
        };
        // Zero and double zero have chip parents of their own. Double zero is held as BETID_555 in
        // the number lists and is laid only on the American table.
        if (contains(numbers, 0)) layOn(zeroChipParent);
        if (IsAmericanRoulette && contains(numbers, RouletteManager::BETID_555)) layOn(zeroZeroChipParent);
    }
    rm->UpdateProgressBar(false, false);
}

// Records a neighbour bet for undo at once, but shows its racetrack chips a frame later.
void RouletteUIManager::SetNeighborsNumbersSelectedView(const std::vector<std::int32_t> &numbers,
                                                        NeighboursSelectedNumbers &order) {
    auto *rm = RouletteManager::Instance();
    if (!rm) return;
    Objects chipParents;
    for (auto &r : order.Spots())
        if (r && r->selectedNumbers.size() == 1 && contains(numbers, firstNumber(*r)))
            chipParents.emplace_back(r->gameObject());
    // Copied rather than moved, because the routine below still needs the list.
    neighborChipObjects.push_back(chipParents);
    std::string mark = marker('N', neighborChipObjects.size() - 1);
    rm->bets.stackOfPlacedChips.push_back(mark);
    // The racetrack's chips come a frame after the table's; an undo in between leaves them out.
    engine::Ref<RouletteUIManager> self(this);
    // The routine gets its data as parameters, not captures: parameters live in the coroutine's
    // frame, while captures would die with the temporary lambda before it resumes.
    startRoutine([](engine::Ref<RouletteUIManager> self, Objects spots, std::string mark) -> engine::Routine {
        co_await engine::nextFrame();
        auto *m = RouletteManager::Instance();
        if (!self || !m) co_return;
        const auto &history = m->bets.stackOfPlacedChips;
        if (std::find(history.begin(), history.end(), mark) == history.end()) co_return;
        for (auto &s : spots) {
            auto *spot = s ? s->getComponent<RouletteSelectedNumbers>() : nullptr;
            if (spot) self->SetNeighborsChipView(*spot, false);
        }
    }(self, std::move(chipParents), mark));
}

// Books one racetrack bet on a spot and returns its chip, making one if needed. The spot goes on
// the stack once per bet, while amounts are listed per spot name so that undo can take back just
// the newest.
GameObject *RouletteUIManager::UpdateNeighborsReferenceDict(RouletteSelectedNumbers &spot, std::int64_t amount) {
    GameObject *spotObject = spot.gameObject();
    stackOfNeighborsChips.emplace_back(spotObject);
    GameObject *chip = ChipOn(*spotObject);
    if (chip) {
        auto it = std::find_if(betRefernceDictForNeighbors.begin(), betRefernceDictForNeighbors.end(),
                               [&](const auto &e) { return e.first == spotObject->name(); });
        if (it == betRefernceDictForNeighbors.end())
            betRefernceDictForNeighbors.emplace_back(spotObject->name(), std::vector<std::int64_t>{amount});
        else it->second.push_back(amount);
        return chip;
    }
    betRefernceDictForNeighbors.emplace_back(spotObject->name(), std::vector<std::int64_t>{amount});
    betOnNeighborsObjects.emplace_back(spotObject);
    chip = NewChipOn(*spotObject);
    if (chip) chipObjectsOfNeighbors.emplace_back(chip);
    return chip;
}

// Adds one bet to a spot's racetrack chip. A text spot shows the whole bet's total, a number spot
// one chip value: 300 already there plus 100 shows 400.
void RouletteUIManager::SetNeighborsChipView(RouletteSelectedNumbers &spot, bool isTextSpot) {
    if (!selectedBetChip || chipIndex < 0 || static_cast<std::size_t>(chipIndex) >= currencyList.size()) return;
    std::int64_t a = isTextSpot ? updateBetValueOfNeighbors : currencyList[static_cast<std::size_t>(chipIndex)];
    const std::string name = spot.gameObject()->name();
    std::int64_t shown = RouletteBetState::amountOn(betNeighborsData, name) + a;
    auto it = std::find_if(betNeighborsData.begin(), betNeighborsData.end(), [&](const auto &e) { return e.first == name; });
    if (it == betNeighborsData.end()) betNeighborsData.emplace_back(name, a);
    else it->second = shown;
    GameObject *chip = UpdateNeighborsReferenceDict(spot, a);
    if (!chip) return;
    if (auto *rc = chip->getComponent<RouletteChip>()) {
        rc->UpdateChipDetails(_rouletteChipOfSelectedBetChip && _rouletteChipOfSelectedBetChip->chipAmountText
                                  ? _rouletteChipOfSelectedBetChip->chipAmountText->text
                                  : MoneyText::ChipLabel(currencyList[static_cast<std::size_t>(chipIndex)], true),
                              chipSprite);
        rc->setEnabled(false);
    }
    auto *layout = chip->getComponent<TransformChangeHelper>();
    if (isTextSpot) {
        tw::scale(chip->transform(), engine::Vector3{1, 1, 1}, 0.05f);
        if (layout) layout->rotation.z = 0;
    } else {
        engine::Vector3 s = spot.transform().localScale();
        float k = IsEuropeanRoulette ? 0.25f : 0.4f;
        tw::scale(chip->transform(), engine::Vector3{s.x * k, s.y * k, s.z * k}, 0.05f);
        // The product carries the sign of a mirrored spot: scale (1, 1) turns the chip by 90
        // degrees, (-1, 1) by -90.
        if (layout) layout->rotation.z = s.x * s.y * 90.f;
    }
    OnNeighborsNumberButtonAction(shown, *chip);
}

// Clears the running total as well as showing the amount, so a caller that still needs the total
// must read it beforehand.
void RouletteUIManager::OnNeighborsNumberButtonAction(std::int64_t amount, GameObject &chip) {
    updateBetValueOfNeighbors = 0;
    ShowAmountBubble(chip, currencySymbol + MoneyText::TwoDecimals(amount), 0.6f);
}

// Empties the racetrack's own chips and amounts. neighborChipObjects and the placement history are
// not touched here.
void RouletteUIManager::ClearRacetrack() {
    for (auto &s : stackOfNeighborsChips)
        if (s)
            if (GameObject *chip = ChipOn(*s)) engine::destroy(chip);
    stackOfNeighborsChips.clear();
    for (auto &c : chipObjectsOfNeighbors)
        if (c) engine::destroy(c.get());
    chipObjectsOfNeighbors.clear();
    betOnNeighborsObjects.clear();
    betNeighborsData.clear();
    betRefernceDictForNeighbors.clear();
}

// ---- Undo --------------------------------------------------------------------------------------

void RouletteManager::SetHighLightViewForNeighBours(const std::vector<std::int32_t> &numbers) {
    // Listeners get one event per number; an empty list raises none.
    for (std::int32_t n : numbers) onBetPlaced.raise(n);
}

void RouletteManager::ResetHighLightViewForNeighBours(const std::vector<std::int32_t> &numbers) {
    for (std::int32_t n : numbers) onResetBetPlaced.raise(n);
}

// An entry whose spot cannot be found is dropped, so the history still moves on by one.
void RouletteManager::RemoveNewestCoin() {
    RouletteUIManager *ui = uiManager.get();
    if (!ui || bets.stackOfPlacedChips.empty()) return;
    if (GameObject *spot = ui->FindSpotObject(bets.stackOfPlacedChips.back())) RemoveCoin(*spot);
    else bets.stackOfPlacedChips.pop_back();
}

// Undoes a neighbour bet, taking one table coin and one racetrack entry per spot: five spots take
// five of each. The bet's mark must already be off the history, as it would use up one of these
// turns.
void RouletteManager::RemoveNeighbourStack(std::size_t index) {
    RouletteUIManager *ui = uiManager.get();
    if (!ui || index >= ui->neighborChipObjects.size()) return;
    Objects spots = ui->neighborChipObjects[index];
    for (auto &s : spots) {
        if (s) UpdateNeighborsDictOnUndo(*s);
        RemoveNewestCoin();
        if (!ui->stackOfNeighborsChips.empty()) ui->stackOfNeighborsChips.pop_back();
    }
    // Marks hold positions in this list, so undo has to run newest first; erasing an earlier entry
    // would shift the later ones away from their marks.
    ui->neighborChipObjects.erase(ui->neighborChipObjects.begin() + static_cast<std::ptrdiff_t>(index));
}

// Undoes a text bet. It laid one table chip per sub-bet but only one chip on the racetrack, so
// many coins go against a single stack entry.
void RouletteManager::RemoveNeighborsTextChips(std::size_t index) {
    RouletteUIManager *ui = uiManager.get();
    if (!ui || index >= ui->neighborChipObjects.size()) return;
    for (std::size_t i = 0; i < ui->neighborChipObjects[index].size(); ++i) RemoveNewestCoin();
    if (!ui->stackOfNeighborsChips.empty()) {
        if (auto &textSpot = ui->stackOfNeighborsChips.back()) UpdateNeighborsDictOnUndo(*textSpot);
        ui->stackOfNeighborsChips.pop_back();
    }
    ui->neighborChipObjects.erase(ui->neighborChipObjects.begin() + static_cast<std::ptrdiff_t>(index));
}

// Takes the newest amount off a spot's racetrack chip: with 100 and then 200 booked, the shown 300
// falls back to 100.
void RouletteManager::UpdateNeighborsDictOnUndo(GameObject &spot) {
    RouletteUIManager *ui = uiManager.get();
    if (!ui) return;
    const std::string name = spot.name();
    GameObject *chip = RouletteUIManager::ChipOn(spot);
    auto *rc = chip ? chip->getComponent<RouletteChip>() : nullptr;
    if (rc && rc->chipAmountText) rc->chipAmountText->text = ui->selectedButtonText;
    if (!RouletteBetState::listOn(ui->betRefernceDictForNeighbors, name)) return;
    RouletteBetState::removeNewest(ui->betNeighborsData, ui->betRefernceDictForNeighbors, name);
    if (chip) ui->OnNeighborsNumberButtonAction(RouletteBetState::amountOn(ui->betNeighborsData, name), *chip);
    // A list that is still there means older bets remain, so the chip stays. Otherwise the
    // references to the spot and chip are dropped before the chip is destroyed.
    if (RouletteBetState::listOn(ui->betRefernceDictForNeighbors, name)) return;
    std::erase_if(ui->betOnNeighborsObjects, [&](const auto &r) { return !r || r.get() == &spot; });
    if (chip) {
        std::erase_if(ui->chipObjectsOfNeighbors, [&](const auto &r) { return !r || r.get() == chip; });
        engine::destroy(chip);
    }
}
