/*
 * Turns taps on bet cells into chips and stakes, and moves the chips when the wheel stops. A bet
 * is recorded in parallel: betServerData holds the cell's total as text, _betRefernceDict its
 * single chips in order, stackOfPlacedChips the order for undo, and chipObjectsDict, keyed by cell
 * number, the chip objects on show. The data changes at once while the chip still flies, so undo,
 * clearing and the outcome first call CompleteChipFlights. After a stop, copies of losing chips
 * fly off, payouts fly in and the winning cells glow.
 */
#include "sliderroulette/RouletteTableController.h"

#include <algorithm>
#include <charconv>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Debug.h"
#include "services/ExtensionMethods.h"
#include "sliderroulette/Execution.h"
#include "sliderroulette/GameUI.h"
#include "sliderroulette/Globals.h"
#include "sliderroulette/MathExtensions.h"
#include "sliderroulette/RouletteNumbersView.h"
#include "sliderroulette/RouletteWheel.h"
#include "sliderroulette/SliderRouletteChipView.h"

namespace Casino::SliderGames::Roulette {

// Shared by all cells: a view raises it for its covered numbers, and the subscribed views pick out
// their own.
engine::Event<std::int32_t, bool> RouletteTableController::onBetPlaced;

namespace {

// Reads the leading integer of an amount, so "2500" gives 2500. A text that starts with no number,
// or with one too large for 64 bits, counts as 0.
std::int64_t parseAmount(const std::string &text) {
    std::int64_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() ? v : 0;
}

// Overwrites the entry of a known cell in place, so a name occurs once and the cells keep the
// order of their first bet.
void setAmount(BetMap &map, const std::string &name, std::int64_t amount) {
    for (auto &[k, v] : map)
        if (k == name) {
            v = std::to_string(amount);
            return;
        }
    map.emplace_back(name, std::to_string(amount));
}

void eraseCell(BetMap &map, const std::string &name) {
    map.erase(std::remove_if(map.begin(), map.end(), [&](auto &e) { return e.first == name; }), map.end());
}

// Keeps a placed chip from catching input, so that a tap on it can reach the cell beneath and add
// another chip.
void noTaps(engine::GameObject *go) {
    for (auto *g : go->getComponentsInChildren<engine::ui::Graphic>(true)) g->raycastTarget = false;
    for (auto *b : go->getComponentsInChildren<engine::ui::Button>(true)) b->interactable = false;
}

// With anchors and pivot in the middle, an anchored position of (0, 0) means the centre of the
// parent cell.
void centre(engine::Transform &t) {
    t.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.setPivot({0.5f, 0.5f});
}

// A half-size copy of a chip object under its cell, shown, for the outcome's flights.
engine::GameObject *flightCopy(engine::GameObject *chip, engine::GameObject *cell) {
    engine::GameObject *copy = engine::instantiate(chip, cell, false);
    if (!copy) return nullptr;
    centre(copy->transform());
    copy->transform().setAnchoredPosition({0, 0});
    copy->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    copy->setActive(true);
    return copy;
}

// Drops references to destroyed objects. It runs before a list is counted or indexed, because
// index 0 stands for the lower chip and index 1 for the upper one.
void prune(RouletteTableController::ChipObjects &objs) {
    objs.erase(std::remove_if(objs.begin(), objs.end(), [](auto &r) { return !r; }), objs.end());
}

engine::TweenManager &tweens() { return engine::Engine::get().service<engine::TweenManager>(); }

} // namespace

void RouletteTableController::onEnable() {
    // Losing chips leave through the middle of the top edge: viewport point (0.5, 1), or half the
    // width and the full height of the screen when there is no main camera.
    if (auto *cam = engine::ui::Camera::main()) {
        engine::Vector3 top = cam->viewportToWorldPoint({0.5f, 1, 0});
        looseTargetPos = {top.x, top.y, 0};
    } else {
        looseTargetPos = {engine::Screen::width() / 2.f, static_cast<float>(engine::Screen::height()), 0};
    }
    if (!subscribed_) {
        stopToken_ = RouletteWheel::OnRouletteWheelStopped.subscribe(
            [this](std::int32_t n) { DividingWinAndLooseObjectsForAnimation(n); });
        subscribed_ = true;
    }
}

void RouletteTableController::onDisable() {
    if (subscribed_) RouletteWheel::OnRouletteWheelStopped.unsubscribe(stopToken_);
    subscribed_ = false;
}

// Searches the active table only, by exact object name. The result is null when there is no table
// or no such cell, so callers have to check it.
RouletteNumbersView *RouletteTableController::FindCell(const std::string &name) const {
    GameUI *ui = GameUI::Instance();
    engine::GameObject *table = ui ? ui->ActiveTable() : nullptr;
    if (!table) return nullptr;
    for (auto *view : table->getComponentsInChildren<RouletteNumbersView>(true))
        if (view->gameObject()->name() == name) return view;
    return nullptr;
}

std::int64_t RouletteTableController::CellAmount(const std::string &cellName) const {
    for (auto &[k, v] : betServerData)
        if (k == cellName) return parseAmount(v);
    return 0;
}

// True means that the bet must be refused, because the balance is smaller than the chosen chip: a
// balance of 400 with a chip of 500 gives true, a balance of 500 gives false. Without a valid chip
// the answer is false as well, which is why OnBetPlaced tests the index first.
bool RouletteTableController::ShouldPlayerCanPlaceBet() const {
    auto *g = Globals::Instance();
    if (!g || chipIndex < 0 || static_cast<std::size_t>(chipIndex) >= _currencyList.size()) return false;
    return g->balanceAmount < _currencyList[static_cast<std::size_t>(chipIndex)];
}

// Checks first and records afterwards: no bet map or list changes until the chip, the balance and
// the limits have all passed.
void RouletteTableController::OnBetPlaced(RouletteNumbersView *cell) {
    GameUI *ui = GameUI::Instance();
    Globals *g = Globals::Instance();
    if (!cell || !ui || !g) return;
    if (chipIndex < 0 || static_cast<std::size_t>(chipIndex) >= _currencyList.size() || !_selectedChipCache) {
        Debug::LogOnProd("PlexaDebug RVQ :RouletteTableController: no chip chosen, no bet placed");
        return;
    }
    if (ShouldPlayerCanPlaceBet()) {
        ui->CreatBetLimitAlert(true, "", cell->betId);
        canIncreamentBet = false;
        return;
    }
    GameUI::PlaySound("chipPlacement");
    _value = _currencyList[static_cast<std::size_t>(chipIndex)];
    g->betAmount = _value;
    const std::string &name = cell->gameObject()->name();
    std::int64_t saved = CellAmount(name);
    // saved is the cell's total before this chip, and the limit is judged on both together.
    if (!cell->CanIncreamentBet(_value, saved)) return;
    // The money moves now; only the chip flies.
    BetPlacedOn(cell);
    // The map gets the new total, for instance 500 + 200 as "700", whereas _betRefernceDict keeps
    // 500 and 200 apart so that undo can take back just the 200.
    setAmount(betServerData, name, saved + _value);
    // fresh is true for the cell's first chip only, so betOnNumObjects holds the cell once however
    // many chips it gets.
    auto [it, fresh] = _betRefernceDict.try_emplace(name);
    it->second.push_back(_value);
    if (fresh) betOnNumObjects.emplace_back(cell);
    TotalBetDisplay(_value, false);
    SetAndUpdateChipData(cell);
}

// selectedNumbers gets an entry per bet, duplicates included, so that undo can remove a single
// one. totalNumbersCovered holds a number once and only from bets on four numbers or fewer. A bet
// on {2} followed by one on {1, 2} gives 2, 1, 2 in the first list and 2, 1 in the second.
void RouletteTableController::BetPlacedOn(RouletteNumbersView *cell) {
    const auto &numbers = cell->selectedNumbers;
    selectedNumbersList.push_back(numbers);
    for (auto n : numbers) selectedNumbers.push_back(n);
    if (numbers.size() <= 4)
        for (auto n : numbers)
            if (std::find(totalNumbersCovered.begin(), totalNumbersCovered.end(), n) == totalNumbersCovered.end())
                totalNumbersCovered.push_back(n);
}

void RouletteTableController::SetAndUpdateChipData(RouletteNumbersView *cell) {
    // Pushed before the early returns below, so an accepted bet can be undone even when no chip
    // object could be made for it.
    stackOfPlacedChips.emplace_back(cell);
    engine::GameObject *source = _selectedChipCache.get();
    if (!source) return;
    engine::GameObject *chip = engine::instantiate(source, cell->gameObject(), true);
    if (!chip) return;
    chip->setActive(true);
    noTaps(chip);
    if (auto *view = chip->getComponent<SliderRouletteChipView>()) view->SetSelected(false);
    centre(chip->transform());
    chip->transform().setLocalScale(betChipScale);
    if (GameUI *ui = GameUI::Instance()) ui->SetControlButtonsView(true);
    // The landing callback checks these references, so a chip or cell destroyed during the flight
    // is left alone.
    engine::Ref<engine::GameObject> chipRef(chip);
    Cell cellRef(cell);
    auto flight = engine::tween::move(chip->transform(), cell->transform().position(), kChipFlight);
    flight->onComplete([this, chipRef, cellRef] {
        if (chipRef && cellRef) SetBetChipView(chipRef.get(), cellRef.get());
    });
    // Finished flights are dropped whenever a new one is added, which keeps the list from growing
    // with every bet.
    flights_.erase(std::remove_if(flights_.begin(), flights_.end(), [](auto &t) { return !t->isActive(); }),
                   flights_.end());
    flights_.push_back(flight);
}

// Lands the chips that are still on their way, so that chipObjectsDict is up to date for the
// caller. The list is moved out first, so nothing a landing callback does to flights_ can disturb
// the loop.
void RouletteTableController::CompleteChipFlights() {
    auto pending = std::move(flights_);
    flights_.clear();
    for (auto &t : pending)
        if (t->isActive()) t->kill(true);
}

// Runs when a chip lands. A cell keeps at most two chip objects: the first lies in the middle, the
// second is raised by kSecondChipRaise, and further ones are destroyed, since OnNumberButtonAction
// paints the cell's whole coin list onto those two.
void RouletteTableController::SetBetChipView(engine::GameObject *chip, RouletteNumbersView *cell) {
    std::int32_t num = cell->CellNumber();
    engine::Transform &t = chip->transform();
    if (num == 0) t.setSizeDelta(cell->transform().size());
    t.setAnchoredPosition({0, 0});
    // EnableCoinGlowAnimation looks for this name among the cell's children, so the two have to
    // match.
    chip->setName("ChipPlaced");
    auto &objs = chipObjectsDict[num];
    prune(objs);
    // Counts the landing chip too, so it is 1 on an empty cell.
    std::size_t n = objs.size() + 1;
    if (n >= 3) {
        engine::destroy(chip);
    } else if (n == 2) {
        t.setAnchoredPosition({0, kSecondChipRaise});
        objs.emplace_back(chip);
    } else {
        objs.emplace_back(chip);
    }
    OnNumberButtonAction(cell);
}

// Merges runs of equal neighbouring coins into larger denominations, in place and without changing
// the total. With denominations 100, 200 and 500, {100, 100, 100} becomes {200, 100}: the first
// two add up to 200, and the coin left over has no equal neighbour. Each merge shortens the list,
// so the loop comes to an end.
std::vector<std::int32_t> &RouletteTableController::getCoinList(std::vector<std::int32_t> &coins,
                                                                const std::vector<std::int32_t> &denominations) {
    auto isDenomination = [&](std::int64_t v) {
        return std::find(denominations.begin(), denominations.end(), v) != denominations.end();
    };
    for (;;) {
        if (coins.size() < 2) return coins;
        const std::size_t last = coins.size() - 1;
        bool merged = false;
        std::size_t i = 0;
        std::int64_t sum = 0;
        for (std::size_t j = 1; j < coins.size(); ++j) {
            // A different coin starts a new run at j. Only neighbours merge, so {100, 200, 100}
            // stays as it is.
            if (coins[j] != coins[i]) {
                i = j;
                sum = 0;
                continue;
            }
            // The first pair of a run starts from coins[i], and later coins add to the running
            // sum. With denominations 100 and 500, five coins of 100 give 200, 300, 400 and then
            // 500, which merges all five.
            sum = (j == i + 1 ? static_cast<std::int64_t>(coins[i]) : sum) + coins[j];
            if (isDenomination(sum)) {
                coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i), coins.begin() + static_cast<std::ptrdiff_t>(j) + 1);
                // The cast loses nothing, because sum equals one of the 32-bit denominations.
                coins.insert(coins.begin() + static_cast<std::ptrdiff_t>(i), static_cast<std::int32_t>(sum));
                merged = true;
                // last is the index from before the erase, so this asks whether the merge reached
                // the end of the list. If so, the new coin is not merged with those before it:
                // with denominations 100, 200 and 400, {200, 100, 100} ends as {200, 200}.
                if (j == last) return coins;
                break;
            }
        }
        if (!merged) return coins;
    }
}

