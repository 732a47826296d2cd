/*
 * Turns pointer events on one bet spot into highlights, bets and state reports, and decides
 * whether a stake on the spot may grow. Entering a spot records it in the manager's
 * lastEnteredObject and leaving clears it, so a release can compare the spot under the pointer
 * with the spot handling the event. The screen's IsNeighborsScreen flag decides whether the table
 * rules or the racetrack rules apply. CanIncreamentBet works through the screen's flag of the same
 * name, which stays false until the alert is closed.
 */
#include "host/MoneyText.h"
#include "roulette/RouletteSelectedNumbers.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/ui/Button.h"
#include "host/GameManager.h"
#include "roulette/AmericanRouletteGameStates.h"
#include "roulette/ButtonListener.h"
#include "roulette/NeighboursSelectedNumbers.h"
#include "roulette/RouletteFormat.h"
#include "roulette/RouletteManager.h"
#include "roulette/RouletteUIManager.h"
#include "services/ExtensionMethods.h"

namespace {
RouletteUIManager *screen() {
    auto *rm = RouletteManager::Instance();
    return rm ? rm->uiManager.get() : nullptr;
}
bool racetrackShown() {
    auto *ui = screen();
    return ui && ui->IsNeighborsScreen;
}
} // namespace

void RouletteSelectedNumbers::start() { _rouletteManager = RouletteManager::Instance(); }

// Ids are compared as text, so id 12 matches an object named "12" but not "012". The result refers
// to this spot's own vector and must not outlive the spot.
const std::vector<std::int32_t> &RouletteSelectedNumbers::HighlightNumbers() const {
    if (specialNeighbourButtonTapHighlight && _rouletteManager) {
        const std::string &name = gameObject()->name();
        for (std::int32_t id : _rouletteManager->neighbourBetNumberIds)
            if (std::to_string(id) == name) return neighbourNumbers;
    }
    return selectedNumbers;
}

NeighboursSelectedNumbers *RouletteSelectedNumbers::racetrack() const {
    return buttonListener ? buttonListener->allSelectedNumbers.get() : nullptr;
}

std::int32_t RouletteSelectedNumbers::RacetrackIndex() const {
    NeighboursSelectedNumbers *order = racetrack();
    // The size test also protects front(): an empty list gives -1, as does a spot covering several
    // numbers.
    if (!order || selectedNumbers.size() != 1) return -1;
    const std::string &name = gameObject()->name();
    return order->IndexOf(name == RouletteManager::NUMBER_00 ? RouletteManager::BETID_555 : selectedNumbers.front());
}

void RouletteSelectedNumbers::onPointerEnter(engine::ui::PointerEventData &) {
    auto *rm = _rouletteManager.get();
    if (!rm || rm->IsGameLeft()) return;
    if (showNeighbourButtonTapHighlight && racetrack()) racetrack()->HighLightNeighbourNumbers(RacetrackIndex());
    else rm->SetHighlightView(*this);
    rm->lastEnteredObject = gameObject();
    // In drag mode the bet is placed on entering, so a drag across three spots asks for three
    // bets. The racetrack is left out here and bets on release.
    if (rm->IsDragToBetOn && !racetrackShown() && buttonListener) buttonListener->Betplacement(*this);
}

void RouletteSelectedNumbers::onPointerExit(engine::ui::PointerEventData &) {
    auto *rm = _rouletteManager.get();
    if (!rm) return;
    if (showNeighbourButtonTapHighlight && racetrack()) racetrack()->ResetHighLightedNeighbourNumbers();
    else rm->ResetHighlightView(*this);
    rm->lastEnteredObject = nullptr;
}

void RouletteSelectedNumbers::onPointerDown(engine::ui::PointerEventData &) {
    if (auto *rm = _rouletteManager.get()) rm->pointerDownObject = gameObject();
}