void RouletteTableController::OnNumberButtonAction(RouletteNumbersView *cell) {
    auto it = _betRefernceDict.find(cell->gameObject()->name());
    if (it == _betRefernceDict.end() || it->second.empty()) return;
    // Merged on a copy, because undo needs the single bets as they were placed.
    auto coins = it->second;
    getCoinList(coins, _currencyList);
    auto found = chipObjectsDict.find(cell->CellNumber());
    if (found == chipObjectsDict.end()) return;
    auto &objs = found->second;
    prune(objs);
    // Denominations and sprites share an index, so the value's place in _currencyList picks the
    // sprite. A value that is not in the list keeps the old sprite but still gets its amount text.
    auto show = [this](engine::GameObject *chip, std::int32_t value) {
        auto *view = chip->getComponent<SliderRouletteChipView>();
        auto pos = std::find(_currencyList.begin(), _currencyList.end(), value);
        if (view && view->chipImage && pos != _currencyList.end()) {
            auto index = static_cast<std::size_t>(pos - _currencyList.begin());
            if (index < currencySprites.size() && currencySprites[index]) view->chipImage->sprite = currencySprites[index];
        }
        if (view && view->chipAmountText) view->chipAmountText->text = MathExtensions::ChipText(value);
    };
    std::int32_t top = coins.back();
    // One merged coin needs one chip, so the upper object is hidden, not destroyed. After two bets
    // of 100 merged into 200, a third of 100 gives {200, 100}, and the same object is shown again.
    if (coins.size() == 1) {
        if (!objs.empty()) show(objs[0].get(), top);
        if (objs.size() > 1) objs[1]->setActive(false);
    } else {
        // The last two coins are shown, the newer one on top: {200, 100} puts 200 on the lower
        // chip and 100 on the upper. Earlier coins stay out of sight.
        if (!objs.empty()) show(objs[0].get(), coins[coins.size() - 2]);
        if (objs.size() > 1) {
            objs[1]->setActive(true);
            show(objs[1].get(), top);
        }
    }
}

// Judges the stake of the whole table, not of one cell. Exactly maxBetAmount still passes: with
// 900 staked and a maximum of 1000, 100 more is accepted and 200 is refused. A refusal also clears
// canIncreamentBet, through which the cell's own check learns of it.
bool RouletteTableController::CheckMaximumBetLimit(std::int64_t betValue) {
    auto *g = Globals::Instance();
    auto *info = Information::Instance();
    GameUI *ui = GameUI::Instance();
    if (!g || !info) return false;
    std::int64_t sum = g->totalBetAmount + betValue;
    if (sum > info->GameInfo().maxBetAmount) {
        canIncreamentBet = false;
        if (ui) ui->PlayBetLimitAnimation(true);
        return false;
    }
    // A total under 100 only plays the animation; the bet still passes.
    if (sum < 100 && ui) ui->PlayBetLimitAnimation(false);
    return true;
}

// A bet moves value from the balance to the stake, and an undo moves it back: a balance of 1000
// and a stake of 0 become 800 and 200 after a bet of 200. The stake does not fall below 0 on undo.
void RouletteTableController::TotalBetDisplay(std::int64_t value, bool fromUndo) {
    if (auto *g = Globals::Instance()) {
        if (fromUndo) {
            g->totalBetAmount = std::max<std::int64_t>(0, g->totalBetAmount - value);
            g->balanceAmount += value;
        } else {
            g->totalBetAmount += value;
            g->balanceAmount -= value;
        }
    }
    if (GameUI *ui = GameUI::Instance()) ui->RefreshHeader();
}