void RouletteSelectedNumbers::onPointerUp(engine::ui::PointerEventData &) {
    auto *rm = _rouletteManager.get();
    if (!rm || rm->IsGameLeft()) return;
    bool race = racetrackShown();
    if (!race) rm->ResetHighlightView(*this);
    engine::GameObject *over = rm->lastEnteredObject.get();
    // Spots are compared by name, so two objects with the same name count as one spot and a
    // release between them places nothing here.
    if (over && over->name() != gameObject()->name()) {
        auto *spot = over->getComponent<RouletteSelectedNumbers>();
        if (race && spot) {
            // Released over another racetrack spot: a number gets its neighbour bet, a text spot its click.
            NeighboursSelectedNumbers *order = spot->racetrack();
            if (order && spot->selectedNumbers.size() == 1) {
                order->OnBetReceive(spot->RacetrackIndex());
                if (spot->buttonListener) spot->buttonListener->Betplacement(*spot);
            } else if (auto *button = over->getComponent<engine::ui::Button>()) {
                button->onClick.invoke();
            }
        } else if (!race && !rm->IsDragToBetOn && spot && spot->buttonListener) {
            spot->buttonListener->Betplacement(*spot);
        }
    }
    // Dragging over the table places on entering; the release reports nothing.
    if (rm->IsDragToBetOn && !race && over) return;
    // Also reached after a release on the same spot or, with no spot recorded, over none.
    SendRouletteState(AmericanRouletteGameStates::Betplaced);
}

bool RouletteSelectedNumbers::CanIncreamentBet(std::int64_t betValue, std::int64_t dictSavedValue) {
    auto *rm = _rouletteManager ? _rouletteManager.get() : RouletteManager::Instance();
    auto *ui = screen();
    if (!rm || !ui) return false;
    const BetLimitInfo *row = rm->betLimitRow(betId);
    std::int64_t max = row ? row->maxBet : 0;
    // The call returns nothing; its verdict comes back in ui->CanIncreamentBet. If an alert had
    // already cleared that flag, the test is skipped and the bet is refused without a second
    // alert.
    ui->CheckMaximumBetLimit(betValue);
    if (!ui->CanIncreamentBet) return false;
    if (RouletteBetState::spotTest(dictSavedValue, betValue, max)) {
        ui->CanIncreamentBet = true;
        return true;
    }
    // A bet on the zero spot is named as the zero bet; every other spot by its own type.
    std::int32_t nameRow = betId;
    if (gameObject()->name() == "0" && rm->IsNeighborsIndividual) nameRow = ZERO_BET_ID;
    std::string name = ExtensionMethods::GetLocalizedValue(rm->GetBetTypeLocalizedText(nameRow));
    if (name.empty()) name = rm->GetBetTypeText(nameRow);
    std::string message = ExtensionMethods::GetLocalizedValue("you_have_reached_max_bet_text") + "\n" +
                          ui->currencySymbol + MoneyText::Grouped(max) + " " +
                          ExtensionMethods::GetLocalizedValue("for_text") + " " + name + ".";
    // Opening this alert also clears ui->CanIncreamentBet, which blocks further bets until the
    // alert is closed.
    ui->CreatBetLimitAlert(false, message, false);
    return false;
}

// _rouletteManager and tempBetID are not registered; start() fills the first from the running
// manager.
ENGINE_REGISTER_COMPONENT(RouletteSelectedNumbers, "RouletteSelectedNumbers") {
    t.field("buttonListener", &RouletteSelectedNumbers::buttonListener);
    t.field("betId", &RouletteSelectedNumbers::betId);
    t.field("selectedNumbers", &RouletteSelectedNumbers::selectedNumbers);
    t.field("neighbourNumbers", &RouletteSelectedNumbers::neighbourNumbers);
    t.field("showNeighbourButtonTapHighlight", &RouletteSelectedNumbers::showNeighbourButtonTapHighlight);
    t.field("specialNeighbourButtonTapHighlight", &RouletteSelectedNumbers::specialNeighbourButtonTapHighlight);
}