// ---- Undo and clearing --------------------------------------------------------------------------

void RouletteTableController::OnUndoAction() {
    // The newest chip has to be in chipObjectsDict before it can be taken off again.
    CompleteChipFlights();
    if (!selectedNumbersList.empty()) {
        auto top = std::move(selectedNumbersList.back());
        selectedNumbersList.pop_back();
        for (auto n : top) {
            // Removes one occurrence only, as other bets may have added the same number.
            if (auto it = std::find(selectedNumbers.begin(), selectedNumbers.end(), n); it != selectedNumbers.end())
                selectedNumbers.erase(it);
            // Bets on more than four numbers never entered totalNumbersCovered, so they have
            // nothing to take out of it.
            if (top.size() > 4) continue;
            // Covered while another bet of four numbers or fewer still holds it.
            bool still = std::any_of(selectedNumbersList.begin(), selectedNumbersList.end(), [n](auto &l) {
                return l.size() <= 4 && std::find(l.begin(), l.end(), n) != l.end();
            });
            if (!still) totalNumbersCovered.erase(std::remove(totalNumbersCovered.begin(), totalNumbersCovered.end(), n),
                                                  totalNumbersCovered.end());
        }
    }
    if (!stackOfPlacedChips.empty()) {
        // A copy, because RemoveCoin pops the stack entry itself. For a cell that no longer exists
        // the entry is popped here instead.
        Cell last = stackOfPlacedChips.back();
        if (last) RemoveCoin(last.get());
        else stackOfPlacedChips.pop_back();
    }
    // With the last bet gone the side lists are emptied too, so that the next bet starts from
    // nothing.
    if (betServerData.empty()) {
        if (GameUI *ui = GameUI::Instance()) ui->SetControlButtonsView(false);
        chipObjectsDict.clear();
        totalNumbersCovered.clear();
        selectedNumbers.clear();
        selectedNumbersList.clear();
    }
}

// Takes the newest chip off a cell and returns its money. A cell with chips of 500 and 200 goes
// from "700" to "500", and the balance rises by 200.
void RouletteTableController::RemoveCoin(RouletteNumbersView *cell) {
    stackOfPlacedChips.pop_back();
    const std::string name = cell->gameObject()->name();
    auto it = _betRefernceDict.find(name);
    if (it == _betRefernceDict.end() || it->second.empty()) return;
    std::int32_t value = it->second.back();
    TotalBetDisplay(value, true);
    setAmount(betServerData, name, CellAmount(name) - value);
    // Has to come before the next call, which decides by the number of bets left which chip object
    // to remove.
    it->second.pop_back();
    UpdateChipObjectDictOnUndo(cell);
    // A cell without bets leaves the maps altogether; an entry of "0" would keep betServerData
    // from being empty, which is what OnUndoAction tests.
    if (it->second.empty()) {
        betOnNumObjects.erase(std::remove_if(betOnNumObjects.begin(), betOnNumObjects.end(),
                                             [cell](auto &c) { return c.get() == cell; }),
                              betOnNumObjects.end());
        eraseCell(betServerData, name);
        _betRefernceDict.erase(it);
    }
}

// m is the number of bets left after the undo. At 0 the lower chip flies off and the cell's entry
// goes; at 1 the upper one flies and the lower stays. From 2 up both objects are still needed, so
// a copy of the upper one flies instead.
void RouletteTableController::UpdateChipObjectDictOnUndo(RouletteNumbersView *cell) {
    std::int32_t num = cell->CellNumber();
    auto found = chipObjectsDict.find(num);
    if (found == chipObjectsDict.end()) return;
    auto &objs = found->second;
    prune(objs);
    auto it = _betRefernceDict.find(cell->gameObject()->name());
    std::size_t m = it == _betRefernceDict.end() ? 0 : it->second.size();
    engine::GameObject *flying = nullptr;
    if (m == 0) {
        if (!objs.empty()) flying = objs[0].get();
        // Erasing the entry also ends objs, so flying is read before this.
        chipObjectsDict.erase(found);
    } else if (m == 1) {
        if (objs.size() > 1) {
            flying = objs[1].get();
            objs.erase(objs.begin() + 1);
        }
    } else if (objs.size() > 1) {
        flying = engine::instantiate(objs[1].get(), cell->gameObject(), false);
    }
    Cell cellRef(cell);
    auto refresh = [this, cellRef] {
        if (cellRef) OnNumberButtonAction(cellRef.get());
    };
    // Without a chip to fly there is no landing to wait for, so the remaining chips are repainted
    // now.
    if (!flying) {
        refresh();
        return;
    }
    engine::Ref<engine::GameObject> ref(flying);
    engine::tween::move(flying->transform(), ChosenChipPosition(), tweenDuration)->onComplete([ref, refresh] {
        if (ref) engine::destroy(ref.get());
        refresh();
    });
}

// Tries prevSelectedChipView, then the cached chip, then the top of the screen, so a returning
// chip has a target even when none is chosen.
engine::Vector3 RouletteTableController::ChosenChipPosition() const {
    GameUI *ui = GameUI::Instance();
    if (ui && ui->prevSelectedChipView) return ui->prevSelectedChipView->transform().position();
    if (_selectedChipCache) return _selectedChipCache->transform().position();
    return looseTargetPos;
}

void RouletteTableController::DestroyChipObjects(engine::GameObject *chip, bool animate) {
    if (!chip) return;
    if (!animate) {
        engine::destroy(chip);
        return;
    }
    // The flight holds its own reference, so the caller may empty chipObjectsDict at once.
    engine::Ref<engine::GameObject> ref(chip);
    engine::tween::move(chip->transform(), ChosenChipPosition(), tweenDuration)->onComplete([ref] {
        if (ref) engine::destroy(ref.get());
    });
}

// Empties the bet data only. Money and chip objects are left to the callers, which have to deal
// with the chips first, while chipObjectsDict still lists them.
void RouletteTableController::ResetModel() {
    betOnNumObjects.clear();
    stackOfPlacedChips.clear();
    _betRefernceDict.clear();
    betServerData.clear();
    chipObjectsDict.clear();
    totalNumbersCovered.clear();
    selectedNumbers.clear();
    selectedNumbersList.clear();
}

// Drops the bets without returning the stake to the balance; OnClearAllAction is the one that
// refunds.
void RouletteTableController::OnClearAction(bool animate) {
    CompleteChipFlights();
    for (auto &[num, objs] : chipObjectsDict)
        for (auto &o : objs) DestroyChipObjects(o.get(), animate);
    ResetModel();
    if (auto *g = Globals::Instance()) g->totalBetAmount = 0;
    if (GameUI *ui = GameUI::Instance()) {
        ui->SetControlButtonsView(false);
        ui->RefreshHeader();
    }
}

void RouletteTableController::OnClearAllAction(bool animate) {
    CompleteChipFlights();
    // The refund comes first, while betServerData still holds the totals: cells with 700 and 300
    // raise the balance by 1000.
    for (auto &[name, amount] : betServerData) TotalBetDisplay(parseAmount(amount), true);
    for (auto &[num, objs] : chipObjectsDict)
        for (auto &o : objs) DestroyChipObjects(o.get(), animate);
    ResetModel();
    if (auto *g = Globals::Instance()) g->totalBetAmount = 0;
    if (GameUI *ui = GameUI::Instance()) {
        ui->SetControlButtonsView(false);
        ui->RefreshHeader();
    }
}

// ---- Rebet and double ---------------------------------------------------------------------------

std::int64_t RouletteTableController::CheckTotalBetValue(bool single) const {
    std::int64_t sum = 0;
    // single counts the bets once, otherwise they count double: "700" and "300" give 1000 or 2000.
    for (auto &[name, amount] : betServerData) sum += parseAmount(amount) * (single ? 1 : 2);
    return sum;
}

// True means that the balance does not cover the bets: 1500 is enough for 1000 but not for the
// doubled 2000. Without Globals the answer is false.
bool RouletteTableController::ShouldHaveSufficientBalance(bool single) const {
    auto *g = Globals::Instance();
    return g && g->balanceAmount < CheckTotalBetValue(single);
}

// Rewrites the stored bets, so doubling repeatedly builds on the last result: 100, 200, 400. The
// stake is set to the new sum, while the balance is not touched.
BetMap RouletteTableController::updateTotalBetValue(bool single) {
    BetMap next;
    std::int64_t sum = 0;
    for (auto &[name, amount] : betServerData) {
        std::int64_t a = parseAmount(amount) * (single ? 1 : 2);
        sum += a;
        next.emplace_back(name, std::to_string(a));
    }
    betServerData = next;
    if (auto *g = Globals::Instance()) g->totalBetAmount = sum;
    return next;
}

void RouletteTableController::UpdateServerDictWithBet(bool single) {
    BetMap map = updateTotalBetValue(single);
    GameUI *ui = GameUI::Instance();
    if (!ui) return;
    ui->StartSpin(map);
    auto *g = Globals::Instance();
    // Only the text takes the stake off; balanceAmount is not changed on this line. A balance of
    // 5000 with a stake of 1000 shows the text for 4000.
    if (g && ui->headerBalanceText) ui->headerBalanceText->text = MathExtensions::ToCurrency(g->balanceAmount - g->totalBetAmount);
    if (g && ui->headerBetText) ui->headerBetText->text = MathExtensions::ToCurrency(g->totalBetAmount);
}

// Judges all bets at their new amounts without changing any of them; the first one that fails ends
// the check.
bool RouletteTableController::RespinWithinLimits(bool single) {
    GameUI *ui = GameUI::Instance();
    auto *info = Information::Instance();
    if (!ui || !info) return false;
    std::int64_t total = CheckTotalBetValue(single);
    if (total > info->GameInfo().maxBetAmount) {
        ui->CreatBetLimitAlert(false,
                               ExtensionMethods::GetLocalizedValue("you_have_reached_max_bet_text") + "\n" +
                                   MathExtensions::ToCurrency(info->GameInfo().maxBetAmount),
                               -1);
        return false;
    }
    // Doubling can break a cell's limit while the total still fits: 600 becomes 1200 and fails a
    // cell maximum of 1000, even under a table maximum of 5000.
    for (auto &[name, amount] : betServerData) {
        std::int64_t a = parseAmount(amount) * (single ? 1 : 2);
        RouletteNumbersView *cell = FindCell(name);
        // A cell missing from the active table gets an empty list and is refused like a bet type
        // without limits.
        auto limits = cell ? ui->GetMinAndMaxBetLimits(cell->betId) : std::vector<std::int32_t>{};
        if (limits.size() < 2) {
            Debug::LogOnProd("PlexaDebug RVQ :RouletteTableController: no limit for cell " + name + ", no spin");
            return false;
        }
        if (limits[1] < a) {
            ui->CreatBetLimitAlert(false,
                                   ExtensionMethods::GetLocalizedValue("you_have_reached_max_bet_text") + "\n" +
                                       MathExtensions::ToCurrency(limits[1]) + " " +
                                       ExtensionMethods::GetLocalizedValue("for_text") + " " +
                                       cell->BetTypeName(cell->MessageBetId()),
                                   cell->betId);
            return false;
        }
    }
    return true;
}

// ---- Outcome ------------------------------------------------------------------------------------

engine::GameObject *RouletteTableController::ResultMark() const {
    auto *g = Globals::Instance();
    GameUI *ui = GameUI::Instance();
    // The mark exists for tables other than Roulette36 only: it is the first child of the cell
    // named after the result. In all other cases the answer is null, which callers have to check.
    if (!g || g->isRoulette36 || !ui || !ui->ActiveTable() || number < 0) return nullptr;
    engine::GameObject *cell = ui->ActiveTable()->find(std::to_string(number));
    if (!cell) {
        for (auto *view : ui->ActiveTable()->getComponentsInChildren<RouletteNumbersView>(true))
            if (view->gameObject()->name() == std::to_string(number)) cell = view->gameObject();
    }
    return cell && cell->childCount() > 0 ? cell->child(0) : nullptr;
}

// Splits the bets by whether the cell's numbers contain the result: for 7, a cell on {7, 8} wins
// and one on {1, 2} loses. Losers are handled first, and the call for the last of them starts the
// winners; without losers the winners start directly. A result of -1 changes nothing.
void RouletteTableController::DividingWinAndLooseObjectsForAnimation(std::int32_t resultNumber) {
    if (resultNumber == -1) return;
    CompleteChipFlights();
    // PlayWinAnimation starts the glow only while this is true.
    _winLooseAnimFlag = true;
    number = resultNumber;
    // Pruned as a copy, so betOnNumObjects itself stays as it is.
    auto cells = betOnNumObjects;
    cells.erase(std::remove_if(cells.begin(), cells.end(), [](auto &c) { return !c; }), cells.end());
    if (cells.empty()) {
        if (auto *mark = ResultMark()) {
            if (auto *img = mark->getComponent<engine::ui::Image>()) img->color = engine::Color::white();
            mark->setActive(true);
        }
        _winLooseAnimFlag = false;
        return;
    }
    winobjects.clear();
    _chipObjectsUnderWinObj.clear();
    std::vector<Cell> losers;
    for (auto &c : cells) {
        auto &n = c->selectedNumbers;
        (std::find(n.begin(), n.end(), resultNumber) != n.end() ? winobjects : losers).push_back(c);
    }
    if (!losers.empty()) {
        int last = static_cast<int>(losers.size()) - 1;
        for (int i = 0; i <= last; ++i) {
            if (!losers[static_cast<std::size_t>(i)]) continue;
            PlayLooseAnimation(losers[static_cast<std::size_t>(i)].get(), i, last, [this] {
                if (!winobjects.empty()) SetWinObjectsForAnimation(winobjects, 0);
                else _winLooseAnimFlag = false;
            });
            if (auto *mark = ResultMark(); mark && mark->name() == "WinImage_0") {
                if (auto *img = mark->getComponent<engine::ui::Image>()) img->color = engine::Color::white();
                mark->setActive(true);
            }
        }
    } else if (!winobjects.empty()) {
        SetWinObjectsForAnimation(winobjects, 0);
    }
}

// Called once for each losing cell. The copies gather in chipsUnderLooseObjects and leave together
// on the call where index equals last. The originals are only hidden, so ShowAllChipObjects can
// bring them back.
void RouletteTableController::PlayLooseAnimation(RouletteNumbersView *cell, int index, int last,
                                                  const std::function<void()> &callback) {
    auto found = chipObjectsDict.find(cell->CellNumber());
    if (found != chipObjectsDict.end()) {
        prune(found->second);
        for (auto &obj : found->second) {
            engine::GameObject *copy = flightCopy(obj.get(), cell->gameObject());
            if (!copy) continue;
            chipsUnderLooseObjects.emplace_back(copy);
            obj->setActive(false);
        }
    }
    if (index != last) return;
    // The winners are started before the losing copies begin to move, not after they have gone.
    if (callback) callback();
    // The copies move into shared ownership, so the delayed cleanup has its own list and the
    // member can be filled again by the next outcome.
    auto copies = std::make_shared<ChipObjects>(std::move(chipsUnderLooseObjects));
    chipsUnderLooseObjects.clear();
    for (auto &c : *copies)
        if (c) engine::tween::move(c->transform(), looseTargetPos, 1.f);
    // The wait is as long as the flight, so the copies are destroyed once they have arrived.
    Execution::Instance()->Wait(
        1.f,
        [copies] {
            for (auto &c : *copies)
                if (c) engine::destroy(c.get());
        },
        false, this);
}

// Walks the winners by recursion: the callback asks for index + 1, and an index past the end stops
// the chain.
void RouletteTableController::SetWinObjectsForAnimation(const std::vector<Cell> &cells, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= cells.size()) return;
    Cell cell = cells[static_cast<std::size_t>(index)];
    if (!cell) return;
    int last = static_cast<int>(cells.size()) - 1;
    PlayWinAnimation(cell.get(), index, last, [this, cells, index] { SetWinObjectsForAnimation(cells, index + 1); });
}

void RouletteTableController::PlayWinAnimation(RouletteNumbersView *cell, int index, int last,
                                               const std::function<void()> &callback) {
    auto found = chipObjectsDict.find(cell->CellNumber());
    if (found != chipObjectsDict.end()) {
        prune(found->second);
        for (auto &obj : found->second) {
            engine::GameObject *payout = flightCopy(obj.get(), cell->gameObject());
            if (!payout) continue;
            // Payouts start where the losing chips go and fly from there to the cell.
            payout->transform().setPosition(looseTargetPos);
            payout->transform().setLocalEulerAngles(obj->transform().localEulerAngles());
            _objects.emplace_back(payout);
            _chipObjectsUnderWinObj.push_back(obj);
        }
    }
    // The callback goes on to the next cell before the lines below run. With three winners, the
    // calls for 0 and 1 have already added their payouts when the call for 2 gets here first, so
    // the branch for the last index sees all of them. The outer calls then return and skip it.
    if (callback) callback();
    _index = index;
    _count = last;
    if (_index == _count) {
        auto payouts = std::make_shared<ChipObjects>(_objects);
        for (auto &p : *payouts) {
            if (!p) continue;
            GameUI::PlaySound("chipPlacement");
            // flightCopy centred the payout, so (0, 0) is the middle of its cell. The wait below
            // lasts as long as this flight.
            engine::tween::anchorPos(p->transform(), {0, 0}, 0.5f);
        }
        engine::Ref<RouletteTableController> self(this);
        Execution::Instance()->Wait(
            0.5f,
            [self, payouts] {
                for (auto &p : *payouts)
                    if (p) engine::destroy(p.get());
                if (self) self->_objects.clear();
            },
            false, this);
        if (_winLooseAnimFlag) EnableCoinGlowAnimation();
    }
    _winLooseAnimFlag = false;
}

// Lights the first child of the first ChipPlaced chip in each winning cell and turns it without
// end. Linear easing over 0 to 360 degrees makes the restart invisible, as both angles look the
// same.
void RouletteTableController::EnableCoinGlowAnimation() {
    for (auto &cell : winobjects) {
        if (!cell) continue;
        for (auto &child : cell->gameObject()->children()) {
            if (child->name() != "ChipPlaced" || child->isDestroying()) continue;
            if (child->childCount() == 0) break;
            engine::GameObject *glow = child->child(0);
            glow->setActive(true);
            auto spin = engine::tween::localRotate(glow->transform(), {0, 0, 360}, 1.4f,
                                                   engine::tween::RotateMode::FastBeyond360);
            spin->setEase(engine::Ease::Linear).setLoops(-1, engine::LoopType::Restart);
            break;
        }
    }
    if (auto *mark = ResultMark()) {
        // A yellow tint marks a win, where the branches for no bets and for losers use white.
        if (auto *img = mark->getComponent<engine::ui::Image>()) img->color = engine::Color{1.f, 0.8f, 64.f / 255.f, 1};
        mark->setActive(true);
    }
}

// Finds the glowing chips through winobjects and chipObjectsDict, so it has to run before either
// is cleared.
void RouletteTableController::DisableCoinGlowAnimation() {
    for (auto &cell : winobjects) {
        if (!cell) continue;
        auto found = chipObjectsDict.find(cell->CellNumber());
        if (found == chipObjectsDict.end()) continue;
        for (auto &obj : found->second) {
            if (!obj || obj->childCount() == 0) continue;
            engine::GameObject *glow = obj->child(0);
            // The endless turn is stopped first, or it would overwrite the angle set next.
            tweens().kill(glow);
            glow->transform().setLocalEulerAngles({0, 0, 0});
            glow->setActive(false);
        }
    }
    if (auto *mark = ResultMark()) mark->setActive(false);
}

void RouletteTableController::WinAnimDownOnClickNewGame() {
    GameUI *ui = GameUI::Instance();
    if (auto *mark = ResultMark()) mark->setActive(false);
    // The winning chips are gathered here and then taken out of chipObjectsDict, because the clear
    // actions destroy whatever that map still lists.
    auto chips = std::make_shared<ChipObjects>();
    for (auto &c : _chipObjectsUnderWinObj)
        if (c) chips->push_back(c);
    // The table empties now; the winning chips only fly home.
    for (auto &[num, objs] : chipObjectsDict)
        objs.erase(std::remove_if(objs.begin(), objs.end(),
                                  [&](auto &o) { return std::find(chips->begin(), chips->end(), o) != chips->end(); }),
                   objs.end());
    winobjects.clear();
    if (ui) ui->OnClearButtonAction(false);
    // Returns before the spin button is switched off, since only FlyHome switches it on again.
    if (chips->empty()) return;
    if (ui) ui->SetSpinButtonActive(false);
    FlyHome(0, chips);
}

// Sends the chips back one at a time: each landing starts the next index, and an index past the
// end finishes by enabling the spin button. Chips that are already destroyed are passed over at
// once.
void RouletteTableController::FlyHome(std::size_t index, std::shared_ptr<ChipObjects> chips) {
    if (index >= chips->size()) {
        if (GameUI *ui = GameUI::Instance()) ui->SetSpinButtonActive(true);
        _objects.clear();
        _chipObjectsUnderWinObj.clear();
        return;
    }
    engine::Ref<engine::GameObject> chip = (*chips)[index];
    if (!chip) return FlyHome(index + 1, chips);
    // If the controller goes away during a flight, the landing chip is still destroyed but no
    // further one starts. The shared list stays alive as long as a callback holds it.
    engine::Ref<RouletteTableController> self(this);
    engine::tween::move(chip->transform(), ChosenChipPosition(), tweenDuration)->onComplete([self, chip, index, chips] {
        if (chip) {
            chip->setActive(false);
            chip->transform().setAnchoredPosition({0, 0});
            engine::destroy(chip.get());
        }
        if (self) self->FlyHome(index + 1, chips);
    });
}

// Running tweens of the winning chips are completed, not just stopped, so the chips end at their
// targets.
void RouletteTableController::KillChipObjectsTweeing() {
    for (auto &c : _chipObjectsUnderWinObj)
        if (c && tweens().isTweening(c.get())) tweens().complete(c.get());
    _winLooseAnimFlag = false;
}

void RouletteTableController::ShowAllChipObjects() {
    KillChipObjectsTweeing();
    for (auto &[num, objs] : chipObjectsDict) {
        prune(objs);
        if (objs.empty()) continue;
        // Shows every chip, including those hidden for a loss. OnNumberButtonAction then hides the
        // upper one again where the coins merge into one.
        for (auto &o : objs) o->setActive(true);
        if (auto *cell = FindCell(std::to_string(num))) OnNumberButtonAction(cell);
    }
}

ENGINE_REGISTER_COMPONENT(RouletteTableController, "Casino.SliderGames.Roulette.RouletteTableController") {
    t.field("currencySprites", &RouletteTableController::currencySprites);
    t.field("betChipScale", &RouletteTableController::betChipScale);
    t.field("tweenDuration", &RouletteTableController::tweenDuration);
    t.field("combinationNumberView", &RouletteTableController::combinationNumberView);
}

} // namespace Casino::SliderGames::Roulette
